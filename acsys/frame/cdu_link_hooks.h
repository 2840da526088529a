// The hardware CDU build's serial link as the module frame and the 100 ms tick
// call it. The plain build leaves every entry null and so opens no port.
#pragma once

struct SystemsBlock;

namespace acsys {

// The link's own state (acsys/pcdu/cdu_link_state.h), in the hardware build only.
struct CduLinkState;

struct CduLinkHooks {
  CduLinkState* state = nullptr;
  void (*open)(CduLinkState& link) = nullptr;
  // Power-off sentence, reader stopped, port closed.
  void (*close)(CduLinkState& link) = nullptr;
  bool (*isOpen)(const CduLinkState& link) = nullptr;
  // Keys, screen and lamp output of the 100 ms tick.
  void (*output)(CduLinkState& link, const SystemsBlock& block) = nullptr;

  // The calls as the frame makes them: nothing without a link.
  void Open() const {
    if (state != nullptr && open != nullptr) open(*state);
  }
  bool IsOpen() const { return state != nullptr && isOpen != nullptr && isOpen(*state); }
  void Close() const {
    if (IsOpen() && close != nullptr) close(*state);
  }
  void Output(const SystemsBlock& block) const {
    if (IsOpen() && output != nullptr) output(*state, block);
  }
};

}  // namespace acsys

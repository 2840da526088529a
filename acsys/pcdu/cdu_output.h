// The FMC's CDU screen and its four lamps mirrored on the hardware unit: only
// the cells that changed since the last output, and lamps whose state changed.
#pragma once

#include <cstdint>

#include "common/systems/cdu_screen_buffer.h"

class CSerialCommHelper;

namespace pcdu {

class CduOutput {
 public:
  explicit CduOutput(CSerialCommHelper* link) : link_(link) {}

  // Back to the state of module start: the next output sends everything.
  void Reset();
  void SendCduScreen(const CduScreenBuffer& screen, int32_t pageId);
  void SendExecLamp(int on);
  void SendMsgLamp(int on);
  void SendFailLamp(int on);
  void SendPowerLamp(int on);
  // Lamps of one tick, each sent when it differs from what was sent last.
  void UpdateLamps(int32_t leftBusPower, bool execLit, bool messageShown, bool fmcFailed);
  bool FirstOutput() const { return first_; }

 private:
  void Send(const char* body);
  void SendCell(const CduScreenBuffer& screen, int row, int column);
  void SendRightDataField(const CduCell& cell, int line);
  void SendSeparators(int32_t pageId);

  CSerialCommHelper* link_;
  CduScreenBuffer shadow_{};
  bool first_ = true;
  static constexpr int kUnknown = -1;
  int execLamp_ = kUnknown, msgLamp_ = kUnknown, failLamp_ = kUnknown;
  int64_t powerWord_ = INT64_MIN;  // the left bus word last sent
};

}  // namespace pcdu

/*
 * Presses CDU keys on the harness's FMC and flies kKeySpacingMs after each, so simulated time
 * passes between presses and a typed text takes that long per character. Longer entries are built
 * from the single presses.
 */
#include "crew_key_presses.h"

#include "common/sim/sim_tokens.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/cdu/keypad_keys.h"

namespace flight {
namespace {
// The speedbrake lever half way: the flight detent, of a handle read 0..16384.
constexpr int32_t kHalfSpeedbrake = 8192;
}  // namespace

void CrewKeyPresses::Key(char c) {
  PressCharacterKey(h_.Fmc(), c);
  h_.Fly(kKeySpacingMs);
}

void CrewKeyPresses::Type(const std::string& text) {
  for (char c : text) Key(c);
}

void CrewKeyPresses::LineSelect(int row, bool right) {
  PressLineSelectKey(h_.Fmc(), row, right);
  h_.Fly(kKeySpacingMs);
}

void CrewKeyPresses::Function(int32_t code) {
  PressFunctionKey(h_.Fmc(), code, true);
  h_.Fly(kKeySpacingMs);
}

void CrewKeyPresses::EnterAtRte6RAndExec(const std::string& text) {
  Function(FK_RTE);
  h_.FlySeconds(1.0);  // the page comes up before the crew types
  Type(text);
  LineSelect(6, true);
  Function(FK_EXEC);
}

// speedbrakeOut_ carries over between calls: the lever is stowed only if this method put it out,
// and only once the deviation is zero or below. While the message still shows, the first branch
// runs and nothing is stowed.
void CrewKeyPresses::AnswerDragRequired() {
  if (h_.Scratchpad() == "DRAG REQUIRED") {
    h_.Run("token " + std::to_string(simtoken::kSpoilerHandle.id) + " " + std::to_string(kHalfSpeedbrake));
    Function(FK_CLR);
    speedbrakeOut_ = true;
  } else if (speedbrakeOut_ && h_.Systems().verticalDeviation <= 0) {
    h_.Run("token " + std::to_string(simtoken::kSpoilerHandle.id) + " 0");
    speedbrakeOut_ = false;
  }
}

}  // namespace flight

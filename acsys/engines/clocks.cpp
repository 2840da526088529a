/*
 * Runs the chronographs and elapsed timers of both clocks from start times rather than by adding
 * ticks. While one runs, UpdateClocks sets its hours to now minus its start; while held, the hours
 * stay put. The button functions change the state and the start, and need the same time base as
 * UpdateClocks.
 */
#include "acsys/engines/clocks.h"

#include "common/systems/clock_block.h"
#include "common/systems/systems_record.h"

namespace acsys {
namespace {

constexpr double kRestoreAfterHours = 13.0;

enum ChronographState { kChrReset = 0, kChrRunning = 1, kChrHeld = 2 };

// Moves the start so that now minus start equals the value: 2 hours at time 14 puts it at 12. A
// zero value leaves the start alone.
void KeepValue(float value, float* start, double now) {
  if (value > 0.0f) *start = static_cast<float>(now - value);
}

}  // namespace

// The day count keeps time rising past midnight: day 2 at 06:30 is 54.5.
double ClockHoursNow(const SimReadings& r) {
  return r.day * 24.0 + r.hour + r.minute / 60.0 + r.second / 3600.0;
}

void UpdateClocks(double now, bool* restored, SystemsRecord* systems) {
  if (!*restored && now > kRestoreAfterHours) {
    *restored = true;
    for (ClockBlock& c : systems->clocks) {
      KeepValue(c.etHours, &c.etStart, now);
      KeepValue(c.chrHours, &c.chrStart, now);
    }
  }
  systems->clockHours = now;
  for (ClockBlock& c : systems->clocks) {
    if (c.chrState == kChrRunning) c.chrHours = static_cast<float>(now - c.chrStart);
    if (c.etRunning) c.etHours = static_cast<float>(now - c.etStart);
  }
}

void PressChronograph(ClockBlock* block, double now) {
  switch (block->chrState) {
    case kChrReset:
      block->chrState = kChrRunning;
      block->chrHours = 0.0f;
      block->chrStart = static_cast<float>(now);
      break;
    case kChrRunning:
      block->chrState = kChrHeld;
      break;
    // Held goes to reset, and so does any unexpected state.
    default:
      block->chrState = kChrReset;
      block->chrHours = 0.0f;
      break;
  }
}

void SetElapsedTime(ClockBlock* block, double now, int operation) {
  switch (operation) {
    case kElapsedHold:
      block->etRunning = 0;
      break;
    case kElapsedRun:
      block->etRunning = 1;
      // A non-zero start means the timer has run since its reset, so it resumes: held at 1.5 and
      // restarted at 20, its start becomes 18.5.
      block->etStart =
          static_cast<float>(block->etStart != 0.0f ? now - block->etHours : now);
      break;
    case kElapsedReset:
      block->etStart = 0.0f;
      block->etRunning = 0;
      block->etHours = 0.0f;
      break;
    default:
      break;
  }
}

}  // namespace acsys

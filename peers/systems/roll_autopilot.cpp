/*
 * Turns the engaged roll mode into a commanded bank angle in degrees, positive to the right.
 * Button presses only write modes into the shared AutoflightRecord; the per-frame Tick then
 * settles mode changes in a fixed order, first a pending lnavCommand, then LNAV arming, and
 * computes the bank from the mode that results. Heading modes and LNAV steering share one
 * proportional law, while holding_ and heldHeadingDeg_ carry a captured heading from frame to
 * frame.
 */
#include "peers/systems/roll_autopilot.h"

#include <algorithm>
#include <cmath>

#include "peers/systems/heading_angles.h"

namespace systems {
namespace {

enum class Turn { kShorter, kLeft, kRight };

// Bank proportional to the heading error, within the limit; a forced direction
// turns the long way round when the short way is the other one.
double Steer(double target, double heading, Turn turn, double limit) {
  double error = ShortChange(heading, target);
  if (turn == Turn::kRight) {
    // Degrees still to go clockwise, 0 to 360: from heading 10 to target 350 this is 340, so the
    // turn goes right although left is 20. Just past the target the value jumps to nearly 360, and
    // the short error is kept to steer back instead of circling again.
    const double right = geo::Wrap0To360(target - heading);
    if (right <= 360.0 - kForcedTurnOvershootDeg) error = right;
  } else if (turn == Turn::kLeft) {
    const double left = geo::Wrap0To360(heading - target);
    if (left <= 360.0 - kForcedTurnOvershootDeg) error = -left;
  }
  return std::clamp(kBankPerDegreeOfHeadingError * error, -limit, limit);
}

}  // namespace

double SelectedBankLimitDeg(int32_t selector) {
  // Positions 1 to 5 give 5 to 25 degrees; any other value selects the automatic limit.
  return selector >= 1 && selector <= 5 ? 5.0 * selector : kAutoBankLimitDeg;
}

void RollAutopilot::Reset() { *this = RollAutopilot{}; }

bool RollAutopilot::SetMcpHeading(double magneticDeg) {
  if (!std::isfinite(magneticDeg)) return false;
  mcpHeadingDeg_ = geo::Wrap0To360(magneticDeg);
  return true;
}

void RollAutopilot::PressHeadingSelect(AutoflightRecord& autoflight) { autoflight.rollMode = ROLL_MODE_HDG_SEL; }

void RollAutopilot::PressHeadingHold(AutoflightRecord& autoflight) {
  autoflight.rollMode = ROLL_MODE_HDG_HLD;
  // Needed when hold is already engaged: Tick then sees no mode change and would keep the old
  // heading.
  holding_ = false;  // hold the heading of the moment
}

void RollAutopilot::PressLnav(AutoflightRecord& autoflight) {
  // Only arms; Tick engages the mode once guidance is valid and the radio altitude is high enough.
  if (autoflight.rollMode != ROLL_MODE_LNAV) autoflight.rollModeArmed = ROLL_MODE_LNAV;
}

double RollAutopilot::Tick(AutoflightRecord& autoflight, const SystemsRecord& systems, const RollSense& sense) {
  // Wings level, with modes and any pending lnavCommand left untouched for a later frame.
  if (!std::isfinite(sense.magneticHeadingDeg)) return 0.0;
  const double heading = geo::Wrap0To360(sense.magneticHeadingDeg);
  // A mode changed by hand since the last frame starts a hold afresh.
  if (autoflight.rollMode != lastRollMode_) holding_ = false;
  // The route ran out: the guidance left the heading that keeps the track.
  if (autoflight.lnavCommand != kLnavCommandNone) {
    const double command = autoflight.lnavCommand;
    const bool lnavInUse = autoflight.rollMode == ROLL_MODE_LNAV || autoflight.rollModeArmed == ROLL_MODE_LNAV;
    if (lnavInUse && std::isfinite(command)) {
      autoflight.rollMode = ROLL_MODE_HDG_HLD;
      // Disarmed here, or the engagement test below could put LNAV straight back.
      if (autoflight.rollModeArmed == ROLL_MODE_LNAV) autoflight.rollModeArmed = ROLL_MODE_NONE;
      heldHeadingDeg_ = geo::Wrap0To360(command);
      holding_ = true;
    }
    // Consumed even when LNAV is not in use, so an old command cannot act later.
    autoflight.lnavCommand = kLnavCommandNone;
  }
  if (autoflight.rollModeArmed == ROLL_MODE_LNAV && systems.lnavValid == 1 &&
      autoflight.radioAltitude > kLnavEngageRadioAltitudeFt) {
    autoflight.rollMode = ROLL_MODE_LNAV;
    autoflight.rollModeArmed = ROLL_MODE_NONE;
    holding_ = false;
  }
  // Stored after the changes above, so the next frame does not take them for a manual one and drop
  // the held heading.
  lastRollMode_ = autoflight.rollMode;
  if (autoflight.rollMode != ROLL_MODE_TO) takeoff_.Reset();

  switch (autoflight.rollMode) {
    case ROLL_MODE_HDG_HLD:
      return HoldHeading(autoflight, heading);
    case ROLL_MODE_HDG_SEL:
      holding_ = false;
      return Steer(mcpHeadingDeg_, heading, Turn::kShorter, SelectedBankLimitDeg(autoflight.bankLimit));
    case ROLL_MODE_LNAV:
      return Lnav(autoflight, systems, heading);
    case ROLL_MODE_TO:
      holding_ = false;
      return takeoff_.Bank(sense.onGround, sense.trueTrackDeg, SelectedBankLimitDeg(autoflight.bankLimit));
    default:
      holding_ = false;
      return 0.0;
  }
}

double RollAutopilot::HoldHeading(const AutoflightRecord& autoflight, double heading) {
  if (!holding_) {
    heldHeadingDeg_ = heading;
    holding_ = true;
  }
  return Steer(heldHeadingDeg_, heading, Turn::kShorter, SelectedBankLimitDeg(autoflight.bankLimit));
}

double RollAutopilot::Lnav(const AutoflightRecord& autoflight, const SystemsRecord& systems, double heading) {
  const double course = systems.lnavCourse;
  // Without a usable course the mode stays LNAV, but the heading captured on the first such frame
  // is held.
  if (systems.lnavValid != 1 || !std::isfinite(course) || course < 0.0) return HoldHeading(autoflight, heading);
  switch (systems.lnavStatus) {
    case LNAV_STATUS_STEER: {
      holding_ = false;
      const Turn turn = course >= kLnavCourseRightTurn  ? Turn::kRight
                        : course >= kLnavCourseLeftTurn ? Turn::kLeft
                                                        : Turn::kShorter;
      // The remainder strips the turn-direction offset: 2090 steers to 090.
      return Steer(std::fmod(course, 1000.0), heading, turn, SelectedBankLimitDeg(autoflight.bankLimit));
    }
    case LNAV_STATUS_BANK_LEFT:
      holding_ = false;
      // In the two bank statuses lnavCourse carries a bank angle, passed on without the selected
      // limit: 20 becomes -20 here.
      return -course;
    case LNAV_STATUS_BANK_RIGHT:
      holding_ = false;
      return course;
    default:  // no active route, or a status it does not know
      return HoldHeading(autoflight, heading);
  }
}

}  // namespace systems

/*
 * Collects in m.in what one frame needs, from the shared records and from the simulator's
 * variables, so that the renderers work on one set of values. The side inputs come first because
 * they clear the whole structure; the tokens and the derived ground speed are added to it
 * afterwards.
 */
#include "adiview/frame/eadi_inputs.h"

#include <cmath>

#include "common/geo/angle_units.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"
#include "host/gauge/gauges.h"

namespace {

// A variable read as an integer; a value that is no number reads as 0 and one
// beyond the integer range as its nearest end.
int32_t ReadIntToken(GAUGE_TOKEN id) {
  const double v = ReadSimVariable(id);
  // These checks come before the cast because converting a double that an int32_t cannot hold is
  // undefined in C++.
  if (!std::isfinite(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

// Clearing m.in gives each input its default when its record is missing and keeps nothing from the
// frame before. Called after GatherEadiTokens, it would wipe the tokens.
void GatherEadiSideInputs(EadiModule& m) {
  EadiFrameInputs& in = m.in;
  const bool fo = m.isFirstOfficer != 0;
  in = {};
  if (m.autoflight != nullptr) in.fdSwitch = fo ? m.autoflight->fdSwitchFo : m.autoflight->fdSwitchCapt;
  if (m.electrical != nullptr)
    in.displayPower = fo ? m.electrical->displayPowerFo : m.electrical->displayPowerCapt;
  if (m.irs != nullptr) {
    const int32_t source = fo ? m.irs->irsSourceFo : m.irs->irsSourceCapt;
    // A source outside the three units reads as an invalid IRS, never past the arrays.
    if (source >= 0 && source < IRS_COUNT) {
      in.irsSource = source;
      in.irsMode = m.irs->irsMode[source];
      // All three values must be within their limits; a heading of 361 makes the unit invalid. A
      // NaN fails the comparison and does the same.
      in.irsValid = m.irs->irsHeading[source] <= 360.0 && m.irs->irsLatitude[source] <= 90.0 &&
                            m.irs->irsLongitude[source] <= 180.0
                        ? 1
                        : 0;
    }
  }
  // The captain's flag is at index 0 and the first officer's at index 2.
  if (m.systems != nullptr) in.displayFailed = m.systems->displayFailFlags[fo ? 2 : 0] != 0 ? 1 : 0;
}

void GatherEadiTokens(EadiModule& m) {
  // Kept beside the tokens in m.in, since the ground speed, the decision height and the radio
  // altitude all use it.
  m.in.onGround = ReadSimToken(simtoken::kOnGround) == 1.0;
  EadiTokens& t = m.in.tok;
  t.tick = ReadIntToken(simtoken::kTickCount.id);
  t.navFrequency = ReadIntToken(simtoken::kNav1ActiveFrequency.id);
  t.localizerDeviation = ReadSimToken(simtoken::kLocalizerDeviation);
  t.glideslopeDeviation = ReadSimToken(simtoken::kGlideslopeDeviation);
  t.glideslopeValid = ReadSimToken(simtoken::kGlideslopeValid);
  t.navFlags = ReadIntToken(simtoken::kNav1ReceiverFlags.id);
  t.navSignal = ReadSimToken(simtoken::kNav1Signal);
  t.maxOperatingRaw = ReadSimToken(simtoken::kMaxOperatingSpeed);
  t.machRaw = ReadSimToken(simtoken::kMach);
  t.verticalSpeedRaw = ReadSimToken(simtoken::kVerticalSpeed);
  t.pressureAltitude = ReadSimToken(simtoken::kAltitudeFt);
  t.pitch = ReadSimToken(simtoken::kPitchAttitude);
  t.bank = ReadSimToken(simtoken::kBank);
  t.fallbackSpeed = ReadSimToken(simtoken::kFallbackAirspeed);
  t.flaps = ReadSimToken(simtoken::kFlapHandle);
  t.gear = ReadSimToken(simtoken::kGearHandle);
  // Converted here, so users of this field get degrees and must not convert again.
  t.angleOfAttack = geo::kAircraftAngles.ToDegrees(ReadSimToken(simtoken::kAngleOfAttack));
}

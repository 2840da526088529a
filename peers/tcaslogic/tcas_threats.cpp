#include "peers/tcaslogic/tcas_threats.h"

#include <cmath>

namespace tcaslogic {
namespace {

// Seconds until the quantity reaches 0 at its rate; infinite unless closing.
double TimeToZero(double value, double rate) {
  if (!(rate < 0.0)) return INFINITY;
  return value / -rate;
}

// A level held in the previous cycle stays while within 20 % beyond its limits:
// the positions come in frames, and a rate off by a frame must not make an
// advisory flicker.
constexpr double kHold = 1.2;

bool Threat(const Encounter& e, double seconds, double rangeNm, double gapFt, bool held) {
  if (held) {
    seconds *= kHold;
    rangeNm *= kHold;
    gapFt *= kHold;
  }
  const double tau = e.known ? TimeToZero(e.rangeNm, e.rangeRateNmPerS) : INFINITY;
  const double gap = std::fabs(e.relativeAltitudeFt);
  const double verticalTau = e.known ? TimeToZero(gap, e.altitudeGapRateFtPerS) : INFINITY;
  const bool near = tau < seconds || e.rangeNm < rangeNm;
  return near && (gap < gapFt || verticalTau < seconds);
}

}  // namespace

int32_t ThreatLevel(const Encounter& e, const OwnState& own) {
  if (own.operatingMode != 1) {
    const bool ra = Threat(e, 25.0, 0.35, 600.0, e.previousThreat >= 3);
    if (ra && own.operatingMode == 0 && own.radioAltitudeFt >= 1000.0) return 3;
    if (ra || Threat(e, 40.0, 0.55, 850.0, e.previousThreat >= 2)) return 2;
  }
  if (e.rangeNm < 6.0 && std::fabs(e.relativeAltitudeFt) < 1200.0) return 1;
  return 0;
}

int32_t VerticalSense(const Encounter& e) {
  if (e.intruderClimbFpm > 500.0) return 1;
  if (e.intruderClimbFpm < -500.0) return -1;
  return 0;
}

}  // namespace tcaslogic

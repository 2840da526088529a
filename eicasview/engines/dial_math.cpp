/*
 * Turns raw engine values into dial angles, colours and readouts, and decides whether the command
 * arc and the limit marker appear. Nothing here keeps state or draws, so each result depends on
 * the arguments alone. N1 passes through N1OnDial first, so its pointer angle, colour and readout
 * agree on one value within 0..120.
 */
#include "eicasview/engines/dial_math.h"

#include <cmath>
#include <cstdio>

#include "common/fmc/fmc_state_enums.h"
#include "common/systems/autoflight_record.h"

double N1OnDial(double n1) {
  if (!std::isfinite(n1) || n1 < 0) return 0;
  return n1 > kN1FullScale ? kN1FullScale : n1;
}

double N1AngleDeg(double n1) { return N1OnDial(n1) * kDialSweepDeg / kN1FullScale; }

double EgtAngleDeg(double egt) {
  if (!std::isfinite(egt) || egt < 0) return 0;
  // There is no upper limit: 940 gives 210 degrees, and a hotter value turns the pointer past the
  // end of the scale.
  return egt * kDialSweepDeg / kEgtFullScale;
}

DialColour N1PointerColour(double n1) { return N1OnDial(n1) >= 117.0 ? DialColour::Red : DialColour::White; }

DialColour EgtPointerColour(double egt) {
  if (egt >= 940.0) return DialColour::Red;
  if (egt >= 880.0) return DialColour::Amber;
  return DialColour::White;
}

std::string FormatN1Readout(double n1) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04.1f", N1OnDial(n1));
  return buf;
}

std::string FormatEgtReadout(double egt) {
  // Bounded so an absurd record value cannot widen the box's text.
  if (!std::isfinite(egt) || std::fabs(egt) > 99999.0) return "    ";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%4.0f", egt);
  return buf;
}

std::string FormatTatReadout(double celsius) {
  const double rounded = std::trunc(celsius + 0.5);
  // Must come before the cast below, since converting NaN or an oversized double to int is
  // undefined.
  if (!std::isfinite(rounded) || std::fabs(rounded) > 9999.0) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%+3dc", static_cast<int>(rounded));
  return buf;
}

bool ShowCommandArc(double commandN1, double dialN1, double fuelFlow, int startPhase, bool engineCondition) {
  if (!std::isfinite(commandN1) || !engineCondition) return false;
  const bool running = fuelFlow > 0.1 || startPhase == 1;
  // The difference must exceed 1.0: with N1 at 90 a command of 91 draws no arc, 91.5 does.
  return std::fabs(commandN1 - dialN1) > 1.0 && running && commandN1 != dialN1;
}

LimitMarker ChooseLimitMarker(const LimitMarkerInputs& in) {
  LimitMarker m;
  // Written as a negated comparison so that a NaN limit hides the marker too.
  if (!(in.n1Limit > 0) || !in.engineCondition) return m;
  m.shown = true;
  m.value = in.n1Limit;
  m.colour = DialColour::Green;
  if (!in.autoflightKnown) return m;
  const bool vnavClimbOrDescent = in.vnavPhase == VNAV_CLIMB || in.vnavPhase == VNAV_DESCENT;
  const bool thrustEngaged = IsAutothrottleEngaged(in.autothrottleMode);
  // The lever's N1 needs the performance model; without it the limit stays.
  const bool vnavPitch = in.pitchMode == PITCH_MODE_VNAV;
  if (vnavClimbOrDescent && vnavPitch && thrustEngaged && in.leverN1 && std::isfinite(*in.leverN1)) {
    m.value = *in.leverN1;
    m.colour = DialColour::Magenta;
  }
  // Tested after the lever rule, so in these two modes n1Target replaces whatever value was chosen
  // above.
  if (in.autothrottleMode == AT_MODE_OFF || in.autothrottleMode == AT_MODE_NO_LABEL) {
    m.value = in.n1Target;
    m.colour = DialColour::Magenta;
  }
  return m;
}

/*
 * Turns a leg's speed, altitude and constraint flags into one text with a slash between the
 * halves. The flags decide for each half whether it is a constraint or a prediction; the small
 * helpers then format the numbers, and the result is copied into the caller's buffer, cut to its
 * size.
 */
#include "fmcore/cdu/pages/leg_speed_altitude.h"

#include <cstdio>
#include <string>

#include "common/fmc/route_enums.h"

namespace {

std::string Format(const char* format, int value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Knots from 100 up, else a Mach number.
std::string SpeedText(float speed) {
  // 250 prints as 250, and 0.784 is scaled to 784 behind a point and prints as .784.
  char text[16];
  if (speed >= 100.0f) std::snprintf(text, sizeof text, "%3.0f", static_cast<double>(speed));
  else std::snprintf(text, sizeof text, ".%3.0f", static_cast<double>(speed) * 1000.0);
  return text;
}

// Feet below the transition altitude (five digits above 9990), flight levels at
// or above it.
std::string AltitudeNumber(int32_t feet, int32_t ta) {
  // With a transition altitude of 18000, 24000 gives FL240, 800 gives 0800 and 10000 gives 10000.
  if (feet >= ta) return Format("FL%03d", feet / 100);
  return Format(feet > 9990 ? "%05d" : "%04d", feet);
}

std::string AltitudeText(int32_t feet, int32_t kind, int32_t ta) {
  const char* suffix = kind == ALT_ABOVE ? "A" : (kind == ALT_BELOW || kind == ALT_WINDOW) ? "B" : "";
  return AltitudeNumber(feet, ta) + suffix;
}

}  // namespace

int32_t FormatLegSpeedAltitude(const RouteLeg& leg, char* text, size_t size, const PerfRecord& perf) {
  if (text == nullptr || size == 0) return 0;
  text[0] = '\0';
  const int32_t ta = perf.transitionAltitude;
  // The low half of the flags belongs to the altitude, the high half to the speed. Zero means
  // constrained and the NO_ value means not constrained; anything else leaves the text empty.
  const uint32_t altHalf = leg.constraintFlags & 0xFFFFu, speedHalf = leg.constraintFlags >> 16;
  const bool altKnown = altHalf == 0 || altHalf == NO_ALT_CONSTRAINT;
  const bool speedKnown = speedHalf == 0 || speedHalf == NO_SPEED_CONSTRAINT;
  if (!altKnown || !speedKnown) return 0;
  const bool altConstrained = altHalf == 0, speedConstrained = speedHalf == 0;
  // A speed of zero means no prediction. A constrained speed is printed as it stands, even when
  // zero.
  const std::string predictedSpeed = leg.speed == 0.0f ? "---" : SpeedText(leg.speed);
  const std::string speed = speedConstrained ? SpeedText(leg.speed) : predictedSpeed;
  std::string out;
  if (altConstrained && leg.altitudeKind == ALT_WINDOW) {
    const int32_t upper = leg.altitude, lower = leg.altitudeAbove;
    // When both limits are flight levels, an unconstrained speed gives way to dashes: limits 24000
    // and 20000 with a transition altitude of 18000 read ---/FL240BFL200A.
    const bool bothLevels = upper >= ta && lower >= ta;
    out = (bothLevels && !speedConstrained ? std::string("---") : speed) + "/" + AltitudeNumber(upper, ta) + "B" +
          AltitudeNumber(lower, ta) + "A";
  } else if (altConstrained) {
    out = speed + "/" + AltitudeText(leg.altitude, leg.altitudeKind, ta);
  } else {
    out = speed + "/" + (leg.altitude == 0 ? std::string("-----") : AltitudeText(leg.altitude, leg.altitudeKind, ta));
  }
  std::snprintf(text, size, "%s", out.c_str());
  return 0;
}

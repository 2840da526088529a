// The texts of the route picture: waypoint labels with their constraint and
// time lines, and the active waypoint's ETA and distance.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/fmc/route_enums.h"
#include "hsiview/route/route_map.h"

// Builds the clock as one number: 9.5 hours gives 9 and 29.99 minutes, 929.99 in all, printed as
// 0930z.
std::string FormatPredictedTime(double hours) {
  if (!std::isfinite(hours)) return "0000z";
  double t = std::fmod(hours, 24.0);
  // fmod keeps the sign, so -1 hour becomes 23.
  if (t < 0) t += 24.0;
  int whole = static_cast<int>(t);
  // The 0.01 makes an exact half minute round down; on a whole hour it would go negative, hence
  // the clamp below.
  double minutes = (t - whole) * 60.0 - 0.01;
  if (minutes < 0) minutes = 0;
  // Minutes that print as 60 belong to the next hour.
  if (minutes >= 59.5) {
    minutes = 0;
    whole = (whole + 1) % 24;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%04.0fz", minutes + whole * 100);
  return text;
}

std::string FormatWaypointEta(double hours) {
  if (!std::isfinite(hours)) return "------z";
  double t = std::fmod(hours, 24.0);
  if (t < 0) t += 24.0;
  int whole = static_cast<int>(t);
  double minutes = (t - whole) * 60.0;
  // From 59.95 the one-decimal format would print 60.0, so the minute carries into the hour, and
  // 23 becomes 00.
  if (minutes >= 59.95) {
    minutes = 0.0;
    whole = (whole + 1) % 24;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%02d%04.1fz", whole, minutes);
  return text;
}

std::string FormatWaypointDistance(double nm) {
  char text[32];
  // Checked before formatting, so a value that is not finite or is absurdly large shows dashes.
  if (!std::isfinite(nm) || std::fabs(nm) > 1e6) return "---nm";
  std::snprintf(text, sizeof text, nm >= 100.0 ? "%3.0fnm" : "%3.1fnm", nm);
  return text;
}

std::string WaypointLabelName(const char* name, size_t size, int32_t procLegType) {
  std::string text(name, strnlen(name, size));
  // The size test also keeps the unsigned subtraction from wrapping; a name of exactly two
  // characters becomes empty.
  if ((procLegType == PROC_INTERCEPT || procLegType == PROC_ALTITUDE) && text.size() >= 2)
    text = text.substr(1, text.size() - 2);
  return text;
}

std::string WaypointLabel(const std::string& name, bool data, float predictedTime, uint32_t constraintFlags,
                          int32_t altitudeKind, int32_t altitude, int32_t altitudeAbove) {
  // Written as a negation so that a time that is not a number also leaves the name alone.
  if (!data || !(predictedTime > 0)) return name;
  const std::string time = FormatPredictedTime(predictedTime);
  char text[96];
  // A predicted altitude is no constraint, so only the time follows the name.
  if (AltitudeIsPredicted(constraintFlags)) {
    std::snprintf(text, sizeof text, "%s\n%s", name.c_str(), time.c_str());
  } else if (altitudeKind == ALT_ABOVE) {
    std::snprintf(text, sizeof text, "%s\n%dA\n%s", name.c_str(), altitude, time.c_str());
  } else if (altitudeKind == ALT_BELOW) {
    std::snprintf(text, sizeof text, "%s\n%dB\n%s", name.c_str(), altitude, time.c_str());
  } else if (altitudeKind == ALT_WINDOW) {
    // The upper limit comes first: altitude 12000 and altitudeAbove 10000 print as 12000B over
    // 10000A.
    std::snprintf(text, sizeof text, "%s\n%dB\n%dA\n%s", name.c_str(), altitude, altitudeAbove, time.c_str());
  } else {
    std::snprintf(text, sizeof text, "%s\n%d\n%s", name.c_str(), altitude, time.c_str());
  }
  return text;
}

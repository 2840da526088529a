// The flight picture: what a flight did, drawn for people to look at. A plan view
// of the flown track over the route with the fix names, and a vertical profile of
// the altitude along the route with the constraints, the predicted descent path
// and the tops of climb and descent. The flight recorder fills the input; this
// file only draws it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/gfx/canvas.h"

namespace sim {

// FlightPictureFix::altitudeKind: 0 none, else common/fmc's AltitudeKind + 1
// (ALT_AT is 0 there, so it cannot also mean "none" here).
enum FlightPictureAltitudeKind : int {
  kPictureNoAltitude = 0,
  kPictureAt = 1,
  kPictureAbove = 2,
  kPictureBelow = 3,
  kPictureWindow = 4,  // altitude is the upper value, altitudeAbove the lower
};

struct FlightPictureFix {            // a leg of the route as flown at the start (activation)
  std::string name;                  // "----" = discontinuity (draw no fix for it)
  double lat = 0, lon = 0;           // deg
  double alongNm = -1;               // along-track distance of the closest approach, -1 = never approached
  int altitudeKind = 0;              // FlightPictureAltitudeKind
  int32_t altitude = 0, altitudeAbove = 0;  // constraint ft (window: upper, lower)
  float speedConstraint = 0;         // kt, 0 = none
};
struct FlightPictureSample {         // the aircraft, e.g. one a second
  double lat = 0, lon = 0, alongNm = 0, altitudeFt = 0;
  int vnavPhase = 0;                 // 0..3 (none, climb, cruise, descent): colours the track/profile
};
struct FlightPicturePathPoint { double alongNm = 0, altitudeFt = 0; };  // the predicted descent path
struct FlightPictureMark {           // "T/C", "T/D" predicted and flown
  std::string label;                 // e.g. "T/D" or "T/D flown"
  double lat = 0, lon = 0, alongNm = 0, altitudeFt = 0;
  bool predicted = true;
};
struct FlightPictureInput {
  std::string title;                 // e.g. "KSEA-KPDX  RTE1"
  std::vector<FlightPictureFix> route;
  std::vector<FlightPictureSample> track;
  std::vector<FlightPicturePathPoint> predictedPath;
  std::vector<FlightPictureMark> marks;
};

// A route leg's constraint fields read for the picture: the kind (0 when the leg's
// altitude is a prediction, not a constraint) and the speed constraint (0 when the
// speed is a prediction).
int FlightPictureAltitudeKindOf(uint32_t constraintFlags, int32_t altitudeKind);
float FlightPictureSpeedConstraintOf(uint32_t constraintFlags, float speed);

// The size WriteFlightPicture draws at.
inline constexpr int kFlightPictureWidth = 1200;
inline constexpr int kFlightPictureHeight = 1600;

// Draws the two views (plan view of track over route with fix names; vertical
// profile: altitude against along-track distance with constraints as symbols and
// bars, the predicted path, T/C and T/D) onto a canvas of the given size.
// Positions that are not finite, out of range or exactly 0/0 are left out; empty
// input draws the empty frames.
void DrawFlightPicture(gfx::Canvas& canvas, const FlightPictureInput& in, int width, int height);
// Renders to a PNG file (written whole: temp file then rename, no half-written
// file); false with *error on failure.
bool WriteFlightPicture(const FlightPictureInput& in, const std::filesystem::path& png, std::string* error);

}  // namespace sim

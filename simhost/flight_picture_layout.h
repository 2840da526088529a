// Where the flight picture puts things: the two view areas, the plan view's
// projection and the profile's axes, all worked out from the input before anything
// is drawn, and the colours each element is drawn in.
#pragma once

#include <optional>

#include "host/gfx/canvas.h"
#include "simhost/flight_picture.h"

namespace sim {

namespace picture_colours {
inline constexpr gfx::Argb kBackground = gfx::MakeArgb(255, 255, 255);
inline constexpr gfx::Argb kFrame = gfx::MakeArgb(90, 90, 90);
inline constexpr gfx::Argb kGrid = gfx::MakeArgb(225, 225, 225);
inline constexpr gfx::Argb kText = gfx::MakeArgb(0, 0, 0);
// A wide, light band: the track flown along it stays visible on top.
inline constexpr gfx::Argb kRoute = gfx::MakeArgb(240, 165, 240);
inline constexpr gfx::Argb kFix = gfx::MakeArgb(40, 40, 40);
inline constexpr gfx::Argb kConstraint = gfx::MakeArgb(170, 0, 60);
inline constexpr gfx::Argb kPredictedPath = gfx::MakeArgb(200, 0, 200);
inline constexpr gfx::Argb kMark = gfx::MakeArgb(0, 0, 0);
// The track and the flown altitude, by VNAV phase 0..3 (none, climb, cruise, descent).
inline constexpr gfx::Argb kPhase[4] = {gfx::MakeArgb(130, 130, 130), gfx::MakeArgb(0, 150, 0),
                                        gfx::MakeArgb(30, 90, 220), gfx::MakeArgb(230, 110, 0)};
}  // namespace picture_colours

// A phase outside 0..3 is drawn as phase 0.
gfx::Argb PhaseColour(int vnavPhase);
const char* PhaseName(int vnavPhase);

// The plan view: equirectangular, x east scaled by cos(mid-latitude), north up,
// centred on what it shows with a margin.
struct PlanProjection {
  bool any = false;  // false: no position to show, nothing is projected
  double refLon = 0, midLat = 0, cosMidLat = 1;
  double pxPerNm = 1;
  gfx::Point centre;                                                // device point of (midLat, the longitudes' middle)
  double centreEastNm = 0;                                          // east of refLon at the centre
  std::optional<gfx::Point> Project(double lat, double lon) const;  // none for a position left out
};

// The profile: a linear axis each way.
struct ProfileAxes {
  double xMin = 0, xMax = 10, xStep = 1;      // nm along the route
  double yMin = 0, yMax = 1000, yStep = 100;  // ft
  bool any = false;                           // false: nothing to plot (default axes)
  double X(const gfx::Rect& plot, double alongNm) const;
  double Y(const gfx::Rect& plot, double altitudeFt) const;
};

struct FlightPictureLayout {
  gfx::Rect titleArea;
  gfx::Rect planArea;     // framed plan view
  gfx::Rect profileArea;  // framed profile, axes and labels inside
  gfx::Rect profilePlot;  // the plotting rectangle of the profile
  PlanProjection plan;
  ProfileAxes axes;
};

FlightPictureLayout LayOutFlightPicture(const FlightPictureInput& in, int width, int height);

// A usable position: finite, on the globe and not exactly 0/0 (a leg without one).
bool UsablePosition(double lat, double lon);
// A usable profile value: finite and within reach of a flight.
bool UsableAlong(double alongNm);
bool UsableAltitude(double altitudeFt);

// 1, 2 or 5 times a power of ten, the largest not above value (value > 0).
double NiceStepBelow(double value);

}  // namespace sim

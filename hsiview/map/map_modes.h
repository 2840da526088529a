// The expanded VOR and ILS, MAP and PLAN modes: the aircraft near the bottom of
// the display under a compass arc. The small map items drawn from elsewhere
// (altitude range arc, vertical path deviation) and the arithmetic tests read
// directly live here too.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/gfx/canvas.h"

struct EhsiModule;

// The stamp value that means the trend vector is off.
constexpr int32_t TREND_VECTOR_OFF = 99999;
// Ticks the trend vector stays after the bank fell back within 1 degree.
constexpr int32_t TREND_VECTOR_HOLD_TICKS = 90;

// Whether compass bearing b (degrees) is ticked on the arc around reference:
// the whole degrees of |b - reference| below 58 or from 304 up.
bool CompassBearingShown(int bearing, double reference);

// Token 79 as a signed bank: values above 180 have 360 subtracted.
double SignedBank(double token79);

// The new trend-vector stamp after a frame with this bank (degrees, signed) and
// tick count: refreshed while |bank| > 1, off 90 ticks later (the 16-bit
// counter's wrap added back). A non-finite tick count changes nothing.
int32_t NextTrendVectorStamp(int32_t stamp, double bank, double ticks);

// One 30-second arc of the trend vector, in the canvas's arc terms.
struct TrendArc {
  gfx::Rect box;
  double startDeg = 0, sweepDeg = 0;
};

// The trend vector's arcs for a signed bank (degrees), the frame's true
// airspeed (turn radius) and the air data's (segment length), at range nm with
// arc radius R pixels from the aircraft at (cx, cy): one segment at 10 nm, two
// at 20, three above. None unless the pixel radius is finite and above 0.
std::vector<TrendArc> TrendVectorArcs(double bank, double turnTas, double airDataTas, double range, double R,
                                      double cx, double cy);

// Distance in nm to the selected altitude at this vertical speed (ft/min) and
// ground speed, when the aircraft is climbing or descending towards it.
std::optional<double> AltitudeRangeDistance(double altitude, double selectedAltitude, double verticalSpeed,
                                            double groundSpeed);

// The path deviation pointer's y for a deviation in feet, on an element of height h.
double PathDeviationPointerY(double deviationFt, int height);

// Drawn at the end of the route drawing (MAP) and by the map frame (descent).
void DrawAltitudeRangeArc(EhsiModule& m, gfx::Canvas& canvas, int x, int y, int rx, int ry);
void DrawPathDeviation(EhsiModule& m, gfx::Canvas& canvas);

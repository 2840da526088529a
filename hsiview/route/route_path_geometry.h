// The turns of the route line as pure geometry on the screen (pixels, y down;
// directions atan2(dy, dx) in radians, 0 to 2 pi; clockwise is positive): turn
// radius, fly-by anticipation and arc, fly-over circle and roll-out point.
#pragma once

#include "host/gfx/canvas.h"

// Straight up the screen: the present track in MAP mode.
constexpr double ROUTE_UP = 4.712389;

// atan2(dy, dx) from a to b, in 0..2 pi.
double ScreenDirection(gfx::Point a, gfx::Point b);
// A difference of directions wrapped into -pi..pi.
double WrapTurn(double d);
// Turn radius in nm at tas kt and a 25 degree bank.
double TurnRadiusNm(double tas);

// A turn from a corner: the arc from A to B around the centre.
struct TurnArc {
  gfx::Point a, b, centre;
  double anticipationX = 0, anticipationY = 0;  // corner to A (and to B), pixels
  double startDeg = 0, sweepDeg = 0;            // arc on the centre's box, canvas terms
  double turn = 0;                              // signed turn, radians (positive right)
  double outbound = 0;                          // direction leaving B
};

// The fly-by turn at corner W from the inbound to the outbound direction with
// turn radii rpx, rpy (pixels).
TurnArc FlyByTurn(gfx::Point corner, double inbound, double outbound, double rpx, double rpy);

// The fly-over turn at W: the circle touching the inbound line at W on the
// turn's side, round in the turn's direction (right when right is set) to the
// roll-out point T from which a straight line reaches N. The arc starts at W;
// a forced turn may run the long way round. exists is false when N lies on or
// inside the circle (no roll-out line).
struct FlyOverTurn {
  bool exists = false;
  TurnArc arc;            // a = W, b = T
  gfx::Point corner;      // W': where the line N-T meets the inbound line
  double rollOutLength = 0;
};
FlyOverTurn FlyOverTurnTo(gfx::Point w, double inbound, gfx::Point next, bool right, double rpx, double rpy);

// The turn direction at a fly-over point: right for a target direction at or
// right of the inbound, left otherwise, unless the next leg forces it
// (1 left, 2 right). forced is set when the forced side differs.
bool FlyOverTurnsRight(double inbound, double target, int turnDirection, bool* forced);

#include <cmath>

#include "common/fmc/route_enums.h"
#include "common/fmc/turn_back_rule.h"
#include "common/geo/angle_units.h"
#include "hsiview/route/route_path.h"
#include "hsiview/route/route_path_geometry.h"

namespace {

constexpr double kMinimumArcTurn = 0.08;  // radians; smaller turns are chords

class PathBuilder {
 public:
  PathBuilder(gfx::Canvas& c, const gfx::Pen& pen) : c_(c), pen_(pen) {}
  void Line(gfx::Point a, gfx::Point b) { path_.AddLine(a, b); }
  void Arc(const TurnArc& t, double rpx, double rpy) {
    path_.AddArc({t.centre.x - rpx, t.centre.y - rpy, 2 * rpx, 2 * rpy}, t.startDeg, t.sweepDeg);
  }
  // Draws what was built and starts a new piece.
  void Break() {
    if (!path_.Empty()) c_.DrawPath(pen_, path_);
    path_.Reset();
  }

 private:
  gfx::Canvas& c_;
  const gfx::Pen& pen_;
  gfx::Path path_;
};

// A course without an end point: five ranges along it (beyond the picture), then a break.
void Ray(PathBuilder& path, gfx::Point from, double courseDeg, const RoutePathInputs& in) {
  const double c = geo::kAircraftAngles.ToRadians(courseDeg) - in.q;
  path.Line(from, {from.x + 5 * in.rx * std::cos(c), from.y + 5 * in.ry * std::sin(c)});
  path.Break();
}

double Distance(gfx::Point a, gfx::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A route fix where the route turns back by more than a fly-by turn takes:
// LNAV flies over it (off an offset), and the map draws it so.
bool TurnsBack(const RouteLegCache& cache, int i, double inbound, double outbound, bool offset) {
  if (offset || i == 0 || cache.procLegType[i] != 0 || cache.procLegType[i + 1] != 0) return false;
  const double turn = std::remainder(outbound - inbound, 2.0 * geo::kPi);
  return turn_back::FlownOver(geo::kFullPiAngles.ToDegrees(turn));
}

}  // namespace

void DrawRoutePath(gfx::Canvas& canvas, const RouteLegCache& cache, RoutePathPass pass, const gfx::Pen& pen,
                   const RoutePathInputs& in) {
  const bool offset = pass == ROUTE_PATH_OFFSET;
  // The path's first entry: the start point, or for an offset path that starts
  // at the FROM leg, that leg's entry.
  const int s = offset && cache.offsetFirst > 0 && cache.offsetFirst < ROUTE_LEG_CACHE_SIZE ? cache.offsetFirst : 0;
  int n = cache.count < ROUTE_LEG_CACHE_SIZE ? cache.count : ROUTE_LEG_CACHE_SIZE - 1;
  if (offset)
    for (int i = s; i <= n; ++i)
      if (cache.offsetX[i] == NO_OFFSET_POINT) {
        n = i - 1;
        break;
      }
  if (n < s + 1 || !(in.range > 0)) return;
  auto point = [&](int i) -> gfx::Point {
    return offset ? gfx::Point{cache.offsetX[i], cache.offsetY[i]} : gfx::Point{cache.x[i], cache.y[i]};
  };
  const auto& disc = cache.discontinuity;
  PathBuilder path(canvas, pen);

  if (in.range > 160) {
    for (int i = s + 1; i <= n; ++i) {
      if ((in.plan && i == s + 1) || disc[i - 1] || disc[i]) path.Break();
      else path.Line(point(i - 1), point(i));
    }
    path.Break();
    return;
  }

  gfx::Point P = point(s);
  const int first = in.fromPresentTrack ? s : s + 1;
  double inbound = first == s ? ROUTE_UP : ScreenDirection(point(s), point(s + 1));
  for (int i = first; i <= n; ++i) {
    const gfx::Point W = point(i);
    if (i == n) {
      // The last point: a ray for a course without an end, else the line to it.
      if (cache.procLegType[i] == PROC_VECTORS) Ray(path, P, cache.course[i], in);
      else if (!disc[n]) path.Line(P, W);
      break;
    }
    const gfx::Point N = point(i + 1);
    const double tas = cache.tas[i == 0 ? 1 : i];
    const double r = TurnRadiusNm(tas);
    const double rpx = r * in.rx / in.range, rpy = r * in.ry / in.range;
    double outbound = ScreenDirection(W, N);
    const bool flyOver = cache.flyOver[i] != 0 || TurnsBack(cache, i, inbound, outbound, offset);

    TurnArc turn;
    gfx::Point corner = W;
    bool forced = false, rollOut = true;
    if (flyOver) {
      const double target =
          cache.procLegType[i + 1] != 0 ? geo::kAircraftAngles.ToRadians(cache.course[i + 1]) - in.q : outbound;
      const bool right = FlyOverTurnsRight(inbound, target, cache.turnDirection[i + 1], &forced);
      const FlyOverTurn f = FlyOverTurnTo(W, inbound, N, right, rpx, rpy);
      rollOut = f.exists;
      if (f.exists) {
        turn = f.arc;
        corner = f.corner;
        outbound = f.arc.outbound;
      }
    } else {
      turn = FlyByTurn(W, inbound, outbound, rpx, rpy);
    }
    inbound = outbound;

    if (cache.procLegType[i] == PROC_VECTORS) {
      Ray(path, P, cache.course[i], in);
      continue;
    }
    if (disc[i + 1] && !disc[i]) {
      path.Line(P, W);
      P = W;  // a ray that follows starts at the line's end
      path.Break();
      continue;
    }
    if (disc[i]) continue;
    if (i > s && disc[i - 1]) {
      P = W;
      continue;
    }
    const double a = turn.anticipationX;
    const bool tooShort = !forced && ((i > s && Distance(point(i - 1), corner) < a) || Distance(corner, N) < a);
    if (tooShort || cache.holdFlag[i] || (flyOver && !rollOut)) {
      if (!flyOver) {
        path.Line(P, W);
        P = W;
      }
      continue;
    }
    path.Line(P, turn.a);
    if (std::fabs(turn.turn) > kMinimumArcTurn && in.range < 160) path.Arc(turn, rpx, rpy);
    else path.Line(turn.a, turn.b);
    P = turn.b;
  }
  path.Break();
}

#include "tests/flight_generator/shortest_way.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flightgen {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;
// The turn is followed in steps this wide; its pieces are taken this wide,
// each on its own middle track (the wind differs with the track).
constexpr double kTurnStepDeg = 0.5;
constexpr double kPieceDeg = 10.0;
// No turn goes on past this before heading for the fix.
constexpr double kMostTurnDeg = 270.0;

bool HasPosition(const SampleLeg& leg) { return leg.lat != 0.0 || leg.lon != 0.0; }

struct Xy {
  double x = 0, y = 0;
};

// nm ahead of the fix along the inbound course (x) and to the side the turn
// goes (y), flat about the fix.
Xy Local(const SampleLeg& fix, double inboundDeg, bool left, double lat, double lon) {
  const double e = (lon - fix.lon) * 60.0 * std::cos(fix.lat * kRad);
  const double n = (lat - fix.lat) * 60.0;
  const double s = std::sin(inboundDeg * kRad), c = std::cos(inboundDeg * kRad);
  const double yLeft = -e * c + n * s;
  return {e * s + n * c, left ? yLeft : -yLeft};
}

double Wrap(double rad) {
  return std::remainder(rad, 2.0 * std::numbers::pi);
}

// The rest of the turn at leg k's fix from where it passes nearest the fix,
// until the track points at the next fix, then straight to it, less
// `cutAtNextNm`; appended to `pieces`. False where it cannot be drawn.
bool AppendTurnThenStraight(const SampleRoute& r, const FixTurn& t, size_t k, double cutAtNextNm,
                            std::vector<FlownPiece>& pieces) {
  const SampleLeg& prev = r.legs[k - 1];
  const SampleLeg& fix = r.legs[k];
  const SampleLeg& target = r.legs[k + 1];
  if (!(t.radiusNm > 0.0)) return false;
  const double inbound = CourseDeg(prev.lat, prev.lon, fix.lat, fix.lon);
  const bool left = t.signedTurnDeg < 0.0;
  const double turnSign = left ? -1.0 : 1.0;  // a course grows turning right
  const Xy to = Local(fix, inbound, left, target.lat, target.lon);
  // The arc begins lead before the fix on the inbound course; the turn passes
  // nearest the fix arcToReadNm along it.
  const double radius = t.radiusNm;
  const double lead = t.readCutNm + t.arcToReadNm;
  const auto at = [&](double a) { return Xy{-lead + radius * std::sin(a), radius - radius * std::cos(a)}; };
  const double start = t.arcToReadNm / radius;
  double a = start;
  const double step = kTurnStepDeg * kRad;
  while (a - start < kMostTurnDeg * kRad) {
    const Xy here = at(a);
    if (Wrap(std::atan2(to.y - here.y, to.x - here.x) - a) <= 0.0) break;
    a += step;
  }
  const double turned = a - start;
  const int arcPieces = static_cast<int>(std::ceil(turned / (kPieceDeg * kRad)));
  for (int s = 0; s < arcPieces; ++s) {
    const double middle = start + turned * (s + 0.5) / arcPieces;
    pieces.push_back({std::fmod(inbound + turnSign * middle / kRad + 720.0, 360.0), radius * turned / arcPieces});
  }
  const Xy end = at(a);
  const double bearing = std::atan2(to.y - end.y, to.x - end.x);
  const double straight = std::max(std::hypot(to.x - end.x, to.y - end.y) - cutAtNextNm, 0.0);
  pieces.push_back({std::fmod(inbound + turnSign * bearing / kRad + 720.0, 360.0), straight});
  return true;
}

}  // namespace

bool HeadsForNextFix(const FixTurn& turn) { return turn.turnDeg > kHeadsForNextFixTurnDeg; }

std::vector<FlownPiece> ShortestWay(const FlightPlan& p, const std::vector<FixTurn>& turns, size_t upper,
                                    size_t lower) {
  const SampleRoute& r = *p.route;
  if (upper == 0 || lower <= upper || lower >= r.legs.size() || lower >= turns.size()) return {};
  for (size_t k = upper - 1; k <= lower; ++k)
    if (!HasPosition(r.legs[k])) return {};
  // Each fix's turn is read where it passes nearest the fix when the way goes
  // on from there round the rest of the turn; else its corner is cut half
  // before the fix and half after.
  const auto readThere = [&](size_t k) { return k == upper || k == lower || HeadsForNextFix(turns[k]); };
  std::vector<FlownPiece> pieces;
  for (size_t k = upper; k < lower; ++k) {
    const double cutAtNext = readThere(k + 1) ? turns[k + 1].readCutNm : turns[k + 1].halfCornerNm;
    if (HeadsForNextFix(turns[k])) {
      if (!AppendTurnThenStraight(r, turns[k], k, cutAtNext, pieces)) return {};
      continue;
    }
    const SampleLeg& from = r.legs[k];
    const SampleLeg& to = r.legs[k + 1];
    const double cutFrom = readThere(k) ? 2.0 * turns[k].halfCornerNm - turns[k].readCutNm : turns[k].halfCornerNm;
    const double nm = DistanceNm(from.lat, from.lon, to.lat, to.lon) - cutFrom - cutAtNext;
    pieces.push_back({CourseDeg(from.lat, from.lon, to.lat, to.lon), std::max(nm, 0.0)});
  }
  return pieces;
}

}  // namespace flightgen

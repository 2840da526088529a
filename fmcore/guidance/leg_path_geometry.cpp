/*
 * Works out how the turn from one leg onto the next is flown and when to start it. The selector,
 * the flight mode and the leg limit the bank, and that bank with the speed gives the turn's radius
 * and centre. The sequencing test takes a radius from its caller and remembers the last distance
 * to go, so the same memory must come back on each call for a leg.
 */
#include "fmcore/guidance/leg_path_geometry.h"

#include <algorithm>
#include <cmath>

#include "common/fmc/turn_back_rule.h"
#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "common/systems/autoflight_record.h"
#include "fmcore/nav/geodesy.h"

namespace {


}  // namespace

// One fold each way is enough while the courses differ by at most 540 degrees: 350 to 10 gives
// -340, folded to 20.
double SignedCourseDifference(double a, double b, int32_t turnDirection) {
  double d = b - a;
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  if (turnDirection == kLegTurnRight && d > 0.0) d -= 360.0;
  if (turnDirection == kLegTurnLeft && d < 0.0) d += 360.0;
  return d;
}

int32_t InArc(double a, double b, double c) {
  // With b below a the arc runs through north: from 350 to 10, a bearing of 5 passes.
  if (b < a) return c >= a || c <= b ? 1 : 0;
  return a <= c && c <= b ? 1 : 0;
}

float TurnBankLimit(const AutoflightRecord* af, float) {
  if (af == nullptr) return 25.0f;
  float limit = 25.0f;  // AUTO, and any selector outside its positions
  const int32_t selector = af->bankLimit;
  if (selector >= 1 && selector <= 5 && af->rollMode != ROLL_MODE_LNAV && af->rollMode != ROLL_MODE_LOC)
    limit = 5.0f * static_cast<float>(selector);
  // Tested before the radio altitude, or the 200 ft rule would cut rollout to 5.
  if (af->rollMode == ROLL_MODE_ROLLOUT) return 30.0f;
  if (af->radioAltitude < 200.0) return 5.0f;
  return limit;
}

int32_t BankForCourseChange(float limit, float speedKt, double a, double b, int32_t turnDirection) {
  if (!(limit > 0.0f)) limit = 25.0f;  // a selector that gave no limit flies AUTO
  if (a > 180.0) a -= 360.0;
  if (b > 180.0) b -= 360.0;
  double g = b - a;
  if (turnDirection != kLegTurnLeft && turnDirection != kLegTurnRight) {
    while (g > 180.0) g -= 360.0;
    while (g <= -179.0) g += 360.0;
  }
  double l = 1.5 * limit;
  // With a limit of 25 at 275 kt the threshold drops from 37.5 by 10 to 27.5, so a 20 degree
  // change banks 18. Below 140 kt it stays at 37.5.
  const double o = l - std::trunc((l - limit / 1.5) / 270.0 * (speedKt - 140.0));
  if (o <= l) l = std::max(static_cast<double>(limit) / 1.5, o);
  const double bank = std::fabs(g) > l ? limit : std::fabs(g) * limit / l;
  return static_cast<int32_t>(g > 0.0 ? -bank : bank);
}

int8_t LegBankAngle(const AutoflightRecord* af, float speedKt, const RouteLeg& leg, double a, double b) {
  float limit = TurnBankLimit(af, speedKt);
  if (leg.bankLimit > 0 && static_cast<float>(leg.bankLimit) < limit) limit = static_cast<float>(leg.bankLimit);
  return static_cast<int8_t>(BankForCourseChange(limit, speedKt, a, b, LegTurnDirection(leg)));
}

void TurnCentre(double lat1, double lon1, double lat2, double lon2, int32_t turnDirection, float speedKt,
                double nextCourse, double& centreLat, double& centreLon, double& radius, const RouteLeg& leg,
                const AutoflightRecord* af) {
  // Saves the course passed in through radius before the result overwrites it.
  double c = radius;
  if (leg.legNumber >= 2) {
    float d = 0.0f, crs = 0.0f;
    DistanceAndCourse(lat1, lon1, lat2, lon2, d, crs);
    c = geo::kNavDegreeAngles.ToDegrees(crs);
  }
  const float v = std::max(speedKt, 140.0f);
  double bank = std::abs(static_cast<int32_t>(LegBankAngle(af, v, leg, c, nextCourse)));
  // A small course change can give a bank of 0, which would divide by zero below; the floor of 5
  // keeps the radius finite.
  bank = std::clamp(bank, 5.0, 25.0);
  radius = static_cast<double>(v) * v / (std::tan(bank * 0.01745) * 11.28) / 6076.12;
  double side = 0.0;
  if (turnDirection == kLegTurnLeft) side = c - 90.0;
  else if (turnDirection == kLegTurnRight) side = c + 90.0;
  else side = SignedCourseDifference(c, nextCourse, 0) > 0.0 ? c + 90.0 : c - 90.0;
  // The centre lies square to the inbound course, so the arc leaves P2 along that course.
  ProjectGreatCircle(lat2, lon2, radius, geo::Wrap0To360(side), centreLat, centreLon);
}

float HoldingSpeed(float altitudeFt, float grossWeightK) {
  static constexpr float kTable[9][10] = {
      {243, 243, 243, 237, 229, 222, 222, 216, 210, 204}, {250, 250, 250, 244, 236, 229, 221, 215, 210, 204},
      {261, 255, 248, 241, 233, 226, 220, 215, 210, 204}, {259, 252, 246, 239, 231, 225, 220, 215, 210, 204},
      {259, 252, 246, 239, 231, 225, 220, 215, 210, 204}, {259, 252, 246, 239, 231, 225, 220, 215, 210, 204},
      {259, 252, 246, 239, 231, 225, 220, 215, 210, 204}, {259, 252, 246, 239, 231, 225, 220, 215, 210, 204},
      {259, 252, 246, 239, 231, 225, 220, 215, 210, 204}};
  // Rows run from 40000 ft down to 0, columns from 420 down to 240, and values outside take the
  // edge. At 32500 ft and 410, 250 and 258 blend into 254.
  const float row = std::clamp((40000.0f - altitudeFt) / 5000.0f, 0.0f, 8.0f);
  const float col = std::clamp((420.0f - grossWeightK) / 20.0f, 0.0f, 9.0f);
  const int r0 = static_cast<int>(row), c0 = static_cast<int>(col);
  const int r1 = std::min(r0 + 1, 8), c1 = std::min(c0 + 1, 9);
  const float fr = row - static_cast<float>(r0), fc = col - static_cast<float>(c0);
  const float top = kTable[r0][c0] + (kTable[r0][c1] - kTable[r0][c0]) * fc;
  const float bottom = kTable[r1][c0] + (kTable[r1][c1] - kTable[r1][c0]) * fc;
  return top + (bottom - top) * fr;
}

int32_t SequencingTest(SequencingMemory& memory, float radius, float courseChange, float distanceToGo,
                       float groundSpeed, int32_t lnav) {
  if (lnav == 0) return distanceToGo <= 1.5f ? 1 : 0;
  bool pass = false;
  if (distanceToGo <= 1.5f && distanceToGo > memory.lastDistanceToGo) {
    pass = true;  // the distance grows again: the point has been passed
  } else {
    memory.lastDistanceToGo = distanceToGo;
    float change = std::fabs(courseChange);
    if (change > 180.0f) change = 360.0f - change;
    // The tangent of 90 degrees has no usable value, so a full reversal tests a fixed distance.
    if (change == 180.0f) {
      pass = distanceToGo < 1.5f;
    } else {
      // A 90 degree change on a 2 nm radius leads by 2.6 nm. The distance must also be within a
      // cap that grows with ground speed, 5.5 nm at 200 kt.
      const float lead =
          static_cast<float>(std::tan(geo::kNavDegreeAngles.ToRadians(change / 2.0)) * radius + kTurnRollInLeadNm);
      if (lead <= 0.15f && distanceToGo <= 0.15f) pass = true;
      else pass = !(distanceToGo > lead || groundSpeed / 200.0f * 5.5f < distanceToGo);
    }
  }
  // A small distance kept from this leg could make a short next leg look already passed.
  if (pass) memory.Reset();
  return pass ? 1 : 0;
}

int32_t InterceptTest(double fromLat, double fromLon, double toLat, double toLon, double lat, double lon,
                      double headingDeg, double extraNm) {
  double endLat = 0.0, endLon = 0.0;
  ProjectGreatCircle(lat, lon, extraNm + 70.0, headingDeg, endLat, endLon);
  const double r = geo::kNavDegreeAngles.RadiansPerDegree();
  double xLat = 0.0, xLon = 0.0;
  // Longitudes change sign here because the intersection is given west as positive.
  return IntersectGreatCircles(fromLat * r, -fromLon * r, toLat * r, -toLon * r, lat * r, -lon * r, endLat * r,
                               -endLon * r, xLat, xLon) == 1
             ? 1
             : 0;
}

bool TurnsBackAtTheFix(double courseIn, double courseOut) {
  return turn_back::FlownOver(SignedCourseDifference(courseIn, courseOut, 0));
}

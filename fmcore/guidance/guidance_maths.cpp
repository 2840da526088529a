/*
 * Turns airspeed, wind, cross-track distance and performance settings into bank angles, turn
 * radii, headings and step altitudes. The three intercept schedules share one band lookup and
 * differ in their tables and in what they return when no band applies. UpdateWindAndTrack fills
 * the guidance fields that the state-based drift correction and the hold bank read, so those two
 * reflect the wind of its latest call.
 */
#include "fmcore/guidance/guidance_maths.h"

#include <algorithm>
#include <cmath>

#include "common/geo/angle_units.h"
#include "common/systems/autoflight_record.h"
#include "fmcore/guidance/cruise_altitude_tables.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/route/leg_editing/wind_components.h"

namespace {

constexpr int32_t kIcaoStepFt = 4000;  // step size 1
constexpr float kMaxOptimumFt = 43000.0f;
constexpr double kFtPerSPerKt = 1.6878;
constexpr double kGravityFtPerS2 = 32.2;
constexpr double kFtPerNm = 6080.0;

struct Band {
  float limit;
  float correction;
};

// The correction of the first band whose limit |x| exceeds; a value exactly
// on a limit, or inside the last one, gets none.
template <size_t N>
bool BandCorrection(const Band (&bands)[N], float x, float& correction) {
  const float a = std::fabs(x);
  // Limits must be listed in descending order, since the first one exceeded wins. With limits 15
  // and 1.4, a distance of 3 takes the 1.4 band, while exactly 15 passes the 1.4 test but is
  // rejected as lying on the limit above.
  for (size_t i = 0; i < N; ++i) {
    if (a > bands[i].limit) {
      if (i > 0 && a >= bands[i - 1].limit) return false;  // on the limit above
      correction = bands[i].correction;
      return true;
    }
  }
  return false;
}

// The result is not folded into 0..360: heading 10 with a correction of 45 to the left gives -35.
float Corrected(float heading, float x, float c) { return x > 0 ? heading - c : heading + c; }

}  // namespace

float BankLimit(const AutoflightRecord* autoflight, float) {
  if (autoflight == nullptr) return 0.0f;
  const int32_t selector = autoflight->bankLimit;
  // Position 3, for example, gives 15 degrees.
  if (selector >= 1 && selector <= 5) return 5.0f * static_cast<float>(selector);
  return kAutoBankLimitDeg;  // AUTO, and a selector outside its positions
}

double TurnRadiusNm(double tasKt, double bankRad) {
  const double v = tasKt * kFtPerSPerKt;
  // At 250 kt and 25 degrees of bank, v is about 422 ft/s and the radius about 1.95 nm.
  return v * v / (std::tan(bankRad) * kGravityFtPerS2) / kFtPerNm;
}

double BankLimitTurnRadiusNm(const AutoflightRecord* autoflight, double tasKt, const geo::AngleUnits& units) {
  return TurnRadiusNm(tasKt, units.ToRadians(BankLimit(autoflight, static_cast<float>(tasKt))));
}

float InterceptHeading(float heading, float x) {
  static constexpr Band kBands[] = {{15.0f, 45.0f}, {1.4f, 30.0f}, {0.7f, 10.0f}, {0.25f, 5.0f},
                                    {0.1f, 1.5f},   {0.05f, 1.0f}};
  float c = 0.0f;
  return BandCorrection(kBands, x, c) ? Corrected(heading, x, c) : heading;
}

float HoldInterceptHeading(float heading, float x, float legCourse) {
  static constexpr Band kBands[] = {{15.0f, 25.0f}, {2.0f, 15.0f}, {1.2f, 5.0f}, {0.55f, 2.0f},
                                    {0.2f, 1.0f},   {0.1f, 0.75f}, {0.05f, 0.5f}};
  float c = 0.0f;
  // Unlike the other two schedules, this one falls back to the leg course, so close to the line
  // the current heading is not simply held.
  return BandCorrection(kBands, x, c) ? Corrected(heading, x, c) : legCourse;
}

float OffsetInterceptHeading(float heading, float x) {
  static constexpr Band kBands[] = {{2.5f, 45.0f}, {0.5f, 10.0f}, {0.1f, 1.5f}};
  float c = 0.0f;
  return BandCorrection(kBands, x, c) ? Corrected(heading, x, c) : heading;
}

double WindCorrectedHeading(double course, double tasKt, double windFromDeg, double windKt,
                            const geo::AngleUnits& units) {
  if (windKt == 0.0 || tasKt == 0.0) return course;
  // Positive for wind from the right. On course 360 with 20 kt from 090, w is 20; at 200 kt
  // airspeed the heading becomes about 365.7.
  const double w = std::cos(units.ToRadians(course + 90.0 - windFromDeg)) * windKt;
  // A crosswind from either side as strong as the airspeed cannot be corrected.
  if (std::fabs(w) > tasKt) return course;
  return course + units.ToDegrees(std::asin(w / tasKt));
}

double WindCorrectedHeading(const GuidanceState& g, double course) {
  double heading = WindCorrectedHeading(course, g.trueAirspeed, g.windDirection, g.windSpeed, geo::kAircraftAngles);
  // No wind, or one too strong to correct for: the course as given.
  if (heading == course) return course;
  // fmod keeps the sign of its argument, so -5 stays -5 and needs the 360 added to become 355.
  heading = std::fmod(heading, 360.0);
  if (heading < 0.0) heading += 360.0;
  return heading;
}

int32_t StepAltitudeToward(int32_t cruiseAltitude, int32_t step, float optimum) {
  if (step <= 0) return cruiseAltitude;
  // The wider type keeps the repeated additions from overflowing 32 bits.
  int64_t altitude = cruiseAltitude;
  while (altitude < optimum) altitude += step;
  // From 31000 by 4000, an optimum of 34000 gives 35000, only 1000 over, and it stays. An optimum
  // of 32000 also reaches 35000, but 3000 over, so it steps back to 31000.
  if (altitude - optimum > step / 2.0) altitude -= step;
  // When the cruise altitude already lies well above the optimum, the step back would go below it;
  // this restores it.
  return static_cast<int32_t>(std::max<int64_t>(altitude, cruiseAltitude));
}

int32_t NextStepAltitude(const PerfRecord& p, const FmcStateRecord& fmcState, float grossWeightLb,
                         float tripDistanceNm) {
  if (p.stepSize <= 0) return p.cruiseAltitude;
  const int32_t step = p.stepSize == 1 ? kIcaoStepFt : p.stepSize;
  float optimum = 0.0f, maximum = 0.0f;
  LookupOptMaxAltitude(grossWeightLb, tripDistanceNm, &optimum, &maximum, fmcState.onGround);
  // The looked-up optimum is in hundreds of feet, so 350 becomes 35000, and it is capped before
  // stepping.
  return StepAltitudeToward(p.cruiseAltitude, step, std::min(optimum * 100.0f, kMaxOptimumFt));
}

float HoldTurnBank(const GuidanceState& g, const HoldPathRecord& hold, const RouteLeg& holdLeg, int32_t turn) {
  // The distance between the hold's two points serves as the turn's diameter in still air.
  const double diameter = GreatCircleDistance(hold.pointLat[0], hold.pointLon[0], hold.pointLat[1], hold.pointLon[1]);
  int along = 0, cross = 0;
  WindComponents(along, cross, static_cast<float>(holdLeg.holdInboundCourse), static_cast<float>(g.windSpeed),
                 static_cast<float>(g.windDirection));
  // The second turn takes the crosswind with the opposite sign.
  if (turn == 2) cross = -cross;
  const double v2 = std::pow(g.trueAirspeed * 1.6878, 2.0);
  // Dividing knots by 60 gives the miles drifted in one minute: 30 kt moves the turn by 0.5 nm,
  // widening or narrowing the diameter according to turn direction and wind side.
  const double drifted = holdLeg.holdTurnLeft == 0 ? diameter + cross / 60.0 : diameter - cross / 60.0;
  // No turn diameter, or a wind that eats it: fly the full bank.
  if (!(diameter > 0.0) || !(drifted > 0.0)) return kAutoBankLimitDeg;
  // The inverse of the turn radius formula, with half the diameter as the radius.
  const double stillAir = geo::kAircraftAngles.ToDegrees(std::atan(v2 / (diameter * 0.5 * 32.2 * 6080.0)));
  const double bank = geo::kAircraftAngles.ToDegrees(std::atan(v2 / (drifted * 0.5 * 32.2 * 6080.0)));
  // A narrowed diameter would need more bank than in still air and gets the full limit; a widened
  // one gets its own shallower bank.
  return stillAir < bank ? kAutoBankLimitDeg : static_cast<float>(bank);
}

void UpdateWindAndTrack(FmcModule& m, const WindInputs& in) {
  // This must come first, as the copies below read what it writes into windTrack.
  ComputeWindAndTrack(m.windTrack, m.systems, in);
  GuidanceState& g = m.guidance;
  g.trueAirspeed = static_cast<float>(m.windTrack.trueAirspeed);
  g.windSpeed = m.windTrack.currentWindSpeed;
  g.windDirection = m.windTrack.currentWindDirMag;
  g.groundSpeed = m.windTrack.groundSpeed;
  g.track = m.windTrack.magneticTrack;
}

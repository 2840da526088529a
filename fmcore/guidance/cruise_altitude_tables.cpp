#include "fmcore/guidance/cruise_altitude_tables.h"

#include "common/perf/operating_limits.h"

namespace {

// Long tables: 420,000 lb down to 200,000 lb in 20,000 lb steps. Each row:
// first table's optimum and maximum, second table's optimum and maximum.
constexpr int kLongRows = 12;
constexpr int kLongTable[kLongRows][4] = {
    {290, 343, 295, 348}, {300, 354, 305, 359}, {312, 365, 317, 370}, {324, 376, 327, 381},
    {336, 387, 341, 392}, {348, 400, 352, 404}, {362, 413, 366, 417}, {376, 426, 380, 431},
    {392, 431, 396, 431}, {408, 431, 412, 431}, {428, 431, 431, 431}, {431, 431, 431, 431},
};

// The ceiling the crew's altitude entries are held to is this table's top.
constexpr int HighestLevel() {
  int top = 0;
  for (const auto& row : kLongTable)
    for (int level : row) top = level > top ? level : top;
  return top;
}
static_assert(HighestLevel() == kCeilingHundredsFt, "the ceiling is the top of the maximum-altitude table");

// Short trips: 400,000 lb down to 200,000 lb in 40,000 lb steps; columns for
// 100, 150, 250 and 300 nm.
constexpr int kShortRows = 6;
constexpr int kShortTable[kShortRows][4] = {
    {132, 182, 266, 280}, {144, 195, 287, 300}, {155, 215, 312, 330},
    {172, 235, 342, 360}, {185, 260, 380, 400}, {212, 290, 425, 430},
};

// Step climb: the weight (1000 lb) up to which the aircraft climbs to a level,
// levels 430 down to 290 in steps of 20.
constexpr int kStepRows = 8;
constexpr int kStepLimit[kStepRows] = {215, 239, 260, 290, 318, 348, 382, 410};

// Two rows and the fraction between them for a row position; positions off the
// table take the end row alone.
struct RowSpan {
  int first;
  int second;
  float fraction;
};

RowSpan Rows(float position, int rows) {
  if (!(position >= 0.0f)) return {0, 0, 0.0f};
  if (position >= static_cast<float>(rows - 1)) return {rows - 1, rows - 1, 0.0f};
  const int d = static_cast<int>(position);
  return {d, d + 1, position - static_cast<float>(d)};
}

float Between(float a, float b, float f) { return a + f * (b - a); }

float ShortTripValue(const int* row, float distanceNm) {
  if (distanceNm <= 100.0f) return static_cast<float>(row[0]) * distanceNm / 100.0f;
  if (distanceNm <= 150.0f) return Between(row[0], row[1], (distanceNm - 100.0f) / 50.0f);
  if (distanceNm <= 250.0f) return Between(row[1], row[2], (distanceNm - 150.0f) / 100.0f);
  return Between(row[2], row[3], (distanceNm - 250.0f) / 50.0f);
}

}  // namespace

void LookupOptMaxAltitude(float grossWeightLb, float tripDistanceNm, float* optimum,
                          float* maximum, int onGround) {
  if (tripDistanceNm < 300.0f && onGround != 0) {
    const RowSpan s = Rows((400.0f - grossWeightLb / 1000.0f) / 40.0f, kShortRows);
    const float value = Between(ShortTripValue(kShortTable[s.first], tripDistanceNm),
                                ShortTripValue(kShortTable[s.second], tripDistanceNm), s.fraction);
    *optimum = value;
    *maximum = value;
    return;
  }
  const RowSpan s = Rows((420.0f - grossWeightLb / 1000.0f) / 20.0f, kLongRows);
  const int column = onGround != 0 ? 2 : 0;
  *optimum = Between(kLongTable[s.first][column], kLongTable[s.second][column], s.fraction);
  *maximum = Between(kLongTable[s.first][column + 1], kLongTable[s.second][column + 1], s.fraction);
}

float StepClimbDistance(float grossWeightLb, float fuelFlowKlbPerHour, float groundSpeedKt,
                        int cruiseAltitudeFt, int stepSizeFt) {
  const int level = cruiseAltitudeFt + stepSizeFt / 2;
  const RowSpan s = Rows((430.0f - static_cast<float>(level) / 100.0f) / 20.0f, kStepRows);
  const float limit =
      Between(static_cast<float>(kStepLimit[s.first]), static_cast<float>(kStepLimit[s.second]),
              s.fraction) *
      1000.0f;
  if (grossWeightLb <= limit) return 0.0f;
  // No fuel burnt: the weight never comes down to the limit.
  if (!(fuelFlowKlbPerHour > 0.0f)) return kStepNeverReachedNm;
  return (grossWeightLb - limit) / fuelFlowKlbPerHour / 1000.0f * groundSpeedKt;
}

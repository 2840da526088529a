// PerformanceModel: the aircraft's aerodynamics, engines and weights as acsys reads
// them from the flight-model file and Aircraft.cfg at module start. acsys publishes
// its address in SystemsRecord.performanceData; fmcore and eicasview read it in
// place, so the byte layout below is an interface between separately built modules.
// Every field is 0 until a source sets it.
#pragma once

#include <cstddef>
#include <cstdint>

// One (x, y) point of a point list.
struct PerformancePoint {
  double x;
  double y;
};

// A point list: count, 4 reserved bytes, up to 50 points in ascending x.
struct PerformancePointList {
  static constexpr int32_t kMaxPoints = 50;
  int32_t count;
  uint8_t reserved[4];
  PerformancePoint points[kMaxPoints];
};
static_assert(sizeof(PerformancePointList) == 808);

// A 2-D table: rows and columns in use, then a fixed 25 x 10 grid. Row 0 holds the
// column keys, column 0 the row keys.
struct PerformanceTable {
  static constexpr int32_t kMaxRows = 25;
  static constexpr int32_t kMaxColumns = 10;
  int32_t rows;
  int32_t columns;
  double grid[kMaxRows][kMaxColumns];
};
static_assert(sizeof(PerformanceTable) == 2008);

// Number of entries of the Mach tables: Mach 0, 0.2, ..., 3.2.
inline constexpr int kMachTableEntries = 17;

struct PerformanceModel {
  int16_t engineCount;
  uint8_t reserved02[6];
  double elevatorArea;
  double elevatorUpLimit;    // radians
  double elevatorDownLimit;  // radians
  double flapLimit;          // radians
  double spoilerLimit;       // radians
  PerformancePointList liftMachTable;     // Mach -> lift factor
  PerformancePointList liftCurveTable;    // angle of attack -> lift coefficient
  PerformancePointList momentAlphaTable;  // angle of attack -> moment term
  uint16_t machTable413[kMachTableEntries];
  uint16_t machDragTable[kMachTableEntries];    // 1/2048 units
  uint16_t machMomentTable[kMachTableEntries];  // 1/2048 units
  uint8_t reserved2574[2];
  double emptyWeight;  // lb
  double cdZeroLift;
  double cdFlaps;
  double cdGear;
  double cdSpoilers;
  double record1101ValueA;
  double record1101ValueB;
  double clFlaps;
  double clSpoilers;
  double cmElevator;
  double cmFlaps;
  double cmGear;
  double cmSpoilers;
  double wingArea;       // ft^2
  double wingSpan;       // ft
  double wingRootChord;  // inches
  double oswaldEfficiency;
  double aspectRatio;
  double htailArea;
  double htailSpan;
  double htailPosLon;     // inches
  double htailIncidence;  // radians
  double staticThrust;    // lb per engine
  double inletArea;       // ft^2
  double fuelFlowScalar;
  PerformanceTable thrustToN1Table;     // corrected thrust -> corrected N1
  PerformanceTable leverToThrustTable;  // lever position -> corrected thrust
  PerformanceTable thrustTable;         // corrected N1 x Mach -> fraction of staticThrust
  PerformanceTable fuelFlowTable;       // corrected N1 x Mach -> fuel-flow term
  PerformancePointList pressureTable;   // dynamic pressure -> divisor
  double aileronUpLimit;    // radians
  double aileronDownLimit;  // radians
  double payloadTotal;      // lb
  double payloadAft;        // lb
  double payloadForward;    // lb
};

static_assert(offsetof(PerformanceModel, engineCount) == 0);
static_assert(offsetof(PerformanceModel, elevatorArea) == 8);
static_assert(offsetof(PerformanceModel, elevatorUpLimit) == 16);
static_assert(offsetof(PerformanceModel, elevatorDownLimit) == 24);
static_assert(offsetof(PerformanceModel, flapLimit) == 32);
static_assert(offsetof(PerformanceModel, spoilerLimit) == 40);
static_assert(offsetof(PerformanceModel, liftMachTable) == 48);
static_assert(offsetof(PerformanceModel, liftCurveTable) == 856);
static_assert(offsetof(PerformanceModel, momentAlphaTable) == 1664);
static_assert(offsetof(PerformanceModel, machTable413) == 2472);
static_assert(offsetof(PerformanceModel, machDragTable) == 2506);
static_assert(offsetof(PerformanceModel, machMomentTable) == 2540);
static_assert(offsetof(PerformanceModel, emptyWeight) == 2576);
static_assert(offsetof(PerformanceModel, cdZeroLift) == 2584);
static_assert(offsetof(PerformanceModel, cdFlaps) == 2592);
static_assert(offsetof(PerformanceModel, cdGear) == 2600);
static_assert(offsetof(PerformanceModel, cdSpoilers) == 2608);
static_assert(offsetof(PerformanceModel, record1101ValueA) == 2616);
static_assert(offsetof(PerformanceModel, record1101ValueB) == 2624);
static_assert(offsetof(PerformanceModel, clFlaps) == 2632);
static_assert(offsetof(PerformanceModel, clSpoilers) == 2640);
static_assert(offsetof(PerformanceModel, cmElevator) == 2648);
static_assert(offsetof(PerformanceModel, cmFlaps) == 2656);
static_assert(offsetof(PerformanceModel, cmGear) == 2664);
static_assert(offsetof(PerformanceModel, cmSpoilers) == 2672);
static_assert(offsetof(PerformanceModel, wingArea) == 2680);
static_assert(offsetof(PerformanceModel, wingSpan) == 2688);
static_assert(offsetof(PerformanceModel, wingRootChord) == 2696);
static_assert(offsetof(PerformanceModel, oswaldEfficiency) == 2704);
static_assert(offsetof(PerformanceModel, aspectRatio) == 2712);
static_assert(offsetof(PerformanceModel, htailArea) == 2720);
static_assert(offsetof(PerformanceModel, htailSpan) == 2728);
static_assert(offsetof(PerformanceModel, htailPosLon) == 2736);
static_assert(offsetof(PerformanceModel, htailIncidence) == 2744);
static_assert(offsetof(PerformanceModel, staticThrust) == 2752);
static_assert(offsetof(PerformanceModel, inletArea) == 2760);
static_assert(offsetof(PerformanceModel, fuelFlowScalar) == 2768);
static_assert(offsetof(PerformanceModel, thrustToN1Table) == 2776);
static_assert(offsetof(PerformanceModel, leverToThrustTable) == 4784);
static_assert(offsetof(PerformanceModel, thrustTable) == 6792);
static_assert(offsetof(PerformanceModel, fuelFlowTable) == 8800);
static_assert(offsetof(PerformanceModel, pressureTable) == 10808);
static_assert(offsetof(PerformanceModel, aileronUpLimit) == 11616);
static_assert(offsetof(PerformanceModel, aileronDownLimit) == 11624);
static_assert(offsetof(PerformanceModel, payloadTotal) == 11632);
static_assert(offsetof(PerformanceModel, payloadAft) == 11640);
static_assert(offsetof(PerformanceModel, payloadForward) == 11648);
static_assert(sizeof(PerformanceModel) == 11656);

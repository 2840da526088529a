#include "common/geo/angle_units.h"
#include "sample_aircraft.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace aircraftgen {
namespace {

void SetPoints(PerformancePointList& list, std::initializer_list<PerformancePoint> points) {
  list.count = 0;
  for (const PerformancePoint& p : points) list.points[list.count++] = p;
}

// Corrected N1 keys and Mach keys of the thrust and fuel-flow tables.
constexpr double kN1Keys[] = {20, 30, 40, 50, 60, 70, 80, 90, 100, 105, 110};
constexpr double kMachKeys[] = {0.0, 0.2, 0.4, 0.6, 0.8, 0.9};

// Share of static thrust at a corrected N1 at Mach 0, and its lapse with Mach
// (invented): gentle enough that climb thrust exceeds the drag up to about FL370
// at 350000 lb and Mach 0.80.
double ThrustShare(double n1) { return 0.02 + 0.98 * std::pow((n1 - 20.0) / 85.0, 1.9); }
double MachLapse(double mach) { return 1.0 - 0.38 * mach + 0.1 * mach * mach; }

template <typename Cell>
void FillN1MachTable(PerformanceTable& t, Cell cell) {
  const int rows = 1 + static_cast<int>(std::size(kN1Keys));
  const int cols = 1 + static_cast<int>(std::size(kMachKeys));
  t.rows = rows;
  t.columns = cols;
  for (int c = 1; c < cols; ++c) t.grid[0][c] = kMachKeys[c - 1];
  for (int r = 1; r < rows; ++r) {
    t.grid[r][0] = kN1Keys[r - 1];
    for (int c = 1; c < cols; ++c) t.grid[r][c] = cell(kN1Keys[r - 1], kMachKeys[c - 1]);
  }
}

// Rows of (key, column 1, column 2) after an unused key row whose column 2 may hold
// a key of its own.
void FillKeyedTable(PerformanceTable& t, double rowZeroColumn2,
                    std::initializer_list<std::initializer_list<double>> rows) {
  t.rows = 1 + static_cast<int>(rows.size());
  t.columns = 3;
  t.grid[0][2] = rowZeroColumn2;
  int r = 1;
  for (const auto& row : rows) {
    int c = 0;
    for (double v : row) t.grid[r][c++] = v;
    ++r;
  }
}

}  // namespace

PerformanceModel SampleAirModel() {
  PerformanceModel m;
  std::memset(&m, 0, sizeof m);
  m.engineCount = 2;

  m.elevatorArea = 180.0;
  m.elevatorUpLimit = geo::kAircraftAngles.ToRadians(25.0);
  m.elevatorDownLimit = geo::kAircraftAngles.ToRadians(15.0);
  m.aileronUpLimit = geo::kAircraftAngles.ToRadians(20.0);
  m.aileronDownLimit = geo::kAircraftAngles.ToRadians(15.0);
  m.flapLimit = geo::kAircraftAngles.ToRadians(30.0);
  m.spoilerLimit = geo::kAircraftAngles.ToRadians(45.0);

  SetPoints(m.liftMachTable, {{0.0, 1.0}, {0.5, 1.0}, {0.7, 1.02}, {0.78, 1.04}, {0.84, 1.0},
                              {0.9, 0.9}, {1.0, 0.75}, {1.2, 0.7}});
  // Angle of attack in radians; the curve peaks at about 15 degrees.
  SetPoints(m.liftCurveTable, {{-0.3, -1.2}, {-0.2, -0.85}, {-0.1, -0.3}, {0.0, 0.25},
                               {0.1, 0.8}, {0.2, 1.3}, {0.26, 1.52}, {0.3, 1.45}, {0.4, 1.1}});
  SetPoints(m.momentAlphaTable, {{-0.3, 0.35}, {0.0, 0.02}, {0.3, -0.4}});
  SetPoints(m.pressureTable, {{0.0, 1.0}, {100.0, 1.0}, {200.0, 1.05}, {400.0, 1.15},
                              {600.0, 1.3}});

  const uint16_t drag[kMachTableEntries] = {0, 0, 0, 1, 4, 82, 100, 96, 90, 84, 78, 74, 70, 67, 64, 62, 60};
  const uint16_t moment[kMachTableEntries] = {0, 0, 1, 2, 6, 20, 24, 22, 20, 18, 16, 15, 14, 13, 12, 12, 12};
  for (int i = 0; i < kMachTableEntries; ++i) {
    m.machTable413[i] = static_cast<uint16_t>(10 * i);
    m.machDragTable[i] = drag[i];
    m.machMomentTable[i] = moment[i];
  }

  // The file keeps these four as int16 / 2048: chosen exactly representable.
  m.emptyWeight = 190000.0;
  m.cdZeroLift = 38.0 / 2048.0;
  m.cdFlaps = 286.0 / 2048.0;
  m.cdGear = 41.0 / 2048.0;
  m.cdSpoilers = 102.0 / 2048.0;
  m.record1101ValueA = 1200.0;
  m.record1101ValueB = -300.0;
  m.clFlaps = 2.3;
  m.clSpoilers = -1.0;
  m.cmElevator = -1.25;
  m.cmFlaps = -0.12;
  m.cmGear = 0.01;
  m.cmSpoilers = -0.03;

  // Whole inches in the file.
  m.wingArea = 3050.0;
  m.wingSpan = 1873.0 / 12.0;
  m.wingRootChord = 347.0;
  m.aspectRatio = m.wingSpan * m.wingSpan / m.wingArea;
  m.oswaldEfficiency = 0.85;
  m.htailArea = 836.0;
  m.htailSpan = 733.0 / 12.0;
  m.htailPosLon = -846.0;
  m.htailIncidence = geo::kAircraftAngles.ToRadians(1.0);

  m.staticThrust = 60000.0;
  m.inletArea = 47.8;

  FillN1MachTable(m.thrustTable, [](double n1, double mach) { return ThrustShare(n1) * MachLapse(mach); });
  FillN1MachTable(m.fuelFlowTable, [](double n1, double mach) { return 12.0 * ThrustShare(n1) * (1.0 + 0.1 * mach); });

  // Corrected thrust (percent) to corrected N1 at Mach 0 and at the Mach in row 0.
  FillKeyedTable(m.thrustToN1Table, 0.8,
                 {{0, 20, 24}, {10, 40, 45}, {20, 52, 57}, {30, 61, 66}, {40, 68, 73},
                  {50, 74, 79}, {60, 80, 85}, {65, 83, 88}, {70, 86, 91}, {80, 91.5, 96.5},
                  {90, 96.5, 101.5}, {100, 101, 106}, {110, 112, 120}});
  // Lever position (0..1, sevenths) to corrected thrust at sea level and at the
  // pressure term 1. The full lever reaches past the climb N1 limit at cruise
  // altitudes, so that the thrust management can hold it there.
  FillKeyedTable(m.leverToThrustTable, 0.0,
                 {{0.0, 0, 0}, {0.142857, 12, 10}, {0.285714, 25, 21}, {0.428571, 38, 32},
                  {0.571428, 52, 44}, {0.714285, 66, 56}, {0.857142, 82, 70}, {1.0, 110, 102}});
  return m;
}

std::string SampleAircraftCfg() {
  std::string s;
  auto line = [&s](const std::string& text) { s += text + "\n"; };
  line("; Sample aircraft: every number in this file is invented. Not for real use.");
  line("");
  line("[fltsim.0]");
  line("title=MRVN B763 Sample");
  line(std::string("sim=") + kSimName);
  line("model=");
  line("panel=");
  line("sound=");
  line("texture=");
  line("atc_id=N763MV");
  line("description=Sample aircraft with invented data");
  line("");
  line("[fltsim.1]");
  line("title=MRVN B763 Sample Freighter");
  line(std::string("sim=") + kSimName);
  line("model=");
  line("panel=");
  line("sound=");
  line("texture=freighter");
  line("atc_id=N764MV");
  line("description=Sample aircraft with invented data");
  line("");
  line("[GeneralEngineData]");
  line("engine_type=1");
  line("fuel_flow_scalar=1.0");
  line("Engine.0=-9.0, -24.8, -5.5");
  line("Engine.1=-9.0, 24.8, -5.5");
  line("");
  line("[TurbineEngineData]");
  line("static_thrust=61500.0");
  line("inlet_area=47.8");
  line("fuel_flow_gain=0.002");
  line("");
  line("[WEIGHT_AND_BALANCE]");
  line("max_gross_weight=412000");
  line("empty_weight=197000.000000");
  line("empty_weight_CG_position=0.127000,0.000000,0.000000");
  line("reference_datum_position=0.0, 0.0, 0.0");
  line("max_number_of_stations=50");
  line("station_load.0=3060, 53.72, 0.0, 0.0, Zone A");
  line("station_load.1=14620, 29.58, 0.0, 0.0, Zone B");
  line("station_load.2=13090, -7.19, 0.0, 0.0, Zone C");
  line("station_load.3=14110,-36.81, 0.0, 0.0, Zone D");
  line("station_load.4=8000,38.00, 0.0, -5.0, Forward Hold 1");
  line("station_load.5=6500,20.00, 0.0, -5.0, Forward Hold 2");
  line("station_load.6=6000,-30.00, 0.0, -5.0, Aft Hold 3");
  line("station_load.7=4500,-48.00, 0.0, -5.0, Aft Hold 4");
  line("station_load.8=1500,-62.00, 0.0, -4.0, Bulk Hold 5");
  line("");
  line("[airplane_geometry]");
  line("wing_area=3050.0");
  line("wing_span=156.1");
  line("wing_root_chord=28.9");
  line("wing_dihedral=6.0");
  line("wing_incidence=4.25");
  line("wing_sweep=31.5");
  line("oswald_efficiency_factor=0.870268");
  line("htail_area=836.0");
  line("htail_span=61.1");
  line("htail_pos_lon=-70.5");
  line("htail_incidence=1.0");
  line("elevator_area=180.0");
  line("elevator_up_limit=25.0");
  line("elevator_down_limit=15.0");
  line("aileron_up_limit=20.0");
  line("aileron_down_limit=15.0");
  line("flap_limit=30.0");
  line("spoiler_limit=45.0");
  return s;
}

}  // namespace aircraftgen

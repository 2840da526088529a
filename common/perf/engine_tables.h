// Lookups in the model's thrust and fuel-flow tables: corrected N1 (row keys in
// column 0) against Mach (column keys in row 0).
#pragma once

struct PerformanceModel;
struct PerformanceTable;

// Rows and columns of a table clipped to its fixed grid (negative counts give 0).
int TableRows(const PerformanceTable& table);
int TableColumns(const PerformanceTable& table);

// Thrust as a fraction of staticThrust at N1 (percent), Mach and temperature (C).
double ThrustFromTable(double n1, double mach, double celsius, const PerformanceModel* model);
// The fuel-flow table's value at the same arguments.
double FuelFlowFromTable(double n1, double mach, double celsius, const PerformanceModel* model);

// One table's Mach column bracket and temperature correction, for lookups at
// one Mach and temperature over many N1s (the N1 search of level flight): each
// value is the very value of the lookup above at those arguments.
struct N1MachColumn {
  bool valid = false;  // false for a table under 3 x 3: every value is 0
  const PerformanceTable* table = nullptr;
  int rows = 0;
  int column = 0;         // the Mach key at or above the Mach (from column 2)
  double fraction = 0.0;  // of the way to it from the column before
  double temperatureRoot = 1.0;  // sqrt(theta) that corrects the N1
  // N1 keys strictly ascending: the row is found by halving. Worked out at the
  // second value asked (-1 until then): a single look-up scans for its row.
  mutable int rowsAscending = -1;
  // The row the last value was found in (0: none yet): an N1 search asks at N1s
  // close together, mostly in the same row, which holds the only bracket where
  // it holds at all.
  mutable int lastRow = 0;
};
N1MachColumn N1MachColumnOf(const PerformanceTable& table, double mach, double celsius, bool zeroMachIsFirstColumn);
N1MachColumn ThrustColumn(double mach, double celsius, const PerformanceModel& model);
N1MachColumn FuelFlowColumn(double mach, double celsius, const PerformanceModel& model);
double N1MachColumnValue(const N1MachColumn& column, double n1);
// Two columns' values at one N1 with the row found once (an N1 search asks
// both tables at every N1 it probes): the very values N1MachColumnValue gives.
// Both columns valid, their tables on the same strictly ascending N1 keys, and
// the same temperature correction.
void N1MachColumnPairValues(const N1MachColumn& a, const N1MachColumn& b, double n1, double& va, double& vb);

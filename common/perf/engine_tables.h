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

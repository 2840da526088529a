// The scheme shared by every N1 limit table: altitude rows from a top altitude down
// in fixed steps, temperature columns in steps of 10 C, each row ending in three
// increments (engine anti-ice, wing anti-ice, all bleeds off).
#pragma once

// The four flags of the N1 limit functions, in their documented argument order.
struct N1LimitFlags {
  int wingAntiIce;
  int engineAntiIce;
  int secondBleed;
  int firstBleed;
};

struct N1LimitTable {
  const double* cells;  // rows x (columns + 3): the temperature columns, then the increments
  int rows;
  int columns;
  double topAltitudeFt;
  double altitudeStepFt;
  double firstTemperatureC;
  // Each bleed that is off adds this share of the bleeds-off increment (0.5 or 1).
  double bleedShare;
};

// The table's limit at an altitude and temperature with the flags' increments.
double N1LimitFromTable(const N1LimitTable& table, double altitudeFt, double celsius,
                        const N1LimitFlags& flags);

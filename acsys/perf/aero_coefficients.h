// Aerodynamic coefficient lookups of the engine and air-data model. Handles are the
// simulator's control positions 0..16383; angles of attack in radians.
#pragma once

struct PerformanceModel;

// Lift coefficient; inducedDrag receives the induced drag coefficient (may be null).
double LiftCoefficient(double* inducedDrag, double alpha, double mach, double spoilerHandle,
                       double flapHandle, const PerformanceModel* model);
// Angle of attack that gives a lift coefficient; inducedDrag as above.
double AngleOfAttackForLift(double* inducedDrag, double lift, double mach, double spoilerHandle,
                            double flapHandle, const PerformanceModel* model);
double MomentCoefficient(double alpha, double mach, double spoilerHandle, double flapHandle,
                         double gearHandle, const PerformanceModel* model);
// Mach term of the moment table plus cdZeroLift.
double SecondMachCoefficient(double mach, const PerformanceModel* model);
// value divided by the pressure table's factor at a dynamic pressure.
double ScaleByPressureTable(double value, double dynamicPressure, const PerformanceModel* model);
// True airspeed (kt) at a Mach number and temperature ratio.
double TasFromMach(double mach, double theta);

#pragma once

#include <cstdint>

struct PerformanceModel;

// Value of a 17-entry Mach table (entries at Mach 0, 0.2, ..., 3.2 in 1/2048 units)
// at a Mach number, plus base; above Mach 3.2 the base alone.
double MachTableCoefficient(const uint16_t* table, double mach, double base);

// Drag coefficient of the model's Mach drag table plus cdZeroLift; 0 without a model.
double DragCoefficient(double mach, const PerformanceModel* model);

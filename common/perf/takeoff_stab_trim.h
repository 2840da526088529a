#pragma once

// Takeoff stabilizer trim in units for a CG in percent MAC and a gross weight in
// thousands of pounds.
double TakeoffStabTrim(double cgPercentMac, double grossWeightKlb);

#pragma once

struct PerformanceModel;

// Reads the flight-model file at a Windows path (inside the simulator folder) into
// the model: 0 when the file was read to its end, 1 when it cannot be opened (the
// model is then unchanged).
int ReadAirFile(const char* path, PerformanceModel* model);

// Where the navigation data files live: "<simulator folder>\Marovan Didededivod\navdata\".
#pragma once

#include <cstddef>

// The full Windows path of a file in the navigation data folder, built from the
// current directory. False when it does not fit in size bytes (the file is then
// treated as missing).
bool NavDataPath(const char* fileName, char* out, size_t size);

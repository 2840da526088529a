// Selectors of the built-in geomagnetic coefficient sets.
#pragma once

#include <cstdint>

enum GeomagneticModel : int32_t {
  IGRF_1990 = 1,
  WMM_1985 = 2,
  WMM_1990 = 3,
  WMM_1995 = 4,
  IGRF_1995 = 5,
  WMM_2000 = 6,
  IGRF_2000 = 7,
};

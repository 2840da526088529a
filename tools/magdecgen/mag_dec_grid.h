// The variation grid file in the simulator's layout, made from our geomagnetic
// model: 136 header bytes, then one little-endian int16 per whole degree in
// units of 0.0055 degree, longitude by longitude (0..359 eastward from
// Greenwich), 181 latitudes each from the south pole.
#pragma once

#include <cstdint>
#include <vector>

// The model (IGRF 2000 on 30 June 2007) at sea level, east positive.
std::vector<uint8_t> MakeModelMagDecFile();

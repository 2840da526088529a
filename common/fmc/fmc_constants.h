// Limits, file version and the "none" markers that the FMC's records use.
#pragma once

#include <cstdint>

inline constexpr int32_t MAX_ROUTE_LEGS = 200;

// Version word of route and state files: high 16 bits 0xEE20 mark the family, low
// 16 bits the layout.
inline constexpr uint32_t FMC_FILE_VERSION = 0xEE200029u;
inline constexpr uint32_t FMC_FILE_FAMILY = 0xEE200000u;
inline constexpr uint32_t FMC_FILE_FAMILY_MASK = 0xFFFF0000u;

// Values that mark a field as unset.
inline constexpr double POSITION_NONE = 200.0;         // latitude/longitude
inline constexpr int32_t COURSE_NONE = 400;            // course, speed, wind
inline constexpr int32_t VREF_NONE = 400;
inline constexpr float IRS_HEADING_NONE = 400.0f;
inline constexpr int32_t COST_INDEX_NONE = 10000;
inline constexpr int32_t POSITION_SHIFT_NONE = 10000;
inline constexpr int32_t SELECTED_TEMP_NONE = 2000;    // assumed temperature
inline constexpr int32_t REF_OAT_NONE = 1000;          // reference OAT
inline constexpr int32_t ALTITUDE_NONE = -9999;
inline constexpr int32_t EFC_TIME_NONE = -24;
inline constexpr int32_t WIND_ALTITUDE_NONE = -1000;
inline constexpr int32_t WIND_SPEED_NONE = -1;
inline constexpr int32_t TEMPERATURE_NONE = -2000;     // wind and ALT/OAT temperatures

// The alternate airports block: four alternates of the active route with their
// predicted arrival and fuel, the two inhibited airports, the ALTN mode word and
// what the ALTN pages show. Internal to the FMC (no other module reads it, no
// file stores it).
#pragma once

#include <cstdint>

#include "common/fmc/route_leg.h"
#include "fmcore/state/altn_mode.h"

inline constexpr int32_t ALTN_COUNT = 4;

enum AltnRouteChoice : int32_t {
  ALTN_DIRECT = 0,
  ALTN_OFFSET = 1,
  ALTN_VIA = 2,
};

enum AltnEnteredFlags : uint32_t {
  ALTN_ENTERED_OFFSET = 0x1,
  ALTN_ENTERED_VIA = 0x2,
  ALTN_ENTERED_WIND = 0x4,
  ALTN_ENTERED_ALT_OAT = 0x8,
  ALTN_ENTERED_ALTITUDE = 0x10,
  ALTN_ENTERED_SPEED = 0x20,
  // The entries common to all four alternates.
  ALTN_ENTERED_COMMON = 0x33,
};

enum AltnSpeedMode : int32_t {
  ALTN_SPEED_ENTERED = 0,
  ALTN_SPEED_ECON = 1,
  ALTN_SPEED_LRC = 2,
};

inline constexpr float ALTN_ETA_NONE = -1.0f;
inline constexpr float ALTN_FUEL_EXHAUSTED = -2.0f;
inline constexpr float ALTN_ALTITUDE_NONE = -9999.0f;
inline constexpr float ALTN_SPEED_NONE = 400.0f;
inline constexpr int32_t ALTN_WIND_NONE = -1;
inline constexpr int32_t ALTN_TEMPERATURE_NONE = -2000;

struct AltnRecord {
  char icao[8];      // empty: no alternate
  float lat, lon;    // degrees
  float eta;         // hours on the FMC clock; -1 none
  float altitude;    // cruise altitude ft; -9999 none
  float fuel;        // thousand lb at arrival; -2 runs out before
  float speed;       // CAS kt, or Mach below 1; 400 none
  int32_t routeChoice;  // AltnRouteChoice
  int32_t offset;       // nm, positive left
  RouteLeg startLeg;    // leg 1 of the active route or the VIA waypoint; empty name none
  int32_t windDirection, windSpeed;  // deg true, kt; windSpeed -1 none
  int32_t altOatAltitude, altOatTemperature;  // ft, deg C; temperature -2000 none
  int32_t pilotEntered;
  uint32_t enteredFlags;  // AltnEnteredFlags
  int32_t speedMode;      // AltnSpeedMode
};

struct AltnBlock {
  AltnRecord altn[ALTN_COUNT];
  char inhibit1[5];
  char inhibit2[5];
  int32_t altnMode;      // AltnMode: the one mode word, also the modification cycle's
  int32_t selectedAltn;  // 0..3
  int32_t shownAltn;     // 1..4 on the ALTN detail page
  int32_t recomputeAltn;     // refresh at the next tick
  int32_t altnEntryChanged;  // a detail entry: refresh at the next tick, even on that page

  // Refresh scheduling: whether a refresh has run that found a first alternate,
  // and the tick count of the last refresh.
  int32_t refreshed;
  uint32_t lastRefreshMs;
};

// Everything one drawn frame reads, gathered at its start.
#pragma once

#include <cstdint>

#include "common/systems/nav_database_arrays.h"

struct RouteRecord;
struct FmcStateRecord;

// The token variables read every frame, in reading order.
inline constexpr int EHSI_TOKENS[] = {7,  6,  5,  81, 71, 72, 74, 614, 65, 86, 82, 555, 554, 345,
                                      347, 341, 64, 25, 49, 43, 24, 46, 40, 41, 44, 45, 31, 28,
                                      58, 52, 27, 55, 50, 882, 53, 54, 35, 20, 39, 19, 107, 60};
inline constexpr int EHSI_TOKEN_COUNT = sizeof(EHSI_TOKENS) / sizeof(EHSI_TOKENS[0]);

// A token's value as last read (0 for a token the display does not read).
struct EhsiTokens {
  double value[EHSI_TOKEN_COUNT] = {};
  double operator[](int token) const;
};

// One side's VOR receiver: the tuned station and what the receiver senses.
struct EhsiVorInputs {
  float frequency = 0;
  int32_t tuning = 0;    // NavTuningState
  int32_t course = 400;  // degrees, 400 none
  char ident[5] = {};    // NUL-terminated copy of the 4 characters
  float bearing = 0;     // radians, magnetic
  float distance = 0;    // slant nm
  int32_t kind = 0;      // NavaidKind
};

struct EhsiFrameInputs {
  EhsiTokens tokens;
  double simLat = 0, simLon = 0;      // the simulator's position, degrees
  double frameLat = 0, frameLon = 0;  // the map position
  int32_t efisMode = 0;
  double range = 10;                  // nm
  double latTolerance = 10.0 / 60.0;  // degrees
  int32_t mapOptions = 0;
  int32_t tfcSwitch = 0;
  int32_t displayPower = 0;
  int32_t effectiveMode = 0;
  int32_t displayFailed = 0;
  int32_t centreIls = 0;
  int32_t irsSource = 0;     // 0..2, or -1 when out of range
  int32_t irsMode = 0;       // of the source IRS (0 when none)
  double irsStoredHeading = 99999;  // the source IRS's entered heading (tenths)
  EhsiVorInputs vor;
  NavDatabaseArrays nav{};
  RouteRecord* rte1 = nullptr;
  RouteRecord* rte2 = nullptr;
  RouteRecord* modBackup = nullptr;
  FmcStateRecord* fmcState = nullptr;
  int32_t* pageId = nullptr;
  int32_t activeRouteState = 0;
  double adfRadial[2] = {};
  double adfSignal[2] = {};
  int32_t notReady = 0;

  // Derived air data.
  double variation = 0;  // degrees, east positive
  double magneticHeading = 0, trueHeading = 0, trueAirspeed = 0;
  double windSpeed = 0, windDirection = 0, groundSpeed = 0, track = 0;
};

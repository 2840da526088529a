// Everything one drawn frame reads, gathered at its start.
#pragma once

#include <cstdint>

#include "common/systems/nav_database_arrays.h"

struct RouteRecord;
struct FmcStateRecord;

// The simulator's token variables a frame draws from, read once at its start
// (raw values, in the units of their rows in common/sim/sim_tokens.h).
struct EhsiTokens {
  double utcMinute = 0, utcHour = 0, utcSecond = 0;
  double latitudeRaw = 0, longitudeRaw = 0;
  double altitudeFt = 0;
  double radioAltitudeM = 0;
  double verticalSpeedRaw = 0;
  double trueHeading = 0, magneticVariation = 0;
  double groundVelocityEast = 0, groundVelocityNorth = 0;
  double windEast = 0, windNorth = 0;
  double outsideAirTemperature = 0;
  double machRaw = 0;
  double nav1Signal = 0;
  double nav1ReceiverFlags = 0;
  double localizerDeviation = 0, glideslopeDeviation = 0, glideslopeValid = 0;
  double ilsCourse = 0;
  double dmeDistance = 0;
  double selectedHeading = 0;
  double onGround = 0;
  double bank = 0;       // the trend vector's
  double tickCount = 0;  // the trend vector's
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
  double latTolerance = 10.0 / 60.0;  // degrees: MapLatitudeWindowDeg(range)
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

// The latitude window of the map's symbol search: the range in degrees of
// latitude (60 nm to a degree).
inline double MapLatitudeWindowDeg(double rangeNm) { return rangeNm / 60.0; }

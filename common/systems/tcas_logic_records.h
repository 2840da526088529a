// The records acsys hands to the outside TCAS logic library: the own aircraft
// and one intruder at a time, and the library's entries by ordinal.
#pragma once

#include "common/systems/record_layout.h"
#include "common/systems/traffic_records.h"

enum TcasOperatingMode : int32_t {
  TCAS_OPERATING_TA_RA = 0,
  TCAS_OPERATING_STANDBY = 1,
  TCAS_OPERATING_TA_ONLY = 2,
};

struct TcasOwnAircraft {
  float pressureAltitude;  // ft
  float radioAltitude;     // ft
  int32_t constant08;
  float altitudeAboveGround;  // pressure altitude - radio altitude
  int32_t constant10, constant14;
  int32_t selectedAltitude;  // MCP, ft
  float altitude;            // token 74
  int32_t operatingMode;     // TcasOperatingMode
  int32_t constant24, constant28;
  int32_t climbBelow1500;  // 1 when the achievable climb rate is below 1500 ft/min
  int32_t climbBelow2500;
  int32_t constant34, constant38;
  int32_t slewActive;
  float latitude;   // token 71 / 111130.40236
  float longitude;  // token 72 / 781874922259.2
  float trueHeading;
};

AV_ASSERT_OFFSET(TcasOwnAircraft, altitudeAboveGround, 0x0c);
AV_ASSERT_OFFSET(TcasOwnAircraft, selectedAltitude, 0x18);
AV_ASSERT_OFFSET(TcasOwnAircraft, operatingMode, 0x20);
AV_ASSERT_OFFSET(TcasOwnAircraft, climbBelow1500, 0x2c);
AV_ASSERT_OFFSET(TcasOwnAircraft, climbBelow2500, 0x30);
AV_ASSERT_OFFSET(TcasOwnAircraft, slewActive, 0x3c);
AV_ASSERT_OFFSET(TcasOwnAircraft, latitude, 0x40);
AV_ASSERT_OFFSET(TcasOwnAircraft, trueHeading, 0x48);
AV_ASSERT_SIZE(TcasOwnAircraft, 76);

struct TcasIntruder {
  int32_t objectId;
  float latitude;
  float longitude;
  float pressureAltitude;  // ft
  uint8_t reserved_10[4];
  int32_t constant14, constant18, constant1c;
  uint8_t reserved_20[4];
  int32_t constant24, constant28;
  uint8_t reserved_2c[4];
};

AV_ASSERT_OFFSET(TcasIntruder, pressureAltitude, 12);
AV_ASSERT_OFFSET(TcasIntruder, constant14, 20);
AV_ASSERT_OFFSET(TcasIntruder, constant24, 36);
AV_ASSERT_SIZE(TcasIntruder, 48);

// The library's entries; the handle is the library's own value.
extern "C" {
typedef uintptr_t (*TcasOpenFn)(int32_t);                                     // ordinal 1
typedef void (*TcasReleaseFn)(uintptr_t);                                     // ordinal 2
typedef void (*TcasAdvisoryFn)(uintptr_t, TcasAdvisory*, int32_t);           // ordinals 3 and 8
typedef void (*TcasOwnCycleFn)(uintptr_t, TcasOwnAircraft*);                  // ordinal 12
typedef void (*TcasIntruderFn)(uintptr_t, TcasIntruder*, TcasIntruderResult*);  // ordinal 13
typedef void (*TcasRegisterOwnFn)(TcasOwnAircraft*);                          // ordinal 14
typedef void (*TcasRegisterIntruderFn)(TcasIntruder*);                        // ordinal 15
}

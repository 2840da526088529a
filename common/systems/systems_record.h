// Slot 14: the large shared record. EFIS settings, display brightness and
// failure flags, switches, engine indications and thrust management values, the
// FMC's guidance outputs, nearby navaids and nearest airports, TCAS state,
// clocks, and the pointers acsys publishes.
#pragma once

#include "common/systems/clock_block.h"
#include "common/systems/efis_settings.h"
#include "common/systems/nav_database_arrays.h"
#include "common/systems/nearest_airport.h"
#include "common/systems/record_layout.h"
#include "common/systems/traffic_records.h"

struct AirDataRecord;
struct DescentPathBuffer;
struct PerformanceModel;

constexpr int SPEED_BUG_COUNT = 5;
constexpr int LIGHT_SWITCH_COUNT = 14;
constexpr int RMI_SWITCH_COUNT = 4;
constexpr int DISPLAY_FAIL_FLAG_COUNT = 5;
constexpr int EFIS_SIDE_COUNT = 2;  // 0 captain, 1 first officer
constexpr int CLOCK_BLOCK_COUNT = 2;

// Room for the flight file path: the navigation arrays follow it.
constexpr int FLIGHT_FILE_PATH_SIZE = 24;

enum SystemsOptionBits : uint32_t {
  OPTION_EADI_TAPE = 1u << 0,
  OPTION_SPLIT_CUE_FD = 1u << 1,
  OPTION_EADI_AT_LABEL = 1u << 2,
  OPTION_SPEED_BUG_VARIANT = 1u << 3,
  OPTION_ILS_AUTOTUNE = 1u << 4,
  OPTION_DERATE_WASHOUT = 1u << 5,
  OPTION_WASHOUT_AT_30000 = 1u << 6,
  OPTION_RADIO_ALTITUDE_CALLOUTS = 1u << 30,
};

// SystemsRecord.lnavStatus: what the systems module's autoflight steers.
enum LnavStatusValue : int32_t {
  LNAV_STATUS_STEER = 0,       // steer the heading in lnavCourse
  LNAV_STATUS_BANK_LEFT = 2,   // hold lnavCourse degrees of bank to the left
  LNAV_STATUS_BANK_RIGHT = 3,  // ... to the right
  LNAV_STATUS_NO_ROUTE = 4,    // no active route
};

// SystemsRecord.vnavPhaseCode: what the systems module's autoflight is told.
enum VnavPhaseCodeValue : int32_t {
  VNAV_CODE_UNAVAILABLE = 0,
  VNAV_CODE_CLIMB = 1,
  VNAV_CODE_LEVEL_OR_PATH = 2,  // level, or on the descent path
  VNAV_CODE_APPROACH_PATH = 4,  // on the path in the approach area
};

// SystemsRecord.autothrottleSubmode: the thrust VNAV asks of the autothrottle.
enum AutothrottleSubmodeValue : int32_t {
  AT_SUBMODE_NONE = 0,
  AT_SUBMODE_IDLE = 1,
  AT_SUBMODE_THR_HLD = 2,
  AT_SUBMODE_SPD = 3,
  AT_SUBMODE_N1 = 4,
};

// SystemsRecord.pitchSubmode: the VNAV pitch word. The guidance never writes
// VNAV ALT; the EADI shows it.
enum PitchSubmodeValue : int32_t {
  PITCH_SUBMODE_NONE = 0,
  PITCH_SUBMODE_VNAV_SPD = 1,
  PITCH_SUBMODE_VNAV_PTH = 2,
  PITCH_SUBMODE_VNAV_ALT = 3,
};

// SystemsRecord.thrustReferenceMode.
enum ThrustReferenceModeValue : int32_t {
  THRUST_REF_NONE = 0,
  THRUST_REF_TO = 1,
  THRUST_REF_GA = 2,
  THRUST_REF_CLB = 3,
  THRUST_REF_CON = 4,
  THRUST_REF_CRZ = 5,
};

// SystemsRecord.tcasMode.
enum TcasModeValue : int32_t {
  TCAS_MODE_OFF = 0,
  TCAS_MODE_TA_ONLY = 1,
  TCAS_MODE_TA_RA = 2,
};

struct SystemsRecord {
  uint8_t reserved_00[0x04];
  int32_t speedBugs[SPEED_BUG_COUNT];
  uint8_t reserved_18[0x1c - 0x18];
  int32_t decisionHeight;     // ft, below 0 none; 10000 or more: reset request
  int32_t glideslopeInhibit;  // non-zero inhibits the glideslope alert
  EfisSettings efisSettings[EFIS_SIDE_COUNT];
  int32_t gpwsWarning;
  int32_t glideslopeAlert;
  int32_t configurationAlert;
  int32_t gpwsTestRequest;  // 1 requests the GPWS self test
  int32_t eicasMarkShown;   // 1: the EICAS draws its row of "V" marks
  int32_t eicasMarkValue;
  // Engine and APU indications (floats unless stated), index 0 left, 1 right.
  float apuN1;
  float engineN1[2];
  uint8_t reserved_78[0x7c - 0x78];
  float engineN2[2];
  uint8_t reserved_84[0x88 - 0x84];
  float engineZeroWords[2];  // written 0 by acsys
  float apuEgt;
  float engineEgt[2];  // deg C
  uint8_t reserved_9c[0xa0 - 0x9c];
  float engineFuelFlow[2];
  uint8_t reserved_a8[0xac - 0xa8];
  float engineOilTemperature[2];
  uint8_t reserved_b4[0xb8 - 0xb4];
  float engineOilPressure[2];
  uint8_t reserved_c0[0xc4 - 0xc0];
  float engineN2Complement[2];  // 20 - N2 / 15 (left), 18 - N2 / 15 (right)
  uint8_t reserved_cc[0xe8 - 0xcc];
  float engineAuxiliary[2];  // simulator engine value / 2.6
  uint8_t reserved_f0[0xf4 - 0xf0];
  float throttleReference[2];  // lever position, percent, negative in reverse
  uint8_t reserved_fc[0x100 - 0xfc];
  int32_t engineStartPhase[2];  // 1 while an engine is started or stopped
  uint8_t reserved_108[0x10c - 0x108];
  float engineThrust[2];
  uint8_t reserved_114[0x120 - 0x114];
  int32_t thrustReferenceMode;  // ThrustReferenceModeValue
  int32_t flightSavedFlag;      // set when the simulator saved a flight; fmcore clears it
  int32_t flightLoadedFlag;     // set when the simulator loaded a flight; fmcore clears it
  int32_t eadiBrightness;       // 0..32
  int32_t ehsiBrightness;
  int32_t eicasBrightness;
  uint8_t reserved_138[0x140 - 0x138];
  int32_t lightSwitches[LIGHT_SWITCH_COUNT];
  int32_t rmiSwitches[RMI_SWITCH_COUNT];  // captain L/R, first officer L/R
  int32_t magTrueSwitch;                  // 1 TRUE
  int32_t panelLightState;
  uint8_t reserved_190[0x1ac - 0x190];
  uint32_t optionBits;  // SystemsOptionBits
  uint8_t displayFailFlags[DISPLAY_FAIL_FLAG_COUNT];  // capt EADI, capt EHSI, FO EADI, FO EHSI, EICAS
  uint8_t reserved_1b5[0x1bc - 0x1b5];
  int32_t derate;  // 0 none, 1, 2
  float n1Limit;
  float n1Target;
  float n1LimitGroundAir;
  // Guidance outputs of the FMC.
  int32_t lnavStatus;  // LnavStatusValue
  float lnavCourse;
  int32_t constraintAltitude;  // 99999 none
  int32_t lnavValid;
  uint8_t reserved_1dc[0x1e4 - 0x1dc];
  int32_t vnavTargetSpeed;  // kt, or Mach x 1000 from 400 up
  int32_t commandedSpeed;
  int32_t vnavTargetAltitude;
  int32_t vnavVerticalSpeed;
  int32_t verticalDeviation;  // ft
  int32_t vnavRecalcRequest;
  uint8_t reserved_1fc[0x200 - 0x1fc];
  double todDistance;
  int32_t vnavPhaseCode;        // VnavPhaseCodeValue
  int32_t autothrottleSubmode;  // AutothrottleSubmodeValue
  int32_t pitchSubmode;         // PitchSubmodeValue
  DescentPathBuffer* descentPath;  // storage published by acsys
  union {                          // radians, -9999 none
    float currentPathAngle;
    float descentPathAngle;
  };
  union {  // radians
    float requiredPathAngle;
    float verticalBearing;
  };
  float requiredVerticalSpeed;  // ft/min
  int32_t speedTrend;
  PerformanceModel* performanceData;  // published by acsys
  AirDataRecord* airData;             // published by acsys
  char flightFilePath[FLIGHT_FILE_PATH_SIZE];  // flight file just saved or loaded
  NavDatabaseArrays navDatabase;               // published by acsys
  NearbyNavaid nearbyNavaids[NEARBY_NAVAID_COUNT];
  NearestAirport nearestAirports[NEAREST_AIRPORT_COUNT];
  int32_t modeWord;  // 0..2, set by mailbox code 180
  int32_t tcasMode;  // TcasModeValue
  TrafficEntry* trafficArray;
  TcasAdvisory* tcasAdvisory;
  int32_t* trafficCount;
  int32_t tcasTest;
  int32_t tcasFail;
  int32_t tcasFlag;  // set by mailbox code 190
  uint8_t reserved_424[0x428 - 0x424];
  int32_t slewActive;
  uint8_t reserved_42c[0x430 - 0x42c];
  int32_t payloadOverride;  // lb; used instead of the configured payload when not negative
  int32_t polarRegion;
  int32_t liftoffTick;  // 18 Hz tick of liftoff; 99999 none
  ClockBlock clocks[CLOCK_BLOCK_COUNT];  // captain, first officer
  uint8_t reserved_46c[0x470 - 0x46c];
  double clockHours;  // simulator time, hours
  int32_t exportWord1;
  int32_t exportWord2;
};

// Before the first pointer: the same on every build.
AV_ASSERT_OFFSET(SystemsRecord, speedBugs, 0x04);
AV_ASSERT_OFFSET(SystemsRecord, decisionHeight, 0x1c);
AV_ASSERT_OFFSET(SystemsRecord, glideslopeInhibit, 0x20);
AV_ASSERT_OFFSET(SystemsRecord, efisSettings, 0x24);
AV_ASSERT_OFFSET(SystemsRecord, gpwsWarning, 0x54);
AV_ASSERT_OFFSET(SystemsRecord, glideslopeAlert, 0x58);
AV_ASSERT_OFFSET(SystemsRecord, configurationAlert, 0x5c);
AV_ASSERT_OFFSET(SystemsRecord, gpwsTestRequest, 0x60);
AV_ASSERT_OFFSET(SystemsRecord, eicasMarkShown, 0x64);
AV_ASSERT_OFFSET(SystemsRecord, eicasMarkValue, 0x68);
AV_ASSERT_OFFSET(SystemsRecord, apuN1, 0x6c);
AV_ASSERT_OFFSET(SystemsRecord, engineN1, 0x70);
AV_ASSERT_OFFSET(SystemsRecord, engineN2, 0x7c);
AV_ASSERT_OFFSET(SystemsRecord, engineZeroWords, 0x88);
AV_ASSERT_OFFSET(SystemsRecord, apuEgt, 0x90);
AV_ASSERT_OFFSET(SystemsRecord, engineEgt, 0x94);
AV_ASSERT_OFFSET(SystemsRecord, engineFuelFlow, 0xa0);
AV_ASSERT_OFFSET(SystemsRecord, engineOilTemperature, 0xac);
AV_ASSERT_OFFSET(SystemsRecord, engineOilPressure, 0xb8);
AV_ASSERT_OFFSET(SystemsRecord, engineN2Complement, 0xc4);
AV_ASSERT_OFFSET(SystemsRecord, engineAuxiliary, 0xe8);
AV_ASSERT_OFFSET(SystemsRecord, throttleReference, 0xf4);
AV_ASSERT_OFFSET(SystemsRecord, engineStartPhase, 0x100);
AV_ASSERT_OFFSET(SystemsRecord, engineThrust, 0x10c);
AV_ASSERT_OFFSET(SystemsRecord, thrustReferenceMode, 0x120);
AV_ASSERT_OFFSET(SystemsRecord, flightSavedFlag, 0x124);
AV_ASSERT_OFFSET(SystemsRecord, flightLoadedFlag, 0x128);
AV_ASSERT_OFFSET(SystemsRecord, eadiBrightness, 0x12c);
AV_ASSERT_OFFSET(SystemsRecord, ehsiBrightness, 0x130);
AV_ASSERT_OFFSET(SystemsRecord, eicasBrightness, 0x134);
AV_ASSERT_OFFSET(SystemsRecord, lightSwitches, 0x140);
AV_ASSERT_OFFSET(SystemsRecord, rmiSwitches, 0x178);
AV_ASSERT_OFFSET(SystemsRecord, magTrueSwitch, 0x188);
AV_ASSERT_OFFSET(SystemsRecord, panelLightState, 0x18c);
AV_ASSERT_OFFSET(SystemsRecord, optionBits, 0x1ac);
AV_ASSERT_OFFSET(SystemsRecord, displayFailFlags, 0x1b0);
AV_ASSERT_OFFSET(SystemsRecord, derate, 0x1bc);
AV_ASSERT_OFFSET(SystemsRecord, n1Limit, 0x1c0);
AV_ASSERT_OFFSET(SystemsRecord, n1Target, 0x1c4);
AV_ASSERT_OFFSET(SystemsRecord, n1LimitGroundAir, 0x1c8);
AV_ASSERT_OFFSET(SystemsRecord, lnavStatus, 0x1cc);
AV_ASSERT_OFFSET(SystemsRecord, lnavCourse, 0x1d0);
AV_ASSERT_OFFSET(SystemsRecord, constraintAltitude, 0x1d4);
AV_ASSERT_OFFSET(SystemsRecord, lnavValid, 0x1d8);
AV_ASSERT_OFFSET(SystemsRecord, vnavTargetSpeed, 0x1e4);
AV_ASSERT_OFFSET(SystemsRecord, commandedSpeed, 0x1e8);
AV_ASSERT_OFFSET(SystemsRecord, vnavTargetAltitude, 0x1ec);
AV_ASSERT_OFFSET(SystemsRecord, vnavVerticalSpeed, 0x1f0);
AV_ASSERT_OFFSET(SystemsRecord, verticalDeviation, 0x1f4);
AV_ASSERT_OFFSET(SystemsRecord, vnavRecalcRequest, 0x1f8);
AV_ASSERT_OFFSET(SystemsRecord, todDistance, 0x200);
AV_ASSERT_OFFSET(SystemsRecord, vnavPhaseCode, 0x208);
AV_ASSERT_OFFSET(SystemsRecord, autothrottleSubmode, 0x20c);
AV_ASSERT_OFFSET(SystemsRecord, pitchSubmode, 0x210);
// From the first pointer on: the documented layout with 4-byte pointers.
AV_ASSERT_OFFSET_32(SystemsRecord, descentPath, 0x214);
AV_ASSERT_OFFSET_32(SystemsRecord, currentPathAngle, 0x218);
AV_ASSERT_OFFSET_32(SystemsRecord, requiredPathAngle, 0x21c);
AV_ASSERT_OFFSET_32(SystemsRecord, requiredVerticalSpeed, 0x220);
AV_ASSERT_OFFSET_32(SystemsRecord, speedTrend, 0x224);
AV_ASSERT_OFFSET_32(SystemsRecord, performanceData, 0x228);
AV_ASSERT_OFFSET_32(SystemsRecord, airData, 0x22c);
AV_ASSERT_OFFSET_32(SystemsRecord, flightFilePath, 0x230);
AV_ASSERT_OFFSET_32(SystemsRecord, navDatabase, 0x248);
AV_ASSERT_OFFSET_32(SystemsRecord, nearbyNavaids, 0x284);
AV_ASSERT_OFFSET_32(SystemsRecord, nearestAirports, 0x344);
AV_ASSERT_OFFSET_32(SystemsRecord, modeWord, 0x404);
AV_ASSERT_OFFSET_32(SystemsRecord, tcasMode, 0x408);
AV_ASSERT_OFFSET_32(SystemsRecord, trafficArray, 0x40c);
AV_ASSERT_OFFSET_32(SystemsRecord, tcasAdvisory, 0x410);
AV_ASSERT_OFFSET_32(SystemsRecord, trafficCount, 0x414);
AV_ASSERT_OFFSET_32(SystemsRecord, tcasTest, 0x418);
AV_ASSERT_OFFSET_32(SystemsRecord, tcasFail, 0x41c);
AV_ASSERT_OFFSET_32(SystemsRecord, tcasFlag, 0x420);
AV_ASSERT_OFFSET_32(SystemsRecord, slewActive, 0x428);
AV_ASSERT_OFFSET_32(SystemsRecord, payloadOverride, 0x430);
AV_ASSERT_OFFSET_32(SystemsRecord, polarRegion, 0x434);
AV_ASSERT_OFFSET_32(SystemsRecord, liftoffTick, 0x438);
AV_ASSERT_OFFSET_32(SystemsRecord, clocks, 0x43c);
AV_ASSERT_OFFSET_32(SystemsRecord, clockHours, 0x470);
AV_ASSERT_OFFSET_32(SystemsRecord, exportWord1, 0x478);
AV_ASSERT_OFFSET_32(SystemsRecord, exportWord2, 0x47c);
AV_ASSERT_MIN_SIZE(SystemsRecord, 0x480);

// TCAS records: the traffic targets acsys publishes for the map display, the
// resolution advisory, and the per-intruder result of the TCAS logic library.
#pragma once

#include "common/systems/record_layout.h"

constexpr int TRAFFIC_ENTRY_COUNT = 100;

enum TcasThreatLevel : int32_t {
  TCAS_THREAT_OTHER = 0,
  TCAS_THREAT_PROXIMATE = 1,
  TCAS_THREAT_TRAFFIC_ADVISORY = 2,
  TCAS_THREAT_RESOLUTION_ADVISORY = 3,
};

struct TrafficEntry {
  int32_t objectId;  // 0 = entry empty
  uint8_t reserved_04[4];
  double latitude;   // degrees
  double longitude;
  double altitude;        // ft
  int16_t heading;        // true, degrees
  int16_t groundSpeed;    // kt
  int16_t verticalSpeed;  // ft/min
  char atcId[16];         // not terminated
  uint8_t reserved_36[14];
  int32_t relativeAltitude;  // ft; 0 within +-49
  int32_t verticalSense;
  int32_t threatLevel;  // TcasThreatLevel
  uint8_t resultFlag;
  uint8_t reserved_51[7];
};

AV_ASSERT_OFFSET(TrafficEntry, objectId, 0);
AV_ASSERT_OFFSET(TrafficEntry, latitude, 8);
AV_ASSERT_OFFSET(TrafficEntry, longitude, 16);
AV_ASSERT_OFFSET(TrafficEntry, altitude, 24);
AV_ASSERT_OFFSET(TrafficEntry, heading, 32);
AV_ASSERT_OFFSET(TrafficEntry, groundSpeed, 34);
AV_ASSERT_OFFSET(TrafficEntry, verticalSpeed, 36);
AV_ASSERT_OFFSET(TrafficEntry, atcId, 38);
AV_ASSERT_OFFSET(TrafficEntry, relativeAltitude, 68);
AV_ASSERT_OFFSET(TrafficEntry, verticalSense, 72);
AV_ASSERT_OFFSET(TrafficEntry, threatLevel, 76);
AV_ASSERT_OFFSET(TrafficEntry, resultFlag, 80);
AV_ASSERT_SIZE(TrafficEntry, 88);

constexpr float TCAS_VERTICAL_SPEED_NONE = 10000.0f;

struct TcasAdvisory {
  int32_t auralIndex;  // 1..17, 0 none
  uint8_t reserved_04[4];
  float verticalSpeedLow;   // ft/min; +-10000 = none
  float verticalSpeedHigh;
  float targetVerticalSpeed;
  uint8_t reserved_14[12];
};

AV_ASSERT_OFFSET(TcasAdvisory, auralIndex, 0);
AV_ASSERT_OFFSET(TcasAdvisory, verticalSpeedLow, 8);
AV_ASSERT_OFFSET(TcasAdvisory, verticalSpeedHigh, 12);
AV_ASSERT_OFFSET(TcasAdvisory, targetVerticalSpeed, 16);
AV_ASSERT_SIZE(TcasAdvisory, 32);

struct TcasIntruderResult {
  float relativeAltitude;
  int32_t packedWord;  // bits 16-19 signed vertical sense, bits 20-23 signed threat level
  uint8_t resultFlag;
  uint8_t reserved_09[11];
};

AV_ASSERT_OFFSET(TcasIntruderResult, relativeAltitude, 0);
AV_ASSERT_OFFSET(TcasIntruderResult, packedWord, 4);
AV_ASSERT_OFFSET(TcasIntruderResult, resultFlag, 8);
AV_ASSERT_SIZE(TcasIntruderResult, 20);

// NAV RADIO tuning state that the FMC publishes (84 bytes, stored in the state file).
#pragma once

#include <cstdint>

#include "common/fmc/record_layout.h"

inline constexpr size_t NAV_RADIO_RECORD_BYTES = 84;

// leftTuning / rightTuning
enum NavTuningState : int32_t {
  TUNE_MANUAL = 0,     // the NAV radio control panel tunes
  TUNE_AUTO = 1,       // FMC auto-tuning
  TUNE_ENTERED = 3,    // frequency entered on NAV RADIO
  TUNE_INHIBITED = 4,  // entries refused
};

struct NavRadioRecord {
  float adfFrequency;   // kHz
  float leftFrequency;  // MHz
  int32_t leftTuning;   // NavTuningState
  int32_t leftCourse;   // degrees; 400 = none
  char leftIdent[4];    // 3 characters
  float rightFrequency;
  int32_t rightTuning;
  int32_t rightCourse;
  char rightIdent[4];
  float ilsFrequency;    // arrival ILS to auto-tune
  int32_t ilsTuneState;  // 2 ready, 1 armed by an approach choice, 0 done or cancelled
  int32_t ilsCourse;
  int32_t ilsRoute;  // ActiveRouteState at arming
  char preselectLeft[15];
  char preselectRight[17];
};

AV_ASSERT_OFFSET(NavRadioRecord, adfFrequency, 0);
AV_ASSERT_OFFSET(NavRadioRecord, leftFrequency, 4);
AV_ASSERT_OFFSET(NavRadioRecord, leftTuning, 8);
AV_ASSERT_OFFSET(NavRadioRecord, leftCourse, 12);
AV_ASSERT_OFFSET(NavRadioRecord, leftIdent, 16);
AV_ASSERT_OFFSET(NavRadioRecord, rightFrequency, 20);
AV_ASSERT_OFFSET(NavRadioRecord, rightTuning, 24);
AV_ASSERT_OFFSET(NavRadioRecord, rightCourse, 28);
AV_ASSERT_OFFSET(NavRadioRecord, rightIdent, 32);
AV_ASSERT_OFFSET(NavRadioRecord, ilsFrequency, 36);
AV_ASSERT_OFFSET(NavRadioRecord, ilsTuneState, 40);
AV_ASSERT_OFFSET(NavRadioRecord, ilsCourse, 44);
AV_ASSERT_OFFSET(NavRadioRecord, ilsRoute, 48);
AV_ASSERT_OFFSET(NavRadioRecord, preselectLeft, 52);
AV_ASSERT_OFFSET(NavRadioRecord, preselectRight, 67);
AV_ASSERT_SIZE(NavRadioRecord, NAV_RADIO_RECORD_BYTES);

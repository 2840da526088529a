// Slot 0: the autoflight (AFDS, autothrottle, MCP) record of the systems module.
// The systems module writes it; the FMC's guidance and acsys write the few
// fields named as theirs. Reserved bytes belong to the systems module.
#pragma once

#include "common/systems/record_layout.h"

// AutoflightRecord.afdsStatus.
enum AfdsStatusValue : int32_t {
  AFDS_CWS = 2,
  AFDS_CMD = 3,
};

// AutoflightRecord.autothrottleMode; below AT_MODE_THR_HLD the autothrottle is off.
enum AutothrottleModeValue : int32_t {
  AT_MODE_OFF = 0,
  AT_MODE_THR_HLD = 2,
  AT_MODE_N1 = 3,
  AT_MODE_SPD = 4,
  AT_MODE_FL_CH = 5,
  AT_MODE_VNAV = 6,
  AT_MODE_IDLE = 7,
  AT_MODE_GA = 8,
  AT_MODE_NO_LABEL = 9,  // engaged, without a label of its own
};

// The autothrottle is engaged with a mode of its own: from THR HLD up, not the
// unlabelled mode. Off otherwise, as the VNAV thrust check and the displays read it.
constexpr bool IsAutothrottleEngaged(int32_t mode) { return mode >= AT_MODE_THR_HLD && mode != AT_MODE_NO_LABEL; }

// AutoflightRecord.pitchMode, and pitchModeArmed (VNAV, G/S, FLARE).
enum PitchModeValue : int32_t {
  PITCH_MODE_NONE = 0,
  PITCH_MODE_ALT_HLD = 1,
  PITCH_MODE_VS = 2,
  PITCH_MODE_SPD = 3,
  PITCH_MODE_VNAV = 4,
  PITCH_MODE_GS = 5,
  PITCH_MODE_TO = 6,
  PITCH_MODE_GA = 7,
  PITCH_MODE_FLARE = 8,
};

// AutoflightRecord.rollMode, and rollModeArmed (LNAV, LOC, B/CRS, ROLLOUT).
enum RollModeValue : int32_t {
  ROLL_MODE_NONE = 0,
  ROLL_MODE_HDG_HLD = 1,
  ROLL_MODE_HDG_SEL = 2,
  ROLL_MODE_LNAV = 3,
  ROLL_MODE_LOC = 4,
  ROLL_MODE_BCRS = 5,
  ROLL_MODE_TO = 6,
  ROLL_MODE_GA = 7,
  ROLL_MODE_ROLLOUT = 8,
};

// AutoflightRecord.vorTuneModeLeft / vorTuneModeRight; in 0 and 3 the
// receiver's station is not searched for.
enum VorTuneModeValue : int32_t {
  VOR_TUNE_NONE = 0,
  VOR_TUNE_FMC = 1,  // FMC auto-tuning
  VOR_TUNE_MANUAL = 2,
  VOR_TUNE_INHIBITED = 3,
};

struct AutoflightRecord {
  int32_t afdsStatus;        // AfdsStatusValue
  int32_t autothrottleMode;  // AutothrottleModeValue
  uint8_t reserved_08[0x18 - 0x08];
  int32_t altCaptureActive;
  uint8_t reserved_1c[0x24 - 0x1c];
  int32_t pitchModeArmed;  // PitchModeValue: VNAV, G/S or FLARE
  int32_t pitchMode;       // PitchModeValue
  int32_t rollModeArmed;   // RollModeValue: LNAV, LOC, B/CRS or ROLLOUT
  int32_t rollMode;        // RollModeValue
  int32_t bankLimit;       // 0 AUTO, 1..5
  int32_t speedIsMach;     // MCP speed window shows Mach
  uint8_t reserved_3c[0x40 - 0x3c];
  double selectedAltitude;  // MCP altitude, ft
  uint8_t reserved_48[0x58 - 0x48];
  double lnavCommand;  // written by the FMC guidance
  uint8_t reserved_60[0x64 - 0x60];
  uint16_t selectedSpeed;  // MCP speed, kt, or Mach x 1000 while speedIsMach
  uint8_t reserved_66[0x78 - 0x66];
  double radioAltitude;  // ft
  uint8_t reserved_80[0x88 - 0x80];
  double fdPitchCommand;  // flight director, degrees
  double fdRollCommand;
  uint8_t reserved_98[0xa8 - 0x98];
  int32_t vorTuneModeLeft;  // VorTuneModeValue
  uint8_t reserved_ac[0xb4 - 0xac];
  union {  // non-zero while the MCP speed is flown instead of the FMC speed
    int32_t speedIntervention;
    int32_t mcpSpeedOverride;
  };
  uint8_t reserved_b8[0xbc - 0xb8];
  int32_t risingRunwayInhibit;
  int32_t fmcFailure;  // 2: the FMC has failed (FAIL lamp)
  uint8_t reserved_c4[0xe8 - 0xc4];
  int32_t autothrottleActive;  // written by acsys
  uint8_t reserved_ec[0x11c - 0xec];
  int32_t vorTuneModeRight;
  uint8_t reserved_120[0x124 - 0x120];
  int32_t fdSwitchCapt;
  int32_t fdSwitchFo;
  uint8_t reserved_12c[0x150 - 0x12c];
  int32_t divertExecuted;     // set by the EXEC of a DIVERT modification
  int32_t topOfDescentAlert;  // written by the FMC guidance
  int32_t rollModeStrike;
  int32_t pitchModeStrike;
};

AV_ASSERT_OFFSET(AutoflightRecord, afdsStatus, 0x00);
AV_ASSERT_OFFSET(AutoflightRecord, autothrottleMode, 0x04);
AV_ASSERT_OFFSET(AutoflightRecord, altCaptureActive, 0x18);
AV_ASSERT_OFFSET(AutoflightRecord, pitchModeArmed, 0x24);
AV_ASSERT_OFFSET(AutoflightRecord, pitchMode, 0x28);
AV_ASSERT_OFFSET(AutoflightRecord, rollModeArmed, 0x2c);
AV_ASSERT_OFFSET(AutoflightRecord, rollMode, 0x30);
AV_ASSERT_OFFSET(AutoflightRecord, bankLimit, 0x34);
AV_ASSERT_OFFSET(AutoflightRecord, speedIsMach, 0x38);
AV_ASSERT_OFFSET(AutoflightRecord, selectedAltitude, 0x40);
AV_ASSERT_OFFSET(AutoflightRecord, lnavCommand, 0x58);
AV_ASSERT_OFFSET(AutoflightRecord, selectedSpeed, 0x64);
AV_ASSERT_OFFSET(AutoflightRecord, radioAltitude, 0x78);
AV_ASSERT_OFFSET(AutoflightRecord, fdPitchCommand, 0x88);
AV_ASSERT_OFFSET(AutoflightRecord, fdRollCommand, 0x90);
AV_ASSERT_OFFSET(AutoflightRecord, vorTuneModeLeft, 0xa8);
AV_ASSERT_OFFSET(AutoflightRecord, speedIntervention, 0xb4);
AV_ASSERT_OFFSET(AutoflightRecord, risingRunwayInhibit, 0xbc);
AV_ASSERT_OFFSET(AutoflightRecord, fmcFailure, 0xc0);
AV_ASSERT_OFFSET(AutoflightRecord, autothrottleActive, 0xe8);
AV_ASSERT_OFFSET(AutoflightRecord, vorTuneModeRight, 0x11c);
AV_ASSERT_OFFSET(AutoflightRecord, fdSwitchCapt, 0x124);
AV_ASSERT_OFFSET(AutoflightRecord, fdSwitchFo, 0x128);
AV_ASSERT_OFFSET(AutoflightRecord, divertExecuted, 0x150);
AV_ASSERT_OFFSET(AutoflightRecord, topOfDescentAlert, 0x154);
AV_ASSERT_OFFSET(AutoflightRecord, rollModeStrike, 0x158);
AV_ASSERT_OFFSET(AutoflightRecord, pitchModeStrike, 0x15c);
AV_ASSERT_SIZE(AutoflightRecord, 0x160);

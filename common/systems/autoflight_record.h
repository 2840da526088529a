// Slot 0: the autoflight (AFDS, autothrottle, MCP) record of the systems module.
// The systems module writes it; the FMC's guidance and acsys write the few
// fields named as theirs. Reserved bytes belong to the systems module.
#pragma once

#include "common/systems/record_layout.h"

struct AutoflightRecord {
  int32_t afdsStatus;        // 2 CWS, 3 CMD
  int32_t autothrottleMode;  // 2 THR HLD, 3 N1, 4 SPD, 5 FL CH, 6 VNAV, 7 IDLE, 8 GA, 9 no label; <2 off
  uint8_t reserved_08[0x18 - 0x08];
  int32_t altCaptureActive;
  uint8_t reserved_1c[0x24 - 0x1c];
  int32_t pitchModeArmed;  // 4 VNAV, 5 G/S, 8 FLARE
  int32_t pitchMode;       // 1 ALT HLD, 2 V/S, 3 SPD, 4 VNAV, 5 G/S, 6 TO, 7 GA, 8 FLARE
  int32_t rollModeArmed;   // 3 LNAV, 4 LOC, 5 B/CRS, 8 ROLLOUT
  int32_t rollMode;        // 1 HDG HLD, 2 HDG SEL, 3 LNAV, 4 LOC, 5 B/CRS, 6 TO, 7 GA, 8 ROLLOUT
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
  int32_t vorTuneModeLeft;  // 1 FMC auto-tuning, 2 manual, 0 and 3 inhibited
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

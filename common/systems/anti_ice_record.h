// Slot 8: anti-ice switches, the engine fuel and starter switches, and the fuel
// reset words.
#pragma once

#include "common/systems/record_layout.h"

struct AntiIceRecord {
  uint8_t reserved_00[0x1c];
  int32_t wingAntiIce;  // non-zero: on
  int32_t engineAntiIceLeft;
  int32_t engineAntiIceRight;
  uint8_t fuelConditionLeft;  // second fuel condition switch, per engine
  uint8_t reserved_29[3];
  uint8_t fuelConditionRight;
  uint8_t reserved_2d[0x60 - 0x2d];
  uint8_t starterLeft;  // starter engaged
  uint8_t reserved_61[3];
  uint8_t starterRight;
  uint8_t reserved_65[3];
  uint8_t fuelControlLeft;  // fuel control switch, 1 = on
  uint8_t reserved_69[3];
  uint8_t fuelControlRight;
  uint8_t reserved_6d[0x90 - 0x6d];
  int32_t fuelResetWord1;  // either non-zero: take the fuel from the tanks again
  int32_t fuelResetWord2;
};

AV_ASSERT_OFFSET(AntiIceRecord, wingAntiIce, 0x1c);
AV_ASSERT_OFFSET(AntiIceRecord, engineAntiIceLeft, 0x20);
AV_ASSERT_OFFSET(AntiIceRecord, engineAntiIceRight, 0x24);
AV_ASSERT_OFFSET(AntiIceRecord, fuelConditionLeft, 0x28);
AV_ASSERT_OFFSET(AntiIceRecord, fuelConditionRight, 0x2c);
AV_ASSERT_OFFSET(AntiIceRecord, starterLeft, 0x60);
AV_ASSERT_OFFSET(AntiIceRecord, starterRight, 0x64);
AV_ASSERT_OFFSET(AntiIceRecord, fuelControlLeft, 0x68);
AV_ASSERT_OFFSET(AntiIceRecord, fuelControlRight, 0x6c);
AV_ASSERT_OFFSET(AntiIceRecord, fuelResetWord1, 0x90);
AV_ASSERT_OFFSET(AntiIceRecord, fuelResetWord2, 0x94);
AV_ASSERT_SIZE(AntiIceRecord, 0x98);

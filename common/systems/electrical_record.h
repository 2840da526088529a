// Slot 2: power states of the electrical system. 2 means powered.
#pragma once

#include "common/systems/record_layout.h"

// Test for equality with this value, since another non-zero state would pass a plain truth test.
constexpr int32_t ELECTRICAL_POWERED = 2;

// The reserved arrays keep the named fields at fixed offsets; reserved_38, for example, fills 0x54
// - 0x38 = 28 bytes.
struct ElectricalRecord {
  uint8_t reserved_00[0x2c];
  int32_t leftBusPower;  // CDU, ADF 1 pointer, TCAS
  int32_t rightBusPower;
  int32_t adf2BusPower;
  uint8_t reserved_38[0x54 - 0x38];
  int32_t cduLightPower;  // key-pad annunciators
  uint8_t reserved_58[0x64 - 0x58];
  int32_t displayPowerCapt;
  int32_t displayPowerFo;
  uint8_t reserved_6c[0x80 - 0x6c];
  // The sense is opposite to the power fields above: zeros throughout would read as unpowered but
  // not shed.
  int32_t leftShed;  // non-zero: bus shed
  int32_t rightShed;
};

AV_ASSERT_OFFSET(ElectricalRecord, leftBusPower, 0x2c);
AV_ASSERT_OFFSET(ElectricalRecord, rightBusPower, 0x30);
AV_ASSERT_OFFSET(ElectricalRecord, adf2BusPower, 0x34);
AV_ASSERT_OFFSET(ElectricalRecord, cduLightPower, 0x54);
AV_ASSERT_OFFSET(ElectricalRecord, displayPowerCapt, 0x64);
AV_ASSERT_OFFSET(ElectricalRecord, displayPowerFo, 0x68);
AV_ASSERT_OFFSET(ElectricalRecord, leftShed, 0x80);
AV_ASSERT_OFFSET(ElectricalRecord, rightShed, 0x84);
AV_ASSERT_SIZE(ElectricalRecord, 0x88);

// Slot 10: the three inertial reference units (index 0 left, 1 centre, 2 right),
// and a few engine words the systems module keeps beside them.
#pragma once

#include "common/systems/record_layout.h"

constexpr int IRS_COUNT = 3;

enum IrsModeValue : int32_t {
  IRS_MODE_HEADING_ENTRY = 2,  // SET IRS HDG is taken
  IRS_MODE_ALIGN = 4,          // SET IRS POS is taken in 4 and 7
  IRS_MODE_NAV = 5,
  IRS_MODE_ALIGN_SHOWN = 6,    // the EHSI shows it, with 4, as aligning
  IRS_MODE_ALIGN_FAST = 7,
};

// The modes in which the displays show an IRS as aligning.
constexpr bool IsDisplayedAlignMode(int32_t mode) { return mode == IRS_MODE_ALIGN || mode == IRS_MODE_ALIGN_SHOWN; }

// Unset markers: the solution is valid while heading <= 360, latitude <= 90 and
// longitude <= 180.
constexpr double IRS_UNIT_POSITION_NONE = 200.0;
constexpr double IRS_UNIT_HEADING_NONE = 400.0;
constexpr double IRS_UNIT_HEADING_BIAS_NONE = 99999.0;

struct IrsRecord {
  uint8_t reserved_00[0x0c];
  int32_t engineRunLeft;  // run flags per engine
  int32_t engineRunRight;
  uint8_t reserved_14[0x28 - 0x14];
  int32_t irsMode[IRS_COUNT];  // IrsModeValue
  uint8_t reserved_34[0x38 - 0x34];
  double irsHeadingBias[IRS_COUNT];  // tenths of a degree, written by SET IRS HDG
  double irsLatBias[IRS_COUNT];      // degrees, written by SET IRS POS
  double irsLonBias[IRS_COUNT];
  double irsHeading[IRS_COUNT];
  double irsLatitude[IRS_COUNT];
  double irsLongitude[IRS_COUNT];
  int32_t irsSourceCapt;  // index of the IRS feeding the captain's side
  uint8_t reserved_cc[0xdc - 0xcc];
  int32_t engineFailureLeft;  // 2 oil loss, 4..7 engine cut
  int32_t engineFailureRight;
  uint8_t reserved_e4[0xf8 - 0xe4];
  uint8_t ignitionLeft;
  uint8_t reserved_f9[3];
  uint8_t ignitionRight;
  uint8_t reserved_fd[3];
  int32_t irsSourceFo;
  uint8_t reserved_104[0x10c - 0x104];
  int32_t centreIlsSourceCapt;
  uint8_t reserved_110[0x120 - 0x110];
  int32_t centreIlsSourceFo;
};

AV_ASSERT_OFFSET(IrsRecord, engineRunLeft, 0x0c);
AV_ASSERT_OFFSET(IrsRecord, engineRunRight, 0x10);
AV_ASSERT_OFFSET(IrsRecord, irsMode, 0x28);
AV_ASSERT_OFFSET(IrsRecord, irsHeadingBias, 0x38);
AV_ASSERT_OFFSET(IrsRecord, irsLatBias, 0x50);
AV_ASSERT_OFFSET(IrsRecord, irsLonBias, 0x68);
AV_ASSERT_OFFSET(IrsRecord, irsHeading, 0x80);
AV_ASSERT_OFFSET(IrsRecord, irsLatitude, 0x98);
AV_ASSERT_OFFSET(IrsRecord, irsLongitude, 0xb0);
AV_ASSERT_OFFSET(IrsRecord, irsSourceCapt, 0xc8);
AV_ASSERT_OFFSET(IrsRecord, engineFailureLeft, 0xdc);
AV_ASSERT_OFFSET(IrsRecord, engineFailureRight, 0xe0);
AV_ASSERT_OFFSET(IrsRecord, ignitionLeft, 0xf8);
AV_ASSERT_OFFSET(IrsRecord, ignitionRight, 0xfc);
AV_ASSERT_OFFSET(IrsRecord, irsSourceFo, 0x100);
AV_ASSERT_OFFSET(IrsRecord, centreIlsSourceCapt, 0x10c);
AV_ASSERT_OFFSET(IrsRecord, centreIlsSourceFo, 0x120);
AV_ASSERT_MIN_SIZE(IrsRecord, 0x124);

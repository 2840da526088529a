// Slot 3: the crew alert list the EICAS shows, and the GPWS overrides.
#pragma once

#include "common/systems/record_layout.h"

constexpr int ALERT_ENTRY_COUNT = 10;

// Update bits, one per EICAS instance; each instance clears its own.
enum AlertUpdateBits : int32_t {
  ALERT_UPDATE_CAPT = 1,
  ALERT_UPDATE_FO = 2,
  ALERT_UPDATE_VC = 4,
};

struct AlertEntry {
  int32_t level;     // 0 and 1 caution, 2 warning
  const char* text;  // null: no entry
};

struct AlertRecord {
  uint8_t reserved_00[12];
  uint8_t alertPage;  // 0 none, 1..99 page, 100 RECALL, >100 RECALL and page value - 100
  uint8_t reserved_0d[0x38 - 0x0d];
  int32_t gpwsFlapOverride;
  int32_t gpwsGearOverride;
  int32_t updateBits;
  AlertEntry alertEntries[ALERT_ENTRY_COUNT];
};

AV_ASSERT_OFFSET(AlertRecord, alertPage, 12);
AV_ASSERT_OFFSET(AlertRecord, gpwsFlapOverride, 0x38);
AV_ASSERT_OFFSET(AlertRecord, gpwsGearOverride, 0x3c);
AV_ASSERT_OFFSET(AlertRecord, updateBits, 0x40);
// The entries hold pointers: 8-byte aligned on a 64-bit build.
AV_ASSERT_OFFSET_32(AlertRecord, alertEntries, 0x44);
AV_ASSERT_SIZE_32(AlertEntry, 8);
AV_ASSERT_SIZE_32(AlertRecord, 0x44 + 8 * ALERT_ENTRY_COUNT);

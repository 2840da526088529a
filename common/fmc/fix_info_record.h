// FIX INFO data (600 bytes stored, two instances), published for the map display
// and stored in the state file. The fix is a whole route leg image; its links mean
// nothing. The entries follow the leg, so they sit at their stored offsets only on
// a 32-bit build; the codec gives the stored image on every build.
#pragma once

#include <cstdint>

#include "common/fmc/record_layout.h"
#include "common/fmc/route_leg.h"

inline constexpr size_t FIX_INFO_RECORD_BYTES = 600;
inline constexpr size_t FIX_INFO_ENTRY_BYTES = 32;

// fix.legKind of a FixInfoRecord
enum FixKind : int32_t {
  FIX_KIND_VORTAC = 0,
  FIX_KIND_DME = 1,
  FIX_KIND_VOR = 2,  // also every other navaid type
  FIX_KIND_VOR_DME = 3,
  FIX_KIND_AIRPORT = 4,
  FIX_KIND_FIX = 5,
};

// FixInfoEntry.kind; the abeam line uses 0 none, 1 requested.
enum FixInfoEntryKind : int32_t {
  FIX_ENTRY_NONE = 0,
  FIX_ENTRY_RADIAL = 1,
  FIX_ENTRY_DISTANCE = 2,
  FIX_ENTRY_RADIAL_DISTANCE = 3,
};

struct FixInfoEntry {
  int32_t radial;    // degrees magnetic as entered
  int32_t distance;  // nm as entered, or the rounded distance to a radial crossing
  float eta;         // hours on the FMC clock; -1 = none
  float dtg;         // nm from the aircraft
  float altitude;    // feet; -2 = none
  float lat;         // crossing; 200 = none
  float lon;
  int32_t kind;  // FixInfoEntryKind
};

AV_ASSERT_OFFSET(FixInfoEntry, radial, 0);
AV_ASSERT_OFFSET(FixInfoEntry, distance, 4);
AV_ASSERT_OFFSET(FixInfoEntry, eta, 8);
AV_ASSERT_OFFSET(FixInfoEntry, dtg, 12);
AV_ASSERT_OFFSET(FixInfoEntry, altitude, 16);
AV_ASSERT_OFFSET(FixInfoEntry, lat, 20);
AV_ASSERT_OFFSET(FixInfoEntry, lon, 24);
AV_ASSERT_OFFSET(FixInfoEntry, kind, 28);
AV_ASSERT_SIZE(FixInfoEntry, FIX_INFO_ENTRY_BYTES);

struct FixInfoRecord {
  // name, lat, lon, legKind (FixKind); course = magnetic bearing fix to aircraft
  // (degrees), distance = aircraft to fix (nm).
  RouteLeg fix;
  FixInfoEntry entries[3];
  FixInfoEntry abeam;  // radial and distance unused
  int32_t fixEntered;
  float word580;    // -1 when a fix is entered
  int32_t word584;  // -2 when a fix is entered
  int32_t word588;
  int32_t recomputeFixInfo;  // 1 requests a recomputation at the next page build
  int32_t word596;
};

AV_ASSERT_OFFSET(FixInfoRecord, fix, 0);
AV_ASSERT_OFFSET_32(FixInfoRecord, entries, 448);
AV_ASSERT_OFFSET_32(FixInfoRecord, abeam, 544);
AV_ASSERT_OFFSET_32(FixInfoRecord, fixEntered, 576);
AV_ASSERT_OFFSET_32(FixInfoRecord, word580, 580);
AV_ASSERT_OFFSET_32(FixInfoRecord, word584, 584);
AV_ASSERT_OFFSET_32(FixInfoRecord, word588, 588);
AV_ASSERT_OFFSET_32(FixInfoRecord, recomputeFixInfo, 592);
AV_ASSERT_OFFSET_32(FixInfoRecord, word596, 596);
AV_ASSERT_SIZE_32(FixInfoRecord, FIX_INFO_RECORD_BYTES);

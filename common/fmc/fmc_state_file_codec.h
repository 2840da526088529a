// The FMC state file as one byte image (little-endian): the header of scratchpad
// and page words, the FMC's records, the six routes each followed by its legs, the
// two FIX INFO records, the FIX INFO sub-page and the work area. Written in the
// current layout only; read in the current layout and in the older ones (smaller
// status record, legs and route records; no FIX INFO records; no work area), each
// turned into today's records. Pointer words are written as 0 and come back null.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/fmc/approach_ref_record.h"
#include "common/fmc/fix_info_record.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/fuel_records.h"
#include "common/fmc/hold_path_record.h"
#include "common/fmc/ident_match_counts.h"
#include "common/fmc/nav_radio_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"

inline constexpr size_t STATE_FILE_TEXT_BYTES = 25;
inline constexpr size_t STATE_FILE_HEADER_BYTES = 74;
inline constexpr size_t STATE_FILE_IDENT_MATCH_RECORDS = 3;
inline constexpr size_t STATE_FILE_EXCHANGE_WORDS = 2;
inline constexpr size_t STATE_FILE_WORK_AREA_BYTES = 456;
// The oldest layout read; older files are not read.
inline constexpr uint32_t STATE_FILE_OLDEST_LAYOUT = 0xEE200021u;

struct StateFileRoute {
  RouteRecord record{};  // legs null; legCount as stored
  std::vector<RouteLeg> legs;  // from leg 1, links null; at most MAX_ROUTE_LEGS
};

struct FmcStateFileContent {
  uint32_t version = 0;  // as read; writing always uses FMC_FILE_VERSION
  char scratchpad[STATE_FILE_TEXT_BYTES]{};
  char savedScratchpad[STATE_FILE_TEXT_BYTES]{};
  int32_t scratchpadLength = 0;
  int32_t pageId = 0;
  int32_t fromPointRequest = 0;
  int32_t offsetPathDirty = 0;
  int32_t brightnessKnob = 0;
  FmcStateRecord state{};
  PerfRecord perfAct{};
  PerfRecord perfMod{};
  FuelInputs fuelInputs{};
  FuelBurnState fuelBurn{};
  IdentMatchCounts identMatches[STATE_FILE_IDENT_MATCH_RECORDS]{};
  ApproachRefRecord approachRef{};
  NavRadioRecord navRadio{};
  RouteLeg xnavLegSaved{};
  double exchangeValues[STATE_FILE_EXCHANGE_WORDS]{};  // bytes 8-23 of the exchange record
  HoldPathRecord holdPath{};
  StateFileRoute routes[ROUTE_SLOT_COUNT];  // in RouteSlot order
  FixInfoRecord fixInfo[2]{};
  int32_t fixInfoPage = 1;
  uint8_t workArea[STATE_FILE_WORK_AREA_BYTES]{};
};

// The whole file in the current layout; each route stores its legs vector (its
// record's legCount is written as the number of legs).
std::vector<uint8_t> EncodeFmcStateFile(const FmcStateFileContent& content);

enum class StateFileRead {
  kRead,     // content holds the file
  kTooOld,   // a version below the oldest layout: nothing read
  kDamaged,  // shorter than its version and leg counts need, or a negative count
};

// Checks the whole image against the length its version and leg counts require
// before anything is decoded; content is changed only for kRead. Bytes after the
// documented end are ignored; stored legs beyond MAX_ROUTE_LEGS are dropped.
StateFileRead DecodeFmcStateFile(std::span<const uint8_t> bytes, FmcStateFileContent& content);

// The length a file of that version with those six leg counts has (0 for a
// negative count or a version that is not read).
uint64_t FmcStateFileLength(uint32_t version, std::span<const int32_t> legCounts);

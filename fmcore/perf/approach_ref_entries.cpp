/*
 * Chooses the runway for the approach reference record and applies the pilot's weight and
 * flap/speed entries to it. The runway is filled once and then left alone while its first byte is
 * set. Weight and VREFs are linked through vref20: a new weight sets it to VREF_NONE, and
 * CopyFlapVrefToScratchpad then offers nothing until it holds a value again. The flap/speed entry
 * in selectedFlaps and vref is not affected by a new weight.
 */
#include "fmcore/perf/approach_ref_entries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr double kDestinationAfterNm = 400.0;
constexpr float kLowestWeight = 179.0f, kHighestWeight = 409.0f;

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The runway named after the "RW" prefix of a leg or departure runway.
AirportRunwayRecord RunwayAt(const NavDatabase& db, const char (&icao)[5], const char* name, size_t size) {
  // Drops the first two characters whatever they are: "RW27L" is looked up as "27L". A name of two
  // or fewer has no runway part and gives an empty record.
  const std::string full = Field(name, size);
  if (full.size() <= 2) return AirportRunwayRecord{};
  return FindRunwayRecord(db, Field(icao, sizeof icao).c_str(), full.substr(2).c_str());
}

AirportRunwayRecord OriginRunway(const RouteRecord& r, const NavDatabase& db) {
  if (r.departureRunway[0] == 0) return AirportRunwayRecord{};
  return RunwayAt(db, r.origin, r.departureRunway, sizeof r.departureRunway);
}

AirportRunwayRecord DestinationRunway(const RouteRecord& r, const NavDatabase& db) {
  // The first runway leg without a discontinuity counts; r.legs may point into the middle of the
  // list, hence FirstLeg.
  for (const RouteLeg* leg = r.legs ? FirstLeg(r.legs) : nullptr; leg != nullptr; leg = leg->next) {
    if (leg->legKind == LEG_RUNWAY && leg->discontinuity == 0)
      return RunwayAt(db, r.destination, leg->name, sizeof leg->name);
  }
  return AirportRunwayRecord{};
}

}  // namespace

void SelectApproachRefRunway(ApproachRefRecord& rec, const FmcStateRecord& s, const RouteRecord* route,
                             const NavDatabase& db) {
  if (reinterpret_cast<const uint8_t*>(&rec.runway)[0] != 0 || route == nullptr) return;
  const bool hasOrigin = route->origin[0] != 0, hasDestination = route->destination[0] != 0;
  bool destination = false;
  if (hasOrigin && hasDestination) {
    const double total = GreatCircleDistance(route->originLat, route->originLon, route->destLat, route->destLon);
    const double flown = GreatCircleDistance(route->originLat, route->originLon, s.fmcLat, s.fmcLon);
    // Both distances run straight from the origin. On a 600 nm route the destination takes over at
    // 300 nm, half way; on a 1000 nm route already beyond 400 nm, before the half at 500.
    destination = flown > kDestinationAfterNm || flown >= total / 2;
  } else if (hasDestination) {
    destination = true;
  } else if (!hasOrigin) {
    return;
  }
  rec.runway = destination ? DestinationRunway(*route, db) : OriginRunway(*route, db);
}

EntryResult CopyFlapVrefToScratchpad(int32_t index, const ApproachRefRecord& rec, const EntryScratchpad& sp) {
  // vref20 stands for all three speeds: while it is VREF_NONE, none is offered.
  if (!sp.Empty() || rec.vref20 == VREF_NONE) return EntryResult::Stay();
  if (index == 1) return CopiedDownFormatted("20/%03d", rec.vref20);
  if (index == 2) return CopiedDownFormatted("25/%03d", rec.vref25);
  if (index == 3) return CopiedDownFormatted("30/%03d", rec.vref30);
  return EntryResult::Stay();
}

EntryResult EnterApproachFlapSpeed(ApproachRefRecord& rec, const EntryScratchpad& sp) {
  if (sp.Empty()) {
    if (rec.vref == VREF_NONE) return EntryResult::Stay();
    return CopiedDownFormatted("%2.2d/%3.3d", rec.selectedFlaps, rec.vref);
  }
  if (sp.IsDelete()) {
    // selectedFlaps stays; vref alone tells whether an entry exists.
    rec.vref = VREF_NONE;
    return EntryResult::Accepted();
  }
  const std::string text(sp.View());
  // flaps stays -1 unless the slash fits the length, so other forms are refused below. "5/140" is
  // checked against the one-digit list, "05/140", the form copied down, against the two-digit one.
  int flaps = -1, speed = 0;
  if (text.size() == 5 && text[1] == '/') {
    flaps = std::atoi(text.substr(0, 1).c_str());
    if (flaps != 0 && flaps != 1 && flaps != 5) flaps = -1;
    speed = std::atoi(text.substr(2).c_str());
  } else if (text.size() == 6 && text[2] == '/') {
    flaps = std::atoi(text.substr(0, 2).c_str());
    if (flaps != 0 && flaps != 1 && flaps != 5 && flaps != 15 && flaps != 20 && flaps != 25 && flaps != 30)
      flaps = -1;
    speed = std::atoi(text.substr(3).c_str());
  }
  if (flaps < 0 || speed < 100 || speed > 250) return EntryResult::Refused(MSG_INVALID_ENTRY);
  rec.selectedFlaps = flaps;
  rec.vref = speed;
  return EntryResult::Accepted();
}

EntryResult EnterApproachGrossWeight(ApproachRefRecord& rec, const EntryScratchpad& sp, int32_t weightInKg) {
  if (sp.Empty()) {
    if (rec.grossWeight == 0.0f) return EntryResult::Stay();
    // grossWeight is held on a pound basis, so it is converted here just for a display in
    // kilograms.
    return CopiedDownFormatted("%-5.1f",
                               weightInKg ? rec.grossWeight * KG_PER_LB : static_cast<double>(rec.grossWeight));
  }
  if (sp.IsDelete()) {
    rec.grossWeight = 0.0f;
    rec.weightEntered = 0;
    return EntryResult::Accepted();
  }
  double value = 0.0;
  if (!WeightEntryInRange(sp, weightInKg, kLowestWeight, kHighestWeight, value))
    return EntryResult::Refused(MSG_INVALID_ENTRY);
  rec.grossWeight = static_cast<float>(value);
  rec.weightEntered = 1;
  rec.vref20 = VREF_NONE;
  return EntryResult::Accepted();
}

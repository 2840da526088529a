/*
 * Turns TAKEOFF REF scratchpad entries into changes of the performance record. The handlers share
 * one order: an empty scratchpad copies the current value down or stays, DELETE resets the field
 * where that is allowed, and other text is parsed and range-checked before anything is written, so
 * a refused entry leaves the record as it was. Changes to flaps, selected temperature, position
 * shift, takeoff gross weight and OAT also clear the takeoff speeds, entered and reference alike.
 * CG, wind, slope and acceleration height leave the speeds alone.
 */
#include "fmcore/perf/takeoff_ref_entries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_record.h"
#include "common/perf/n1_limits.h"
#include "common/perf/takeoff_stab_trim.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/perf/takeoff_entry_checks.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr int32_t kAccelHeightDefault = 1000;
constexpr double kFeetPerMetre = 1.0 / 0.3048;
constexpr float kLowestTogw = 179.0f, kHighestTogw = 408.0f;

bool AnySpeedSet(const PerfRecord& p) { return p.v1 != 0 || p.vr != 0 || p.v2 != 0; }

void ClearSpeeds(PerfRecord& p) { p.v1 = p.vr = p.v2 = p.refV1 = p.refVr = p.refV2 = 0; }

// The speeds go; a crew speed lost on the ground is reported in place of the entry.
EntryResult ClearSpeedsWithMessage(const EntryScratchpad& sp, PerfRecord& p) {
  // Must be read before the clearing, which would make it false every time.
  const bool hadSpeeds = AnySpeedSet(p);
  ClearSpeeds(p);
  if (hadSpeeds && sp.fmc != nullptr && sp.fmc->onGround != 0)
    return EntryResult::TakenWithMessage(MSG_TAKEOFF_SPEEDS_DELETED);
  return EntryResult::Accepted();
}

// The upper length bound also keeps the later atoi far from overflow.
bool IsDigits(const std::string& s, size_t min, size_t max) {
  if (s.size() < min || s.size() > max) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Any value of `which` other than VR and V2 means V1, here and in RefSpeedOf, so the two agree on
// the speed they pick.
int32_t* SpeedOf(PerfRecord& p, int32_t which) {
  return which == TAKEOFF_VR ? &p.vr : which == TAKEOFF_V2 ? &p.v2 : &p.v1;
}
int32_t RefSpeedOf(const PerfRecord& p, int32_t which) {
  return which == TAKEOFF_VR ? p.refVr : which == TAKEOFF_V2 ? p.refV2 : p.refV1;
}

}  // namespace

void RouteDepartureDesignator(const RouteRecord& route, char (&designator)[4]) {
  std::memset(designator, 0, sizeof designator);
  const size_t n = strnlen(route.departureRunway, sizeof route.departureRunway);
  // The first two characters of the route's runway are skipped: "RW16L" gives "16L". At most three
  // are copied, which leaves the terminator from the memset in place; a name of two characters or
  // fewer gives an empty designator.
  if (n > 2) std::memcpy(designator, route.departureRunway + 2, std::min<size_t>(n - 2, sizeof designator - 1));
}

bool IsRouteDepartureRunway(const RouteRecord& route, const char (&runway)[4]) {
  char designator[4];
  RouteDepartureDesignator(route, designator);
  // An empty designator matches nothing; otherwise a route without a runway would match a blank
  // takeoff runway.
  return designator[0] != 0 && std::strncmp(designator, runway, sizeof runway) == 0;
}

EntryResult EnterTakeoffFlaps(const EntryScratchpad& sp, PerfRecord& p) {
  if (sp.Empty()) return p.takeoffFlaps != 0 ? CopiedDownFormatted("%d", p.takeoffFlaps) : EntryResult::Stay();
  if (sp.IsDelete()) {
    p.takeoffFlaps = 0;
    return ClearSpeedsWithMessage(sp, p);
  }
  const std::string text(sp.View());
  // Text that is not one or two digits becomes -1 and falls into the refusal below. A leading zero
  // is allowed: "05" is taken as 5.
  const int value = IsDigits(text, 1, 2) ? std::atoi(text.c_str()) : -1;
  if (value != 1 && value != 5 && value != 15 && value != 20) return EntryResult::Refused(MSG_INVALID_ENTRY);
  p.takeoffFlaps = value;
  return ClearSpeedsWithMessage(sp, p);
}

EntryResult EnterTakeoffVSpeed(const EntryScratchpad& sp, PerfRecord& p, int32_t which) {
  int32_t& speed = *SpeedOf(p, which);
  if (sp.Empty()) {
    // An entered speed goes down first, and the reference speed only when none is entered, so the
    // crew can take the reference by entering it again.
    const int32_t shown = speed != 0 ? speed : RefSpeedOf(p, which);
    return shown != 0 ? CopiedDownFormatted("%d", shown) : EntryResult::Stay();
  }
  if (sp.IsDelete()) {
    // Only the entered speed goes. The reference speed stays and is what the next empty entry
    // copies down.
    speed = 0;
    return EntryResult::Accepted();
  }
  const std::string text(sp.View());
  if (!IsVSpeedEntry(text.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  speed = std::atoi(text.c_str());
  return EntryResult::Accepted();
}

EntryResult EnterTakeoffSelectedTemp(const EntryScratchpad& sp, PerfRecord& p, const SelectedTempInputs& in) {
  if (sp.Empty()) return EntryResult::Stay();
  if (sp.IsDelete()) {
    p.assumedTemp = SELECTED_TEMP_NONE;
    p.assumedTempFahrenheit = 0;
    ClearSpeeds(p);
    return EntryResult::Accepted();
  }
  const std::string text(sp.View());
  // Only class 1, Celsius, is taken; a Fahrenheit form, though recognised, is refused.
  if (ClassifySelectedTempEntry(text.c_str()) != 1) return EntryResult::Refused(MSG_INVALID_ENTRY);
  // atoi stops at the letter, so "45C" reads as 45.
  const int selected = std::atoi(text.c_str());
  // Both N1 figures are worked out from the same altitude, air temperature, anti-ice and bleed
  // settings, so that a difference between them comes from the selected temperature.
  const double limit = TakeoffN1Limit(in.altitudeFt, in.outsideAirTempC, in.wingAntiIce, in.engineAntiIce,
                                      in.secondBleed, in.firstBleed);
  const double reduced = AssumedTemperatureN1(in.altitudeFt, in.outsideAirTempC, selected, in.wingAntiIce,
                                              in.engineAntiIce, in.secondBleed, in.firstBleed, in.model);
  // A temperature that would not reduce the thrust is no selected temperature.
  p.assumedTemp = reduced < limit ? selected : SELECTED_TEMP_NONE;
  p.assumedTempFahrenheit = 0;
  // The speeds go even when the temperature was not kept, and no message is given for them here.
  ClearSpeeds(p);
  return EntryResult::Accepted();
}

EntryResult EnterTakeoffCg(const EntryScratchpad& sp, PerfRecord& p) {
  EntryResult copy;  // nothing typed: the CG copied down, then taken as the entry
  std::string text(sp.View());
  if (sp.Empty()) {
    if (p.cg == 0.0f) return EntryResult::Stay();
    // The CG goes down and in again, so the trim follows the current weight.
    copy = CopiedDownFormatted("%2.0f", static_cast<double>(p.cg));
    // Checked without the format's padding: a CG of 7 to 9 comes down as " 8".
    const std::string_view copied = copy.Copied();
    // For " 8" the first character that is not a space is at 1, which leaves "8". The min guards
    // substr against npos, which would throw if there were nothing but spaces.
    text = copied.substr(std::min(copied.find_first_not_of(' '), copied.size()));
  } else if (sp.IsDelete()) {
    p.cg = 0.0f;
    return EntryResult::Accepted();
  }
  // The trim needs the gross weight, so without both weights neither the CG nor the trim is
  // stored, and only the copied-down text, if any, goes back.
  if (p.grossWeight == 0.0f || p.zfw == 0.0f) return copy;
  if (!IsCgEntry(text.c_str())) return copy.Then(EntryResult::Refused(MSG_INVALID_ENTRY));
  p.cg = static_cast<float>(std::atoi(text.c_str()));
  // CG and trim are stored together. A later weight change does not touch this trim; entering the
  // CG again does.
  p.stabTrim = static_cast<float>(TakeoffStabTrim(p.cg, p.grossWeight));
  return copy.Then(EntryResult::Accepted());
}

EntryResult EnterTakeoffRunwayPosition(const EntryScratchpad& sp, PerfRecord& p, const RouteRecord* route,
                                const NavDatabase& db, int32_t weightInKg) {
  if (route == nullptr) return EntryResult::Stay();
  if (sp.Empty()) {
    if (p.takeoffRunway[0] == 0) return EntryResult::Stay();
    const std::string runway(p.takeoffRunway, strnlen(p.takeoffRunway, sizeof p.takeoffRunway));
    if (p.positionShift != POSITION_SHIFT_NONE) return CopiedDownFormatted("%s/%d", runway.c_str(), p.positionShift);
    return CopiedDownFormatted("%s", runway.c_str());
  }
  if (sp.IsDelete()) {
    // The runway that comes from the route cannot be deleted here, only one that differs from it.
    if (IsRouteDepartureRunway(*route, p.takeoffRunway)) return EntryResult::Refused(MSG_INVALID_DELETE);
    std::memset(p.takeoffRunway, 0, sizeof p.takeoffRunway);
    p.positionShift = POSITION_SHIFT_NONE;
    p.headwind = p.crosswind = COURSE_NONE;
    return ClearSpeedsWithMessage(sp, p);
  }
  // The runway is looked up at the origin airport, so no entry is taken before the route has one.
  if (route->origin[0] == 0) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const std::string text(sp.View());
  char runway[4];
  int shift = 0;
  const int kind = ParseRunwayPositionEntry(text.c_str(), runway, &shift);
  if (kind == 0) return EntryResult::Refused(MSG_INVALID_ENTRY);
  // Kind 2 is a shift alone, such as "/300": the runway already held stays.
  if (kind != 2) {
    const std::string origin(route->origin, strnlen(route->origin, sizeof route->origin));
    if (!RunwayExists(db, origin.c_str(), runway)) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
    // All four characters are copied. ParseRunwayPositionEntry zeroed the unused ones, so nothing
    // of a longer old name remains.
    std::memcpy(p.takeoffRunway, runway, sizeof p.takeoffRunway);
    // The wind components belonged to the old runway's heading and are marked as not worked out.
    p.headwind = p.crosswind = COURSE_NONE;
  }
  if (kind == 1) return EntryResult::Accepted();
  // In kilogram mode the shift is typed in metres: 100 becomes 328 feet, the fraction being cut
  // toward zero.
  p.positionShift = weightInKg ? static_cast<int32_t>(shift * kFeetPerMetre) : shift;
  return ClearSpeedsWithMessage(sp, p);
}

EntryResult EnterTakeoffGrossWeight(const EntryScratchpad& sp, PerfRecord& p, int32_t weightInKg) {
  if (sp.Empty()) {
    if (p.takeoffGrossWeight == 0.0f) return EntryResult::Stay();
    // Converted back to thousand kg in kilogram mode, so the copy is in the unit an entry is typed
    // in. The text is left-justified and padded to five characters.
    return CopiedDownFormatted("%-5.1f", weightInKg ? p.takeoffGrossWeight * KG_PER_LB : static_cast<double>(p.takeoffGrossWeight));
  }
  if (sp.IsDelete()) {
    p.takeoffGrossWeight = 0.0f;
    return ClearSpeedsWithMessage(sp, p);
  }
  double value = 0.0;
  // The limits are in thousand lb and the value is already converted: 100 typed in kilogram mode
  // is tested as about 220.5. A refused number stays in the local variable.
  if (!WeightEntryInRange(sp, weightInKg, kLowestTogw, kHighestTogw, value)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  p.takeoffGrossWeight = static_cast<float>(value);
  return ClearSpeedsWithMessage(sp, p);
}

EntryResult EnterTakeoffAccelHeight(const EntryScratchpad& sp, PerfRecord& p) {
  if (sp.Empty()) return CopiedDownFormatted("%d", p.accelHeight);
  if (sp.IsDelete()) {
    // DELETE restores 1000, not a blank, which is why an empty scratchpad can copy the height down
    // without a test.
    p.accelHeight = kAccelHeightDefault;
    return EntryResult::Accepted();
  }
  const std::string text(sp.View());
  if (!IsAccelHeightEntry(text.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  p.accelHeight = std::atoi(text.c_str());
  return EntryResult::Accepted();
}

EntryResult EnterTakeoffWind(const EntryScratchpad& sp, PerfRecord& p) {
  if (sp.Empty()) {
    if (p.windDirection == COURSE_NONE || p.windSpeed == COURSE_NONE) return EntryResult::Stay();
    // The zeros matter: direction 5 and speed 8 give "005/08", the only width ParseWindEntry takes
    // back.
    return CopiedDownFormatted("%3.3d/%2.2d", p.windDirection, p.windSpeed);
  }
  if (sp.IsDelete()) {
    // The components go with the wind they were worked out from.
    p.windDirection = p.windSpeed = p.headwind = p.crosswind = COURSE_NONE;
    return EntryResult::Accepted();
  }
  const std::string text(sp.View());
  int direction = 0, speed = 0;
  if (!ParseWindEntry(text.c_str(), &direction, &speed)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  p.windDirection = direction;
  p.windSpeed = speed;
  p.headwind = p.crosswind = COURSE_NONE;  // worked out again on the next tick
  return EntryResult::Accepted();
}

EntryResult EnterTakeoffSlopeCondition(const EntryScratchpad& sp, PerfRecord& p) {
  if (sp.Empty()) {
    // The sign moves into the letter: -1.5 on a wet runway gives "D1.5/WET", and a zero slope on a
    // dry one "U0.0/DRY". Both can be entered again as they stand.
    return CopiedDownFormatted(p.runwaySlope < 0 ? "D%03.1f%s" : "U%03.1f%s", std::fabs(static_cast<double>(p.runwaySlope)),
               p.runwayWet ? "/WET" : "/DRY");
  }
  if (sp.IsDelete()) {
    p.runwaySlope = 0.0f;
    p.runwayWet = 0;
    return EntryResult::Accepted();
  }
  const std::string text(sp.View());
  float slope = 0.0f;
  int wet = 0;
  const int kind = ParseSlopeConditionEntry(text.c_str(), &slope, &wet);
  if (kind == 0) return EntryResult::Refused(MSG_INVALID_ENTRY);
  // The kind is read as two bits, so "U1.5" keeps the condition held, "/WET" keeps the slope, and
  // "U1.5/WET" (kind 3) sets both.
  if (kind & 1) p.runwaySlope = slope;
  if (kind & 2) p.runwayWet = wet;
  return EntryResult::Accepted();
}

EntryResult EnterTakeoffRefOat(const EntryScratchpad& sp, PerfRecord& p) {
  if (sp.Empty()) {
    if (p.oat == REF_OAT_NONE) return EntryResult::Stay();
    // Two digits at least, so -5 goes down as "-05"; ParseRefOatEntry would refuse "-5".
    return CopiedDownFormatted(p.oatFahrenheit == 1 ? "%2.2dF" : "%2.2d", p.oat);
  }
  if (sp.IsDelete()) {
    p.oat = REF_OAT_NONE;
    p.oatFahrenheit = 0;
    return ClearSpeedsWithMessage(sp, p);
  }
  const std::string text(sp.View());
  int value = 0;
  // Kind 2, Fahrenheit, is refused along with bad forms: "20" is taken, "68F" is not. The value is
  // then known to be Celsius, so the flag below is cleared.
  if (ParseRefOatEntry(text.c_str(), &value) != 1) return EntryResult::Refused(MSG_INVALID_ENTRY);
  p.oat = value;
  p.oatFahrenheit = 0;
  return ClearSpeedsWithMessage(sp, p);
}

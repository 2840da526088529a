/*
 * Resolves text names to the address, type and size of fields in records reached from the systems
 * block through pointers. Constant tables pair each name with an offset; the finders match a
 * prefix, look the rest up in a table, follow FmcPointerTable to the record and add the offset. A
 * name that does not fit, or a null pointer on the way, gives nullopt. LinkedFieldNames lists the
 * same tables, so a field added to one is both found and listed.
 */
#include "peers/systems/linked_record_fields.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/hold_path_record.h"
#include "common/fmc/nav_radio_record.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_block.h"

namespace systems {

namespace {

struct LinkedEntry {
  const char* name;  // after the record's prefix
  size_t offset;
  FieldType type;
  size_t size;
};

// Takes type and size from the member's declared type, so a macro-made entry follows the struct.
// Whatever fits no branch becomes an 8-byte Double, so a member of a new type needs its own branch
// first. An array becomes Chars over its whole length, so an array of numbers must be listed
// element by element.
template <typename M>
constexpr LinkedEntry Member(const char* name, size_t offset) {
  using T = std::remove_cv_t<M>;
  if constexpr (std::is_array_v<T>) return {name, offset, FieldType::Chars, sizeof(T)};
  else if constexpr (std::is_same_v<T, int32_t>) return {name, offset, FieldType::Int32, 4};
  else if constexpr (std::is_same_v<T, uint32_t>) return {name, offset, FieldType::UInt32, 4};
  else if constexpr (std::is_same_v<T, int16_t>) return {name, offset, FieldType::Int16, 2};
  else if constexpr (std::is_same_v<T, float>) return {name, offset, FieldType::Float, 4};
  else return {name, offset, FieldType::Double, 8};
}

// The field is written once and gives name, type and offset together, so renaming a member also
// changes the text name that scripts must use.
#define LEG(field) Member<decltype(RouteLeg::field)>(#field, offsetof(RouteLeg, field))
#define RADIO(field) Member<decltype(NavRadioRecord::field)>(#field, offsetof(NavRadioRecord, field))

// "kind" is a second name for the bytes of legKind. Entries may overlap, as the last two do with
// procTurn.
const LinkedEntry kLegFields[] = {
    LEG(name), LEG(lat), LEG(lon), LEG(discontinuity), LEG(activeFlag), LEG(navFrequency), LEG(legNumber),
    LEG(speed), LEG(altitude), LEG(altitudeAbove), LEG(legKind), LEG(constraintFlags), LEG(altitudeKind),
    LEG(course), LEG(distance), LEG(via), LEG(refPlace), LEG(refBearing), LEG(refDistance), LEG(isHold),
    LEG(procLegType), LEG(procHeading), LEG(procCourse), LEG(procLat), LEG(procLon), LEG(procValue),
    LEG(predictedTime), LEG(procTurn), LEG(offsetLat), LEG(offsetLon), LEG(holdInboundCourse), LEG(holdTurnLeft),
    LEG(holdQuadrant), LEG(holdRadial), LEG(holdLegTime), LEG(holdLegDistance), LEG(holdEfcTime),
    LEG(holdBestSpeed), LEG(holdExitArmed), LEG(windCount), LEG(enteredWindCount), LEG(temperatureEntered),
    LEG(temperature), LEG(temperatureAltitude), LEG(predictedFuel), LEG(holdGroundSpeed), LEG(holdGuidanceState),
    LEG(bankLimit),
    Member<int32_t>("kind", offsetof(RouteLeg, legKind)),
    // The two halves of procTurn (little-endian): fly-over, then the forced turn.
    Member<int16_t>("guidanceState", offsetof(RouteLeg, procTurn)),
    Member<int16_t>("turnDirection", offsetof(RouteLeg, procTurn) + 2),
};

// A leg's forecast winds: "RTE1.leg[3].winds[1].speed" (entry 0 the lowest).
#define WIND(field) Member<decltype(LegWind::field)>(#field, offsetof(LegWind, field))
// Offsets count from the start of one LegWind, not of the leg, because the finder picks the wind
// by its index first.
const LinkedEntry kLegWindFields[] = {WIND(altitude), WIND(speed), WIND(direction), WIND(temperature), WIND(propagated)};
#undef WIND
constexpr std::string_view kWindsPart = ".winds";

const LinkedEntry kNavRadioFields[] = {
    RADIO(adfFrequency), RADIO(leftFrequency), RADIO(leftTuning),    RADIO(leftCourse),
    RADIO(leftIdent),    RADIO(rightFrequency), RADIO(rightTuning),  RADIO(rightCourse),
    RADIO(rightIdent),   RADIO(ilsFrequency),  RADIO(ilsTuneState), RADIO(ilsCourse),
    RADIO(ilsRoute),     RADIO(preselectLeft), RADIO(preselectRight),
};

// The hold path the guidance publishes; P0..P5 as pointLat0.. .
#define HOLD(field) Member<decltype(HoldPathRecord::field)>(#field, offsetof(HoldPathRecord, field))
// The points are arrays of doubles, which Member would call Chars, so each element has its own
// entry: pointLat3 lies 3 * 8 = 24 bytes into pointLat.
const LinkedEntry kHoldPathFields[] = {
    HOLD(state), HOLD(distanceToFix), HOLD(phase), HOLD(turnDirection),
    {"pointLat0", offsetof(HoldPathRecord, pointLat) + 0 * sizeof(double), FieldType::Double, 8},
    {"pointLat1", offsetof(HoldPathRecord, pointLat) + 1 * sizeof(double), FieldType::Double, 8},
    {"pointLat2", offsetof(HoldPathRecord, pointLat) + 2 * sizeof(double), FieldType::Double, 8},
    {"pointLat3", offsetof(HoldPathRecord, pointLat) + 3 * sizeof(double), FieldType::Double, 8},
    {"pointLon0", offsetof(HoldPathRecord, pointLon) + 0 * sizeof(double), FieldType::Double, 8},
    {"pointLon1", offsetof(HoldPathRecord, pointLon) + 1 * sizeof(double), FieldType::Double, 8},
    {"pointLon2", offsetof(HoldPathRecord, pointLon) + 2 * sizeof(double), FieldType::Double, 8},
    {"pointLon3", offsetof(HoldPathRecord, pointLon) + 3 * sizeof(double), FieldType::Double, 8},
    {"pointLat4", offsetof(HoldPathRecord, pointLat) + 4 * sizeof(double), FieldType::Double, 8},
    {"pointLat5", offsetof(HoldPathRecord, pointLat) + 5 * sizeof(double), FieldType::Double, 8},
    {"pointLon4", offsetof(HoldPathRecord, pointLon) + 4 * sizeof(double), FieldType::Double, 8},
    {"pointLon5", offsetof(HoldPathRecord, pointLon) + 5 * sizeof(double), FieldType::Double, 8},
    HOLD(legLength), HOLD(turnLength),
};

#undef LEG
#undef RADIO
#undef HOLD

// FmcPointerTable's pointers to the routes whose legs can be named.
struct RouteName {
  // Must end in a dot: FindLegWindField cuts it off and LinkedFieldNames puts the brackets before
  // it.
  const char* prefix;
  int pointer;
};
constexpr RouteName kRoutes[] = {{"RTE1.leg.", 0}, {"RTE2.leg.", 1}, {"MODBACKUP.leg.", 2}};
constexpr int kFmcStatePointer = 3;
constexpr std::string_view kNavRadioPrefix = "FmcStateRecord.navRadio.";
constexpr std::string_view kHoldPathPrefix = "FmcStateRecord.holdPath.";

void* FmcPointer(const SystemsBlock& block, int index) {
  auto* table = static_cast<uint8_t*>(block.slot[SLOT_FMC_POINTERS]);
  if (table == nullptr) return nullptr;
  void* pointed = nullptr;
  // Copied as bytes, so the table needs no particular type or alignment; with 8-byte pointers,
  // index 3 is read at byte 24. The index is not checked: callers pass the constants 0 to 3 above.
  std::memcpy(&pointed, table + static_cast<size_t>(index) * sizeof(void*), sizeof pointed);
  return pointed;
}

template <size_t N>
const LinkedEntry* Find(const LinkedEntry (&table)[N], std::string_view name) {
  for (const LinkedEntry& entry : table)
    if (name == entry.name) return &entry;
  return nullptr;
}

// Leg n (1 first) of the list, walking from leg 1; the walk stops at 200 steps.
RouteLeg* NthLeg(RouteLeg* any, size_t n) {
  if (any == nullptr || n == 0) return nullptr;
  RouteLeg* leg = any;
  // The given leg need not be the first, so go back along prev; the guard ends the walk on a chain
  // that loops.
  for (int guard = 0; leg->prev != nullptr && guard < 1000; ++guard) leg = leg->prev;
  // For n = 3 this takes two steps from the first leg. Running off the end leaves null, which
  // callers treat as no such leg. Each node counts, discontinuities included.
  for (size_t i = 1; leg != nullptr && i < n; ++i) leg = leg->next;
  return leg;
}

// The number of "[digits]" at the front of text (1-3 digits), and what follows.
std::optional<size_t> TakeIndex(std::string_view& text) {
  if (text.empty() || text[0] != '[') return std::nullopt;
  const size_t close = text.find(']');
  // The bracket's place gives the digit count: 1 would be "[]" and 4 is "[123]", so the value is
  // at most 999.
  if (close == std::string_view::npos || close < 2 || close > 4) return std::nullopt;
  size_t value = 0;
  for (size_t i = 1; i < close; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + static_cast<size_t>(text[i] - '0');
  }
  // Only a complete index is cut off: "[12].winds" gives 12 and leaves ".winds", while a failure
  // leaves text as it was.
  text.remove_prefix(close + 1);
  return value;
}

}  // namespace

// For "RTE1.leg[3].winds[1].speed" the prefix is "RTE1.leg", the first index 3 (legs count from
// 1), the second 1 (winds count from 0), and "speed" is looked up in the wind table. Once a prefix
// fits, a mismatch further on ends the search, as no other route's prefix could match.
std::optional<FieldRef> FindLegWindField(const SystemsBlock& block, std::string_view name) {
  for (const RouteName& route : kRoutes) {
    // "RTE1.leg." less its dot, then "[n]".
    const std::string_view prefix = std::string_view(route.prefix).substr(0, std::strlen(route.prefix) - 1);
    if (name.substr(0, prefix.size()) != prefix) continue;
    std::string_view rest = name.substr(prefix.size());
    const std::optional<size_t> legIndex = TakeIndex(rest);
    if (!legIndex || rest.substr(0, kWindsPart.size()) != kWindsPart) return std::nullopt;
    rest.remove_prefix(kWindsPart.size());
    const std::optional<size_t> k = TakeIndex(rest);
    // Only winds 0 to 3 are taken, and a dot must follow so that substr(1) starts at the field's
    // name.
    if (!k || *k >= 4 || rest.empty() || rest[0] != '.') return std::nullopt;
    const LinkedEntry* entry = Find(kLegWindFields, rest.substr(1));
    if (entry == nullptr) return std::nullopt;
    auto* record = static_cast<RouteRecord*>(FmcPointer(block, route.pointer));
    RouteLeg* leg = record != nullptr ? NthLeg(record->legs, *legIndex) : nullptr;
    if (leg == nullptr) return std::nullopt;
    // The address lies inside the leg itself, so it holds only while that leg exists and stays in
    // place.
    return FieldRef{reinterpret_cast<uint8_t*>(&leg->winds[*k]) + entry->offset, entry->type, entry->size};
  }
  return std::nullopt;
}

// Takes the key with its index already removed: "RTE1.leg.lat" and index 3 for the third leg's
// lat. Legs need an index; radio and hold path fields refuse one, as a single record of each is
// reached. Winds have two indexes and are found by FindLegWindField instead.
std::optional<FieldRef> FindLinkedField(const SystemsBlock& block, std::string_view key,
                                        std::optional<size_t> index) {
  for (const RouteName& route : kRoutes) {
    const std::string_view prefix = route.prefix;
    if (key.substr(0, prefix.size()) != prefix) continue;
    const LinkedEntry* entry = Find(kLegFields, key.substr(prefix.size()));
    if (entry == nullptr || !index) return std::nullopt;
    auto* record = static_cast<RouteRecord*>(FmcPointer(block, route.pointer));
    RouteLeg* leg = record != nullptr ? NthLeg(record->legs, *index) : nullptr;
    if (leg == nullptr) return std::nullopt;
    return FieldRef{reinterpret_cast<uint8_t*>(leg) + entry->offset, entry->type, entry->size};
  }
  if (key.substr(0, kNavRadioPrefix.size()) == kNavRadioPrefix) {
    const LinkedEntry* entry = Find(kNavRadioFields, key.substr(kNavRadioPrefix.size()));
    if (entry == nullptr || index) return std::nullopt;
    auto* state = static_cast<FmcStateRecord*>(FmcPointer(block, kFmcStatePointer));
    // Either pointer can be null: the state record itself or the radio record it refers to.
    if (state == nullptr || state->navRadio == nullptr) return std::nullopt;
    return FieldRef{reinterpret_cast<uint8_t*>(state->navRadio) + entry->offset, entry->type, entry->size};
  }
  if (key.substr(0, kHoldPathPrefix.size()) == kHoldPathPrefix) {
    const LinkedEntry* entry = Find(kHoldPathFields, key.substr(kHoldPathPrefix.size()));
    if (entry == nullptr || index) return std::nullopt;
    auto* state = static_cast<FmcStateRecord*>(FmcPointer(block, kFmcStatePointer));
    if (state == nullptr || state->holdPath == nullptr) return std::nullopt;
    return FieldRef{reinterpret_cast<uint8_t*>(state->holdPath) + entry->offset, entry->type, entry->size};
  }
  return std::nullopt;
}

std::vector<std::string> LinkedFieldNames() {
  std::vector<std::string> names;
  for (const RouteName& route : kRoutes) {
    std::string prefix = route.prefix;
    // Puts the brackets before the closing dot: "RTE1.leg." becomes "RTE1.leg[].", and a wind
    // field reads "RTE1.leg[].winds[].speed".
    prefix.insert(prefix.size() - 1, "[]");
    for (const LinkedEntry& entry : kLegFields) names.push_back(prefix + entry.name);
    for (const LinkedEntry& entry : kLegWindFields) names.push_back(prefix + "winds[]." + entry.name);
  }
  for (const LinkedEntry& entry : kNavRadioFields) names.push_back(std::string(kNavRadioPrefix) + entry.name);
  for (const LinkedEntry& entry : kHoldPathFields) names.push_back(std::string(kHoldPathPrefix) + entry.name);
  return names;
}

}  // namespace systems

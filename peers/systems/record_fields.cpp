/*
 * Resolves text names of record fields to an address, type and size, and reads or writes the value
 * there as a number or as text. Tables describe the fields by slot, offset, type and array layout,
 * filled by macros from the record declarations. FindField splits off the index, finds the table
 * row through a shared cache, follows a pointer where the row asks for one and returns a FieldRef.
 * The number and text functions work on that FieldRef alone. The cache holds names and rows but no
 * addresses, so look a field up again rather than keep its address.
 */
#include "peers/systems/record_fields.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/acsys/air_data_record.h"
#include "common/fmc/approach_ref_record.h"
#include "common/fmc/fix_info_record.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_block.h"
#include "common/systems/traffic_records.h"
#include "peers/systems/linked_record_fields.h"

namespace systems {

namespace {

// One row of the lookup tables. The address of an element is base + offset + index * stride, where
// base is the record in the slot or, with via set, the record that a pointer in that slot's record
// leads to. With a stride of 24 and an offset of 8, element 2 lies at base + 56.
struct FieldEntry {
  const char* name;  // "Record.field" or "Record.array.field"
  int slot;
  size_t offset;  // of element 0
  FieldType type;
  // Bytes of one element, not of the whole array; for a character array it is the whole text, and
  // SetFieldText relies on it as the limit of what it may clear and write.
  size_t size;
  size_t count;  // elements of an array field, 1 for a single field
  // Bytes from one element to the next: equal to size in an array of scalars, but the size of the
  // whole small record in an array of records.
  size_t stride;
  // The default of -1 marks a record that sits directly in its slot. When via is set, offset
  // counts from the start of the pointed record, not from the record that holds the pointer.
  int via = -1;  // >= 0: the record is the one FmcPointerTable's pointer number via points to
};

// Maps a member's type to the FieldType that the load and store functions switch on. The match is
// on the exact type, so a bool or an enum member does not compile. The final static_assert depends
// on T, so it fires only when such a type is really used.
template <typename T>
constexpr FieldType TypeOf() {
  if constexpr (std::is_same_v<T, int32_t>) return FieldType::Int32;
  else if constexpr (std::is_same_v<T, uint32_t>) return FieldType::UInt32;
  else if constexpr (std::is_same_v<T, int16_t>) return FieldType::Int16;
  else if constexpr (std::is_same_v<T, uint16_t>) return FieldType::UInt16;
  else if constexpr (std::is_same_v<T, uint8_t>) return FieldType::UInt8;
  else if constexpr (std::is_same_v<T, float>) return FieldType::Float;
  else if constexpr (std::is_same_v<T, double>) return FieldType::Double;
  else static_assert(std::is_same_v<T, int32_t>, "field type the lookup does not know");
}

// A member: a scalar, a character array (one text) or an array of scalars.
template <typename M>
constexpr FieldEntry Entry(const char* name, int slot, size_t offset) {
  using Element = std::remove_extent_t<M>;
  // Character arrays are picked out before other arrays because they form one text: char[8] gives
  // size 8 and count 1 and takes no index. In the next branch TypeOf would reject char.
  if constexpr (std::is_array_v<M> && std::is_same_v<Element, char>) {
    return {name, slot, offset, FieldType::Chars, sizeof(M), 1, sizeof(M)};
  } else if constexpr (std::is_array_v<M>) {
    // An int32_t[4] gives size 4, count 4 and stride 4, so index 3 lies 12 bytes past the offset.
    // An array of one element gets count 1 and is therefore addressed without an index. An array
    // of arrays does not compile, as its element is no type TypeOf accepts.
    return {name, slot, offset, TypeOf<Element>(), sizeof(Element), std::extent_v<M>,
            sizeof(Element)};
  } else {
    return {name, slot, offset, TypeOf<M>(), sizeof(M), 1, sizeof(M)};
  }
}

// A member of each element of an array of small records.
template <typename A, typename M>
constexpr FieldEntry SubEntry(const char* name, int slot, size_t offset) {
  // Entry first works out type and size from the member, then count and stride are replaced by
  // those of the surrounding array. M has to be a scalar or a character array: the count Entry
  // gives to another kind of array would be overwritten here.
  FieldEntry entry = Entry<M>(name, slot, offset);
  entry.count = std::extent_v<A>;
  // Steps by whole records, not by the field's size: a 4-byte field in a 32-byte record has stride
  // 32, so element 2 lies 64 bytes after element 0.
  entry.stride = sizeof(std::remove_extent_t<A>);
  return entry;
}

// A field of an FMC record reached through FmcPointerTable's pointer number via.
constexpr FieldEntry Via(FieldEntry entry, int via) {
  // Replaces whatever slot the row was built with, which is why the FMC macros below can pass 0 as
  // a placeholder. FindField then reads the pointer from the FMC pointer table instead of treating
  // the slot as the record itself.
  entry.slot = SLOT_FMC_POINTERS;
  entry.via = via;
  return entry;
}

// Whether pointer number index of a pointer table is set.
constexpr FieldEntry PointerEntry(const char* name, int slot, size_t index, size_t count = 1) {
  // Takes index as a position among pointers, so with 8-byte pointers index 3 starts at byte 24.
  // The row describes the pointer itself, not what it leads to: GetFieldNumber answers 1 or 0 for
  // it and SetFieldNumber refuses it. A count above 1 makes a run of pointers addressed with an
  // index.
  return {name, slot, index * sizeof(void*), FieldType::Pointer, sizeof(void*), count, sizeof(void*)};
}

// Whether a pointer that acsys publishes in SystemsRecord is set.
constexpr FieldEntry SystemsPointer(const char* field, size_t offset) {
  // Takes a byte offset, unlike PointerEntry, since these pointers stand among other members. No
  // via is set, so a null pointer reads as 0 and the field is still found.
  return {field, SLOT_SYSTEMS, offset, FieldType::Pointer, sizeof(void*), 1, sizeof(void*)};
}

// Spells the public name from the identifiers, so renaming a record or a member also changes the
// name that callers must ask for. Type, size and offset come from the same member and follow its
// declaration without an edit here.
#define F(Record, slot, field) Entry<decltype(Record::field)>(#Record "." #field, slot, offsetof(Record, field))
// A member of the navigation arrays that acsys publishes in SystemsRecord.
#define NAVDB(field)                                                                               \
  Entry<decltype(NavDatabaseArrays::field)>("SystemsRecord.navDatabase." #field, SLOT_SYSTEMS,     \
                                            offsetof(SystemsRecord, navDatabase) + offsetof(NavDatabaseArrays, field))
// Adds the array's offset in the record to the member's offset in the element, which places the
// field in element 0. The stored name has no index: AlertRecord.alertEntries.level is asked for as
// AlertRecord.alertEntries[2].level, and ParseName takes the index out again.
#define SUB(Record, slot, array, Element, field)                                      \
  SubEntry<decltype(Record::array), decltype(Element::field)>(                          \
      #Record "." #array "." #field, slot, offsetof(Record, array) + offsetof(Element, field))

// Records that lie directly in a slot of the block, so via stays -1. The slot constant and the
// record type stand side by side and nothing here compares them: a row with another record's slot
// would compile and address the wrong bytes. cduUpdateFlag has a slot that leads straight to one
// int32_t, hence offset 0.
const FieldEntry kFields[] = {
    F(AutoflightRecord, SLOT_AUTOFLIGHT, afdsStatus),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, autothrottleMode),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, altCaptureActive),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, pitchModeArmed),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, pitchMode),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, rollModeArmed),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, rollMode),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, bankLimit),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, speedIsMach),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, selectedAltitude),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, lnavCommand),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, selectedSpeed),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, radioAltitude),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, fdPitchCommand),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, fdRollCommand),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, vorTuneModeLeft),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, speedIntervention),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, mcpSpeedOverride),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, risingRunwayInhibit),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, fmcFailure),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, autothrottleActive),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, vorTuneModeRight),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, fdSwitchCapt),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, fdSwitchFo),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, divertExecuted),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, topOfDescentAlert),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, rollModeStrike),
    F(AutoflightRecord, SLOT_AUTOFLIGHT, pitchModeStrike),

    F(ElectricalRecord, SLOT_ELECTRICAL, leftBusPower),
    F(ElectricalRecord, SLOT_ELECTRICAL, rightBusPower),
    F(ElectricalRecord, SLOT_ELECTRICAL, adf2BusPower),
    F(ElectricalRecord, SLOT_ELECTRICAL, cduLightPower),
    F(ElectricalRecord, SLOT_ELECTRICAL, displayPowerCapt),
    F(ElectricalRecord, SLOT_ELECTRICAL, displayPowerFo),
    F(ElectricalRecord, SLOT_ELECTRICAL, leftShed),
    F(ElectricalRecord, SLOT_ELECTRICAL, rightShed),

    F(AlertRecord, SLOT_ALERTS, alertPage),
    F(AlertRecord, SLOT_ALERTS, gpwsFlapOverride),
    F(AlertRecord, SLOT_ALERTS, gpwsGearOverride),
    F(AlertRecord, SLOT_ALERTS, updateBits),
    SUB(AlertRecord, SLOT_ALERTS, alertEntries, AlertEntry, level),

    F(ApuRecord, SLOT_APU, apuSelector),
    F(AutothrottleArmRecord, SLOT_AUTOTHROTTLE_ARM, autothrottleArmLeft),
    F(AutothrottleArmRecord, SLOT_AUTOTHROTTLE_ARM, autothrottleArmRight),
    F(BleedAirRecord, SLOT_BLEED_AIR, bleedState1),
    F(BleedAirRecord, SLOT_BLEED_AIR, bleedState2),
    F(EngineStartRecord, SLOT_ENGINE_START, startAirLeft),
    F(EngineStartRecord, SLOT_ENGINE_START, startAirRight),

    F(AntiIceRecord, SLOT_ANTI_ICE, wingAntiIce),
    F(AntiIceRecord, SLOT_ANTI_ICE, engineAntiIceLeft),
    F(AntiIceRecord, SLOT_ANTI_ICE, engineAntiIceRight),
    F(AntiIceRecord, SLOT_ANTI_ICE, fuelConditionLeft),
    F(AntiIceRecord, SLOT_ANTI_ICE, fuelConditionRight),
    F(AntiIceRecord, SLOT_ANTI_ICE, starterLeft),
    F(AntiIceRecord, SLOT_ANTI_ICE, starterRight),
    F(AntiIceRecord, SLOT_ANTI_ICE, fuelControlLeft),
    F(AntiIceRecord, SLOT_ANTI_ICE, fuelControlRight),
    F(AntiIceRecord, SLOT_ANTI_ICE, fuelResetWord1),
    F(AntiIceRecord, SLOT_ANTI_ICE, fuelResetWord2),

    F(IrsRecord, SLOT_IRS, engineRunLeft),
    F(IrsRecord, SLOT_IRS, engineRunRight),
    F(IrsRecord, SLOT_IRS, irsMode),
    F(IrsRecord, SLOT_IRS, irsHeadingBias),
    F(IrsRecord, SLOT_IRS, irsLatBias),
    F(IrsRecord, SLOT_IRS, irsLonBias),
    F(IrsRecord, SLOT_IRS, irsHeading),
    F(IrsRecord, SLOT_IRS, irsLatitude),
    F(IrsRecord, SLOT_IRS, irsLongitude),
    F(IrsRecord, SLOT_IRS, irsSourceCapt),
    F(IrsRecord, SLOT_IRS, engineFailureLeft),
    F(IrsRecord, SLOT_IRS, engineFailureRight),
    F(IrsRecord, SLOT_IRS, ignitionLeft),
    F(IrsRecord, SLOT_IRS, ignitionRight),
    F(IrsRecord, SLOT_IRS, irsSourceFo),
    F(IrsRecord, SLOT_IRS, centreIlsSourceCapt),
    F(IrsRecord, SLOT_IRS, centreIlsSourceFo),

    F(SystemsServiceRecord, SLOT_SERVICES, notReady),
    F(SystemsServiceRecord, SLOT_SERVICES, commandCode),
    F(SystemsServiceRecord, SLOT_SERVICES, commandValue),

    F(SystemsRecord, SLOT_SYSTEMS, speedBugs),
    F(SystemsRecord, SLOT_SYSTEMS, decisionHeight),
    F(SystemsRecord, SLOT_SYSTEMS, glideslopeInhibit),
    SUB(SystemsRecord, SLOT_SYSTEMS, efisSettings, EfisSettings, mode),
    SUB(SystemsRecord, SLOT_SYSTEMS, efisSettings, EfisSettings, rangeIndex),
    SUB(SystemsRecord, SLOT_SYSTEMS, efisSettings, EfisSettings, mapOptions),
    SUB(SystemsRecord, SLOT_SYSTEMS, efisSettings, EfisSettings, tfcSwitch),
    F(SystemsRecord, SLOT_SYSTEMS, gpwsWarning),
    F(SystemsRecord, SLOT_SYSTEMS, glideslopeAlert),
    F(SystemsRecord, SLOT_SYSTEMS, configurationAlert),
    F(SystemsRecord, SLOT_SYSTEMS, gpwsTestRequest),
    F(SystemsRecord, SLOT_SYSTEMS, eicasMarkShown),
    F(SystemsRecord, SLOT_SYSTEMS, eicasMarkValue),
    F(SystemsRecord, SLOT_SYSTEMS, apuN1),
    F(SystemsRecord, SLOT_SYSTEMS, engineN1),
    F(SystemsRecord, SLOT_SYSTEMS, engineN2),
    F(SystemsRecord, SLOT_SYSTEMS, apuEgt),
    F(SystemsRecord, SLOT_SYSTEMS, engineEgt),
    F(SystemsRecord, SLOT_SYSTEMS, engineFuelFlow),
    F(SystemsRecord, SLOT_SYSTEMS, engineOilTemperature),
    F(SystemsRecord, SLOT_SYSTEMS, engineOilPressure),
    F(SystemsRecord, SLOT_SYSTEMS, engineN2Complement),
    F(SystemsRecord, SLOT_SYSTEMS, engineAuxiliary),
    F(SystemsRecord, SLOT_SYSTEMS, throttleReference),
    F(SystemsRecord, SLOT_SYSTEMS, engineStartPhase),
    F(SystemsRecord, SLOT_SYSTEMS, engineThrust),
    F(SystemsRecord, SLOT_SYSTEMS, thrustReferenceMode),
    F(SystemsRecord, SLOT_SYSTEMS, flightSavedFlag),
    F(SystemsRecord, SLOT_SYSTEMS, flightLoadedFlag),
    F(SystemsRecord, SLOT_SYSTEMS, eadiBrightness),
    F(SystemsRecord, SLOT_SYSTEMS, ehsiBrightness),
    F(SystemsRecord, SLOT_SYSTEMS, eicasBrightness),
    F(SystemsRecord, SLOT_SYSTEMS, lightSwitches),
    F(SystemsRecord, SLOT_SYSTEMS, rmiSwitches),
    F(SystemsRecord, SLOT_SYSTEMS, magTrueSwitch),
    F(SystemsRecord, SLOT_SYSTEMS, panelLightState),
    F(SystemsRecord, SLOT_SYSTEMS, optionBits),
    F(SystemsRecord, SLOT_SYSTEMS, displayFailFlags),
    F(SystemsRecord, SLOT_SYSTEMS, derate),
    F(SystemsRecord, SLOT_SYSTEMS, n1Limit),
    F(SystemsRecord, SLOT_SYSTEMS, n1Target),
    F(SystemsRecord, SLOT_SYSTEMS, n1LimitGroundAir),
    F(SystemsRecord, SLOT_SYSTEMS, lnavStatus),
    F(SystemsRecord, SLOT_SYSTEMS, lnavCourse),
    F(SystemsRecord, SLOT_SYSTEMS, constraintAltitude),
    F(SystemsRecord, SLOT_SYSTEMS, lnavValid),
    F(SystemsRecord, SLOT_SYSTEMS, vnavTargetSpeed),
    F(SystemsRecord, SLOT_SYSTEMS, commandedSpeed),
    F(SystemsRecord, SLOT_SYSTEMS, vnavTargetAltitude),
    F(SystemsRecord, SLOT_SYSTEMS, vnavVerticalSpeed),
    F(SystemsRecord, SLOT_SYSTEMS, verticalDeviation),
    F(SystemsRecord, SLOT_SYSTEMS, vnavRecalcRequest),
    F(SystemsRecord, SLOT_SYSTEMS, todDistance),
    F(SystemsRecord, SLOT_SYSTEMS, vnavPhaseCode),
    F(SystemsRecord, SLOT_SYSTEMS, autothrottleSubmode),
    F(SystemsRecord, SLOT_SYSTEMS, pitchSubmode),
    F(SystemsRecord, SLOT_SYSTEMS, currentPathAngle),
    F(SystemsRecord, SLOT_SYSTEMS, descentPathAngle),
    F(SystemsRecord, SLOT_SYSTEMS, requiredPathAngle),
    F(SystemsRecord, SLOT_SYSTEMS, verticalBearing),
    F(SystemsRecord, SLOT_SYSTEMS, requiredVerticalSpeed),
    F(SystemsRecord, SLOT_SYSTEMS, speedTrend),
    F(SystemsRecord, SLOT_SYSTEMS, flightFilePath),
    NAVDB(airportCount),
    NAVDB(navaidCount),
    NAVDB(waypointCount),
    SUB(SystemsRecord, SLOT_SYSTEMS, nearbyNavaids, NearbyNavaid, ident),
    SUB(SystemsRecord, SLOT_SYSTEMS, nearbyNavaids, NearbyNavaid, kind),
    SUB(SystemsRecord, SLOT_SYSTEMS, nearbyNavaids, NearbyNavaid, latitude),
    SUB(SystemsRecord, SLOT_SYSTEMS, nearbyNavaids, NearbyNavaid, longitude),
    SUB(SystemsRecord, SLOT_SYSTEMS, nearbyNavaids, NearbyNavaid, frequency),
    SUB(SystemsRecord, SLOT_SYSTEMS, nearbyNavaids, NearbyNavaid, bearing),
    SUB(SystemsRecord, SLOT_SYSTEMS, nearbyNavaids, NearbyNavaid, distance),
    SUB(SystemsRecord, SLOT_SYSTEMS, nearestAirports, NearestAirport, ident),
    SUB(SystemsRecord, SLOT_SYSTEMS, nearestAirports, NearestAirport, lat),
    SUB(SystemsRecord, SLOT_SYSTEMS, nearestAirports, NearestAirport, lon),
    SUB(SystemsRecord, SLOT_SYSTEMS, nearestAirports, NearestAirport, course),
    SUB(SystemsRecord, SLOT_SYSTEMS, nearestAirports, NearestAirport, distance),
    F(SystemsRecord, SLOT_SYSTEMS, modeWord),
    F(SystemsRecord, SLOT_SYSTEMS, tcasMode),
    F(SystemsRecord, SLOT_SYSTEMS, tcasTest),
    F(SystemsRecord, SLOT_SYSTEMS, tcasFail),
    F(SystemsRecord, SLOT_SYSTEMS, tcasFlag),
    F(SystemsRecord, SLOT_SYSTEMS, slewActive),
    F(SystemsRecord, SLOT_SYSTEMS, payloadOverride),
    F(SystemsRecord, SLOT_SYSTEMS, polarRegion),
    F(SystemsRecord, SLOT_SYSTEMS, liftoffTick),
    SUB(SystemsRecord, SLOT_SYSTEMS, clocks, ClockBlock, etRunning),
    SUB(SystemsRecord, SLOT_SYSTEMS, clocks, ClockBlock, chrState),
    SUB(SystemsRecord, SLOT_SYSTEMS, clocks, ClockBlock, etHours),
    SUB(SystemsRecord, SLOT_SYSTEMS, clocks, ClockBlock, chrHours),
    SUB(SystemsRecord, SLOT_SYSTEMS, clocks, ClockBlock, etStart),
    SUB(SystemsRecord, SLOT_SYSTEMS, clocks, ClockBlock, chrStart),
    F(SystemsRecord, SLOT_SYSTEMS, clockHours),
    F(SystemsRecord, SLOT_SYSTEMS, exportWord1),
    F(SystemsRecord, SLOT_SYSTEMS, exportWord2),

    F(XnavExchangeRecord, SLOT_XNAV_EXCHANGE, exchangeWord),
    F(XnavExchangeRecord, SLOT_XNAV_EXCHANGE, exchangeValue),

    Entry<int32_t>("SystemsBlock.cduUpdateFlag", SLOT_CDU_UPDATE_FLAG, 0),

    F(NavRadioPanelRecord, SLOT_NAV_RADIO_PANEL, leftMhz),
    F(NavRadioPanelRecord, SLOT_NAV_RADIO_PANEL, rightMhz),
    F(NavRadioPanelRecord, SLOT_NAV_RADIO_PANEL, leftHundredths),
    F(NavRadioPanelRecord, SLOT_NAV_RADIO_PANEL, rightHundredths),
    F(NavRadioPanelRecord, SLOT_NAV_RADIO_PANEL, leftCourse),
    F(NavRadioPanelRecord, SLOT_NAV_RADIO_PANEL, rightCourse),

    F(SdkExportRecord, SLOT_SDK_EXPORT, captMapOptions),
    F(SdkExportRecord, SLOT_SDK_EXPORT, captEfisMode),
    F(SdkExportRecord, SLOT_SDK_EXPORT, captRangeIndex),
    F(SdkExportRecord, SLOT_SDK_EXPORT, foMapOptions),
    F(SdkExportRecord, SLOT_SDK_EXPORT, foEfisMode),
    F(SdkExportRecord, SLOT_SDK_EXPORT, foRangeIndex),
    F(SdkExportRecord, SLOT_SDK_EXPORT, lightSwitches),
    F(SdkExportRecord, SLOT_SDK_EXPORT, rmiSwitches),
    F(SdkExportRecord, SLOT_SDK_EXPORT, magTrueSwitch),
    F(SdkExportRecord, SLOT_SDK_EXPORT, execLight),
    F(SdkExportRecord, SLOT_SDK_EXPORT, msgLight),
    F(SdkExportRecord, SLOT_SDK_EXPORT, cruiseAltitude),
    F(SdkExportRecord, SLOT_SDK_EXPORT, destinationElevation),
    F(SdkExportRecord, SLOT_SDK_EXPORT, topOfDescentDistance),
    F(SdkExportRecord, SLOT_SDK_EXPORT, transitionAltitude),
    F(SdkExportRecord, SLOT_SDK_EXPORT, flightNumber),
    F(SdkExportRecord, SLOT_SDK_EXPORT, destination),
    F(SdkExportRecord, SLOT_SDK_EXPORT, origin),
    F(SdkExportRecord, SLOT_SDK_EXPORT, destinationEta),
    F(SdkExportRecord, SLOT_SDK_EXPORT, thrustReferenceMode),
    F(SdkExportRecord, SLOT_SDK_EXPORT, derate),
    F(SdkExportRecord, SLOT_SDK_EXPORT, n1Limit),
    F(SdkExportRecord, SLOT_SDK_EXPORT, n1LimitReached),
    F(SdkExportRecord, SLOT_SDK_EXPORT, zeroFuelWeight),
    F(SdkExportRecord, SLOT_SDK_EXPORT, payloadAft),
    F(SdkExportRecord, SLOT_SDK_EXPORT, payloadForward),
    F(SdkExportRecord, SLOT_SDK_EXPORT, centerOfGravity),
    F(SdkExportRecord, SLOT_SDK_EXPORT, takeoffStabTrim),
    F(SdkExportRecord, SLOT_SDK_EXPORT, exportWord1),
    F(SdkExportRecord, SLOT_SDK_EXPORT, exportWord2),
    F(SdkExportRecord, SLOT_SDK_EXPORT, captChronographSeconds),
    F(SdkExportRecord, SLOT_SDK_EXPORT, foChronographSeconds),
    F(SdkExportRecord, SLOT_SDK_EXPORT, captElapsedSeconds),
    F(SdkExportRecord, SLOT_SDK_EXPORT, foElapsedSeconds),
    F(SdkExportRecord, SLOT_SDK_EXPORT, captChronographState),
    F(SdkExportRecord, SLOT_SDK_EXPORT, foChronographState),
    F(SdkExportRecord, SLOT_SDK_EXPORT, captElapsedState),
    F(SdkExportRecord, SLOT_SDK_EXPORT, foElapsedState),
};

// Takes the name separately from the record type, because RTE1, RTE2 and MODBACKUP are three
// pointers to the same RouteRecord layout. Name must be a string literal, as it is joined to the
// field's name at compile time.
#define FMC(Name, Record, via, field) \
  Via(Entry<decltype(Record::field)>(Name "." #field, 0, offsetof(Record, field)), via)
// Expands to a list of rows without a closing comma, so one use stands in the table like a single
// row. A field added here appears for each route that uses the macro.
#define ROUTE(Name, via)                                                                   \
  FMC(Name, RouteRecord, via, origin), FMC(Name, RouteRecord, via, destination),           \
      FMC(Name, RouteRecord, via, legCount), FMC(Name, RouteRecord, via, originLat),      \
      FMC(Name, RouteRecord, via, originLon), FMC(Name, RouteRecord, via, destLat),       \
      FMC(Name, RouteRecord, via, destLon), FMC(Name, RouteRecord, via, fromLat),         \
      FMC(Name, RouteRecord, via, fromLon), FMC(Name, RouteRecord, via, departureRunway), \
      FMC(Name, RouteRecord, via, coRouteName), FMC(Name, RouteRecord, via, interceptCourse), \
      FMC(Name, RouteRecord, via, legsChanged), FMC(Name, RouteRecord, via, offset),            \
      FMC(Name, RouteRecord, via, offsetStartLat), FMC(Name, RouteRecord, via, offsetStartLon), \
      FMC(Name, RouteRecord, via, fromMarkLat), FMC(Name, RouteRecord, via, fromMarkLon)
// A FIX INFO record: the fix (with the page's bearing and distance of the
// aircraft from it), whether one is entered, the recompute request, its three
// entries ("FixInfo1.entries[0].lat") and the abeam line ("FixInfo1.abeam.lat").
#define FIX_INFO(Name, via)                                                                          \
  Via(Entry<char[8]>(Name ".fix.name", 0, offsetof(FixInfoRecord, fix) + offsetof(RouteLeg, name)), via), \
      Via(Entry<double>(Name ".fix.lat", 0, offsetof(FixInfoRecord, fix) + offsetof(RouteLeg, lat)), via), \
      Via(Entry<double>(Name ".fix.lon", 0, offsetof(FixInfoRecord, fix) + offsetof(RouteLeg, lon)), via), \
      Via(Entry<int32_t>(Name ".fix.kind", 0, offsetof(FixInfoRecord, fix) + offsetof(RouteLeg, legKind)), via), \
      Via(Entry<float>(Name ".fix.course", 0, offsetof(FixInfoRecord, fix) + offsetof(RouteLeg, course)), via), \
      Via(Entry<float>(Name ".fix.distance", 0, offsetof(FixInfoRecord, fix) + offsetof(RouteLeg, distance)), via), \
      FMC(Name, FixInfoRecord, via, fixEntered), FMC(Name, FixInfoRecord, via, recomputeFixInfo),         \
      FIX_ENTRY(Name, via, radial), FIX_ENTRY(Name, via, distance), FIX_ENTRY(Name, via, eta),            \
      FIX_ENTRY(Name, via, dtg), FIX_ENTRY(Name, via, altitude), FIX_ENTRY(Name, via, lat),               \
      FIX_ENTRY(Name, via, lon), FIX_ENTRY(Name, via, kind), FIX_ABEAM(Name, via, eta),                   \
      FIX_ABEAM(Name, via, dtg), FIX_ABEAM(Name, via, altitude), FIX_ABEAM(Name, via, lat),               \
      FIX_ABEAM(Name, via, lon), FIX_ABEAM(Name, via, kind)
// FIX_INFO above already uses this macro and FIX_ABEAM; that works because the preprocessor
// expands them only where FIX_INFO itself is used, in kFmcFields, so both must stay defined until
// then. The rows take an index, as in FixInfo1.entries[2].eta.
#define FIX_ENTRY(Name, via, field)                                                              \
  Via(SubEntry<decltype(FixInfoRecord::entries), decltype(FixInfoEntry::field)>(                  \
          Name ".entries." #field, 0, offsetof(FixInfoRecord, entries) + offsetof(FixInfoEntry, field)), \
      via)
// The abeam line is a single FixInfoEntry, so the row comes from Entry with count 1 and the name
// takes no index.
#define FIX_ABEAM(Name, via, field)                                                                  \
  Via(Entry<decltype(FixInfoEntry::field)>(Name ".abeam." #field, 0,                                  \
                                           offsetof(FixInfoRecord, abeam) + offsetof(FixInfoEntry, field)), \
      via)

// The FROM leg a route keeps in place ("RTE1.fromLeg.name"): the leg last passed.
#define FROM_LEG(Name, via, type, field)                                                                  \
  Via(Entry<type>(Name ".fromLeg." #field, 0, offsetof(RouteRecord, fromLeg) + offsetof(RouteLeg, field)), via)
// The types are written out here and not taken from RouteLeg, so the compiler does not compare
// them with the declaration. If a member of RouteLeg changes its type, its row here and the fix
// rows in FIX_INFO have to change with it, or reads would use the old width.
#define FROM_LEG_FIELDS(Name, via)                                                                        \
  FROM_LEG(Name, via, char[8], name), FROM_LEG(Name, via, double, lat), FROM_LEG(Name, via, double, lon), \
      FROM_LEG(Name, via, int16_t, legNumber), FROM_LEG(Name, via, float, predictedTime),                \
      FROM_LEG(Name, via, float, predictedFuel), FROM_LEG(Name, via, int32_t, altitude)

// The procedures a route holds (DEPARTURES and ARRIVALS choices).
#define ROUTE_PROCEDURES(Name, via)                                              \
  FMC(Name, RouteRecord, via, sidName), FMC(Name, RouteRecord, via, starName), \
      FMC(Name, RouteRecord, via, approachName)

// The runway copy inside ApproachRefRecord ("ApproachRefRecord.runway.icao").
#define APPROACH_RUNWAY(field)                                                                       \
  Via(Entry<decltype(AirportRunwayRecord::field)>("ApproachRefRecord.runway." #field, 0,            \
                                                  offsetof(ApproachRefRecord, runway) +             \
                                                      offsetof(AirportRunwayRecord, field)),        \
      kViaApproachRef)

// Positions in the FMC pointer table; each has to agree with the position in the matching
// FmcPointerTable row near the end of kFmcFields, for example kViaPerfAct and perfAct, both 11.
// Positions 5 to 7 are left out because no row reads a field through those pointers; only whether
// they are set can be asked.
constexpr int kViaRte1 = 0, kViaRte2 = 1, kViaModBackup = 2, kViaFmcState = 3, kViaPageId = 4,
              kViaScratchpad = 8, kViaSavedScratchpad = 9, kViaScratchpadLength = 10, kViaPerfAct = 11,
              kViaFixInfo1 = 12, kViaFixInfo2 = 13, kViaApproachRef = 14;

// The records acsys publishes through pointers in SystemsRecord: the advisory,
// the traffic targets (one element per target) and the traffic count.
constexpr int SystemsPointerVia(size_t offset) { return static_cast<int>(offset / sizeof(void*)); }
// via counts in whole pointers, so SystemsPointerVia must divide without a remainder. With 8-byte
// pointers offset 40 becomes 5 and FindField multiplies back to 40; an offset of 44 would also
// become 5 and read the wrong bytes. A further pointer used with Published needs a check like
// these.
static_assert(offsetof(SystemsRecord, tcasAdvisory) % sizeof(void*) == 0);
static_assert(offsetof(SystemsRecord, trafficArray) % sizeof(void*) == 0);
static_assert(offsetof(SystemsRecord, trafficCount) % sizeof(void*) == 0);
static_assert(offsetof(SystemsRecord, airData) % sizeof(void*) == 0);

// Builds a row for a field behind a pointer in SystemsRecord: pointerOffset says where the pointer
// stands, offset where the field lies in the record it leads to. Count and stride are given only
// for an array of records; the defaults describe a single record.
template <typename M>
constexpr FieldEntry Published(const char* name, size_t pointerOffset, size_t offset, size_t count = 1,
                               size_t stride = 0) {
  // The slot stays that of SystemsRecord, since the pointer is read from there; Via cannot be
  // used, as it would switch the row to the FMC pointer table.
  FieldEntry entry = Entry<M>(name, SLOT_SYSTEMS, offset);
  entry.via = SystemsPointerVia(pointerOffset);
  if (count > 1) {
    entry.count = count;
    entry.stride = stride;
  }
  return entry;
}

#define ADVISORY(field)                                                                                  \
  Published<decltype(TcasAdvisory::field)>("TcasAdvisory." #field, offsetof(SystemsRecord, tcasAdvisory), \
                                           offsetof(TcasAdvisory, field))
// One row per member covers all targets: SystemsRecord.trafficArray[3].altitude lies 3 *
// sizeof(TrafficEntry) past the same member of target 0. The index is held below
// TRAFFIC_ENTRY_COUNT only; the value of TrafficCount plays no part in the lookup.
#define TARGET(field)                                                                                     \
  Published<decltype(TrafficEntry::field)>("SystemsRecord.trafficArray." #field,                          \
                                           offsetof(SystemsRecord, trafficArray), offsetof(TrafficEntry, field), \
                                           TRAFFIC_ENTRY_COUNT, sizeof(TrafficEntry))

#define AIR_DATA(field)                                                                                   \
  Published<decltype(AirDataRecord::field)>("AirDataRecord." #field, offsetof(SystemsRecord, airData), \
                                            offsetof(AirDataRecord, field))

// The pointers are read at each lookup, so these names find nothing while the pointer in
// SystemsRecord is null and follow it when it changes. TrafficCount differs from the others: its
// pointer leads straight to one int32_t, so its offset is 0.
const FieldEntry kPublishedFields[] = {
    AIR_DATA(mach),
    AIR_DATA(trueAirspeed),
    AIR_DATA(calibratedAirspeed),
    AIR_DATA(altitude),
    AIR_DATA(angleOfAttack),
    AIR_DATA(grossWeight),
    AIR_DATA(radioAltitude),
    AIR_DATA(onGround),
    AIR_DATA(gearPosition),
    AIR_DATA(flapPosition),
    ADVISORY(auralIndex),
    ADVISORY(verticalSpeedLow),
    ADVISORY(verticalSpeedHigh),
    ADVISORY(targetVerticalSpeed),
    TARGET(objectId),
    TARGET(latitude),
    TARGET(longitude),
    TARGET(altitude),
    TARGET(heading),
    TARGET(groundSpeed),
    TARGET(verticalSpeed),
    TARGET(atcId),
    TARGET(relativeAltitude),
    TARGET(verticalSense),
    TARGET(threatLevel),
    TARGET(resultFlag),
    Published<int32_t>("TrafficCount", offsetof(SystemsRecord, trafficCount), 0),
};

#undef ADVISORY
#undef TARGET
#undef AIR_DATA

// Holds two kinds of row. Most follow a pointer and find nothing while it is null; the pointer
// rows at the end describe the pointers themselves and can be read even then. PageId,
// ScratchpadLength and the two scratchpads have offset 0 because their pointers lead straight to
// the value. The scratchpad buffers must hold 25 bytes, since SetFieldText clears that many, and
// it does not update ScratchpadLength.
const FieldEntry kFmcFields[] = {
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, fmcLat),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, fmcLon),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, lastPosLat),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, lastPosLon),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, irsSelection),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, positionSource),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, onGround),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, messageShown),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, rteRouteShown),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, rtePage),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, activeRouteState),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, legsRouteShown),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, flightNumber),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, magneticVariation),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, pendingExec),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, vnavPhase),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, legsStep),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, legsPage),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, selectPurpose),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, interceptEntered),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, abeamPointsMade),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, routeCopyDone),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, directToPrompts),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, efisModeCapt),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, copiedLegFromRte1),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, copiedLegFromRte2),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, copiedLegNumber),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, holdRouteShown),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, holdShown),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, holdAtPending),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, holdAtFixEntered),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, windLegNumber),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, selectFromRte),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, modelName),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, engineName),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, utcHours),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, pendingSave),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, saveRoutePage),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, rte1SaveName),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, rte2SaveName),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, procSaveName),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, arrivalSaveName),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, transSaveName),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, depPage),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, arrPage),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, depLeftCount),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, arrLeftCount),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, arrRightCount),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, setIrsLat),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, setIrsLon),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, irsHeadingShown),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, refAirport),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, posPage),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, posRefToggle),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, takeoffRefPage),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, vnavPageShown),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, progressPage),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, perfModPending),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, grossWeight),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, fuel),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, fuelSource),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, stepSize),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, takeoffRunway),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, zfw),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, reserves),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, costIndex),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, cruiseAltitude),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, takeoffFlaps),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, v1),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, vr),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, v2),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, assumedTemp),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, transitionAltitude),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, tocLat),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, tocLon),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, tdLat),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, tdLon),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, todDistance),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, destinationTime),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, maxAngleSpeed),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, climbRestrictionAltitude),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, climbRestrictionSpeed),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, climbTransitionAltitude),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, climbTransitionSpeed),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, climbCas),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, climbMach),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, climbEcon),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, climbEngineOut),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, climbConstraintFix),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, climbConstraintAltitude),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, climbConstraintAction),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, tocDistance),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, tocTime),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, tocFuel),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, cruiseSpeed),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, cruiseEcon),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, cruiseLrc),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, cruiseEngineOut),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, todTime),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, descentCas),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, descentMach),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, descentRestrictionAltitude),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, descentRestrictionSpeed),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, descentTransitionAltitude),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, descentTransitionSpeed),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, descentEcon),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, descentConstraintFix),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, descentConstraintAltitude),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, descentConstraintAction),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, endOfDescentFix),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, endOfDescentAltitude),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, destinationDistance),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, destinationFuel),
    FMC("ApproachRefRecord", ApproachRefRecord, kViaApproachRef, vref),
    FIX_INFO("FixInfo1", kViaFixInfo1),
    FIX_INFO("FixInfo2", kViaFixInfo2),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, cg),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, positionShift),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, takeoffGrossWeight),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, refV1),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, refVr),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, refV2),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, stabTrim),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, assumedTempFahrenheit),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, oat),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, oatFahrenheit),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, windDirection),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, windSpeed),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, headwind),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, crosswind),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, accelHeight),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, runwaySlope),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, runwayWet),
    FMC("PerfRecord", PerfRecord, kViaPerfAct, takeoffRunwayIsRouteRunway),
    FMC("ApproachRefRecord", ApproachRefRecord, kViaApproachRef, grossWeight),
    FMC("ApproachRefRecord", ApproachRefRecord, kViaApproachRef, weightEntered),
    FMC("ApproachRefRecord", ApproachRefRecord, kViaApproachRef, vref20),
    FMC("ApproachRefRecord", ApproachRefRecord, kViaApproachRef, vref25),
    FMC("ApproachRefRecord", ApproachRefRecord, kViaApproachRef, vref30),
    FMC("ApproachRefRecord", ApproachRefRecord, kViaApproachRef, selectedFlaps),
    APPROACH_RUNWAY(icao),
    APPROACH_RUNWAY(runway),
    APPROACH_RUNWAY(runwayLength),
    APPROACH_RUNWAY(runwayHeading),
    APPROACH_RUNWAY(ilsFrequency),
    APPROACH_RUNWAY(ilsCourse),
    ROUTE("RTE1", kViaRte1),
    ROUTE("RTE2", kViaRte2),
    ROUTE("MODBACKUP", kViaModBackup),
    FROM_LEG_FIELDS("RTE1", kViaRte1),
    FROM_LEG_FIELDS("RTE2", kViaRte2),
    ROUTE_PROCEDURES("RTE1", kViaRte1),
    ROUTE_PROCEDURES("RTE2", kViaRte2),
    ROUTE_PROCEDURES("MODBACKUP", kViaModBackup),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, depArrAirport),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, departuresRouteShown),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, arrivalsRouteShown),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, depRunwayCount),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, sidSelected),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, starSelected),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, depRunwaySelected),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, approachSelection),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, sidTransition),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, starTransition),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, approachTransition),
    FMC("FmcStateRecord", FmcStateRecord, kViaFmcState, pendingDistance),
    Via(Entry<int32_t>("PageId", 0, 0), kViaPageId),
    Via(Entry<char[25]>("Scratchpad", 0, 0), kViaScratchpad),
    Via(Entry<char[25]>("SavedScratchpad", 0, 0), kViaSavedScratchpad),
    Via(Entry<int32_t>("ScratchpadLength", 0, 0), kViaScratchpadLength),

    PointerEntry("FmcPointerTable.rte1", SLOT_FMC_POINTERS, 0),
    PointerEntry("FmcPointerTable.rte2", SLOT_FMC_POINTERS, 1),
    PointerEntry("FmcPointerTable.modBackup", SLOT_FMC_POINTERS, 2),
    PointerEntry("FmcPointerTable.fmcState", SLOT_FMC_POINTERS, 3),
    PointerEntry("FmcPointerTable.pageId", SLOT_FMC_POINTERS, 4),
    PointerEntry("FmcPointerTable.airportList", SLOT_FMC_POINTERS, 5),
    PointerEntry("FmcPointerTable.navaidList", SLOT_FMC_POINTERS, 6),
    PointerEntry("FmcPointerTable.fixList", SLOT_FMC_POINTERS, 7),
    PointerEntry("FmcPointerTable.scratchpad", SLOT_FMC_POINTERS, 8),
    PointerEntry("FmcPointerTable.savedScratchpad", SLOT_FMC_POINTERS, 9),
    PointerEntry("FmcPointerTable.scratchpadLength", SLOT_FMC_POINTERS, 10),
    PointerEntry("FmcPointerTable.perfAct", SLOT_FMC_POINTERS, 11),
    PointerEntry("FmcPointerTable.fixInfo1", SLOT_FMC_POINTERS, 12),
    PointerEntry("FmcPointerTable.fixInfo2", SLOT_FMC_POINTERS, 13),
    PointerEntry("FmcPointerTable.approachRef", SLOT_FMC_POINTERS, 14),
    PointerEntry("CduInputTable.slot", SLOT_CDU_INPUT, 0, CDU_INPUT_POINTER_COUNT),
    PointerEntry("SystemsServiceRecord.pollKeyBinding", SLOT_SERVICES, 0),
    SystemsPointer("SystemsRecord.descentPath", offsetof(SystemsRecord, descentPath)),
    SystemsPointer("SystemsRecord.performanceData", offsetof(SystemsRecord, performanceData)),
    SystemsPointer("SystemsRecord.airData", offsetof(SystemsRecord, airData)),
    SystemsPointer("SystemsRecord.trafficArray", offsetof(SystemsRecord, trafficArray)),
    SystemsPointer("SystemsRecord.tcasAdvisory", offsetof(SystemsRecord, tcasAdvisory)),
    SystemsPointer("SystemsRecord.trafficCount", offsetof(SystemsRecord, trafficCount)),
    SystemsPointer("SystemsRecord.navDatabase.airportLat", offsetof(SystemsRecord, navDatabase) + offsetof(NavDatabaseArrays, airportLat)),
    SystemsPointer("SystemsRecord.navDatabase.airportIdent", offsetof(SystemsRecord, navDatabase) + offsetof(NavDatabaseArrays, airportIdent)),
    SystemsPointer("SystemsRecord.navDatabase.navaidLat", offsetof(SystemsRecord, navDatabase) + offsetof(NavDatabaseArrays, navaidLat)),
    SystemsPointer("SystemsRecord.navDatabase.navaidKind", offsetof(SystemsRecord, navDatabase) + offsetof(NavDatabaseArrays, navaidKind)),
    SystemsPointer("SystemsRecord.navDatabase.navaidIdent", offsetof(SystemsRecord, navDatabase) + offsetof(NavDatabaseArrays, navaidIdent)),
    SystemsPointer("SystemsRecord.navDatabase.waypointLat", offsetof(SystemsRecord, navDatabase) + offsetof(NavDatabaseArrays, waypointLat)),
    SystemsPointer("SystemsRecord.navDatabase.waypointIdent", offsetof(SystemsRecord, navDatabase) + offsetof(NavDatabaseArrays, waypointIdent)),
};

#undef F
#undef SUB
#undef NAVDB
#undef FMC
#undef ROUTE
#undef FIX_INFO
#undef FIX_ABEAM
#undef FIX_ENTRY

// What ParseName makes of a name. valid speaks only of the form: a well-formed name that no table
// knows is valid too, and FindField rejects it later.
struct ParsedName {
  std::string key;  // the name without its index
  // Empty when the name has no brackets, which is not the same as index 0: FindField rejects a
  // single table field asked for with [0].
  std::optional<size_t> index;
  bool valid;
};

// Splits "Record.array[3].field" into "Record.array.field" and 3. One index at most.
ParsedName ParseName(std::string_view name) {
  const size_t open = name.find('[');
  if (open == std::string_view::npos) return {std::string(name), std::nullopt, true};
  const size_t close = name.find(']', open);
  // Rejects a missing closing bracket, an empty index, more than three characters between the
  // brackets and a second index. For [999] close - open is 4 and passes, for [1000] it is 5 and
  // fails, so the sum below cannot overflow. A leg wind name has two indices and fails here, which
  // is why FindField tries those first.
  if (close == std::string_view::npos || close == open + 1 || close - open > 4 ||
      name.find('[', close) != std::string_view::npos) {
    return {{}, std::nullopt, false};
  }
  size_t index = 0;
  for (size_t i = open + 1; i < close; ++i) {
    if (name[i] < '0' || name[i] > '9') return {{}, std::nullopt, false};
    // Builds the number from the left: for [42] index goes from 0 to 4 and then to 4 * 10 + 2 =
    // 42. Leading zeros are accepted, so [007] is 7.
    index = index * 10 + static_cast<size_t>(name[i] - '0');
  }
  // Joins the parts around the brackets: RTE1.leg[2].name becomes the key RTE1.leg.name with index
  // 2. When the bracket ends the name, the second part is empty, which substr allows at the very
  // end.
  std::string key(name.substr(0, open));
  key.append(name.substr(close + 1));
  return {key, index, true};
}

// Writes a double into an integer field of type T, whatever its value: NaN gives 0 and a value out
// of range, infinities included, gives the nearest limit. The address needs no alignment because
// the bytes are copied.
template <typename T>
void StoreInteger(void* address, double value) {
  T stored = 0;
  if (!std::isnan(value)) {
    // Both limits are exact as doubles, since the integer types used here have at most 32 bits; a
    // 64-bit maximum would round up and let an out-of-range value through the clamp.
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double high = static_cast<double>(std::numeric_limits<T>::max());
    // The clamp must come before the cast, because converting a double outside T's range is
    // undefined. For uint8_t 300 gives 255, -5 gives 0 and 3.9 gives 3, since the fraction is
    // dropped and not rounded.
    stored = static_cast<T>(std::trunc(value < low ? low : (value > high ? high : value)));
  }
  std::memcpy(address, &stored, sizeof(T));
}

// Copies the bytes instead of dereferencing, so the address may have any alignment. The types it
// is used with here convert to double without loss, so a number read and written back to the same
// field is unchanged.
template <typename T>
double Load(const void* address) {
  T value;
  std::memcpy(&value, address, sizeof(T));
  return static_cast<double>(value);
}

// Joins the three tables in a fixed order. The order decides which row wins when a name occurs
// twice, since FindEntry keeps the first, and it is also the order in which FieldNames lists the
// names.
std::vector<FieldEntry> AllFields() {
  std::vector<FieldEntry> all(std::begin(kFields), std::end(kFields));
  all.insert(all.end(), std::begin(kFmcFields), std::end(kFmcFields));
  all.insert(all.end(), std::begin(kPublishedFields), std::end(kPublishedFields));
  return all;
}

// The table by name, built once: the first entry of a name is the one found.
const FieldEntry* FindEntry(std::string_view key) {
  // Keeps a copy of all rows next to the map because the map holds pointers into fields; adding to
  // fields after the constructor could move the rows and leave those pointers dangling. The
  // string_view keys look at the rows' names, which are string literals and live as long as the
  // program.
  struct Table {
    std::vector<FieldEntry> fields = AllFields();
    std::unordered_map<std::string_view, const FieldEntry*> byName;
    Table() {
      for (const FieldEntry& entry : fields) byName.try_emplace(entry.name, &entry);
    }
  };
  // Built at the first call and then only read; the language guarantees that one thread
  // initialises it while others wait. Since the table does not change afterwards, the pointers
  // returned into it stay valid and KnownName can keep them.
  static const Table table;
  const auto it = table.byName.find(key);
  return it == table.byName.end() ? nullptr : it->second;
}

// A name as asked for, parsed once: scenarios read the same few names every frame.
// Only the name is kept, never an address: the records, and the legs behind
// them, are looked up again on every read.
struct KnownName {
  // Malformed names are kept too, with valid false, so a wrong name that is asked for again is not
  // parsed again.
  ParsedName parsed;
  const FieldEntry* entry;  // in the table; null when the name is none of its fields
};

// is_transparent, together with the untyped std::equal_to, lets the map be searched with a
// string_view directly, so a hit allocates no string. Stored strings and views must hash alike; a
// string converts to a view here and goes through the same function.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Gives the remembered parse of a name, adding it on first use. The caller uses the reference
// after the lock is released; that holds because entries are neither erased nor changed once in
// the map, so code that removes or edits one would break callers still reading it.
const KnownName& Know(std::string_view name) {
  // A run asks for a few thousand names at most (the finite watch expands every
  // array); they stay, and the map's nodes never move.
  static std::mutex guard;
  static std::unordered_map<std::string, KnownName, NameHash, std::equal_to<>> known;
  // Held over both the search and the insertion, as another thread's insertion may rehash the map
  // in the middle of a search.
  const std::lock_guard<std::mutex> lock(guard);
  if (auto it = known.find(name); it != known.end()) return it->second;
  ParsedName parsed = ParseName(name);
  // A null entry is not yet a failure: linked names such as RTE1.leg.name are in no table and are
  // resolved by FindLinkedField. The row has to be looked up before parsed is moved into the map
  // on the next line.
  const FieldEntry* entry = parsed.valid ? FindEntry(parsed.key) : nullptr;
  return known.emplace(std::string(name), KnownName{std::move(parsed), entry}).first->second;
}

}  // namespace

// Tries leg wind entries, linked fields and the tables in turn and takes the first answer. nullopt
// stands for a malformed or unknown name, an index that is missing, unwanted or out of range, and
// a record not published now; the caller cannot tell these apart.
std::optional<FieldRef> FindField(const SystemsBlock& block, std::string_view name) {
  // Takes the whole name, because ParseName allows a single index and would call
  // RTE1.leg[3].winds[1].speed invalid. It has to stay ahead of the valid check.
  if (auto wind = FindLegWindField(block, name)) return wind;
  const KnownName& known = Know(name);
  const ParsedName& parsed = known.parsed;
  if (!parsed.valid) return std::nullopt;
  // Passes the index on unchecked and comes before the test for a null row, since linked names
  // have none. A miss falls through, and for a name in no table the next line then ends the
  // search.
  if (auto linked = FindLinkedField(block, parsed.key, parsed.index)) return linked;
  if (known.entry == nullptr) return std::nullopt;
  const FieldEntry& entry = *known.entry;
  // An array field needs its index, a single field takes none.
  if ((entry.count > 1) != parsed.index.has_value()) return std::nullopt;
  const size_t index = parsed.index.value_or(0);
  if (index >= entry.count) return std::nullopt;
  // A null slot is tested before a pointer is read from it, and the last test covers both a
  // missing record and a null pointer inside it.
  auto* record = static_cast<uint8_t*>(block.slot[entry.slot]);
  if (record != nullptr && entry.via >= 0) {
    void* pointed = nullptr;
    // Reads pointer number via out of the record: with 8-byte pointers via 11 copies bytes 88 to
    // 95. From here on record means the record behind that pointer, to which the row's offset
    // belongs.
    std::memcpy(&pointed, record + static_cast<size_t>(entry.via) * sizeof(void*), sizeof pointed);
    record = static_cast<uint8_t*>(pointed);
  }
  if (record == nullptr) return std::nullopt;
  // For SystemsRecord.trafficArray[3].altitude record is now the traffic array itself, and the
  // address is its start plus the offset of altitude plus 3 strides of one TrafficEntry. The size
  // is that of one element, so a write stays within that element's field.
  return FieldRef{record + entry.offset + index * entry.stride, entry.type, entry.size};
}

// Lists the rows of the three tables, without the linked and leg wind fields; LinkedFieldNames is
// the list for the linked lookup. Array fields carry empty brackets, which ParseName rejects, so a
// number has to be filled in before such a name can be looked up.
std::vector<std::string> FieldNames() {
  std::vector<std::string> names;
  for (const FieldEntry& entry : AllFields()) {
    std::string name = entry.name;
    if (entry.count > 1) {
      // The index goes after the array's own name.
      const size_t second = name.find('.', name.find('.') + 1);
      // In AlertRecord.alertEntries.level the first dot is at 11 and the second at 24, so the
      // result is AlertRecord.alertEntries[].level. A name with a single dot, where the field
      // itself is the array, gets the brackets at its end.
      name.insert(second == std::string::npos ? name.size() : second, "[]");
    }
    names.push_back(name);
  }
  return names;
}

// Stores a number in the field's own type and returns false, with nothing written, for texts and
// pointers. True does not mean the value was kept exactly: integer fields clamp and drop the
// fraction, and a float rounds.
bool SetFieldNumber(const FieldRef& field, double value) {
  switch (field.type) {
    case FieldType::Int32: StoreInteger<int32_t>(field.address, value); return true;
    case FieldType::UInt32: StoreInteger<uint32_t>(field.address, value); return true;
    case FieldType::Int16: StoreInteger<int16_t>(field.address, value); return true;
    case FieldType::UInt16: StoreInteger<uint16_t>(field.address, value); return true;
    case FieldType::UInt8: StoreInteger<uint8_t>(field.address, value); return true;
    case FieldType::Float: {
      const float stored = static_cast<float>(value);
      std::memcpy(field.address, &stored, sizeof(stored));
      return true;
    }
    case FieldType::Double: std::memcpy(field.address, &value, sizeof(value)); return true;
    // A pointer field reads as 1 or 0, and such a number cannot be turned back into an address, so
    // writing is refused as it is for text.
    case FieldType::Chars:
    case FieldType::Pointer: return false;
  }
  return false;
}

// Gives a double whatever the stored type. Text yields nullopt even when it consists of digits,
// since nothing is parsed here; GetFieldText reads it.
std::optional<double> GetFieldNumber(const FieldRef& field) {
  switch (field.type) {
    case FieldType::Int32: return Load<int32_t>(field.address);
    case FieldType::UInt32: return Load<uint32_t>(field.address);
    case FieldType::Int16: return Load<int16_t>(field.address);
    case FieldType::UInt16: return Load<uint16_t>(field.address);
    case FieldType::UInt8: return Load<uint8_t>(field.address);
    case FieldType::Float: return Load<float>(field.address);
    case FieldType::Double: return Load<double>(field.address);
    case FieldType::Chars: return std::nullopt;
    case FieldType::Pointer: {
      // Only whether the pointer is null is reported, not its value, and the record behind it is
      // not touched.
      void* pointer = nullptr;
      std::memcpy(&pointer, field.address, sizeof pointer);
      return pointer ? 1.0 : 0.0;
    }
  }
  return std::nullopt;
}

// Overwrites the whole character array. text must not be a view of this same field, because the
// field is cleared before text is copied. A text that is too long is cut, and true is returned all
// the same.
bool SetFieldText(const FieldRef& field, std::string_view text) {
  if (field.type != FieldType::Chars || field.size == 0) return false;
  auto* chars = static_cast<char*>(field.address);
  // Leaves room for the closing zero: a char[8] field takes 7 characters, so ABCDEFGHIJ is stored
  // as ABCDEFG. The test for size 0 above keeps size - 1 from wrapping round to a huge number.
  const size_t length = text.size() < field.size - 1 ? text.size() : field.size - 1;
  // Clears the full array first, so no rest of a longer earlier text stays behind the new one and
  // the closing zero is already in place.
  std::memset(chars, 0, field.size);
  std::memcpy(chars, text.data(), length);
  return true;
}

// An empty text gives an empty string, while nullopt means the field is not text. The result is a
// copy and does not follow later changes of the record.
std::optional<std::string> GetFieldText(const FieldRef& field) {
  if (field.type != FieldType::Chars) return std::nullopt;
  const auto* chars = static_cast<const char*>(field.address);
  // strnlen stops at the first zero or at the field's end, so an array filled to its last byte
  // without a closing zero is read whole and not beyond.
  return std::string(chars, strnlen(chars, field.size));
}

}  // namespace systems

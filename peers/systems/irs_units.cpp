/*
 * Turns the simulator's position and heading into what each inertial unit reports. ReadAircraft
 * takes a snapshot; Tick runs the alignments down, then writes the snapshot or the no-solution
 * values into the record. The held flags, set by PositionSet and HeadingSet and dropped by Align
 * or Reset, keep Tick from overwriting a value.
 */
#include "peers/systems/irs_units.h"

#include <cmath>

#include "common/sim/sim_tokens.h"

namespace systems {

namespace {

bool ValidUnit(int unit) { return unit >= 0 && unit < IRS_COUNT; }

}  // namespace

AircraftAttitude ReadAircraft(const SimulatorVariables& variables) {
  AircraftAttitude a;
  if (!variables) return a;
  const double rawLat = variables(simtoken::kLatitude.id), rawLon = variables(simtoken::kLongitude.id);
  // Both must be 0: a position on the equator or on the zero meridian alone still counts as
  // placed.
  if (rawLat == 0.0 && rawLon == 0.0) return a;
  a.placed = true;
  a.latitude = simtoken::LatitudeDegFromRaw(rawLat);
  a.longitude = simtoken::LongitudeDegFromRaw(rawLon);
  // fmod keeps the sign: 450 becomes 90, while -90 stays -90 and the next line makes it 270.
  a.trueHeading = std::fmod(variables(simtoken::kTrueHeading.id), 360.0);
  if (a.trueHeading < 0.0) a.trueHeading += 360.0;
  return a;
}

void IrsUnits::Reset() {
  for (Unit& u : units_) u = Unit{};
}

void IrsUnits::Align(IrsRecord& irs, int unit, uint64_t alignMs) {
  if (!ValidUnit(unit)) return;
  Unit& u = units_[unit];
  u = Unit{};
  u.aligning = alignMs > 0;
  u.alignRemainingMs = alignMs;
  irs.irsMode[unit] = u.aligning ? IRS_MODE_ALIGN : IRS_MODE_NAV;
}

void IrsUnits::ModeSet(int unit) {
  if (ValidUnit(unit)) units_[unit].aligning = false;
}

void IrsUnits::PositionSet(int unit) {
  if (ValidUnit(unit)) units_[unit].positionHeld = true;
}

void IrsUnits::HeadingSet(int unit) {
  if (ValidUnit(unit)) units_[unit].headingHeld = true;
}

void IrsUnits::Tick(IrsRecord& irs, uint64_t elapsedMs, const AircraftAttitude& aircraft) {
  for (int unit = 0; unit < IRS_COUNT; ++unit) {
    Unit& u = units_[unit];
    if (u.aligning) {
      // An alignment of 1000 ms with ticks of 400 leaves 600, then 200, and the third tick ends
      // it. Comparing first keeps the unsigned remainder from wrapping below 0.
      if (elapsedMs >= u.alignRemainingMs) {
        u.aligning = false;
        u.alignRemainingMs = 0;
        irs.irsMode[unit] = IRS_MODE_NAV;
      } else {
        u.alignRemainingMs -= elapsedMs;
      }
    }
    // The mode is read after the countdown, so a unit that reaches NAV in this tick reports at
    // once.
    const bool solution = irs.irsMode[unit] == IRS_MODE_NAV && aircraft.placed;
    if (!u.positionHeld) {
      irs.irsLatitude[unit] = solution ? aircraft.latitude : IRS_UNIT_POSITION_NONE;
      irs.irsLongitude[unit] = solution ? aircraft.longitude : IRS_UNIT_POSITION_NONE;
    }
    if (!u.headingHeld) irs.irsHeading[unit] = solution ? aircraft.trueHeading : IRS_UNIT_HEADING_NONE;
  }
}

}  // namespace systems

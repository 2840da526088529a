#include "peers/systems/irs_units.h"

#include <cmath>

namespace systems {

namespace {

constexpr int32_t kTokenLatitude = 71;
constexpr int32_t kTokenLongitude = 72;
constexpr int32_t kTokenTrueHeading = 86;
// The simulator's raw position units, as the gauge modules convert them.
constexpr double kLatitudeUnitsPerDegree = 111130.40236;
constexpr double kLongitudeUnitsPerDegree = 781874922259.2;

bool ValidUnit(int unit) { return unit >= 0 && unit < IRS_COUNT; }

}  // namespace

AircraftAttitude ReadAircraft(const SimulatorVariables& variables) {
  AircraftAttitude a;
  if (!variables) return a;
  const double rawLat = variables(kTokenLatitude), rawLon = variables(kTokenLongitude);
  if (rawLat == 0.0 && rawLon == 0.0) return a;
  a.placed = true;
  a.latitude = rawLat / kLatitudeUnitsPerDegree;
  a.longitude = rawLon / kLongitudeUnitsPerDegree;
  if (a.longitude > 180.0) a.longitude -= 360.0;  // west longitudes count on past 180
  a.trueHeading = std::fmod(variables(kTokenTrueHeading), 360.0);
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
      if (elapsedMs >= u.alignRemainingMs) {
        u.aligning = false;
        u.alignRemainingMs = 0;
        irs.irsMode[unit] = IRS_MODE_NAV;
      } else {
        u.alignRemainingMs -= elapsedMs;
      }
    }
    const bool solution = irs.irsMode[unit] == IRS_MODE_NAV && aircraft.placed;
    if (!u.positionHeld) {
      irs.irsLatitude[unit] = solution ? aircraft.latitude : IRS_UNIT_POSITION_NONE;
      irs.irsLongitude[unit] = solution ? aircraft.longitude : IRS_UNIT_POSITION_NONE;
    }
    if (!u.headingHeld) irs.irsHeading[unit] = solution ? aircraft.trueHeading : IRS_UNIT_HEADING_NONE;
  }
}

}  // namespace systems

/*
 * Works out the weight-free terms of a climb step, either whole or through the memo's two hash
 * tables. In PartsAt the first table gives the air, speed and temperature share for an altitude
 * and speed cap; that speed and the altitude then key the second, which holds the terms. Serves
 * must hold before PartsAt is called, and Reset must come before other records or another schedule
 * can be served from the tables.
 */
#include "fmcore/guidance/climb_step_memo.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/fmc/perf_record.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/memo_slots.h"
#include "fmcore/guidance/speed_schedules.h"

namespace {

// Room for the steps of a few hundred checks; the slots stay a quarter free.
constexpr uint32_t kSlots = 1024;  // a power of two
// This is 768 of 1024 slots. The probe loops in PartsAt have no other bound, so the 256 slots left
// empty are what ends a search for an absent key.
constexpr int32_t kMaxEntries = kSlots / 4 * 3;

const AirportRunwayRecord* RunwayOf(const RouteRecord* route) {
  return route != nullptr ? &route->originRunway : nullptr;
}

double ClimbSpeedAt(const PerfRecord& speeds, double h, const RouteRecord* route, const Atmosphere& air) {
  return ClimbTargetSpeed(speeds, h, RunwayOf(route), air.delta);
}

// The step's terms as the aircraft flies them: the induced drag of its plain
// polar (no Mach lift factor), and the energy share with what the day's
// temperature adds (the speeds the climb gains are the climb's own: ClimbSpeedGains).
SegmentPointParts FlownClimbParts(SegmentPointParts parts, double extraShare) {
  // Works on a copy, so the memo's stored parts stay as computed. Applied twice, it would add the
  // share twice.
  parts.drag.liftFactor = 1.0;
  parts.energyShare += extraShare;
  return parts;
}

}  // namespace

double WarmAirShare(double speed, double h, const Atmosphere& air) {
  // A speed below 1 is a Mach, which gets no share; the negated test turns away NaN as well.
  if (!(speed >= 1.0) || h > kEnergyShareSwitchFt) return 0.0;
  const SpeedState s = SpeedStateAt(speed, h, air);
  if (!s.valid) return 0.0;
  // Adding the Mach term back takes the temperature lapse's part out of the share. With an energy
  // share of 1.2 at Mach 0.6 this is 0.2 + 0.0479 = 0.2479; air 3% warmer than standard then adds
  // about 0.0074, and colder air gives the opposite sign.
  const double pressureTerm = s.energyShare - 1.0 + kKineticShareOfClimb * s.mach * s.mach;
  return pressureTerm * (air.temperatureK / StandardTemperatureK(h) - 1.0);
}

SegmentPointParts ClimbStepParts(const PerfRecord& speeds, double h, const SystemsRecord* systems,
                                 const RouteRecord* route, const WindLeg& leg) {
  const Atmosphere air = SegmentAtmosphere(h, systems);
  // Thrust, drag and the rate of climb are the air's (true airspeed); the
  // wind only carries the aircraft over the ground.
  return ClimbStepPartsAtSpeed(ClimbSpeedAt(speeds, h, route, air), h, systems, leg);
}

SegmentPointParts ClimbStepPartsAtSpeed(double speed, double h, const SystemsRecord* systems, const WindLeg& leg) {
  const Atmosphere air = SegmentAtmosphere(h, systems);
  SegmentPointParts parts =
      SegmentPointPartsAt(*systems->performanceData, air, h, speed, 0.0, true, systems, WindLeg{});
  // Only the speed over the ground changes here, with a floor against strong headwinds; thrust and
  // drag were worked out without wind.
  if (parts.valid && leg.leg != nullptr)
    parts.speedKt = std::max(GroundSpeedOn(leg, static_cast<int32_t>(h), parts.speedKt), kMinGroundSpeedKt);
  return FlownClimbParts(parts, WarmAirShare(speed, h, air));
}

ClimbStepMemo::ClimbStepMemo(const SystemsRecord* systems, const RouteRecord* route)
    : systems_(systems), route_(route), altitudes_(kSlots), points_(kSlots) {}

void ClimbStepMemo::Reset(const SystemsRecord* systems, const RouteRecord* route) {
  systems_ = systems;
  route_ = route;
  scheduleKnown_ = false;
  // Clearing the flags is enough: the other fields are not read until a new entry has overwritten
  // them.
  for (AltitudeEntry& e : altitudes_) e.used = false;
  for (PointEntry& e : points_) e.used = false;
  altitudeCount_ = pointCount_ = 0;
}

bool ClimbStepMemo::Serves(const SystemsRecord* systems, const RouteRecord* route, const WindLeg& leg) const {
  // Records are compared by address, so a change within them needs a Reset. The null checks cover
  // what PartsAt dereferences unchecked.
  return systems == systems_ && route == route_ && leg.leg == nullptr && systems != nullptr &&
         systems->performanceData != nullptr;
}

// Every speed the climb schedule reads but the cap, which keys the altitudes.
bool ClimbStepMemo::SameSchedule(const PerfRecord& p) {
  const std::array<int32_t, 8> fields = ClimbScheduleFields(p);
  const int32_t* now = fields.data();
  if (!scheduleKnown_) {
    // The first schedule asked for after a Reset becomes the memo's own and is not replaced until
    // the next one.
    std::memcpy(schedule_, now, sizeof schedule_);
    scheduleKnown_ = true;
  }
  return std::memcmp(schedule_, now, sizeof schedule_) == 0;
}

SegmentPointParts ClimbStepMemo::PartsAt(const PerfRecord& speeds, double h) {
  const WindLeg noWind;
  // The keys carry no schedule fields besides the cap, so another schedule is worked out whole and
  // leaves the tables alone.
  if (!SameSchedule(speeds)) return ClimbStepParts(speeds, h, systems_, route_, noWind);
  const uint64_t hBits = MemoBits(h);
  const auto capActive = static_cast<uint64_t>(speeds.climbSpeedCapActive);
  const auto cap = static_cast<uint64_t>(static_cast<uint32_t>(speeds.climbSpeedCap));
  AltitudeEntry* a = nullptr;
  for (uint32_t i = MemoFirstSlot(hBits, capActive, cap, kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
    AltitudeEntry& e = altitudes_[i];
    // Entries are never removed singly, so the first unused slot proves the key absent.
    if (!e.used) {
      AltitudeEntry fresh;
      fresh.air = SegmentAtmosphere(h, systems_);
      fresh.speed = ClimbSpeedAt(speeds, h, route_, fresh.air);
      fresh.extraShare = WarmAirShare(fresh.speed, h, fresh.air);
      // A full table leaves no entry for the second lookup to use, so the step is finished here
      // without it.
      if (altitudeCount_ >= kMaxEntries) {
        return FlownClimbParts(
            SegmentPointPartsAt(*systems_->performanceData, fresh.air, h, fresh.speed, 0.0, true, systems_, noWind),
            fresh.extraShare);
      }
      fresh.altitude = hBits;
      fresh.capActive = speeds.climbSpeedCapActive;
      fresh.cap = speeds.climbSpeedCap;
      fresh.used = true;
      e = fresh;
      ++altitudeCount_;
      // The pointer stays good through the second lookup because the tables are never resized.
      a = &e;
      break;
    }
    if (e.altitude == hBits && e.capActive == speeds.climbSpeedCapActive && e.cap == speeds.climbSpeedCap) {
      a = &e;
      break;
    }
  }
  // Keyed by the resulting speed and not the cap: two caps that both give 290 kt at this altitude
  // share one entry.
  const uint64_t speedBits = MemoBits(a->speed);
  for (uint32_t i = MemoFirstSlot(hBits, speedBits, 0, kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
    PointEntry& e = points_[i];
    if (!e.used) {
      const SegmentPointParts parts =
          SegmentPointPartsAt(*systems_->performanceData, a->air, h, a->speed, 0.0, true, systems_, noWind);
      // When full, the terms are still returned, just not kept.
      if (pointCount_ < kMaxEntries) {
        e.altitude = hBits;
        e.speed = speedBits;
        // Stored as computed; each return passes them through FlownClimbParts once.
        e.parts = parts;
        e.used = true;
        ++pointCount_;
      }
      return FlownClimbParts(parts, a->extraShare);
    }
    if (e.altitude == hBits && e.speed == speedBits) return FlownClimbParts(e.parts, a->extraShare);
  }
}

#include "fmcore/nav/fmc_position.h"

#include "common/geo/angle_wrap.h"
#include "common/systems/autoflight_record.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr int kLeft = 0, kCentre = 1, kRight = 2;

struct IrsSums {
  int n = 0;
  double rawLat = 0, rawLon = 0, lat = 0, lon = 0;
};

bool InNav(const IrsRecord& irs, int i) { return irs.irsMode[i] == IRS_MODE_NAV; }

// The IRS used and their sums, with the antimeridian taken care of.
IrsSums SumIrs(FmcStateRecord& s, const IrsRecord& irs) {
  for (int i = 0; i < IRS_COUNT; ++i) {
    if (!InNav(irs, i)) s.irsBias[i] = s.irsBias[i + IRS_COUNT] = 0.0f;
  }
  bool west = false, east = false;
  for (double lonDeg : irs.irsLongitude) {
    west = west || lonDeg < -179.0;
    east = east || lonDeg > 179.0;
  }
  const bool straddle = west && east;
  IrsSums all, one[IRS_COUNT];
  for (int i = 0; i < IRS_COUNT; ++i) {
    if (!InNav(irs, i)) continue;
    double raw = irs.irsLongitude[i];
    double biased = raw + s.irsBias[i + IRS_COUNT];
    if (straddle && raw < -179.0) raw += 360.0;
    if (straddle && biased < -179.0) biased += 360.0;
    one[i] = {1, irs.irsLatitude[i], raw, irs.irsLatitude[i] + s.irsBias[i], biased};
    all.n += 1;
    all.rawLat += one[i].rawLat;
    all.rawLon += one[i].rawLon;
    all.lat += one[i].lat;
    all.lon += one[i].lon;
  }
  IrsSums used;
  if (all.n == IRS_COUNT) {
    s.irsSelection = 1;
    used = all;
  } else if (all.n > 0 && InNav(irs, kLeft)) {
    s.irsSelection = 2;
    used = one[kLeft];
  } else if (all.n > 0 && InNav(irs, kCentre)) {
    s.irsSelection = 3;
    used = one[kCentre];
  } else {
    s.irsSelection = 0;  // the right IRS alone is not used
  }
  if (used.n > 0) {
    s.irsAverageLat = static_cast<float>(used.rawLat / used.n);
    double lonDeg = used.rawLon / used.n;
    if (lonDeg > 180.0) lonDeg -= 360.0;
    s.irsAverageLon = static_cast<float>(lonDeg);
  }
  return used;
}

void SetPosition(FmcStateRecord& s, double latDeg, double lonDeg) {
  s.fmcLat = s.lastPosLat = latDeg;
  s.fmcLon = s.lastPosLon = lonDeg;
}

void KeepLastPosition(FmcStateRecord& s) {
  s.fmcLat = s.lastPosLat;
  s.fmcLon = s.lastPosLon;
}

void Post(const FmcPositionParts& parts, int32_t id) {
  ShowScratchpadMessage(id, parts.scratchpad, parts.savedScratchpad, &parts.state);
}

// The position from the simulator, the biases that make each IRS match it, and
// the check of the IRS average against it.
void RadioPosition(const FmcPositionParts& parts, double simLatDeg, double simLonDeg) {
  FmcStateRecord& s = parts.state;
  FmcPositionState& p = parts.position;
  if (parts.irs) {
    for (int i = 0; i < IRS_COUNT; ++i) {
      s.irsBias[i] = static_cast<float>(simLatDeg - parts.irs->irsLatitude[i]);
      s.irsBias[i + IRS_COUNT] = static_cast<float>(simLonDeg - parts.irs->irsLongitude[i]);
    }
  }
  SetPosition(s, simLatDeg, simLonDeg);
  s.radioLat = static_cast<float>(simLatDeg);
  s.radioLon = static_cast<float>(simLonDeg);
  s.positionSource = 2;
  if (!p.verifyPositionPosted &&
      GreatCircleDistance(s.fmcLat, s.fmcLon, s.irsAverageLat, s.irsAverageLon) > VERIFY_POSITION_NM) {
    Post(parts, MSG_VERIFY_POSITION);
    p.verifyPositionPosted = 1;
  }
}

void IrsPosition(FmcStateRecord& s, const IrsSums& used) {
  SetPosition(s, used.lat / used.n, geo::FoldOnceInto180(used.lon / used.n));
  s.positionSource = 1;
}

}  // namespace

int32_t RadioUpdateAvailable(const TuningSources& sources) {
  const AutoflightRecord* autoflight = sources.autoflight;
  if (!autoflight || !sources.systems) return 0;
  const bool leftAuto = autoflight->vorTuneModeLeft == VOR_TUNE_FMC;
  const bool rightAuto = autoflight->vorTuneModeRight == VOR_TUNE_FMC;
  const int32_t left = sources.systems->nearbyNavaids[0].kind;
  const int32_t right = sources.systems->nearbyNavaids[1].kind;
  if (leftAuto && rightAuto) return (left > 0 && right > 0) || left > 1 ? 1 : 0;
  if (leftAuto) return left > 1 ? 1 : 0;
  if (rightAuto) return right > 1 ? 1 : 0;
  return 0;
}

void UpdateFmcPosition(const FmcPositionParts& parts, double simLatDeg, double simLonDeg) {
  FmcPositionState& p = parts.position;
  FmcStateRecord& s = parts.state;
  const IrsSums used = parts.irs ? SumIrs(s, *parts.irs) : IrsSums{};

  if (s.onGround) {
    p.radioLossSinceMs = 0;
    p.radioUpdating = 0;
    if (used.n > 0) {
      IrsPosition(s, used);
    } else {
      s.positionSource = 0;
      p.verifyPositionPosted = 0;
      KeepLastPosition(s);
    }
    return;
  }
  if (RadioUpdateAvailable(parts.tuning)) {
    p.radioUpdating = 1;
    p.radioLossSinceMs = 0;
    RadioPosition(parts, simLatDeg, simLonDeg);
    return;
  }
  if (used.n == 0) {
    p.radioLossSinceMs = 0;
    KeepLastPosition(s);
    s.positionSource = 0;
    p.radioUpdating = 0;
    p.verifyPositionPosted = 0;
    return;
  }
  if (p.radioUpdating) {
    const DWORD nowMs = GetTickCount();
    if (p.radioLossSinceMs == 0) p.radioLossSinceMs = nowMs;
    if (p.radioLossSinceMs > 5) {
      if (nowMs - p.radioLossSinceMs < RADIO_LOSS_GRACE_MS) {
        RadioPosition(parts, simLatDeg, simLonDeg);
        return;
      }
      Post(parts, MSG_IRS_NAV_ONLY);
      p.radioLossSinceMs = 1;
    }
  }
  IrsPosition(s, used);
}

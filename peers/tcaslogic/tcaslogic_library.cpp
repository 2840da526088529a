// The TCAS logic stand-in's entries by ordinal. One handle at a time; the state
// of the encounter lives here between the cycles acsys runs.
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "common/geo/angle_units.h"
#include "common/systems/tcas_logic_records.h"
#include "host/win/windows.h"
#include "peers/tcaslogic/tcas_threats.h"
#include "peers/tcaslogic/tcaslogic_calls.h"

#define TCAS_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr uintptr_t kHandle = 0x7ca5;
constexpr double kNmPerDegree = 60.0;

struct Track {
  double rangeNm;
  double gapFt;
  double pressureAltitudeFt;
  uint32_t tickMs;
  int32_t threat;
};

struct Logic {
  TcasOwnAircraft* own = nullptr;
  TcasIntruder* intruder = nullptr;
  TcasOwnAircraft cycleOwn{};
  uint32_t cycleTickMs = 0;
  std::map<int32_t, Track> tracks;
  // This cycle's findings and the advisory's state between cycles.
  bool cycleRa = false;
  bool cycleTa = false;
  double raRelativeAltitudeFt = 0;
  bool raActive = false;
  bool taActive = false;
  std::vector<TcasLogicCall> calls;
};

Logic& State() {
  static Logic logic;
  return logic;
}

void Log(int32_t ordinal, uintptr_t a = 0, uintptr_t b = 0, uintptr_t c = 0) {
  State().calls.push_back({ordinal, {a, b, c}});
}

void NoAdvisory(TcasAdvisory* advisory) {
  advisory->auralIndex = 0;
  advisory->verticalSpeedLow = -TCAS_VERTICAL_SPEED_NONE;
  advisory->verticalSpeedHigh = TCAS_VERTICAL_SPEED_NONE;
  advisory->targetVerticalSpeed = TCAS_VERTICAL_SPEED_NONE;
}

double RangeNm(const TcasOwnAircraft& own, const TcasIntruder& intruder) {
  double dLon = std::fmod(static_cast<double>(intruder.longitude) - own.longitude, 360.0);
  if (dLon > 180.0) dLon -= 360.0;
  if (dLon < -180.0) dLon += 360.0;
  const double dLat = static_cast<double>(intruder.latitude) - own.latitude;
  const double east = dLon * std::cos(geo::kTrafficAngles.ToRadians(own.latitude));
  return std::sqrt(dLat * dLat + east * east) * kNmPerDegree;
}

}  // namespace

TCAS_EXPORT uintptr_t ordinal_1(int32_t) {
  Log(1);
  return kHandle;
}

TCAS_EXPORT void ordinal_2(uintptr_t handle) {
  Log(2, handle);
  Logic& s = State();
  s.tracks.clear();
  s.raActive = s.taActive = false;
}

TCAS_EXPORT void ordinal_3(uintptr_t handle, TcasAdvisory* advisory, int32_t zero) {
  Log(3, handle, reinterpret_cast<uintptr_t>(advisory), static_cast<uintptr_t>(zero));
  Logic& s = State();
  s.raActive = s.taActive = false;
  if (advisory != nullptr) NoAdvisory(advisory);
}

TCAS_EXPORT void ordinal_14(TcasOwnAircraft* own) {
  Log(14, reinterpret_cast<uintptr_t>(own));
  State().own = own;
}

TCAS_EXPORT void ordinal_15(TcasIntruder* intruder) {
  Log(15, reinterpret_cast<uintptr_t>(intruder));
  State().intruder = intruder;
}

TCAS_EXPORT void ordinal_12(uintptr_t handle, TcasOwnAircraft* own) {
  Log(12, handle, reinterpret_cast<uintptr_t>(own));
  Logic& s = State();
  if (own == nullptr) return;
  s.cycleOwn = *own;
  s.cycleTickMs = GetTickCount();
  s.cycleRa = s.cycleTa = false;
}

TCAS_EXPORT void ordinal_13(uintptr_t handle, TcasIntruder* intruder, TcasIntruderResult* result) {
  Log(13, handle, reinterpret_cast<uintptr_t>(intruder), reinterpret_cast<uintptr_t>(result));
  Logic& s = State();
  if (intruder == nullptr || result == nullptr) return;
  tcaslogic::Encounter e;
  e.rangeNm = RangeNm(s.cycleOwn, *intruder);
  e.relativeAltitudeFt = static_cast<double>(intruder->pressureAltitude) - s.cycleOwn.pressureAltitude;
  const double gap = std::fabs(e.relativeAltitudeFt);
  auto previous = s.tracks.find(intruder->objectId);
  if (previous != s.tracks.end()) {
    const double seconds = (s.cycleTickMs - previous->second.tickMs) / 1000.0;
    if (seconds > 0.0) {
      e.known = true;
      e.rangeRateNmPerS = (e.rangeNm - previous->second.rangeNm) / seconds;
      e.altitudeGapRateFtPerS = (gap - previous->second.gapFt) / seconds;
      e.intruderClimbFpm = (intruder->pressureAltitude - previous->second.pressureAltitudeFt) / seconds * 60.0;
    }
    e.previousThreat = previous->second.threat;
  }

  tcaslogic::OwnState own;
  own.operatingMode = s.cycleOwn.operatingMode;
  own.radioAltitudeFt = s.cycleOwn.radioAltitude;
  const int32_t threat = tcaslogic::ThreatLevel(e, own);
  const int32_t sense = tcaslogic::VerticalSense(e);
  s.tracks[intruder->objectId] = {e.rangeNm, gap, intruder->pressureAltitude, s.cycleTickMs, threat};
  result->relativeAltitude = static_cast<float>(e.relativeAltitudeFt);
  result->packedWord = static_cast<int32_t>((static_cast<uint32_t>(sense) & 0xF) << 16 |
                                            (static_cast<uint32_t>(threat) & 0xF) << 20);
  result->resultFlag = 1;
  if (threat == 3 && !s.cycleRa) {
    s.cycleRa = true;
    s.raRelativeAltitudeFt = e.relativeAltitudeFt;
  }
  if (threat == 2) s.cycleTa = true;
}

TCAS_EXPORT void ordinal_8(uintptr_t handle, TcasAdvisory* advisory, int32_t zero) {
  Log(8, handle, reinterpret_cast<uintptr_t>(advisory), static_cast<uintptr_t>(zero));
  Logic& s = State();
  if (advisory == nullptr) return;
  if (s.cycleRa) {
    if (!s.raActive) {
      // Climb when the intruder is at or below the own aircraft, else descend.
      const bool climb = s.raRelativeAltitudeFt <= 0.0;
      advisory->auralIndex = climb ? 1 : 2;
      advisory->verticalSpeedLow = climb ? 1500.0f : -TCAS_VERTICAL_SPEED_NONE;
      advisory->verticalSpeedHigh = climb ? TCAS_VERTICAL_SPEED_NONE : -1500.0f;
      advisory->targetVerticalSpeed = climb ? 1500.0f : -1500.0f;
    } else {
      advisory->auralIndex = 0;
    }
    s.raActive = true;
    s.taActive = true;
    return;
  }
  const bool raEnded = s.raActive;
  const bool taAppeared = s.cycleTa && !s.taActive;
  s.raActive = false;
  s.taActive = s.cycleTa;
  NoAdvisory(advisory);
  if (raEnded) advisory->auralIndex = 13;
  else if (taAppeared) advisory->auralIndex = 14;
}

TCAS_EXPORT const TcasLogicCall* TcasLogicCalls(int32_t* count) {
  Logic& s = State();
  if (count != nullptr) *count = static_cast<int32_t>(s.calls.size());
  return s.calls.data();
}

TCAS_EXPORT void TcasLogicClearCalls() { State().calls.clear(); }

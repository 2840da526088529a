// What the TCAS part of acsys keeps for the module's life: the outside logic
// library's entries (null when it is missing), the records registered with it,
// the simulator's traffic interface and its variable ids, and the traffic
// picture of the last logic cycle.
#pragma once

#include <cstdint>

#include "acsys/tcas/traffic_picture.h"
#include "common/systems/tcas_logic_records.h"
#include "host/win/windows.h"

class ITrafficInfo;

namespace acsys {

struct TcasLibrary {
  HMODULE module = nullptr;
  TcasOpenFn open = nullptr;
  TcasReleaseFn release = nullptr;
  TcasAdvisoryFn reset = nullptr;
  TcasAdvisoryFn advisory = nullptr;
  TcasOwnCycleFn ownCycle = nullptr;
  TcasIntruderFn intruder = nullptr;
  TcasRegisterOwnFn registerOwn = nullptr;
  TcasRegisterIntruderFn registerIntruder = nullptr;
  // Every cycle entry is there: the cycle runs through the library.
  bool Complete() const { return ownCycle && intruder && advisory; }
};

enum TrafficVariable { kVarLatitude, kVarLongitude, kVarAltitude, kVarIndicatedAltitude, kVarHeading,
                       kVarGroundSpeed, kVarVerticalSpeed, kVarAtcId, kVarCombustion, kTrafficVariableCount };
enum TrafficUnit { kUnitFeet, kUnitBool, kUnitDegrees, kUnitKnots, kUnitFeetPerMinute, kTrafficUnitCount };

struct TcasState {
  TcasLibrary library;
  TcasOwnAircraft own{};
  TcasIntruder intruder{};
  TcasIntruderResult results[TRAFFIC_ENTRY_COUNT]{};
  ITrafficInfo* traffic = nullptr;
  int32_t variables[kTrafficVariableCount]{};
  int32_t units[kTrafficUnitCount]{};
  TrafficPicture picture{};
};

}  // namespace acsys

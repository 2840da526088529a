// The outside TCAS logic library: loaded at module start, its records registered,
// released at module end. On this platform a missing library leaves its entries
// null, and every call through them is skipped.
#include "acsys/frame/later_services.h"
#include "acsys/frame/module_state.h"

namespace acsys {
namespace {

constexpr const char* kLibraryName = "tcaslogic.dll";

template <typename Fn>
Fn Entry(HMODULE module, uintptr_t ordinal) {
  return reinterpret_cast<Fn>(GetProcAddress(module, reinterpret_cast<const char*>(ordinal)));
}

// The "no advisory" state: the display reads limits of 0 and 0 as an advisory.
void NoAdvisory(TcasAdvisory* advisory) {
  *advisory = TcasAdvisory{};
  advisory->verticalSpeedLow = -TCAS_VERTICAL_SPEED_NONE;
  advisory->verticalSpeedHigh = TCAS_VERTICAL_SPEED_NONE;
  advisory->targetVerticalSpeed = TCAS_VERTICAL_SPEED_NONE;
}

}  // namespace

uintptr_t OpenTcasLogic() {
  TcasLibrary& lib = Module().tcas.library;
  lib = TcasLibrary{};
  lib.module = LoadLibraryA(kLibraryName);
  if (lib.module == nullptr) return 0;
  lib.open = Entry<TcasOpenFn>(lib.module, 1);
  lib.release = Entry<TcasReleaseFn>(lib.module, 2);
  lib.reset = Entry<TcasAdvisoryFn>(lib.module, 3);
  lib.advisory = Entry<TcasAdvisoryFn>(lib.module, 8);
  lib.ownCycle = Entry<TcasOwnCycleFn>(lib.module, 12);
  lib.intruder = Entry<TcasIntruderFn>(lib.module, 13);
  lib.registerOwn = Entry<TcasRegisterOwnFn>(lib.module, 14);
  lib.registerIntruder = Entry<TcasRegisterIntruderFn>(lib.module, 15);
  return lib.open ? lib.open(3) : 0;
}

void RegisterTcasRecords(uintptr_t) {
  TcasState& t = Module().tcas;
  NoAdvisory(&Published().tcasAdvisory);
  TcasOwnAircraft& own = t.own;
  own.constant08 = own.constant10 = own.constant14 = 1;
  own.constant24 = own.constant28 = own.constant34 = own.constant38 = 1;
  own.operatingMode = TCAS_OPERATING_STANDBY;
  if (t.library.registerOwn) t.library.registerOwn(&own);
  TcasIntruder& intruder = t.intruder;
  intruder.constant14 = 0;
  intruder.constant18 = 0;
  intruder.constant1c = 3;
  intruder.constant24 = 0;
  intruder.constant28 = 0;
  if (t.library.registerIntruder) t.library.registerIntruder(&intruder);
}

void ReleaseTcasLogic(uintptr_t handle) {
  TcasLibrary& lib = Module().tcas.library;
  if (lib.release) lib.release(handle);
  if (lib.module) FreeLibrary(lib.module);
  lib = TcasLibrary{};
}

void ResetTcasAdvisory() {
  ModuleState& m = Module();
  if (m.tcas.library.reset) m.tcas.library.reset(m.tcasHandle, &Published().tcasAdvisory, 0);
}

void SetTcasOperatingMode(int32_t mode) { Module().tcas.own.operatingMode = mode; }

}  // namespace acsys

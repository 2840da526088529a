#include "acsys/frame/module_timers.h"

#include "acsys/frame/later_services.h"
#include "acsys/frame/module_state.h"
#include "acsys/frame/simulation_gate.h"

namespace acsys {
namespace {

void Start(UINT_PTR* id, UINT periodMs, TIMERPROC proc) {
  if (*id == 0) *id = SetTimer(nullptr, 0, periodMs, proc);
}

void Kill(UINT_PTR* id) {
  if (*id != 0) KillTimer(nullptr, *id);
  *id = 0;
}

}  // namespace

void StartTimers() {
  ModuleState& m = Module();
  Start(&m.thrustTimer, kThrustPeriodMs, ThrustTimerTick);
  Start(&m.servicesTimer, kServicesPeriodMs, ServicesTimerTick);
  Start(&m.surveillanceTimer, kSurveillancePeriodMs, SurveillanceTimerTick);
}

void KillTimers() {
  ModuleState& m = Module();
  Kill(&m.thrustTimer);
  Kill(&m.servicesTimer);
  Kill(&m.surveillanceTimer);
}

void ThrustTimerTick(HWND, UINT, UINT_PTR, DWORD) {
  if (!SimulationRunning()) return;
  ThrustManagementTick();
}

ServicesContext ModuleServicesContext() {
  ModuleState& m = Module();
  PublishedStorage& p = Published();
  ServicesContext c;
  c.block = &m.block;
  c.model = &p.performanceModel;
  c.airData = &p.airData;
  c.state = &m.services;
  c.leverRange = &m.leverRange;
  c.cduLink = &m.cduLink;
  return c;
}

void ServicesTimerTick(HWND, UINT, UINT_PTR, DWORD) {
  // The tick refreshes its private bus copy before it applies the gate itself.
  RunServicesTick(ModuleServicesContext());
}

void SurveillanceTimerTick(HWND, UINT, UINT_PTR, DWORD) {
  if (!SimulationRunning()) return;
  SurveillanceTick();
}

}  // namespace acsys

#include "acsys/frame/module_life.h"

#include "acsys/engines/services_tick.h"
#include "acsys/frame/later_services.h"
#include "acsys/frame/module_state.h"
#include "acsys/frame/module_timers.h"
#include "acsys/frame/published_records.h"
#include "common/aircraft/build_performance_model.h"
#include "common/perf/math_policy.h"
#include "common/systems/bind_systems_module.h"
#include "common/systems/key_binding_calls.h"

namespace acsys {
namespace {

constexpr const char* kModuleFileName = "acsys.so";

void PublishNavigationArrays(SystemsRecord* systems) {
  const int32_t airports = LoadAirportArrays();
  const int32_t navaids = LoadNavaidArrays();
  const int32_t waypoints = LoadFixArrays();
  NavDatabaseArrays& nav = systems->navDatabase;
  nav = NavDatabaseArrays{};
  nav.airportCount = airports;
  nav.navaidCount = navaids;
  nav.waypointCount = waypoints;
  PublishNavArrayPointers(&nav);
}

void InitialiseServicesState() {
  InitialiseAuralState();
  InitialiseThrustState();
  InitialiseEngineState(ModuleServicesContext());
}

}  // namespace

void ModuleStart(const CduLinkHooks& cduLink) {
  ResetModuleState();
  ModuleState& m = Module();
  m.cduLink = cduLink;
  m.instance = GetModuleHandleA(kModuleFileName);
  perf::SetMathDomainPolicy(perf::MathDomainPolicy::kAcsys);

  BindSystemsModule(&m.block, SYSTEMS_MIN_VERSION, "");
  SystemsRecord* systems = m.block.systems();
  // Without a systems record the binding has asked the simulator to quit.
  if (systems == nullptr) return;
  m.bound = true;

  m.cduLink.Open();
  PublishedStorage& storage = Published();
  BuildPerformanceModel(&storage.performanceModel);
  RegisterLightVariables();
  PublishNavigationArrays(systems);
  PublishModuleRecords(&storage, systems);

  m.tcasHandle = OpenTcasLogic();
  PublishTrafficStorage(&storage, systems);
  RegisterTcasRecords(m.tcasHandle);

  if (const SystemsServiceRecord* services = m.block.services()) m.soundControl = services->soundControl;
  RegisterAurals(m.soundControl);
  InitialiseServicesState();
}

void ModuleEnd() {
  ModuleState& m = Module();
  if (m.bound) {
    m.cduLink.Close();
    StopAllAurals();
    if (m.tcasHandle != 0) ReleaseTcasLogic(m.tcasHandle);
    m.tcasHandle = 0;
    // Readers in other modules null-check these: clear them before the storage goes.
    if (SystemsRecord* systems = m.block.systems()) ClearPublishedRecords(systems);
    FreeNavArrays();
  }
  KillTimers();
  m.bound = false;
  // The private key-service copies point into this run's systems module; a later
  // start (the module may stay mapped) binds afresh.
  ResetKeyBindingCalls();
}

void AtGaugeCallback(GAUGEHDR*, SINT32 service, uintptr_t) {
  if (service != PANEL_SERVICE_CONNECT_TO_WINDOW) return;
  if (!Module().bound) return;
  StartTimers();
}

}  // namespace acsys

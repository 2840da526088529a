// The acsys module's one set of state: its copy of the systems block, its timers
// and handles, the records it publishes and the private state of its ticks.
#pragma once

#include <cstdint>

#include "acsys/engines/services_state.h"
#include "acsys/frame/cdu_link_hooks.h"
#include "acsys/surveillance/surveillance_state.h"
#include "acsys/tcas/tcas_state.h"
#include "acsys/thrust/thrust_state.h"
#include "common/acsys/air_data_record.h"
#include "common/acsys/descent_path_buffer.h"
#include "common/acsys/performance_model.h"
#include "common/systems/nav_database_arrays.h"
#include "common/systems/systems_block.h"
#include "common/systems/traffic_records.h"
#include "host/win/windows.h"

namespace acsys {

// Storage whose addresses go into SystemsRecord: static for the module's life.
struct PublishedStorage {
  PerformanceModel performanceModel;
  AirDataRecord airData;
  DescentPathBuffer descentPath;
  TrafficEntry trafficArray[TRAFFIC_ENTRY_COUNT];
  int32_t trafficCount;
  TcasAdvisory tcasAdvisory;
};

struct ModuleState {
  SystemsBlock block{};
  bool bound = false;  // the block holds a systems record
  HMODULE instance = nullptr;
  UINT_PTR thrustTimer = 0;        // 200 ms
  UINT_PTR servicesTimer = 0;      // 100 ms
  UINT_PTR surveillanceTimer = 0;  // 500 ms
  SoundControlService soundControl = nullptr;
  uintptr_t tcasHandle = 0;
  CduLinkHooks cduLink{};
  ThrustLeverRange leverRange{};
  ServicesState services{};
  ThrustState thrust{};
  NavDatabaseArrays navArrays{};  // the module's own pointers; SystemsRecord gets copies
  SurveillanceState surveillance{};
  TcasState tcas{};
};

ModuleState& Module();
PublishedStorage& Published();

// Back to the state of a freshly loaded module (storage zeroed too).
void ResetModuleState();

}  // namespace acsys

// The state of one loaded fmcore module: its binding to the systems module, the
// timers and hook it runs, the procedures library it holds and the FMC's own
// records. One instance per module (Fmc()), so that tests start from a clean state.
#pragma once

#include <cstdint>

#include "common/fmc/approach_ref_record.h"
#include "common/fmc/fix_info_record.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/hold_path_record.h"
#include "common/fmc/nav_radio_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"
#include "common/procedures/proclib_interface.h"
#include "common/systems/systems_block.h"
#include "fmcore/state/altn_block.h"
#include "fmcore/state/cdu_key_state.h"
#include "fmcore/state/cdu_painter_state.h"
#include "fmcore/state/fmc_records_fuel.h"
#include "fmcore/state/guidance_state.h"
#include "fmcore/state/ident_match_counts.h"
#include "fmcore/state/ident_texts.h"
#include "fmcore/state/nav_database_state.h"
#include "fmcore/state/procedure_page_lists.h"
#include "fmcore/state/reference_pages_state.h"
#include "fmcore/state/refused_state_files.h"
#include "fmcore/state/tick_states.h"
#include "fmcore/state/wind_track_state.h"

// Handles the host hands out (HHOOK and HMODULE in its windows.h), named here
// by their struct types so that the state needs no host header.
struct HHOOK__;
struct HINSTANCE__;

inline constexpr int32_t SCRATCHPAD_SIZE = 25;  // 24 characters and the terminator
inline constexpr int32_t PAGE_ID_MENU = 7;
inline constexpr int32_t FMC_STATE_WORK_AREA_BYTES = 456;
inline constexpr int32_t IDENT_MATCH_WORK_RECORDS = 3;


struct FmcModule {
  // ---- binding ------------------------------------------------------------------
  SystemsBlock block{};  // the module's copy of the systems block
  // Set once InitializeFmc has run; ShutdownFmc undoes only what was set up, and a
  // state that was never loaded is never saved.
  int32_t initialized = 0;

  // The 17 slots taken from the block copy (null: not bound).
  AutoflightRecord* autoflight = nullptr;
  KeyBindingTable* keyBindings = nullptr;
  ElectricalRecord* electrical = nullptr;
  AlertRecord* alerts = nullptr;
  ApuRecord* apu = nullptr;
  AutothrottleArmRecord* autothrottleArm = nullptr;
  BleedAirRecord* bleedAir = nullptr;
  EngineStartRecord* engineStart = nullptr;
  AntiIceRecord* antiIce = nullptr;
  IrsRecord* irs = nullptr;
  SystemsServiceRecord* services = nullptr;
  SystemsRecord* systems = nullptr;
  XnavExchangeRecord* xnavExchange = nullptr;
  FmcPointerTable* fmcPointers = nullptr;
  CduInputTable* cduInput = nullptr;
  CduScreenBuffer* cduScreen = nullptr;
  int32_t* cduUpdateFlag = nullptr;

  // ---- life cycle -----------------------------------------------------------------
  int32_t moduleActive = 0;  // 1 from the end of ModuleInit until ModuleDeinit
  uintptr_t tickTimerId = 0;  // 0 = not running
  uintptr_t pageTimerId = 0;
  uintptr_t guidanceTimerId = 0;
  HHOOK__* keyboardHook = nullptr;
  HINSTANCE__* proclibHandle = nullptr;
  GetXmlFileInfoProc getXmlFileInfoEntry = nullptr;  // null: no procedure queries
  uint32_t startTick = 0;                            // tick count when the timers started
  int32_t* efisModeSource = nullptr;                 // captain's EFIS mode word
  int32_t cduPowerState = 2;                         // last seen ElectricalRecord.leftBusPower

  // The leg the XNAV gauge publishes, the copy the state file carries, and whether
  // the copy has reached the published leg since the last start or flight load.
  RouteLeg XnavLeg{};
  RouteLeg xnavLegSaved{};
  int32_t xnavLegPublished = 0;

  // ---- the FMC's records ------------------------------------------------------------
  FmcStateRecord fmcState{};
  PerfRecord perfAct{};
  PerfRecord perfMod{};
  ApproachRefRecord approachRef{};
  NavRadioRecord navRadio{};
  HoldPathRecord holdPath{};
  FixInfoRecord fixInfo[2]{};
  int32_t fixInfoShown = 1;  // FIX INFO sub-page, 1 or 2
  int32_t fixInfoBuildCount = 0;  // FIX INFO builds with a fix since its last recompute
  RouteRecord routes[ROUTE_SLOT_COUNT]{};  // indexed by RouteSlot
  FuelInputs fuelInputs{};
  FuelBurnState fuelBurn{};
  IdentMatchCounts identMatches[IDENT_MATCH_WORK_RECORDS]{};
  uint8_t stateWorkArea[FMC_STATE_WORK_AREA_BYTES]{};  // carried by the state file
  int32_t fromPointRequest = 0;
  int32_t offsetPathDirty = 0;
  // Modifications of the active route made active by EXEC, counted: the guidance
  // tick compares it with the count it last took, so it sees each activation
  // once, however the keys fall between its ticks.
  uint32_t routeActivations = 0;
  RefusedStateFiles refusedStateFiles{};  // kept aside at their next save
  AltnBlock alternates{};  // zeroed at start; its altnMode is the one ALTN mode word
  IdentTexts identTexts{};
  FmcPositionState fmcPosition{};
  WeightsTaskState weightsTask{};
  WindAndTrack windTrack{};
  GuidanceState guidance{};
  ReferencePagesState referencePages{};

  // ---- navigation data and procedure lists (owned: freed before a reset) ------------
  NavDatabase navDb{};
  ProcedurePageLists pageLists{};

  // ---- ticks ------------------------------------------------------------------------------
  MainTickState mainTick{};
  AircraftPosition aircraftPosition{};

  // ---- CDU ------------------------------------------------------------------------------
  int32_t PageId = PAGE_ID_MENU;
  char Scratchpad[SCRATCHPAD_SIZE]{};
  char savedScratchpad[SCRATCHPAD_SIZE]{};  // put aside while a message is shown
  int32_t scratchpadLength = 0;
  CduKeyState keys{};
  CduKeyQueue keyQueue{};  // keys waiting behind a taken slot of keys
  int32_t plusMinusState = 1;    // the next +/- press gives "-"
  int32_t keypadLightPower = 2;  // ElectricalRecord.cduLightPower as last read
  CduPainterState cduPainter{};

  RouteRecord& Route(RouteSlot slot) { return routes[slot]; }
  const RouteRecord& Route(RouteSlot slot) const { return routes[slot]; }
};

// The module's one instance.
FmcModule& Fmc();

#include "fmcore/module/fmc_module.h"

#include <cstring>

#include "common/systems/bind_systems_module.h"
#include "common/systems/key_binding_calls.h"
#include "fmcore/module/approach_weight_timer.h"
#include "fmcore/module/guidance_timer.h"
#include "fmcore/module/fmc_records.h"
#include "fmcore/module/state_file/fmc_state_file.h"
#include "fmcore/module/keyboard_hook.h"
#include "fmcore/module/main_tick.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/module/page_tick.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/nav/route_files/ident_file.h"
#include "fmcore/route/procedures/page_lists.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/record_defaults.h"

namespace {

constexpr const char* FMC_TEXT_PREFIX = "FMC: ";
constexpr const char* MODULE_FILE_NAME = "fmcore.so";

void TakeSlots(FmcModule& m) {
  const SystemsBlock& b = m.block;
  m.autoflight = b.autoflight();
  m.keyBindings = b.keyBindings();
  m.electrical = b.electrical();
  m.alerts = b.alerts();
  m.apu = b.apu();
  m.autothrottleArm = b.autothrottleArm();
  m.bleedAir = b.bleedAir();
  m.engineStart = b.engineStart();
  m.antiIce = b.antiIce();
  m.irs = b.irs();
  m.services = b.services();
  m.systems = b.systems();
  m.xnavExchange = b.xnavExchange();
  m.fmcPointers = b.fmcPointers();
  m.cduInput = b.cduInput();
  m.cduScreen = b.cduScreen();
  m.cduUpdateFlag = b.cduUpdateFlag();
}

// After an end, or a binding that failed, the module reaches nothing of the
// systems module: a later end or gauge call then finds every slot unbound
// instead of writing through the pointers of an earlier start.
void ReleaseSlots(FmcModule& m) {
  m.block = SystemsBlock{};
  TakeSlots(m);
  m.efisModeSource = nullptr;
}

template <class Proc>
Proc Entry(HMODULE library, const char* name) {
  return reinterpret_cast<Proc>(GetProcAddress(library, name));
}

void LoadProceduresLibrary(FmcModule& m) {
  // A second start keeps the library it holds: loading it again would leave one
  // reference that no end frees.
  if (m.proclibHandle == nullptr) m.proclibHandle = LoadLibraryA(PROCLIB_PATH);
  m.getXmlFileInfoEntry = nullptr;
  if (m.proclibHandle == nullptr) return;
  auto init = Entry<InitXmlFmcProc>(m.proclibHandle, "InitXMLFMC");
  if (init != nullptr && init(PROCEDURES_DB_PATH, PROCEDURES_SCHEMA_PATH) != 0) {
    m.getXmlFileInfoEntry = Entry<GetXmlFileInfoProc>(m.proclibHandle, "GetXMLFileInfo");
  }
}

void UnloadProceduresLibrary(FmcModule& m) {
  if (m.proclibHandle == nullptr) return;
  if (auto uninit = Entry<UnInitXmlFmcProc>(m.proclibHandle, "UnInitXMLFMC")) uninit();
  FreeLibrary(m.proclibHandle);
  m.proclibHandle = nullptr;
  m.getXmlFileInfoEntry = nullptr;
}

void FillFmcPointerTable(FmcModule& m) {
  FmcPointerTable& t = *m.fmcPointers;
  const NavDatabase& db = m.navDb;
  t.rte1 = &m.Route(ROUTE_RTE1);
  t.rte2 = &m.Route(ROUTE_RTE2);
  t.modBackup = &m.Route(ROUTE_MOD_BACKUP);
  t.fmcState = &m.fmcState;
  t.pageId = &m.PageId;
  t.airportList = db.airportRunwayList != nullptr ? &db.airportRunwayList->record : nullptr;
  t.navaidList = db.navaidList;
  t.fixList = db.navFixList;
  t.scratchpad = m.Scratchpad;
  t.savedScratchpad = m.savedScratchpad;
  t.scratchpadLength = &m.scratchpadLength;
  t.perfAct = &m.perfAct;
  t.fixInfo1 = &m.fixInfo[0];
  t.fixInfo2 = &m.fixInfo[1];
  t.approachRef = &m.approachRef;
}

void FillCduInputTable(FmcModule& m) {
  CduInputTable& t = *m.cduInput;
  t.keyboardMode = &m.keys.keyboardMode;
  for (int i = 0; i < CDU_LINE_SELECT_COUNT; ++i) t.lineSelect[i] = &m.keys.lineSelect[i];
  t.functionKey = &m.keys.functionKey;
  t.execLit = &m.keys.execLit;
  t.brightnessKnob = &m.keys.brightnessKnob;
  t.charKey = &m.keys.charKey;
  t.cduUpdateFlag = m.cduUpdateFlag;
}

void StartTimer(UINT_PTR& id, UINT periodMs, TIMERPROC proc) {
  if (id == 0) id = SetTimer(nullptr, 0, periodMs, proc);
}

void StopTimer(UINT_PTR& id) {
  if (id != 0) KillTimer(nullptr, id);
  id = 0;
}

template <class T>
void Zero(T* record) {
  if (record != nullptr) std::memset(record, 0, sizeof *record);
}

}  // namespace

void ModuleInit() {
  FmcModule& m = Fmc();
  SetSystemsTextPrefix(FMC_TEXT_PREFIX);
  // A failed binding has shown its box and asked the simulator to quit; the
  // module then stays idle and touches no slot.
  if (BindSystemsModule(&m.block, SYSTEMS_MIN_VERSION, FMC_TEXT_PREFIX) == 0) {
    ReleaseSlots(m);
    return;
  }
  TakeSlots(m);
  InitializeFmc(m);
  StartFmcTimers(m);
  m.moduleActive = 1;
  StartTimer(m.guidanceTimerId, GUIDANCE_PERIOD_MS, GuidanceTimerTick);
}

void InitializeFmc(FmcModule& m) {
  if (m.cduUpdateFlag != nullptr) *m.cduUpdateFlag = 1;
  // A second start reads the files afresh instead of adding their records twice.
  if (m.initialized) FreeNavDatabase(m.navDb);
  LoadNavAirports(m.navDb);
  LoadNavaids(m.navDb);
  LoadNavFixes(m.navDb);
  LoadProceduresLibrary(m);
  if (m.fmcPointers != nullptr) FillFmcPointerTable(m);
  if (m.cduInput != nullptr) FillCduInputTable(m);
  if (m.cduScreen != nullptr) m.cduScreen->keyboardModeFlag = &m.keys.keyboardMode;
  Zero(m.xnavExchange);
  Zero(m.cduScreen);
  LoadFmcState(m, STATE_FILE_DEFAULT);
  LoadIdentTexts(m.fmcState, m.identTexts);
  PointFmcStateAtModuleRecords(m.fmcState, m.navRadio, m.holdPath);
  // One hook at a time: a second one would outlive the module and call into it
  // after it was unloaded.
  if (m.keyboardHook == nullptr) {
    m.keyboardHook = SetWindowsHookExA(WH_KEYBOARD, CduKeyboardHookProc,
                                       GetModuleHandleA(MODULE_FILE_NAME), GetCurrentThreadId());
  }
  m.initialized = 1;
}

void StartFmcTimers(FmcModule& m) {
  if (m.electrical != nullptr) m.cduPowerState = m.electrical->leftBusPower;
  if (m.systems != nullptr) {
    m.efisModeSource = &m.systems->efisSettings[0].mode;
    // A module started while a saved flight is loaded takes that flight's state.
    if (m.systems->flightLoadedFlag != 0) {
      LoadFmcState(m, STATE_FILE_FLIGHT);
      PointFmcStateAtModuleRecords(m.fmcState, m.navRadio, m.holdPath);
      m.xnavLegPublished = 0;
    }
  }
  m.keys.execLit = 0;
  StartTimer(m.tickTimerId, FMC_TICK_PERIOD_MS, FmcTimerTick);
  StartTimer(m.pageTimerId, CDU_REDRAW_PERIOD_MS, CduRedrawTimerTick);
  m.startTick = GetTickCount();
  if (m.cduInput != nullptr) m.cduInput->keyboardMode = &m.keys.keyboardMode;
  if (m.cduScreen != nullptr) m.cduScreen->keyboardModeFlag = &m.keys.keyboardMode;
}

void ModuleDeinit() {
  FmcModule& m = Fmc();
  ShutdownFmc(m);
  m.moduleActive = 0;
  StopTimer(m.guidanceTimerId);
  ReleaseSlots(m);
  // Nothing of this run outlives it: the stand-in, like a process that keeps the
  // library mapped, may start the module again in the same image, and that start
  // must find the module as a fresh load does (no scratchpad, routes or lists of
  // the last run; the private key-service copies bound afresh).
  ResetKeyBindingCalls();
  ResetFmcModule(m);
}

// Each step undoes only what was set up, so that a module whose binding failed
// leaves every slot and file alone.
void ShutdownFmc(FmcModule& m) {
  StopTimer(m.tickTimerId);
  StopTimer(m.pageTimerId);
  StopApproachWeightTimer(m);
  if (m.keyboardHook != nullptr) UnhookWindowsHookEx(m.keyboardHook);
  m.keyboardHook = nullptr;
  if (m.xnavExchange != nullptr && m.xnavExchange->leg != nullptr) {
    std::memcpy(&m.xnavLegSaved, m.xnavExchange->leg, sizeof(RouteLeg));
  }
  // Only a state that start-up loaded is saved: a module that never started
  // would overwrite the file with an empty FMC.
  if (m.initialized) SaveFmcState(m, STATE_FILE_DEFAULT);
  if (m.initialized) FreeNavDatabase(m.navDb);
  UnloadProceduresLibrary(m);
  ClearAllRoutes(m);
  FreeAllPageLists(m.pageLists);
  Zero(m.xnavExchange);
  Zero(m.fmcPointers);
  Zero(m.cduInput);
  Zero(m.cduScreen);
  if (m.cduUpdateFlag != nullptr) *m.cduUpdateFlag = 0;
  m.initialized = 0;
}

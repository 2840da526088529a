/*
 * Runs the FMC's periodic tick. FmcTimerTick reads the simulator variables once into TickTokens,
 * does the work that needs no power, then takes either PoweredTick, which updates position, clock,
 * fuel and CDU state and dispatches keys, or UnpoweredTick, which drops keys and resets the FMC
 * after a long power loss. Conditional legs, the engine shutdown watch and the alternates follow
 * on both paths. What must last from one tick to the next, such as start times and last seen
 * values, is kept in the single MainTickState.
 */
#include "fmcore/core/main_tick.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmcore/cdu/cdu_page_ids.h"
#include "fmcore/cdu/external_keys.h"
#include "fmcore/cdu/key_dispatcher.h"
#include "fmcore/cdu/scratchpad_messages.h"
#include "fmcore/core/fmc_module_state.h"
#include "fmcore/core/fmc_position.h"
#include "fmcore/core/fmc_records.h"
#include "fmcore/core/geodesy.h"
#include "fmcore/core/periodic_tasks.h"
#include "fmcore/core/route_model.h"
#include "fmcore/route/entry_parsing/position_text.h"
#include "host/gauge/gauges.h"

namespace {

// The simulator variables one tick works with, read once at its start.
struct TickTokens {
  double lat = 0, lon = 0;
  double onGround = 0;
  double second = 0, hour = 0, minute = 0, day = 0;
  double altitude = 0;
  double magneticHeading = 0, magneticVariation = 0;
  double tank[3] = {};
  double fuelDensity = 0, weightUnit = 0;
  double engineRunning[2] = {}, fuelFlow[2] = {}, engineActivity[2] = {};
};

double Token(GAUGE_TOKEN id) {
  MODULE_VAR v{};
  v.id = id;
  lookup_var(&v);
  return v.var_value.n;
}

// Brings 0..360 into -180..180: 350 becomes -10, while 180 stays as it is.
double FoldDegrees(double v) { return v > 180.0 ? v - 360.0 : v; }

TickTokens ReadTokens() {
  TickTokens t;
  t.lat = SimLatitude(Token(71));
  t.lon = SimLongitude(Token(72));
  t.onGround = Token(60);
  t.second = Token(5);
  t.hour = Token(6);
  t.minute = Token(7);
  t.day = Token(8);
  t.altitude = Token(74);
  t.magneticHeading = Token(81);
  t.magneticVariation = Token(82);
  t.tank[0] = Token(303);
  t.tank[1] = Token(305);
  t.tank[2] = Token(304);
  t.fuelDensity = Token(306);
  t.weightUnit = Token(335);
  t.engineRunning[0] = Token(406);
  t.engineRunning[1] = Token(445);
  t.fuelFlow[0] = Token(638);
  t.fuelFlow[1] = Token(657);
  t.engineActivity[0] = Token(131);
  t.engineActivity[1] = Token(166);
  return t;
}

void MarkUpdate(FmcModule& m) {
  if (m.cduUpdateFlag) *m.cduUpdateFlag = 1;
}

// A new MCP altitude above the cruise altitude is offered in the scratchpad.
void WatchMcpAltitude(FmcModule& m, MainTickState& t) {
  // The zero means no altitude has been seen yet, so the first comparison after this phase only
  // records the selected altitude and offers nothing.
  if (m.systems->vnavPhaseCode == 0) {
    t.lastSelectedAltitude = 0.0;
    return;
  }
  // From a count of 0, 51 ticks only count up and the 52nd compares, so turning the knob is not
  // answered at each step.
  if (t.altitudeWatchCount <= 50) {
    ++t.altitudeWatchCount;
    return;
  }
  t.altitudeWatchCount = 0;
  if (!m.autoflight) return;
  const double selected = m.autoflight->selectedAltitude;
  // With a cruise altitude of 35000, a change from 33000 to 37000 puts "37000" in the scratchpad;
  // a change to 34000 is only remembered.
  if (t.lastSelectedAltitude != 0.0 && selected != t.lastSelectedAltitude && m.perfAct.cruiseAltitude < selected) {
    std::memset(m.Scratchpad, 0, SCRATCHPAD_SIZE);
    std::snprintf(m.Scratchpad, SCRATCHPAD_SIZE, "%d", static_cast<int>(selected));
    m.scratchpadLength = static_cast<int32_t>(strnlen(m.Scratchpad, SCRATCHPAD_SIZE - 1));
  }
  t.lastSelectedAltitude = selected;
}

// The flag lets the saved leg go out once, so it does not overwrite the live one on later ticks. A
// flight load clears the flag in PoweredTick, which runs after this, so a loaded leg goes out on
// the next tick.
void PublishSavedXnavLeg(FmcModule& m) {
  if (m.xnavExchange && m.xnavExchange->leg && m.xnavLegPublished == 0) {
    std::memcpy(m.xnavExchange->leg, &m.xnavLegSaved, sizeof(RouteLeg));
    m.xnavLegPublished = 1;
  }
}

void ServeSaveRequest(FmcModule& m) {
  if (!m.systems->flightSavedFlag) return;
  // The live leg is copied into the module before the save call, so the call finds the present one
  // there.
  if (m.xnavExchange && m.xnavExchange->leg) std::memcpy(&m.xnavLegSaved, m.xnavExchange->leg, sizeof(RouteLeg));
  SaveFlightFmcState();
}

// A number formatted and cut to its record field (bad token values stay bounded).
template <size_t N>
void FormatField(char (&field)[N], const char* format, int value) {
  // Sixteen characters hold any int in the formats used here. The field is then zeroed and given
  // at most N - 1 characters, so its last byte stays zero.
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  std::memset(field, 0, N);
  std::memcpy(field, text, strnlen(text, N - 1));
}

void UpdateUtc(FmcStateRecord& s, const TickTokens& t) {
  // The day is counted in, so day 2 at 13:30:00 gives 48 + 13 + 0.5 = 61.5 and a time span across
  // midnight comes out right.
  s.utcHours = static_cast<unsigned>(static_cast<int>(t.day * 24)) + t.hour + t.minute / 60 + t.second / 3600;
  FormatField(s.utcHourText, "%2.2d", static_cast<int>(t.hour));
  FormatField(s.utcMinuteText, "%2.2d", static_cast<int>(t.minute));
  FormatField(s.utcSecondTenText, "%1.1d", static_cast<int>(t.second) / 10);
}

void UpdateDistanceToActive(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  if (s.legsRouteShown != 1 && s.legsRouteShown != 2) return;
  RouteRecord& route = m.Route(s.legsRouteShown == 1 ? ROUTE_RTE1 : ROUTE_RTE2);
  // Without a leg 1, or with neither route shown, distance and course keep their last values.
  const RouteLeg* first = route.legCount > 0 ? FindLeg(route.legs, 1) : nullptr;
  if (!first) return;
  DistanceAndCourse(static_cast<float>(s.fmcLat), static_cast<float>(s.fmcLon), static_cast<float>(first->lat),
                    static_cast<float>(first->lon), s.distanceToActive, s.courseToActive);
}

void WatchIrs(FmcModule& m, MainTickState& t) {
  if (!m.irs) return;
  FmcStateRecord& s = m.fmcState;
  // The limit is 2 seconds in hours (2 / 3600). 400 stands for no heading, and the absolute
  // difference also ends the display when the clock is set back.
  if (s.irsHeadingShown != 400.0f && std::fabs(s.utcHours - s.irsHeadingTime) >= 0.0005555555555555556)
    s.irsHeadingShown = 400.0f;
  bool allNav = true, aligning = false;
  for (int32_t mode : m.irs->irsMode) {
    allNav = allNav && mode == IRS_MODE_NAV;
    aligning = aligning || mode == IRS_MODE_ALIGN || mode == IRS_MODE_ALIGN_FAST;
  }
  if (allNav) {
    // 200 lies outside any latitude or longitude and so marks a position that is not set.
    s.setIrsLat = s.setIrsLon = 200.0;
    t.enterIrsPositionPosted = 0;
  } else if (!t.enterIrsPositionPosted && aligning && s.setIrsLat == 200.0 && s.setIrsLon == 200.0) {
    if (s.onGround) PostScratchpadMessage(MSG_ENTER_IRS_POSITION);
    // Set in the air too, where nothing is posted, so the prompt is tried once until all units
    // reach NAV and clear the flag.
    t.enterIrsPositionPosted = 1;
  }
}

bool NotReady(const FmcModule& m) { return m.services && m.services->notReady != 0; }

void PoweredTick(FmcModule& m, MainTickState& t, const TickTokens& tok) {
  FmcStateRecord& s = m.fmcState;
  // Clearing both lets the next power loss start its own count and reset again.
  t.unpoweredSince = 0;
  t.resetDone = 0;
  if (m.systems->flightLoadedFlag) {
    LoadFlightFmcState();
    PointFmcStateAtModuleRecords();
    m.xnavLegPublished = 0;
  }
  s.altitudeRounded = RoundToNearest(tok.altitude);
  UpdateFmcPosition(tok.lat, tok.lon);
  ComputeWindAndTrack();
  s.onGround = static_cast<int32_t>(tok.onGround);
  UpdateUtc(s, tok);
  s.magneticVariation = static_cast<float>(FoldDegrees(tok.magneticVariation));
  for (int i = 0; i < 3; ++i) m.fuelInputs.tankQuantity[i] = static_cast<float>(tok.tank[i]);
  m.fuelInputs.fuelDensity = static_cast<float>(tok.fuelDensity);
  m.fuelInputs.weightInKg = static_cast<int32_t>(tok.weightUnit);
  for (int i = 0; i < 2; ++i) {
    m.fuelBurn.fuelFlow[i] = static_cast<float>(tok.fuelFlow[i]);
    m.fuelBurn.engineRunning[i] = static_cast<int32_t>(tok.engineRunning[i]);
  }
  if (!s.onGround) s.refAirport[0] = 0;
  FormatLatitude(s.lastPosText, s.lastPosLatMinText, s.lastPosLat, sizeof s.lastPosText, sizeof s.lastPosLatMinText);
  FormatLongitude(s.lastPosLonText, s.lastPosLonMinText, s.lastPosLon, sizeof s.lastPosLonText,
                  sizeof s.lastPosLonMinText);
  UpdateDistanceToActive(m);
  if (m.efisModeSource) {
    s.efisModeCapt = *m.efisModeSource;
    if (s.efisModeCapt != t.lastEfisMode) {
      MarkUpdate(m);
      t.lastEfisMode = s.efisModeCapt;
    }
  }
  // Keyboard entry ends once the active window is no longer the one recorded for the CDU.
  if (m.keys.keyboardMode && m.cduScreen && GetActiveWindow() != m.cduScreen->activeWindow)
    m.keys.keyboardMode = 0;
  // Repeated on each powered tick off this page, so its entries do not outlast leaving it.
  if (m.PageId != PAGE_APPROACH_REF) {
    m.approachRef.grossWeight = 0;
    m.approachRef.weightEntered = 0;
    m.approachRef.vref20 = 400;
    reinterpret_cast<uint8_t*>(&m.approachRef.runway)[0] = 0;
  }
  if (m.PageId == PAGE_LEGS || m.PageId == PAGE_PERF_INIT || m.PageId == PAGE_TAKEOFF_REF) MarkUpdate(m);
  WatchIrs(m, t);
  PollExternalKeyEvent();
  UpdateRadioTuning();
  TrackTunedStations();
  UpdateNavRadioFromPanel();
  UpdateActivatedRoute(s.fmcLat, s.fmcLon);
  UpdateTakeoffSpeeds();
  if (!NotReady(m)) UpdateWeightsAndFuel();
  UpdateModState();
  DispatchCduKeys();
  // Read after the key dispatch, so a modification made or executed by a key in this tick changes
  // the lamp at once.
  m.keys.execLit = s.pendingExec != 0 ? 1 : 0;
  UpdateLegsPageState();
  ReleasePageData();
  UpdateRouteOffsets();
  ClearStaleDestinationRunways(m.Route(ROUTE_RTE1));
  ClearStaleDestinationRunways(m.Route(ROUTE_RTE2));
}

// Also runs while the FMC has failed or the autoflight record is absent. Pending keys are dropped
// so that they do not act when power returns.
void UnpoweredTick(FmcModule& m, MainTickState& t, DWORD now) {
  if (NotReady(m)) return;
  m.keys.keyboardMode = 0;
  m.keys.functionKey = 0;
  if (t.resetDone) {
    t.unpoweredSince = 0;
    return;
  }
  if (t.unpoweredSince == 0) t.unpoweredSince = now;
  // The unsigned difference stays right when GetTickCount wraps round to 0.
  if (now - t.unpoweredSince >= POWER_LOSS_RESET_MS) {
    // The last position is carried over the reset, which would otherwise replace it with the
    // defaults.
    const double lat = m.fmcState.lastPosLat, lon = m.fmcState.lastPosLon;
    ResetFmcDefaults();
    m.fmcState.lastPosLat = lat;
    m.fmcState.lastPosLon = lon;
    t.unpoweredSince = now;
    t.resetDone = 1;
  }
}

// 60 s after both engines stopped on the ground, having run, the flight's data go.
void WatchEngineShutdown(FmcModule& m, MainTickState& t, const TickTokens& tok, DWORD now) {
  FmcStateRecord& s = m.fmcState;
  if (!NotReady(m)) {
    for (int i = 0; i < 2; ++i)
      if (tok.engineActivity[i] > 0) s.engineRan[i] = 1;
  }
  const bool stopped = tok.engineActivity[0] == 0 && tok.engineActivity[1] == 0;
  // Any engine activity, leaving the ground, or engines that never ran restart the count from
  // nothing.
  if (!(s.onGround && stopped && (s.engineRan[0] || s.engineRan[1]))) {
    t.engineStopSince = 0;
    return;
  }
  if (t.engineStopSince == 0) t.engineStopSince = now;
  if (now - t.engineStopSince > ENGINE_STOP_CLEAR_MS) {
    // With these flags cleared, the data is cleared only once until an engine runs again.
    s.engineRan[0] = s.engineRan[1] = 0;
    ClearFmc();
    m.PageId = PAGE_RTE;
    t.engineStopSince = 0;
  }
}

// One turn is enough for a heading of 0..360 with a variation within 360 either way: 350 + 15
// gives 5, and 5 - 15 gives 350.
float TrueHeading(const TickTokens& tok) {
  float heading = static_cast<float>(tok.magneticHeading) + static_cast<float>(tok.magneticVariation);
  if (heading >= 360.0f) heading -= 360.0f;
  else if (heading < 0.0f) heading += 360.0f;
  return heading;
}

}  // namespace

MainTickState& MainTick() {
  static MainTickState state;
  return state;
}

void ResetMainTick() { MainTick() = MainTickState{}; }

double SimLatitude(double token71) { return token71 / 111130.40236; }

// Longitudes past 180 become west: 190 gives -170.
double SimLongitude(double token72) {
  const double lon = token72 / 781874922259.2;
  return lon > 180.0 ? lon - 360.0 : lon;
}

void FmcTimerTick(HWND, UINT, UINT_PTR, DWORD) {
  FmcModule& m = Fmc();
  MainTickState& t = MainTick();
  const TickTokens tok = ReadTokens();
  // An exact 0, 0 is taken as no position yet, and the tick ends before it changes the module.
  if (tok.lat == 0.0 && tok.lon == 0.0) return;
  if (!m.systems || !m.systems->airData) return;
  WatchMcpAltitude(m, t);
  if (is_panel_window_visible_ident(KEYBOARD_ENTRY_PANEL_WINDOW) == 0) m.keys.keyboardMode = 0;
  const DWORD now = GetTickCount();
  // Compares with the page of the previous tick. Moving between the two RTE pages does not count
  // as leaving, and a page change made by this tick's keys is noticed on the next tick.
  const bool onRtePage = t.previousPageId == PAGE_RTE || t.previousPageId == PAGE_RTE_VIA_TO;
  if (onRtePage && m.PageId != PAGE_RTE && m.PageId != PAGE_RTE_VIA_TO) {
    RemoveTemporaryLegs(m.Route(ROUTE_RTE1));
    RemoveTemporaryLegs(m.Route(ROUTE_RTE2));
    RemoveTemporaryLegs(m.Route(ROUTE_MOD_BACKUP));
  }
  t.previousPageId = m.PageId;
  PublishSavedXnavLeg(m);
  ServeSaveRequest(m);

  // A missing electrical record counts as powered; a missing autoflight record still keeps the FMC
  // from working.
  const bool powered = !m.electrical || m.electrical->leftBusPower == 2;
  m.cduPowerState = m.electrical ? m.electrical->leftBusPower : 2;
  const bool works = powered && m.autoflight && m.autoflight->fmcFailure != 2;
  if (works) PoweredTick(m, t, tok);
  else UnpoweredTick(m, t, now);

  const float heading = TrueHeading(tok);
  UpdateConditionalLegs(m.Route(ROUTE_RTE1), heading);
  UpdateConditionalLegs(m.Route(ROUTE_RTE2), heading);
  WatchEngineShutdown(m, t, tok, now);
  if (m.fmcState.activeRouteState > 0) {
    RefreshAlternates(now);
  } else if (m.PageId == PAGE_ALTN || m.PageId == PAGE_ALTN_DETAIL) {
    // The alternate pages need an active route; without one the CDU falls back to RTE.
    m.PageId = PAGE_RTE;
  }
}

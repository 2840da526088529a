#include "fmcore/module/main_tick.h"

#include <cstdio>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/guidance/conditional_legs.h"
#include "fmcore/module/flight_state_file.h"
#include "fmcore/module/main_tick_steps.h"
#include "fmcore/perf/alternates.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/state/cdu_page_ids.h"
#include "host/gauge/gauges.h"

namespace {

double Token(GAUGE_TOKEN id) {
  MODULE_VAR v{};
  v.id = id;
  lookup_var(&v);
  return v.var_value.n;
}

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

// A new MCP altitude above the cruise altitude is offered in the scratchpad.
void WatchMcpAltitude(FmcModule& m, MainTickState& t) {
  if (m.systems->vnavPhaseCode == 0) {
    t.lastSelectedAltitude = 0.0;
    return;
  }
  if (t.altitudeWatchCount <= 50) {
    ++t.altitudeWatchCount;
    return;
  }
  t.altitudeWatchCount = 0;
  if (!m.autoflight) return;
  const double selected = m.autoflight->selectedAltitude;
  if (t.lastSelectedAltitude != 0.0 && selected != t.lastSelectedAltitude && m.perfAct.cruiseAltitude < selected) {
    std::memset(m.Scratchpad, 0, SCRATCHPAD_SIZE);
    std::snprintf(m.Scratchpad, SCRATCHPAD_SIZE, "%d", static_cast<int>(selected));
    m.scratchpadLength = static_cast<int32_t>(strnlen(m.Scratchpad, SCRATCHPAD_SIZE - 1));
  }
  t.lastSelectedAltitude = selected;
}

void PublishSavedXnavLeg(FmcModule& m) {
  if (m.xnavExchange && m.xnavExchange->leg && m.xnavLegPublished == 0) {
    std::memcpy(m.xnavExchange->leg, &m.xnavLegSaved, sizeof(RouteLeg));
    m.xnavLegPublished = 1;
  }
}

void ServeSaveRequest(FmcModule& m) {
  if (!m.systems->flightSavedFlag) return;
  if (m.xnavExchange && m.xnavExchange->leg) std::memcpy(&m.xnavLegSaved, m.xnavExchange->leg, sizeof(RouteLeg));
  SaveFlightFmcState();
}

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

double SimLongitude(double token72) {
  const double lon = token72 / 781874922259.2;
  return lon > 180.0 ? lon - 360.0 : lon;
}

void FmcTimerTick(HWND, UINT, UINT_PTR, DWORD) {
  FmcModule& m = Fmc();
  MainTickState& t = MainTick();
  const TickTokens tok = ReadTokens();
  if (tok.lat == 0.0 && tok.lon == 0.0) return;
  if (!m.systems || !m.systems->airData) return;
  WatchMcpAltitude(m, t);
  if (is_panel_window_visible_ident(KEYBOARD_ENTRY_PANEL_WINDOW) == 0) m.keys.keyboardMode = 0;
  const DWORD now = GetTickCount();
  const bool onRtePage = t.previousPageId == PAGE_RTE || t.previousPageId == PAGE_RTE_VIA_TO;
  if (onRtePage && m.PageId != PAGE_RTE && m.PageId != PAGE_RTE_VIA_TO)
    RemoveTemporaryLegs(m.Route(ROUTE_RTE1), m.Route(ROUTE_RTE2), m.Route(ROUTE_MOD_BACKUP));
  t.previousPageId = m.PageId;
  PublishSavedXnavLeg(m);
  ServeSaveRequest(m);

  const bool powered = !m.electrical || m.electrical->leftBusPower == 2;
  m.cduPowerState = m.electrical ? m.electrical->leftBusPower : 2;
  const bool works = powered && m.autoflight && m.autoflight->fmcFailure != 2;
  if (works) PoweredTick(m, t, tok);
  else UnpoweredTick(m, t, now);

  const float heading = TrueHeading(tok);
  UpdateConditionalLegs(m.Route(ROUTE_RTE1), heading);
  UpdateConditionalLegs(m.Route(ROUTE_RTE2), heading);
  WatchEngineShutdown(m, t, tok, now);
  if (IsRouteFlown(m.fmcState.activeRouteState)) {
    RefreshAlternates(now);
  } else if (m.PageId == PAGE_ALTN || m.PageId == PAGE_ALTN_DETAIL) {
    m.PageId = PAGE_RTE;
  }
}

/*
 * Runs the FMC's periodic work from one timer callback. FmcTimerTick takes a snapshot of the
 * simulator, settles pending page, leg and save work, then goes to PoweredTick or UnpoweredTick
 * depending on power and FMC failure. Conditional legs, the engine shutdown watch and the
 * alternates follow in either case. Values that must last from one tick to the next are kept in
 * MainTickState inside the module.
 */
#include "fmcore/module/main_tick.h"

#include <cstdio>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/guidance/conditional_legs.h"
#include "fmcore/module/flight_state_file.h"
#include "fmcore/module/main_tick_steps.h"
#include "fmcore/module/sim_token_reader.h"
#include "fmcore/guidance/alternate_predictions.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/scratchpad_messages.h"
#include "host/gauge/gauges.h"

namespace {

// A new MCP altitude above the cruise altitude is offered in the scratchpad.
void WatchMcpAltitude(FmcModule& m, MainTickState& t) {
  // Without a VNAV phase the remembered altitude is dropped, so the next sample only sets a new
  // base.
  if (m.systems->vnavPhaseCode == VNAV_CODE_UNAVAILABLE) {
    t.lastSelectedAltitudeFt = 0.0;
    return;
  }
  // Counts 51 ticks and samples on the 52nd, about every 5.2 seconds at 100 ms. Values the
  // selector passes through between two samples go unnoticed.
  if (t.altitudeWatchCount <= 50) {
    ++t.altitudeWatchCount;
    return;
  }
  t.altitudeWatchCount = 0;
  if (!m.autoflight) return;
  const double selectedFt = m.autoflight->selectedAltitude;
  // Zero means there is no earlier sample to compare with. With a cruise altitude of 35000, a
  // change from 30000 to 37000 puts "37000" in the scratchpad, while a change to 33000 is only
  // remembered.
  if (t.lastSelectedAltitudeFt != 0.0 && selectedFt != t.lastSelectedAltitudeFt &&
      m.perfAct.cruiseAltitude < selectedFt) {
    char text[SCRATCHPAD_SIZE] = {};
    std::snprintf(text, sizeof text, "%d", static_cast<int>(selectedFt));
    PutScratchpadText(m.Scratchpad, &m.scratchpadLength, text, sizeof text - 1);
  }
  t.lastSelectedAltitudeFt = selectedFt;
}

// Copies the saved leg out once. The flag holds it back until PoweredTick clears it after loading
// a flight, and it stays unset while the exchange has no leg to write to.
void PublishSavedXnavLeg(FmcModule& m) {
  if (m.xnavExchange && m.xnavExchange->leg && m.xnavLegPublished == 0) {
    std::memcpy(m.xnavExchange->leg, &m.xnavLegSaved, sizeof(RouteLeg));
    m.xnavLegPublished = 1;
  }
}

void ServeSaveRequest(FmcModule& m) {
  if (!m.systems->flightSavedFlag) return;
  // The live leg is taken back first, so the module's saved copy is current when the flight state
  // is written.
  if (m.xnavExchange && m.xnavExchange->leg) std::memcpy(&m.xnavLegSaved, m.xnavExchange->leg, sizeof(RouteLeg));
  SaveFlightFmcState(m);
}

// One correction by 360 is enough for a heading and variation in the usual ranges: 350 + 15 gives
// 365, then 5; 5 - 10 gives -5, then 355.
float TrueHeadingDeg(const TickTokens& tok) {
  float headingDeg = static_cast<float>(tok.magneticHeadingDeg) + static_cast<float>(tok.magneticVariationDeg);
  if (headingDeg >= 360.0f) headingDeg -= 360.0f;
  else if (headingDeg < 0.0f) headingDeg += 360.0f;
  return headingDeg;
}

}  // namespace

// Reads everything at the start, so that all steps of a tick work from the same set of values.
TickTokens ReadTickTokens() {
  using namespace simtoken;
  TickTokens t;
  const SimPositionDeg position = ReadSimPosition();
  t.latDeg = position.latDeg;
  t.lonDeg = position.lonDeg;
  t.latRaw = ReadSimToken(kLatitude);
  t.lonRaw = ReadSimToken(kLongitude);
  t.onGround = ReadSimToken(kOnGround);
  t.second = ReadSimToken(kUtcSecond);
  t.hour = ReadSimToken(kUtcHour);
  t.minute = ReadSimToken(kUtcMinute);
  t.day = ReadSimToken(kUtcDay);
  t.altitudeFt = ReadSimToken(kAltitudeFt);
  t.magneticHeadingDeg = ReadSimToken(kMagneticHeading);
  t.magneticVariationDeg = ReadSimToken(kMagneticVariation);
  t.tankGal[0] = ReadSimToken(kFuelTank1);
  t.tankGal[1] = ReadSimToken(kFuelTank2);
  t.tankGal[2] = ReadSimToken(kFuelTank3);
  t.fuelDensityLbPerGal = ReadSimToken(kFuelDensity);
  t.weightUnit = ReadSimToken(kWeightUnit);
  t.engineRunning[0] = ReadSimToken(kEngine1Running);
  t.engineRunning[1] = ReadSimToken(kEngine2Running);
  t.fuelFlowLbPerHour[0] = ReadSimToken(kEngine1FuelFlow);
  t.fuelFlowLbPerHour[1] = ReadSimToken(kEngine2FuelFlow);
  t.engineActivity[0] = ReadSimToken(kEngine1Activity);
  t.engineActivity[1] = ReadSimToken(kEngine2Activity);
  t.outsideAirTempC = ReadSimToken(kOutsideAirTemperature);
  t.altitudeM = ReadSimToken(kAltitudeM);
  t.trueHeadingDeg = ReadSimToken(kTrueHeading);
  t.windEastMs = ReadSimToken(kWindEast);
  t.windNorthMs = ReadSimToken(kWindNorth);
  t.adfFrequencyBcd = ReadSimToken(kAdfFrequency);
  t.adfExtension = ReadSimToken(kAdfExtension);
  return t;
}

void FmcTimerTick(HWND, UINT, UINT_PTR, DWORD) {
  FmcModule& m = Fmc();
  MainTickState& t = m.mainTick;
  const TickTokens tok = ReadTickTokens();
  // A position of exactly 0/0 is taken as no position, and the tick ends before it changes
  // anything.
  if (tok.latDeg == 0.0 && tok.lonDeg == 0.0) return;
  // The steps below use m.systems without testing it again.
  if (!m.systems || !m.systems->airData) return;
  m.aircraftPosition.altitudeM = tok.altitudeM;
  m.aircraftPosition.trueHeadingDeg = tok.trueHeadingDeg;
  WatchMcpAltitude(m, t);
  // Keyboard entry ends as soon as its panel window is no longer visible.
  if (is_panel_window_visible_ident(KEYBOARD_ENTRY_PANEL_WINDOW) == 0) m.keys.keyboardMode = 0;
  const DWORD nowMs = GetTickCount();
  // previousPageId still holds the page of the last tick, so this must run before it is updated.
  // Moving between the two RTE pages doesn't count as leaving them.
  const bool onRtePage = t.previousPageId == PAGE_RTE || t.previousPageId == PAGE_RTE_VIA_TO;
  if (onRtePage && m.PageId != PAGE_RTE && m.PageId != PAGE_RTE_VIA_TO)
    RemoveTemporaryLegs(m.Route(ROUTE_RTE1), m.Route(ROUTE_RTE2), m.Route(ROUTE_MOD_BACKUP));
  t.previousPageId = m.PageId;
  // Publishing comes before the save: otherwise a save request could overwrite a freshly loaded
  // leg with the old one still in the exchange.
  PublishSavedXnavLeg(m);
  ServeSaveRequest(m);

  // A missing electrical record counts as full power, but a missing autoflight record counts as an
  // FMC that does not work.
  const bool powered = !m.electrical || m.electrical->leftBusPower == 2;
  m.cduPowerState = m.electrical ? m.electrical->leftBusPower : 2;
  const bool works = powered && m.autoflight && m.autoflight->fmcFailure != 2;
  if (works) PoweredTick(m, t, tok);
  else UnpoweredTick(m, t, nowMs);

  const float headingDeg = TrueHeadingDeg(tok);
  const ConditionalLegParts legParts{m.fmcState, m.perfAct, m.systems, m.offsetPathDirty};
  UpdateConditionalLegs(legParts, m.Route(ROUTE_RTE1), m.guidance.altitude, headingDeg);
  UpdateConditionalLegs(legParts, m.Route(ROUTE_RTE2), m.guidance.altitude, headingDeg);
  WatchEngineShutdown(m, t, tok, nowMs);
  // Alternates are kept up only while a route is flown. Without one, the two ALTN pages have
  // nothing to show and give way to RTE.
  if (IsRouteFlown(m.fmcState.activeRouteState)) {
    RefreshAlternates(m, nowMs, m.PageId);
  } else if (m.PageId == PAGE_ALTN || m.PageId == PAGE_ALTN_DETAIL) {
    ShowCduPage(m, PAGE_RTE);
  }
}

// The powered branch of the main tick.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/fmc/fixed_text.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/geo/angle_wrap.h"
#include "fmcore/cdu/cdu_page_rules.h"
#include "fmcore/cdu/external_keys.h"
#include "fmcore/cdu/shown_page.h"
#include "fmcore/module/approach_weight_timer.h"
#include "fmcore/cdu/key_dispatcher.h"
#include "fmcore/cdu/page_data.h"
#include "fmcore/module/flight_state_file.h"
#include "fmcore/module/fmc_records.h"
#include "fmcore/module/main_tick_steps.h"
#include "fmcore/module/nav_parts.h"
#include "fmcore/nav/fmc_position.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/nav_radio_tuning.h"
#include "fmcore/nav/wind_and_track.h"
#include "fmcore/perf/approach_ref_speeds.h"
#include "fmcore/perf/takeoff_speeds.h"
#include "fmcore/perf/weights_fuel.h"
#include "fmcore/route/entry_parsing/position_text.h"
#include "fmcore/route/leg_editing/runway_legs.h"
#include "fmcore/route/legs_page_state.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/route_upkeep.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/record_defaults.h"
#include "fmcore/state/routes_of_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// The time is counted in hours including the day, so it goes on rising past midnight: day 200 at
// 13:30:36 gives 4800 + 13 + 0.5 + 0.01 = 4813.51. The texts are zero-padded, and for the seconds
// only the tens digit is kept: 47 gives "4".
void UpdateUtc(FmcStateRecord& s, const TickTokens& t) {
  s.utcHours = static_cast<unsigned>(static_cast<int>(t.day * 24)) + t.hour + t.minute / 60 + t.second / 3600;
  fixedtext::Format(s.utcHourText, "%2.2d", static_cast<int>(t.hour));
  fixedtext::Format(s.utcMinuteText, "%2.2d", static_cast<int>(t.minute));
  fixedtext::Format(s.utcSecondTenText, "%1.1d", static_cast<int>(t.second) / 10);
}

// Measures from the FMC position to the leg found for number 1 of the shown route. With no route
// shown or no such leg, the previous distance and course stay.
void UpdateDistanceToActive(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  if (s.legsRouteShown != 1 && s.legsRouteShown != 2) return;
  RouteRecord& route = m.Route(s.legsRouteShown == 1 ? ROUTE_RTE1 : ROUTE_RTE2);
  const RouteLeg* first = route.legCount > 0 ? FindLeg(route.legs, 1) : nullptr;
  if (!first) return;
  DistanceAndCourse(static_cast<float>(s.fmcLat), static_cast<float>(s.fmcLon), static_cast<float>(first->lat),
                    static_cast<float>(first->lon), s.distanceToActive, s.courseToActive);
}

// Ends the brief IRS heading display and asks for a position while an IRS is aligning.
void WatchIrs(FmcModule& m, MainTickState& t) {
  if (!m.irs) return;
  FmcStateRecord& s = m.fmcState;
  // The limit is 2 seconds in hours, 2 / 3600. The absolute difference also ends the display when
  // the clock is set back.
  if (s.irsHeadingShown != IRS_HEADING_NONE && std::fabs(s.utcHours - s.irsHeadingTime) >= 0.0005555555555555556)
    s.irsHeadingShown = IRS_HEADING_NONE;
  bool allNav = true, aligning = false;
  for (int32_t mode : m.irs->irsMode) {
    allNav = allNav && mode == IRS_MODE_NAV;
    aligning = aligning || mode == IRS_MODE_ALIGN || mode == IRS_MODE_ALIGN_FAST;
  }
  // Once every IRS is in NAV the entered position is used up: it is cleared and the message is
  // armed for the next alignment.
  if (allNav) {
    s.setIrsLat = s.setIrsLon = POSITION_NONE;
    t.enterIrsPositionPosted = 0;
  } else if (!t.enterIrsPositionPosted && aligning && s.setIrsLat == POSITION_NONE && s.setIrsLon == POSITION_NONE) {
    // The flag is set even when the message is held back in the air, so it doesn't appear later in
    // the same alignment.
    if (s.onGround) PostScratchpadMessage(m, MSG_ENTER_IRS_POSITION);
    t.enterIrsPositionPosted = 1;
  }
}

}  // namespace

// The update flag belongs to someone else and may not be linked, in which case the request is
// dropped.
void MarkCduUpdate(FmcModule& m) {
  if (m.cduUpdateFlag) *m.cduUpdateFlag = 1;
}

// Without a services record the systems count as ready.
bool SystemsNotReady(const FmcModule& m) { return m.services && m.services->notReady != 0; }

// The order matters: load, then position and sensor values, then what is computed from them, then
// the keys, and last the lamps and page state that the keys may have changed.
void PoweredTick(FmcModule& m, MainTickState& t, const TickTokens& tok) {
  FmcStateRecord& s = m.fmcState;
  // Power is back, so the outage timer stops and a later outage may reset the FMC again.
  t.unpoweredSinceMs = 0;
  t.resetDone = 0;
  if (m.systems->flightLoadedFlag) {
    LoadFlightFmcState(m);
    // The loaded record must refer to this module's own radio and hold path before anything below
    // uses it.
    PointFmcStateAtModuleRecords(m.fmcState, m.navRadio, m.holdPath);
    // Lets the next tick copy the loaded leg into the exchange.
    m.xnavLegPublished = 0;
  }
  s.altitudeRounded = RoundToNearest(tok.altitudeFt);
  // Comes before the distance, route and key steps, which read the FMC position.
  UpdateFmcPosition(FmcPositionPartsOf(m), tok.latDeg, tok.lonDeg);
  ComputeWindAndTrack(m.windTrack, m.systems,
                      WindInputs{tok.trueHeadingDeg, tok.magneticHeadingDeg, tok.magneticVariationDeg,
                                 tok.windEastMs, tok.windNorthMs, tok.onGround});
  // Set before its readers further down, such as the reference airport and the IRS message.
  s.onGround = static_cast<int32_t>(tok.onGround);
  UpdateUtc(s, tok);
  s.magneticVariation = static_cast<float>(geo::FoldAbove180(tok.magneticVariationDeg));
  for (int i = 0; i < 3; ++i) m.fuelInputs.tankQuantity[i] = static_cast<float>(tok.tankGal[i]);
  m.fuelInputs.fuelDensity = static_cast<float>(tok.fuelDensityLbPerGal);
  m.fuelInputs.weightInKg = static_cast<int32_t>(tok.weightUnit);
  for (int i = 0; i < 2; ++i) {
    m.fuelBurn.fuelFlow[i] = static_cast<float>(tok.fuelFlowLbPerHour[i]);
    m.fuelBurn.engineRunning[i] = static_cast<int32_t>(tok.engineRunning[i]);
  }
  // A zero first character empties the reference airport once airborne.
  if (!s.onGround) s.refAirport[0] = 0;
  FormatLatitude(s.lastPosText, s.lastPosLatMinText, s.lastPosLat, sizeof s.lastPosText, sizeof s.lastPosLatMinText);
  FormatLongitude(s.lastPosLonText, s.lastPosLonMinText, s.lastPosLon, sizeof s.lastPosLonText,
                  sizeof s.lastPosLonMinText);
  UpdateDistanceToActive(m);
  if (m.efisModeSource) {
    s.efisModeCapt = *m.efisModeSource;
    // A redraw is asked for only when the mode changes, not on each tick.
    if (s.efisModeCapt != t.lastEfisMode) {
      MarkCduUpdate(m);
      t.lastEfisMode = s.efisModeCapt;
    }
  }
  // Keyboard entry also ends when another window becomes active, so that typing there doesn't
  // reach the CDU.
  if (m.keys.keyboardMode && m.cduScreen && GetActiveWindow() != m.cduScreen->activeWindow)
    m.keys.keyboardMode = 0;
  // Values entered on the approach page last only while it is shown; any other page clears them.
  if (m.PageId != PAGE_APPROACH_REF) {
    m.approachRef.grossWeight = 0;
    m.approachRef.weightEntered = 0;
    m.approachRef.vref20 = VREF_NONE;
    // Zeroes just the first byte of the runway field.
    reinterpret_cast<uint8_t*>(&m.approachRef.runway)[0] = 0;
  }
  if (PageRulesFor(m.PageId).redrawEachTick) MarkCduUpdate(m);
  WatchIrs(m, t);
  PollExternalKeyEvent(m);
  UpdateRadioTuning(m.navRadio, TuningSourcesOf(m), s, RouteFlown(m));
  TrackTunedStations(m.navRadio, TuningSourcesOf(m));
  UpdateNavRadioFromPanel(m.navRadio, m.block.navRadioPanel(), m.systems, static_cast<uint32_t>(tok.adfFrequencyBcd),
                          static_cast<uint32_t>(tok.adfExtension));
  UpdateActivatedRoute(RouteUpkeepPartsOf(m), s.fmcLat, s.fmcLon);
  UpdateTakeoffSpeeds(m.perfAct, s, tok.altitudeM);
  // Weights and fuel keep their last values while the systems are not ready.
  if (!SystemsNotReady(m)) UpdateWeightsAndFuel(m, tok.outsideAirTempC);
  UpdateModState(m, ShownPageOf(m));
  // Filled before the keys are dispatched, so an entry made in this tick is handled with this
  // tick's values.
  m.referencePages.tokens = EntryTokens{tok.latRaw, tok.lonRaw, tok.magneticHeadingDeg, tok.altitudeM,
                                        tok.outsideAirTempC};
  DispatchCduKeys(m);
  ServeApproachWeightTimer(m);
  // Follows the keys, so a weight or page chosen in this tick already counts.
  if (m.PageId == PAGE_APPROACH_REF)
    UpdateApproachRef(m.approachRef, ApproachRefSources{m.perfAct, s, RouteFlown(m), m.navDb}, tok.altitudeM);
  // Taken after the keys, so an entry that changes pendingExec shows on the EXEC lamp without
  // waiting a tick. The key pad gauge reads execLit.
  m.keys.execLit = s.pendingExec != 0 ? 1 : 0;
  UpdateLegsPageState(s, m.routes, m.PageId);
  ReleasePageData(m);
  UpdateRouteOffsets(RouteUpkeepPartsOf(m), m.xnavExchange);
  ClearStaleDestinationRunways(m.Route(ROUTE_RTE1), m.Route(ROUTE_RTE2));
}

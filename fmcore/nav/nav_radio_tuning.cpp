/*
 * Keeps both VOR receivers, the ADF and an armed arrival ILS current in the caller's
 * NavRadioRecord. UpdateRadioTuning first derives each side's tuning state from its mode switch;
 * TrackTunedStations then lets a nearby station set an auto-tuned side, and
 * UpdateNavRadioFromPanel comes last and may overwrite that with the panel's values. The tuning
 * states in the record link the three, so the order matters: run earlier, the other two would act
 * on the previous tick's states.
 */
#include "fmcore/nav/nav_radio_tuning.h"

#include <cstring>

#include "common/fmc/fmc_state_enums.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/efis_settings.h"
#include "common/systems/nav_database_arrays.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/nav_radio_events.h"

namespace {

constexpr double kIlsTuneDistanceNm = 25.0;
constexpr uint32_t kIlsAutoTuneOption = 0x10;
constexpr int32_t kCourseNone = 400;

// ilsTuneState
constexpr int32_t kIlsTuneDone = 0;
constexpr int32_t kIlsTuneArmed = 1;
constexpr int32_t kIlsTuneReady = 2;

// Clearing first and copying at most three characters keeps the result terminated; a station of
// kind NAVAID_KIND_OTHER leaves the ident empty.
void CopyIdent(char (&ident)[4], const NearbyNavaid& station) {
  std::memset(ident, 0, sizeof ident);
  if (station.kind > NAVAID_KIND_OTHER) std::memcpy(ident, station.ident, strnlen(station.ident, 3));
}

// The receiver's tuning state as its mode switch leaves it: manual and inhibited
// follow the switch at once, auto only comes from manual.
void FollowVorMode(int32_t& tuning, const int32_t* mode) {
  if (mode == nullptr || *mode == VOR_TUNE_MANUAL) tuning = TUNE_MANUAL;
  else if (*mode == VOR_TUNE_NONE || *mode == VOR_TUNE_INHIBITED) tuning = TUNE_INHIBITED;
  else if (*mode == VOR_TUNE_FMC && tuning == TUNE_MANUAL) tuning = TUNE_AUTO;
}

// The ILS armed by an arrival choice is tuned once, near the destination in
// flight; it is dropped when its route is no longer the one flown.
void AutoTuneArrivalIls(NavRadioRecord& radio, const TuningSources& sources, const FmcStateRecord& s,
                        const RouteRecord* flown) {
  if (radio.ilsTuneState != kIlsTuneArmed) return;
  const int32_t state = s.activeRouteState;
  // With activeRouteState 3, an ILS armed for route 3 may be tuned, one armed for route 1 (state -
  // 2) stays armed and waits, and one armed for route 2 is dropped.
  if (flown == nullptr || (radio.ilsRoute != state && radio.ilsRoute != state - 2) || flown->destination[0] == 0) {
    radio.ilsFrequency = 0.0f;
    radio.ilsTuneState = kIlsTuneReady;
    return;
  }
  // This return and the next two change nothing, so the ILS stays armed and is tried again on the
  // next tick.
  if (sources.autoflight == nullptr || sources.systems == nullptr || radio.ilsRoute != state) return;
  if (s.onGround != 0 || (sources.systems->optionBits & kIlsAutoTuneOption) == 0) return;
  if (GreatCircleDistance(s.fmcLat, s.fmcLon, flown->destLat, flown->destLon) >= kIlsTuneDistanceNm) return;
  // Leaving the armed state makes the two events go out once; later ticks return at the first
  // test.
  radio.ilsTuneState = kIlsTuneDone;
  TuneNavRadio(radio.ilsFrequency);
  SetNavCourse(radio.ilsCourse, 0);
}

// Acts only on a side in auto whose switch still says FMC. Frequency, course and ident change
// together, so a course left by the panel does not outlive the change of station.
void TrackStation(float& frequency, int32_t& course, char (&ident)[4], int32_t tuning, int32_t mode,
                  const NearbyNavaid& station) {
  if (mode != VOR_TUNE_FMC || station.kind == NAVAID_KIND_OTHER || tuning != TUNE_AUTO) return;
  frequency = station.frequency;
  course = kCourseNone;
  CopyIdent(ident, station);
}

// The panel tunes a receiver unless the FMC tunes it and that side's EFIS shows
// a map.
void TakePanelSide(float& frequency, int32_t& course, int32_t tuning, int32_t efisMode, int32_t mhz,
                   double hundredths, int32_t panelCourse) {
  // An auto-tuned side whose EFIS mode is below EFIS_MODE_MAP is therefore overwritten here, even
  // when TrackStation set it in the same tick.
  if (tuning != TUNE_MANUAL && efisMode >= EFIS_MODE_MAP) return;
  // 113 MHz and 90 hundredths give 113.901; the extra 0.001 disappears when the value is rounded
  // to hundredths.
  frequency = static_cast<float>(mhz + hundredths / 100.0 + 0.001);
  course = panelCourse;
}

}  // namespace

void UpdateRadioTuning(NavRadioRecord& radio, const TuningSources& sources, const FmcStateRecord& state,
                       const RouteRecord* flown) {
  const AutoflightRecord* autoflight = sources.autoflight;
  if (sources.systems != nullptr) {
    CopyIdent(radio.leftIdent, sources.systems->nearbyNavaids[0]);
    CopyIdent(radio.rightIdent, sources.systems->nearbyNavaids[1]);
  }
  // Without an autoflight record both sides fall back to manual, which lets the panel tune them.
  FollowVorMode(radio.leftTuning, autoflight ? &autoflight->vorTuneModeLeft : nullptr);
  FollowVorMode(radio.rightTuning, autoflight ? &autoflight->vorTuneModeRight : nullptr);
  AutoTuneArrivalIls(radio, sources, state, flown);
}

void TrackTunedStations(NavRadioRecord& radio, const TuningSources& sources) {
  if (sources.autoflight == nullptr || sources.systems == nullptr) return;
  const NearbyNavaid* stations = sources.systems->nearbyNavaids;
  TrackStation(radio.leftFrequency, radio.leftCourse, radio.leftIdent, radio.leftTuning,
               sources.autoflight->vorTuneModeLeft, stations[0]);
  TrackStation(radio.rightFrequency, radio.rightCourse, radio.rightIdent, radio.rightTuning,
               sources.autoflight->vorTuneModeRight, stations[1]);
}

void UpdateNavRadioFromPanel(NavRadioRecord& radio, const NavRadioPanelRecord* panel, const SystemsRecord* systems,
                             uint32_t adfFrequencyBcd, uint32_t adfExtension) {
  // The ADF does not depend on the panel record, so it is refreshed before the null test can
  // return.
  radio.adfFrequency = AdfFrequencyFromBcd(adfFrequencyBcd, adfExtension);
  if (panel == nullptr || systems == nullptr) return;
  const EfisSettings* efis = systems->efisSettings;
  TakePanelSide(radio.leftFrequency, radio.leftCourse, radio.leftTuning, efis[0].mode, panel->leftMhz,
                panel->leftHundredths, panel->leftCourse);
  TakePanelSide(radio.rightFrequency, radio.rightCourse, radio.rightTuning, efis[1].mode, panel->rightMhz,
                panel->rightHundredths, panel->rightCourse);
}

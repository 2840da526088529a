/*
 * Fills the module's frame inputs from the bound records, the simulator's tokens and its
 * calculator expressions, then turns them into headings, track, speeds and wind. GatherEhsiInputs
 * runs first and dereferences m.systems, m.fmcPointers and m.irs, so its caller must have ruled
 * out null; missing electrical, services or FMC state records give zeros instead. It also leaves
 * the IRS validity in the side state, by which UpdateEhsiAirData decides whether its results
 * stand.
 */
#include "hsiview/frame/ehsi_inputs.h"

#include <cmath>
#include <cstring>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/nav_radio_record.h"
#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "common/sim/calculator_expression.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"
#include "host/gauge/gauges.h"
#include "hsiview/geometry/display_geometry.h"
#include "hsiview/geometry/hsi_math.h"

namespace {

// The frame's tokens, each by its row.
EhsiTokens ReadEhsiTokens() {
  using namespace simtoken;
  EhsiTokens t;
  t.utcMinute = ReadSimToken(kUtcMinute);
  t.utcHour = ReadSimToken(kUtcHour);
  t.utcSecond = ReadSimToken(kUtcSecond);
  t.latitudeRaw = ReadSimToken(kLatitude);
  t.longitudeRaw = ReadSimToken(kLongitude);
  t.altitudeFt = ReadSimToken(kAltitudeFt);
  t.radioAltitudeM = ReadSimToken(kRadioAltitudeM);
  t.verticalSpeedRaw = ReadSimToken(kVerticalSpeed);
  t.trueHeading = ReadSimToken(kTrueHeading);
  t.magneticVariation = ReadSimToken(kMagneticVariation);
  t.groundVelocityEast = ReadSimToken(kGroundVelocityEast);
  t.groundVelocityNorth = ReadSimToken(kGroundVelocityNorth);
  t.windEast = ReadSimToken(kWindEast);
  t.windNorth = ReadSimToken(kWindNorth);
  t.outsideAirTemperature = ReadSimToken(kOutsideAirTemperature);
  t.machRaw = ReadSimToken(kMach);
  t.nav1Signal = ReadSimToken(kNav1Signal);
  t.nav1ReceiverFlags = ReadSimToken(kNav1ReceiverFlags);
  t.localizerDeviation = ReadSimToken(kLocalizerDeviation);
  t.glideslopeDeviation = ReadSimToken(kGlideslopeDeviation);
  t.glideslopeValid = ReadSimToken(kGlideslopeValid);
  t.ilsCourse = ReadSimToken(kIlsCourse);
  t.dmeDistance = ReadSimToken(kDmeDistance);
  t.selectedHeading = ReadSimToken(kSelectedHeading);
  t.onGround = ReadSimToken(kOnGround);
  t.bank = ReadSimToken(kBank);
  t.tickCount = ReadSimToken(kTickCount);
  return t;
}

// The input need not end in NUL, as strnlen stops at inSize. Four characters fill a five-byte
// buffer with the NUL at index 4; longer input is cut. outSize must be at least 1, since outSize -
// 1 would wrap at 0.
void CopyIdent(char* out, size_t outSize, const char* in, size_t inSize) {
  const size_t n = strnlen(in, inSize);
  const size_t k = n < outSize - 1 ? n : outSize - 1;
  std::memcpy(out, in, k);
  out[k] = '\0';
}

}  // namespace

bool SourceIrsValid(const IrsRecord* irs, int32_t source) {
  if (irs == nullptr || source < 0 || source >= IRS_COUNT) return false;
  return irs->irsHeading[source] <= 360.0 && irs->irsLatitude[source] <= 90.0 &&
         irs->irsLongitude[source] <= 180.0;
}

void GatherEhsiInputs(EhsiModule& m) {
  EhsiFrameInputs& in = m.in;
  const bool fo = m.isFirstOfficer != 0;
  SystemsRecord& sys = *m.systems;
  in.nav = sys.navDatabase;

  const FmcPointerTable& fmc = *m.fmcPointers;
  in.rte1 = fmc.rte1;
  in.rte2 = fmc.rte2;
  in.modBackup = fmc.modBackup;
  in.fmcState = fmc.fmcState;
  in.pageId = fmc.pageId;
  in.activeRouteState = in.fmcState ? in.fmcState->activeRouteState : 0;

  in.tokens = ReadEhsiTokens();

  in.adfRadial[0] = EvaluateCalculatorExpression("(A:ADF RADIAL:1, degrees)");
  in.adfSignal[0] = EvaluateCalculatorExpression("(A:ADF SIGNAL:1, number)");
  in.adfRadial[1] = EvaluateCalculatorExpression("(A:ADF RADIAL:2, degrees)");
  in.adfSignal[1] = EvaluateCalculatorExpression("(A:ADF SIGNAL:2, number)");

  const EfisSettings& efis = sys.efisSettings[fo ? 1 : 0];
  in.efisMode = efis.mode;
  // Each index doubles the range: 0 gives 10 nm, 3 gives 80 and the upper limit 10 gives 10240.
  const int32_t rangeIndex = efis.rangeIndex < 0 ? 0 : (efis.rangeIndex > 10 ? 10 : efis.rangeIndex);
  in.range = 10.0 * std::ldexp(1.0, rangeIndex);
  in.latTolerance = MapLatitudeWindowDeg(in.range);
  in.mapOptions = efis.mapOptions;
  in.tfcSwitch = efis.tfcSwitch;
  in.displayPower = m.electrical ? (fo ? m.electrical->displayPowerFo : m.electrical->displayPowerCapt) : 0;
  in.displayFailed = sys.displayFailFlags[fo ? 3 : 1] != 0;

  const IrsRecord& irs = *m.irs;
  in.centreIls = fo ? irs.centreIlsSourceFo : irs.centreIlsSourceCapt;
  const int32_t source = fo ? irs.irsSourceFo : irs.irsSourceCapt;
  // From here -1 stands for any unusable source, so one sign test guards the array reads below.
  in.irsSource = (source >= 0 && source < IRS_COUNT) ? source : -1;
  in.irsMode = in.irsSource >= 0 ? irs.irsMode[in.irsSource] : 0;
  in.irsStoredHeading = in.irsSource >= 0 ? irs.irsHeadingBias[in.irsSource] : IRS_UNIT_HEADING_BIAS_NONE;
  m.SideState().irsValid = SourceIrsValid(&irs, in.irsSource) ? 1 : 0;

  // Cleared first, so that without a radio record no old station stays: the frequency is 0 and the
  // course 400. Bearing, distance and kind are filled from the nearby navaid either way.
  in.vor = {};
  const NavRadioRecord* radio = in.fmcState ? in.fmcState->navRadio : nullptr;
  if (radio != nullptr) {
    in.vor.frequency = fo ? radio->rightFrequency : radio->leftFrequency;
    in.vor.tuning = fo ? radio->rightTuning : radio->leftTuning;
    in.vor.course = fo ? radio->rightCourse : radio->leftCourse;
    CopyIdent(in.vor.ident, sizeof in.vor.ident, fo ? radio->rightIdent : radio->leftIdent, sizeof radio->leftIdent);
  }
  const NearbyNavaid& station = sys.nearbyNavaids[fo ? 1 : 0];
  in.vor.bearing = station.bearing;
  in.vor.distance = station.distance;
  in.vor.kind = station.kind;

  in.notReady = m.services ? m.services->notReady : 0;
  in.simLat = in.tokens.latitudeRaw / EHSI_LAT_UNITS_PER_DEG;
  in.simLon = in.tokens.longitudeRaw / EHSI_LON_UNITS_PER_DEG;
  const FmcStateRecord* st = in.fmcState;
  // The FMC position only while it holds one; the simulator's otherwise.
  const bool fmcPosition = st != nullptr && sys.slewActive == 0 && in.notReady == 0 && std::isfinite(st->fmcLat) &&
                           std::isfinite(st->fmcLon) && st->fmcLat != EHSI_NO_FMC_POSITION &&
                           std::fabs(st->fmcLat) <= 90.0;
  // One test decides for both coordinates, so an FMC latitude is never paired with a simulator
  // longitude.
  in.frameLat = fmcPosition ? st->fmcLat : in.simLat;
  in.frameLon = fmcPosition ? st->fmcLon : in.simLon;
  // A longitude of 190 becomes -170; at most one turn is taken off.
  if (in.frameLon > 180.0) in.frameLon -= 360.0;
  in.effectiveMode = in.displayPower == ELECTRICAL_POWERED ? in.efisMode : 0;
}

void UpdateEhsiAirData(EhsiModule& m) {
  EhsiFrameInputs& in = m.in;
  const EhsiTokens& t = in.tokens;
  const double rad = geo::kAircraftAngles.RadiansPerDegree();
  // Mach times the speed of sound in knots, from the temperature in kelvin: a raw 16384 is Mach
  // 0.8, which at 15 degrees C gives about 529.
  in.trueAirspeed = 38.96785 * hsi::SqrtClamped(t.outsideAirTemperature + 273.15) * (t.machRaw / 65536.0 * 3.2);
  const bool gridUsable = m.grid.loaded && std::isfinite(in.frameLat) && std::isfinite(in.frameLon);
  // The simulator's own variation stands in when the grid is not loaded or the position is not
  // finite.
  in.variation = gridUsable ? LookupMagVar(m.grid, in.frameLat, in.frameLon) : t.magneticVariation;
  in.trueHeading = t.trueHeading;
  in.magneticHeading = geo::FoldOnceKeeping360(in.trueHeading - in.variation);
  const double windEast = t.windEast * 1.9394, windNorth = t.windNorth * 1.9394;
  in.windSpeed = std::sqrt(windEast * windEast + windNorth * windNorth);
  // The added half turn gives the direction the wind comes from: 10 east and 0 north is 90
  // degrees, turned to 270. Subtracting the variation makes it magnetic.
  in.windDirection = geo::FoldOnceKeeping360(
      geo::kAircraftAngles.ToDegrees(hsi::Atan2(windEast, windNorth) + geo::kPiTo9Places - in.variation * rad));
  const double groundEast = t.groundVelocityEast * 0.592, groundNorth = t.groundVelocityNorth * 0.592;
  in.groundSpeed = std::sqrt(groundEast * groundEast + groundNorth * groundNorth);
  const bool slew = m.systems != nullptr && m.systems->slewActive != 0;
  if (t.onGround == 1.0 || slew) {
    // A zero velocity has no direction and Atan2 would read it as north, so on the ground the
    // track follows the nose.
    in.track = in.magneticHeading;
  } else {
    // The added full turn keeps the angle positive before the single fold: due west is -90 + 360 =
    // 270.
    in.track = geo::FoldOnceKeeping360(geo::kAircraftAngles.ToDegrees(hsi::Atan2(groundEast, groundNorth) +
                                                                      2 * geo::kPiTo9Places - in.variation * rad));
  }
  // This comes last because it overwrites the results above; only the variation and the true
  // airspeed are kept.
  if (m.SideState().irsValid == 0 && m.irs != nullptr) {
    double heading = 0.0;
    if (in.irsMode == IRS_MODE_HEADING_ENTRY && in.irsStoredHeading != IRS_UNIT_HEADING_BIAS_NONE) {
      // The entered heading is in tenths: magnetic 5 less a stored 100 gives -5, then 355.
      heading = std::fmod(in.magneticHeading - in.irsStoredHeading / 10.0, 360.0);
      if (heading < 0) heading += 360.0;
      // Adding 360 to a tiny negative remainder can round to exactly 360.
      if (heading >= 360.0) heading = 0.0;
    }
    in.magneticHeading = in.trueHeading = in.track = heading;
    in.windSpeed = in.windDirection = in.groundSpeed = 0.0;
  }
}

#include "acsys/nav/navaid_scan.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "acsys/nav/navaid_distance_bearing.h"
#include "common/fmc/nav_radio_record.h"
#include "common/geo/latitude_band.h"
#include "common/geo/longitude_window.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/efis_settings.h"

namespace acsys {
namespace {

constexpr double kBandDeg = 3.0;
constexpr double kLongitudeWindowDeg = 6.0;
constexpr double kLowStationCeilingFt = 18000.0;
constexpr double kTerminalRangeNm = 40.0;
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kFirstNearest = 2;

// Frequencies compare in hundredths of a MHz.
int32_t Hundredths(double mhz) { return static_cast<int32_t>((mhz + 0.001) * 100.0); }

// A receiver is searched by frequency while the FMC does not tune it or the
// side's display is below MAP. Without the FMC's tuning record no receiver is
// searched: there is no frequency to search for.
bool SearchedByFrequency(const NavRadioRecord* radio, int32_t tuning, int32_t efisMode) {
  if (radio == nullptr) return false;
  return tuning == TUNE_MANUAL || tuning == TUNE_ENTERED || efisMode < EFIS_MODE_MAP;
}

bool Accepted(double d, char cls, double horizonNm, double altitudeFt) {
  if (d > horizonNm) return false;
  if (cls == 'H') return true;
  if (d > kTerminalRangeNm) return false;
  return cls != 'L' || altitudeFt <= kLowStationCeilingFt;
}

NearbyNavaid StationEntry(const NavDatabaseArrays& a, int i, double bearing, double distance) {
  NearbyNavaid e{};
  std::memcpy(e.ident, a.navaidIdent + static_cast<size_t>(i) * NAVAID_IDENT_STRIDE, 5);
  e.kind = a.navaidKind[i];
  e.latitude = a.navaidLat[i];
  e.longitude = a.navaidLon[i];
  e.frequency = a.navaidFrequency[i];
  e.bearing = static_cast<float>(bearing);
  e.distance = static_cast<float>(distance);
  return e;
}

void InsertNearest(const NearbyNavaid& station, NearbyNavaid entries[NEARBY_NAVAID_COUNT]) {
  for (int k = kFirstNearest; k < NEARBY_NAVAID_COUNT; ++k) {
    if (entries[k].kind != 0 && !(entries[k].distance > station.distance)) continue;
    for (int j = NEARBY_NAVAID_COUNT - 1; j > k; --j) entries[j] = entries[j - 1];
    entries[k] = station;
    return;
  }
}

bool SameIdent(const NearbyNavaid& a, const NearbyNavaid& b) {
  return std::strncmp(a.ident, b.ident, sizeof a.ident) == 0;
}

bool TuneInhibited(int32_t mode) { return mode == VOR_TUNE_NONE || mode == VOR_TUNE_INHIBITED; }

}  // namespace

double SlantRangeNm(double groundNm, double heightFt) {
  const double h = heightFt / 5280.0;
  return std::sqrt(h * h + groundNm * groundNm);
}

void ScanNavaids(const NavDatabaseArrays& a, const NavaidScanInputs& in, NearbyNavaid entries[NEARBY_NAVAID_COUNT]) {
  const NavRadioRecord* radio = in.navRadio;
  const bool searched[2] = {
      SearchedByFrequency(radio, radio ? radio->leftTuning : 0, in.efisModeCapt),
      SearchedByFrequency(radio, radio ? radio->rightTuning : 0, in.efisModeFo),
  };
  int32_t wanted[2] = {0, 0};
  if (searched[kLeft]) {
    wanted[kLeft] = Hundredths(radio->leftFrequency);
    entries[kLeft].kind = 0;
  }
  if (searched[kRight]) {
    wanted[kRight] = Hundredths(radio->rightFrequency);
    entries[kRight].kind = 0;
  }
  for (int k = kFirstNearest; k < NEARBY_NAVAID_COUNT; ++k) entries[k].kind = 0;

  const double h = in.radioAltitudeFt;
  // On the ground (or below it) no station is received.
  const bool airborne = h > 0.0;
  const int first = LatitudeBandStart(a.navaidLat, a.navaidCount, static_cast<float>(in.latDeg), kBandDeg);
  if (first < 0) return;
  if (airborne) {
    const double horizonNm = 1.19 * std::sqrt(h);
    const float key = static_cast<float>(in.latDeg);
    for (int i = first; i < a.navaidCount && CompareLatitudeWithin(key, a.navaidLat[i], kBandDeg) == 0; ++i) {
      if (a.navaidKind[i] == NAVAID_KIND_OTHER) continue;
      if (!WithinLongitudeWindow(in.lonDeg, a.navaidLon[i], in.latDeg, kLongitudeWindowDeg)) continue;
      double d = 0.0;
      double bearing = 0.0;
      NavaidDistanceBearing(in.latDeg, in.lonDeg, a.navaidLat[i], a.navaidLon[i], in.magVarDeg, &d, &bearing);
      if (!Accepted(d, a.navaidClass[i], horizonNm, in.altitudeFt)) continue;

      bool tuned = false;
      const int32_t frequency = Hundredths(a.navaidFrequency[i]);
      for (int side : {kLeft, kRight}) {
        if (searched[side] && frequency == wanted[side]) {
          entries[side] = StationEntry(a, i, bearing, SlantRangeNm(d, h));
          tuned = true;
        }
      }
      if (tuned || a.navaidKind[i] != NAVAID_KIND_VOR) InsertNearest(StationEntry(a, i, bearing, d), entries);
    }
  }
  for (int k = kFirstNearest; k < NEARBY_NAVAID_COUNT; ++k) entries[k].distance = static_cast<float>(SlantRangeNm(entries[k].distance, h));

  // A receiver the FMC tunes shows a near station.
  if (!searched[kLeft] && !searched[kRight]) {
    entries[kLeft] = entries[2];
    entries[kRight] = entries[3];
  } else if (!searched[kLeft]) {
    entries[kLeft] = SameIdent(entries[2], entries[kRight]) ? entries[3] : entries[2];
  } else if (!searched[kRight]) {
    entries[kRight] = SameIdent(entries[2], entries[kLeft]) ? entries[3] : entries[2];
  }

  if (const AutoflightRecord* af = in.autoflight) {
    if (TuneInhibited(af->vorTuneModeLeft)) entries[kLeft].kind = 0;
    if (TuneInhibited(af->vorTuneModeRight)) entries[kRight].kind = 0;
  }
}

}  // namespace acsys

/*
 * Turns position and heading entries into per-unit IRS biases, and works the shown positions out
 * from them. EnterPosIrsPosition stores the difference between the entry and the simulator
 * position; IrsLatitude and IrsLongitude add the current simulator position to it, so a shown
 * position moves with the aircraft. The longitude bias is kept in east-west nautical miles, so
 * writing and reading it both need the unit's latitude first. EnterPosRefAirport stands apart and
 * fills refAirport from the database.
 */
#include "fmcore/route/pos_init_entries.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/fmc/fixed_text.h"
#include "common/geo/angle_units.h"
#include "common/sim/sim_tokens.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/numeric_helpers.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/route/entry_parsing/position_entries.h"
#include "fmcore/route/entry_parsing/position_text.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr double kOriginDisagreeNm = 6.0;
constexpr double kLatitudeBiasNone = 99999.0;
constexpr double kCosineFloor = 1e-9;

bool Aligning(int32_t mode) { return mode == IRS_MODE_ALIGN || mode == IRS_MODE_ALIGN_FAST; }

// Degrees and minutes of "N4738.0" / "W12218.7" (or whole degrees in the short form).
double EntryDegrees(const std::string& text, size_t at, int degreeDigits, bool longForm) {
  // N4738.0 gives 47 + 38.0 / 60 = 47.633; W12218.7 gives -(122 + 18.7 / 60) = -122.312. The sign
  // goes on last, so that the minutes count away from zero too.
  const int degrees = std::atoi(text.substr(at + 1, static_cast<size_t>(degreeDigits)).c_str());
  double minutes = 0.0;
  if (longForm) minutes = std::atof(text.substr(at + 1 + static_cast<size_t>(degreeDigits), 4).c_str());
  const double value = degrees + minutes / 60.0;
  return text[at] == 'S' || text[at] == 'W' ? -value : value;
}

}  // namespace

double EntryLatitudeDeg(double latitudeRaw) { return simtoken::EntryLatitudeDegFromRaw(latitudeRaw); }
double EntryLongitudeDeg(double longitudeRaw) { return simtoken::EntryLongitudeDegFromRaw(longitudeRaw); }

double IrsLatitude(IrsRecord& irs, int unit, double simLatDeg) {
  if (irs.irsLatBias[unit] == kLatitudeBiasNone) irs.irsLatBias[unit] = 0.0;
  const double lat = irs.irsLatBias[unit] + simLatDeg;
  // A sum of 90.5 lies half a degree beyond the pole and reads 89.5.
  if (lat > 90.0) return 180.0 - lat;
  if (lat < -90.0) return -180.0 - lat;
  return lat;
}

double IrsLongitude(IrsRecord& irs, int unit, double simLatDeg, double simLonDeg) {
  // This call also turns an unset latitude bias into 0, which the sum for unfolded below relies
  // on.
  const double cosine = std::cos(geo::kAircraftAngles.ToRadians(IrsLatitude(irs, unit, simLatDeg)));
  double lon = simLonDeg;
  // At latitude 60 a bias of 30 nm becomes 30 / 60 / 0.5 = 1 degree of longitude.
  if (std::fabs(cosine) >= kCosineFloor) lon += irs.irsLonBias[unit] / 60.0 / cosine;
  const double unfolded = irs.irsLatBias[unit] + simLatDeg;
  if (unfolded > 90.0 || unfolded < -90.0) lon -= 180.0;
  // An infinite value would never leave the folding loops, as subtracting 360 does not change it.
  if (!std::isfinite(lon)) return lon;
  while (lon > 180.0) lon -= 360.0;
  while (lon < -180.0) lon += 360.0;
  return lon;
}

int ParseHeadingEntry(const char* text, float* heading) {
  if (text == nullptr) return 0;
  // The count stops at 6, so longer text fails the length test without being read further.
  const size_t n = strnlen(text, 6);
  if (n != 3 && n != 5) return 0;
  for (size_t i = 0; i < n; ++i) {
    if (n == 5 && i == 3) {
      if (text[i] != '.') return 0;
    } else if (text[i] < '0' || text[i] > '9') {
      return 0;
    }
  }
  const float value = static_cast<float>(std::atof(text));
  if (value < 0.0f || value > 360.0f) return 0;
  if (heading != nullptr) *heading = value == 360.0f ? 0.0f : value;
  return 1;
}

EntryResult EnterPosIrsPosition(const EntryScratchpad& sp, FmcStateRecord& s, const IrsPositionInputs& in) {
  const std::string text(sp.View());
  if (!IsLatLonEntry(text.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const bool longForm = text.size() == 15;
  const double lat = EntryDegrees(text, 0, 2, longForm);
  const double lon = EntryDegrees(text, longForm ? 7 : 3, 3, longForm);
  // The flag is set before the refusal, so the next entry skips the distance test; an origin
  // absent from the database is not tested either.
  if (s.onGround != 0 && in.originWarningGiven == 0 && in.routeFlown != nullptr && in.routeFlown->origin[0] != 0) {
    const std::string origin = std::string(fixedtext::View(in.routeFlown->origin));
    const AirportRunwayRecord* airport = FindAirport(in.db, origin.c_str());
    if (airport != nullptr && GreatCircleDistance(lat, lon, airport->lat, airport->lon) > kOriginDisagreeNm) {
      in.originWarningGiven = 1;
      return EntryResult::Refused(MSG_IRS_POS_ORIGIN_DISAGREE);
    }
  }
  s.setIrsLat = lat;
  s.setIrsLon = lon;
  // Latitude biases come first: the longitude loop calls IrsLatitude, which must already return
  // the entered latitude for the cosine to match. Units that are not aligning keep their biases.
  for (int i = 0; i < IRS_COUNT; ++i)
    if (Aligning(in.irs.irsMode[i])) in.irs.irsLatBias[i] = lat - in.simLatDeg;
  double simLon = in.simLonDeg;
  if (simLon > 180.0) simLon -= 360.0;
  else if (simLon < -179.0) simLon += 360.0;
  // For an entry 0.5 degrees east of the simulator at latitude 60 the bias is 0.5 * 0.5 * 60 = 15
  // nm, which IrsLongitude turns back into 0.5 degrees.
  const double d = lon - simLon;
  for (int i = 0; i < IRS_COUNT; ++i)
    if (Aligning(in.irs.irsMode[i]))
      in.irs.irsLonBias[i] = std::cos(geo::kAircraftAngles.ToRadians(IrsLatitude(in.irs, i, in.simLatDeg))) * d * 60.0;
  // A position taken rearms the origin check for a later entry.
  in.originWarningGiven = 0;
  return EntryResult::Accepted();
}

EntryResult EnterPosIrsHeading(const EntryScratchpad& sp, FmcStateRecord& s, IrsRecord& irs, double magneticHeadingDeg) {
  float heading = 0.0f;
  const std::string text(sp.View());
  if (!ParseHeadingEntry(text.c_str(), &heading)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  // The bias counts tenths of a degree. With 163.5 entered and a magnetic heading of 160.7 it is
  // 1600 - 1630 - 5 = -35, as the fraction of the simulator heading is cut off.
  const int degrees = static_cast<int>(heading);
  const int tenths = RoundToNearest((heading - static_cast<float>(degrees)) * 10.0);
  const double reference = static_cast<double>(static_cast<int>(magneticHeadingDeg) * 10);
  for (int i = 0; i < IRS_COUNT; ++i)
    if (irs.irsMode[i] == IRS_MODE_HEADING_ENTRY) irs.irsHeadingBias[i] = reference - degrees * 10 - tenths;
  s.irsHeadingShown = heading;
  s.irsHeadingTime = s.utcHours;
  return EntryResult::Accepted();
}

EntryResult EnterPosRefAirport(const EntryScratchpad& sp, FmcStateRecord& s, const NavDatabase& db) {
  if (s.messageShown != 0) return EntryResult::Stay();
  if (sp.Empty()) {
    // " KSEA ...": the ICAO follows the first blank.
    if (s.refAirport[0] == 0) return EntryResult::Stay();
    return EntryResult::CopiedDown(s.refAirport + 1, 4);
  }
  if (sp.IsDelete()) {
    // Zeroes refAirport[0] too, which the empty-scratchpad branch above takes as nothing to copy
    // down.
    std::memset(s.refAirport, 0, sizeof s.refAirport);
    return EntryResult::Accepted();
  }
  const std::string text(sp.View());
  if (!IsIcaoCode(text.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const AirportRunwayRecord* airport = FindAirport(db, text.c_str());
  if (airport == nullptr) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
  char latDegrees[5], latMinutes[5], lonDegrees[6], lonMinutes[6];
  FormatLatitude(latDegrees, latMinutes, airport->lat, 5, 5);
  FormatLongitude(lonDegrees, lonMinutes, airport->lon, 6, 6);
  // A blank, the ICAO, a blank and the position: 23 characters at most, bounded
  // by the field all the same.
  char position[sizeof s.refAirport + 8];
  std::snprintf(position, sizeof position, " %4.4s %4s%4s%5s%4s", text.c_str(), latDegrees, latMinutes, lonDegrees,
                lonMinutes);
  fixedtext::Copy(s.refAirport, std::string_view(position));
  return EntryResult::Accepted();
}

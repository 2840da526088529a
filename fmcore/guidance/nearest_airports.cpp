/*
 * Fills the list of airports nearest the aircraft, closest first and without the destination. The
 * search takes a starting entry from the database's latitude array, walks back to the edge of a
 * latitude band and then forward through it, which relies on that array being in latitude order.
 * Airports that pass the longitude and distance limits go through Insert, which keeps the list
 * sorted.
 */
#include <cmath>
#include <cstring>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "common/geo/latitude_band.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/route_searches.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/state/guidance_state.h"

namespace {

constexpr float kMatchBandDeg = 3.0f;
constexpr float kScanLatitudeDeg = 20.0f;
constexpr float kScanLongitudeDeg = 40.0f;
constexpr float kMaxDistanceNm = 5000.0f;
constexpr size_t kComparedIdentChars = 4;

// Inserts before the first entry farther away or empty; the sixth drops out.
void Insert(NearestAirport (&list)[NEAREST_AIRPORT_COUNT], const NearestAirport& a) {
  // A distance of 0 marks an empty slot, so the list must be zeroed before the first insert. With
  // 10, 30, 0 held, 20 stops at slot 1 and leaves 10, 20, 30; an equal distance goes behind the
  // one already there.
  for (int i = 0; i < NEAREST_AIRPORT_COUNT; ++i) {
    if (list[i].distance == 0.0f || list[i].distance > a.distance) {
      for (int j = NEAREST_AIRPORT_COUNT - 1; j > i; --j) list[j] = list[j - 1];
      list[i] = a;
      return;
    }
  }
}

}  // namespace

const char* ActiveDestination(const FmcStateRecord& fmcState, const RouteRecord (&routes)[ROUTE_SLOT_COUNT]) {
  switch (RouteOfState(fmcState.activeRouteState)) {
    case 1:
      return routes[ROUTE_RTE1].destination;
    case 2:
      return routes[ROUTE_RTE2].destination;
    default:
      return "";
  }
}

void FindNearestAirports(const SystemsRecord* systems, const GuidanceState& g, const char* destination,
                         GuidanceOutputs& out) {
  if (systems == nullptr) return;
  const NavDatabaseArrays& db = systems->navDatabase;
  // Returning here, ahead of the memset, leaves the previous list standing, while a search without
  // a starting entry leaves it cleared.
  if (db.airportCount <= 0 || db.airportLat == nullptr || db.airportLon == nullptr || db.airportIdent == nullptr)
    return;
  const size_t count = static_cast<size_t>(db.airportCount);
  const float lat = static_cast<float>(g.lat);
  const float lon = static_cast<float>(g.lon);

  std::memset(out.nearestAirports, 0, sizeof out.nearestAirports);
  const long found = FindLatitudeWithin(db.airportLat, count, sizeof(float), lat, kMatchBandDeg);
  if (found < 0) return;
  size_t first = static_cast<size_t>(found);
  while (first > 0 && std::fabs(db.airportLat[first - 1] - lat) < kScanLatitudeDeg) --first;
  for (size_t i = first; i < count && std::fabs(db.airportLat[i] - lat) < kScanLatitudeDeg; ++i) {
    // Written as a negated comparison so that a NaN longitude is skipped too.
    if (!(std::fabs(db.airportLon[i] - lon) < kScanLongitudeDeg)) continue;
    const char* ident = db.airportIdent + i * AIRPORT_IDENT_STRIDE;
    if (std::strncmp(ident, destination, kComparedIdentChars) == 0) continue;
    NearestAirport a{};
    DistanceAndCourse(lat, lon, db.airportLat[i], db.airportLon[i], a.distance, a.course);
    if (!(a.distance <= kMaxDistanceNm)) continue;
    std::memcpy(a.ident, ident, AIRPORT_IDENT_STRIDE - 1);
    a.lat = db.airportLat[i];
    a.lon = db.airportLon[i];
    Insert(out.nearestAirports, a);
  }
}

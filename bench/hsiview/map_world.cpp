/*
 * Fills a complete, repeatable EHSI world in memory: random places, a linked route, traffic and
 * the records that point at them. The constructor generates the data first and then hands out raw
 * addresses of its own members, so those containers must keep their storage while frames are
 * drawn. The frame inputs are set last, from the same data. Two helpers serve the benchmarks after
 * drawing, one reporting time against a budget and one saving the picture.
 */
#include "map_world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "common/geo/angle_units.h"

namespace {

// count places over the inhabited latitudes, local of them within 36 nm of the
// aircraft, sorted by latitude as acsys publishes them.
Places MakePlaces(int count, int local, int stride, std::mt19937& rng) {
  std::uniform_real_distribution<float> worldLat(-60, 70), worldLon(-180, 180), near(-1, 1);
  struct P {
    float lat, lon;
  };
  std::vector<P> all;
  for (int i = 0; i < count - local; ++i) all.push_back({worldLat(rng), worldLon(rng)});
  const double lonScale = std::cos(geo::kAircraftAngles.ToRadians(kMapLat));
  for (int i = 0; i < local;) {
    const float x = near(rng), y = near(rng);
    // Draws outside the unit circle are thrown away without counting, which spreads the local
    // places evenly over a disc instead of a square.
    if (x * x + y * y > 1) continue;
    // One degree of latitude is 60 nm; dividing by the cosine of the latitude widens the longitude
    // step so the disc stays round on the ground.
    all.push_back({static_cast<float>(kMapLat + y * 36 / 60.0), static_cast<float>(kMapLon + x * 36 / 60.0 / lonScale)});
    ++i;
  }
  std::sort(all.begin(), all.end(), [](const P& a, const P& b) { return a.lat < b.lat; });
  Places p;
  for (size_t i = 0; i < all.size(); ++i) {
    p.lat.push_back(all[i].lat);
    p.lon.push_back(all[i].lon);
    char name[8] = {};
    // Names are given after the sort, so they rise with latitude, and they repeat every 10000
    // places: place 12345 is P2345.
    std::snprintf(name, sizeof name, "P%04zu", i % 10000);
    // Identifiers lie end to end in one buffer, each taking exactly stride characters with a
    // terminating zero in the last.
    for (int k = 0; k < stride; ++k) p.ident.push_back(k < stride - 1 ? name[k] : '\0');
    p.frequency.push_back(113.0f);
    p.kind.push_back(1 + static_cast<int32_t>(i % 3));
    p.cls.push_back('H');
  }
  return p;
}

}  // namespace

MapWorld::MapWorld(int rangeIndex) {
  // The fixed seed makes runs comparable. The three calls share the generator, so changing their
  // order or counts moves the places made after them.
  std::mt19937 rng(7);
  airports = MakePlaces(40000, 100, AIRPORT_IDENT_STRIDE, rng);
  navaids = MakePlaces(12000, 100, NAVAID_IDENT_STRIDE, rng);
  waypoints = MakePlaces(120000, 300, WAYPOINT_IDENT_STRIDE, rng);

  // 100 legs zig-zagging south-west, every one with a turn and a DATA label.
  legs.resize(100);
  for (int i = 0; i < 100; ++i) {
    RouteLeg& leg = legs[static_cast<size_t>(i)];
    std::snprintf(leg.name, sizeof leg.name, "WP%03d", i + 1);
    leg.lat = kMapLat - 0.05 * i;
    leg.lon = kMapLon - 0.05 * i + (i % 2 ? 0.04 : 0.0);
    leg.legNumber = static_cast<int16_t>(i + 1);
    leg.speed = i % 5 == 0 ? 0.78f : 280.0f;
    leg.altitude = 12000 + 100 * i;
    leg.altitudeAbove = 10000;
    leg.altitudeKind = static_cast<int16_t>(i % 4);
    // Every third leg has both halves set; the others have the lower half clear, as Constrain in
    // the route setup leaves it for an altitude.
    leg.constraintFlags = i % 3 == 0 ? 0x11111111u : 0x11110000u;
    leg.predictedTime = 14.0f + 0.01f * i;
    leg.offsetLat = 200.0;
    leg.procTurn = i % 7 == 3 ? 1u : 0u;
    leg.activeFlag = i == 0;
    // The links are addresses inside the vector, valid because it was sized before the loop and
    // does not grow afterwards.
    leg.prev = i > 0 ? &legs[static_cast<size_t>(i - 1)] : nullptr;
    leg.next = i < 99 ? &legs[static_cast<size_t>(i + 1)] : nullptr;
  }
  rte1.legs = legs.data();
  rte1.legCount = 100;
  rte1.fromLat = 200.0;
  state.activeRouteState = 1;
  state.fmcLat = kMapLat;
  state.fmcLon = kMapLon;
  perf.tocLat = kMapLat - 0.1, perf.tocLon = kMapLon - 0.1;
  perf.tdLat = kMapLat - 0.3, perf.tdLon = kMapLon - 0.3;

  // 100 targets within 9 nm, all threat levels.
  for (int i = 0; i < TRAFFIC_ENTRY_COUNT; ++i) {
    TrafficEntry e{};
    e.objectId = i + 1;
    // The factor i % 10 / 10 puts targets on rings from 0 to 0.9 of the full offset, so every
    // tenth one sits exactly at the aircraft.
    e.latitude = kMapLat + 0.15 * std::sin(i * 0.7) * (i % 10) / 10.0;
    e.longitude = kMapLon + 0.2 * std::cos(i * 0.7) * (i % 10) / 10.0;
    e.relativeAltitude = (i % 50) * 100 - 2500;
    e.verticalSense = i % 3 - 1;
    e.threatLevel = i % 4;
    e.resultFlag = 1;
    traffic.push_back(e);
  }

  pointers.rte1 = &rte1;
  pointers.rte2 = &rte2;
  pointers.modBackup = &backup;
  pointers.fmcState = &state;
  pointers.pageId = &pageId;
  pointers.perfAct = &perf;
  electrical.leftBusPower = electrical.adf2BusPower = ELECTRICAL_POWERED;
  // Taken once the list is full, since push_back may move the storage.
  systems.trafficArray = traffic.data();
  systems.tcasMode = 2;
  systems.airData = &airData;
  airData.trueAirspeed = 300;
  NavDatabaseArrays& nav = systems.navDatabase;
  nav.airportLat = airports.lat.data(), nav.airportLon = airports.lon.data();
  nav.airportIdent = airports.ident.data(), nav.airportCount = static_cast<int32_t>(airports.lat.size());
  nav.navaidLat = navaids.lat.data(), nav.navaidLon = navaids.lon.data();
  nav.navaidIdent = navaids.ident.data(), nav.navaidCount = static_cast<int32_t>(navaids.lat.size());
  nav.navaidKind = navaids.kind.data(), nav.navaidClass = navaids.cls.data();
  nav.navaidFrequency = navaids.frequency.data();
  nav.waypointLat = waypoints.lat.data(), nav.waypointLon = waypoints.lon.data();
  nav.waypointIdent = waypoints.ident.data(), nav.waypointCount = static_cast<int32_t>(waypoints.lat.size());
  for (int i = 0; i < IRS_COUNT; ++i) irs.irsHeading[i] = 200, irs.irsLatitude[i] = kMapLat, irs.irsLongitude[i] = kMapLon;

  m.electrical = &electrical;
  m.systems = &systems;
  m.irs = &irs;
  m.autoflight = &autoflight;
  m.fmcPointers = &pointers;
  m.layout = LayoutEhsi(276, 320);
  m.paint = MakeEhsiPaint(32, m.layout.s, m.layout.height);
  EhsiFrameInputs& in = m.in;
  in.effectiveMode = EFIS_MODE_MAP;
  // Index 2 gives 40 nm and index 6 gives 640 nm; the latitude window below is derived from this
  // range.
  in.range = 10.0 * std::ldexp(1.0, rangeIndex);
  in.latTolerance = MapLatitudeWindowDeg(in.range);
  in.mapOptions = 15;
  in.tfcSwitch = 1;
  in.frameLat = kMapLat;
  in.frameLon = kMapLon;
  // Must follow the filling of nav above, or the frame would get incomplete arrays and counts.
  in.nav = nav;
  in.rte1 = &rte1;
  in.rte2 = &rte2;
  in.modBackup = &backup;
  in.fmcState = &state;
  in.pageId = &pageId;
  in.activeRouteState = 1;
  in.magneticHeading = in.trueHeading = in.track = 220;
  in.trueAirspeed = 300;
  in.groundSpeed = 300;
}

void ReportBudget(benchmark::State& state, double budgetSeconds) {
  // Adding 0.5 rounds to whole milliseconds, so 0.002 s gives of_2ms_budget.
  const std::string name = "of_" + std::to_string(static_cast<int>(budgetSeconds * 1000 + 0.5)) + "ms_budget";
  // The inverted rate is time divided by budget: 1000 frames at 2 ms allow 2 s, so taking 1 s
  // reports 0.5.
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * budgetSeconds,
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void KeepFrame(gfx::CairoCanvas& canvas, const char* name) {
  const char* dir = std::getenv("AV_BENCH_FRAMES");
  // An unset or empty variable means no file is written.
  if (dir != nullptr && *dir != '\0') canvas.WritePng(std::string(dir) + "/" + name + ".png");
}

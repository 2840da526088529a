// Without the simulator's variation grid every bearing from the map centre
// needs the geomagnetic model: one MAP frame of route, symbols and traffic
// evaluates it once for the map centre, however many points it places.
#include <gtest/gtest.h>

#include <vector>

#include "common/acsys/air_data_record.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "host/gfx/recording_canvas.h"
#include "hsiview/frame/ehsi_gauge.h"
#include "hsiview/frame/ehsi_state.h"

namespace map_variation_test {

TEST(MapVariation, OneModelEvaluationPerFramePerPosition) {
  ElectricalRecord electrical{};
  SystemsRecord systems{};
  IrsRecord irs{};
  FmcStateRecord state{};
  RouteRecord rte1{}, rte2{}, backup{};
  FmcPointerTable pointers{};
  int32_t pageId = 0;
  // Sized at once and never grown, because the prev and next pointers set below point into its
  // storage.
  std::vector<RouteLeg> legs(5);
  for (int i = 0; i < 5; ++i) {
    RouteLeg& leg = legs[static_cast<size_t>(i)];
    std::snprintf(leg.name, sizeof leg.name, "W%d", i + 1);
    // Each leg is 0.1 degree, or 6 nm, further north, so W5 is about 30 nm up and still inside the
    // 40 nm range.
    leg.lat = 47.0 + 0.1 * (i + 1);
    leg.lon = -122.0 + 0.05 * i;
    leg.legNumber = static_cast<int16_t>(i + 1);
    leg.speed = 250;
    leg.offsetLat = 200;
    leg.prev = i > 0 ? &legs[static_cast<size_t>(i - 1)] : nullptr;
    leg.next = i < 4 ? &legs[static_cast<size_t>(i + 1)] : nullptr;
  }
  rte1.legs = legs.data();
  rte1.legCount = 5;
  // No latitude reaches 200, whereas the zero left by initialisation would be a valid one.
  rte1.fromLat = 200;
  std::vector<TrafficEntry> traffic(TRAFFIC_ENTRY_COUNT);
  // Three entries 3 to about 4 nm north of the map centre; the rest of the array stays zeroed.
  for (int i = 0; i < 3; ++i) {
    traffic[static_cast<size_t>(i)].objectId = i + 1;
    traffic[static_cast<size_t>(i)].latitude = 47.05 + 0.01 * i;
    traffic[static_cast<size_t>(i)].longitude = -122.0;
    traffic[static_cast<size_t>(i)].threatLevel = 2;
    traffic[static_cast<size_t>(i)].resultFlag = 1;
  }
  // Parallel arrays with one element per navaid. The identifiers share one string in fields of six
  // bytes, so BBB starts at offset 6.
  float navLat[] = {47.1f, 47.2f}, navLon[] = {-122.1f, -121.9f}, navFreq[] = {113, 114};
  int32_t navKind[] = {2, 3};
  char navIdent[] = "AAA\0\0\0BBB\0\0\0", navClass[] = {'H', 'H'};
  NavDatabaseArrays& nav = systems.navDatabase;
  nav.navaidLat = navLat, nav.navaidLon = navLon, nav.navaidFrequency = navFreq;
  nav.navaidKind = navKind, nav.navaidIdent = navIdent, nav.navaidClass = navClass, nav.navaidCount = 2;
  systems.trafficArray = traffic.data();
  systems.tcasMode = 2;
  electrical.leftBusPower = ELECTRICAL_POWERED;
  for (int i = 0; i < IRS_COUNT; ++i) irs.irsHeading[i] = 10, irs.irsLatitude[i] = 47, irs.irsLongitude[i] = -122;
  pointers.rte1 = &rte1, pointers.rte2 = &rte2, pointers.modBackup = &backup;
  pointers.fmcState = &state, pointers.pageId = &pageId;

  // The module is filled by hand because the test calls DrawMapModes directly. It holds pointers
  // to the locals above, which must outlive it.
  EhsiModule m;
  m.electrical = &electrical, m.systems = &systems, m.irs = &irs, m.fmcPointers = &pointers;
  m.layout = LayoutEhsi(276, 320);
  m.paint = MakeEhsiPaint(32, 1.0, 320);
  m.in.effectiveMode = EFIS_MODE_MAP;
  m.in.range = 40;
  // The range as degrees of latitude, at 60 nm to the degree: 40 nm is about 0.67.
  m.in.latTolerance = 40 / 60.0;
  m.in.mapOptions = 8;
  m.in.tfcSwitch = 1;
  m.in.frameLat = 47.0, m.in.frameLon = -122.0;
  m.in.nav = nav;
  m.in.rte1 = &rte1, m.in.rte2 = &rte2, m.in.modBackup = &backup, m.in.fmcState = &state, m.in.pageId = &pageId;
  m.in.activeRouteState = 1;
  // With a grid loaded the evaluation count below would say nothing about the model.
  ASSERT_FALSE(m.grid.loaded);

  gfx::RecordingCanvas canvas(276, 320);
  DrawMapModes(m, canvas);
  // A leg, a navaid and a traffic tag must all have been drawn; otherwise a count of one could
  // come from a frame that placed hardly any points.
  ASSERT_NE(canvas.FindText("W5"), nullptr);
  ASSERT_NE(canvas.FindText("AAA"), nullptr);
  ASSERT_NE(canvas.FindText("00"), nullptr) << "a traffic tag";
  // Five legs, two navaids and three traffic entries share this single evaluation.
  EXPECT_EQ(m.variation.ModelEvaluations(), 1);
  DrawMapModes(m, canvas);
  // The counter runs on across frames. The position has not changed, yet the second frame
  // evaluates again, so the result is kept for one frame only.
  EXPECT_EQ(m.variation.ModelEvaluations(), 2) << "once more in the next frame";
}

}  // namespace map_variation_test

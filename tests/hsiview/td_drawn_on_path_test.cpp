// The T/D symbol as the EHSI draws it with the FMC beside it, both modules
// loaded as the simulator loads them: fmcore flies SEAPDX1 with UBG after BTG
// at FL150, leg 1 BTG, and the crew takes a lateral offset or a direct-to;
// hsiview draws its MAP (40 nm, track up). The symbol is drawn on the path the
// aircraft flies to the T/D, solved independently on the FMC's sphere and
// projected as a map projects, not on the route that path left.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/sim/sim_tokens.h"
#include "common/systems/efis_settings.h"
#include "common/systems/irs_record.h"
#include "host/gfx/recorded_cairo_canvas.h"
#include "host/gfx/recording_canvas.h"
#include "tests/fmcore_cdu/fmc_sphere_paths.h"
#include "tests/fmcore_cdu/vnav_module_fixture.h"
#include "tests/support/test_paths.h"

namespace td_drawn_on_path_test {

using avtest::FmcSphere;
using avtest::Stretch;

// The MAP picture at the gauge's own size: the aircraft at (138, 272), the
// range 240 px ahead of it, as the route map tests draw it.
constexpr double kCx = 138, kCy = 272, kRangePx = 240;
constexpr int kRangeIndex = 2;  // 40 nm
constexpr double kRangeNm = 40;
constexpr double kGroundSpeedKt = 300;
const gfx::Argb kGreen = gfx::MakeArgb(0, 255, 0);

enum class PathTaken { kLeftOffset5, kDirectToUbg };

class TdDrawnOnPathTest : public VnavModuleTest, public ::testing::WithParamInterface<PathTaken> {
 protected:
  void SetUp() override {
    VnavModuleTest::SetUp();
    std::string error;
    ASSERT_NE(cdu.Sim().LoadModule(avtest::ModuleDir() / "hsiview.so", &error), nullptr) << error;
    ASSERT_NE(cdu.Sim().OpenGauge("hsiview", "EHSI", "EHSI", "CP", sim::CanvasKind::kRecording, &error), nullptr)
        << error;
    Systems().efisSettings[0].mode = EFIS_MODE_MAP;
    Systems().efisSettings[0].rangeIndex = kRangeIndex;
    Systems().ehsiBrightness = 32;
  }
  void TearDown() override {
    cdu.Sim().CloseGauge("EHSI");
    cdu.Sim().UnloadModule("hsiview");
    VnavModuleTest::TearDown();
  }

  // The IRS at the aircraft and the ground track along its heading, as the
  // aircraft systems publish them, then frames of the EHSI.
  void Draw(double lat, double lon, double track) {
    IrsRecord& irs = *cdu.Block().irs();
    for (int i = 0; i < IRS_COUNT; ++i) {
      irs.irsLatitude[i] = lat;
      irs.irsLongitude[i] = lon;
      irs.irsHeading[i] = track;
    }
    const double rad = track * M_PI / 180.0;
    cdu.SetToken(simtoken::kGroundVelocityEast, kGroundSpeedKt * std::sin(rad) / 0.592);
    cdu.SetToken(simtoken::kGroundVelocityNorth, kGroundSpeedKt * std::cos(rad) / 0.592);
    for (int i = 0; i < 2; ++i) cdu.Sim().DrawFrame();
  }
  const gfx::RecordingCanvas& Canvas() {
    sim::GaugeInstance* g = cdu.Sim().FindGauge("EHSI");
    EXPECT_TRUE(g != nullptr && !g->canvases.empty());
    return *gfx::RecordingOf(g->canvases[0].get());
  }

  // Where a map centred on (lat, lon), track up, puts a point: at its distance
  // and its true bearing less the track (an azimuthal equidistant picture).
  struct MapFrame {
    double lat, lon, track;
    gfx::Point Of(double pLat, double pLon) const {
      double nm = 0, bearing = 0, arrive = 0;
      FmcSphere().Inverse(lat, lon, pLat, pLon, nm, bearing, arrive);
      const double a = (bearing - track) * M_PI / 180.0;
      const double px = kRangePx * nm / kRangeNm;
      return {kCx + std::sin(a) * px, kCy - std::cos(a) * px};
    }
    // Pixels from `p` to a stretch's picture, its points a twentieth of a nm apart.
    double PxOff(gfx::Point p, const Stretch& s) const {
      const GeographicLib::GeodesicLine line = FmcSphere().InverseLine(s.fromLat, s.fromLon, s.toLat, s.toLon);
      double nearest = std::numeric_limits<double>::infinity();
      for (double d = 0.0; d <= line.Distance(); d += 0.05) {
        double pLat = 0, pLon = 0;
        line.Position(d, pLat, pLon);
        const gfx::Point q = Of(pLat, pLon);
        nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
      }
      return nearest;
    }
  };

  // The T/D symbol's circle: the green circle nearest the "T/D" label.
  std::optional<gfx::Point> TdSymbol() {
    const gfx::Primitive* label = Canvas().FindText("T/D");
    if (label == nullptr) return std::nullopt;
    std::optional<gfx::Point> best;
    double bestPx = std::numeric_limits<double>::infinity();
    for (const gfx::Primitive* e : Canvas().OfKind(gfx::PrimitiveKind::kEllipse)) {
      if (!e->pen || e->pen->argb != kGreen || e->points.empty()) continue;
      const double px = std::hypot(e->points[0].x - label->anchor.x, e->points[0].y - label->anchor.y);
      if (px < bestPx) bestPx = px, best = e->points[0];
    }
    return best;
  }
};

TEST_P(TdDrawnOnPathTest, TdSymbolOnThePathFlownNotTheRoute) {
  cdu.Press("LEGS");
  cdu.Enter("UBG", "4L");
  cdu.Enter("240/8000", "4R");  // a level to plan the descent to past BTG as well
  cdu.Press("EXEC");
  ASSERT_NE(Leg("UBG"), nullptr) << cdu.Screen();
  CruiseTowardBtg();
  ASSERT_NE(Leg("BTG"), nullptr);
  const RouteLeg btg = *Leg("BTG"), ubg = *Leg("UBG");
  const Stretch route{olm_.lat, olm_.lon, btg.lat, btg.lon}, routeOn{btg.lat, btg.lon, ubg.lat, ubg.lon};

  // The path flown: the offset path to BTG's offset point, or the direct
  // track to UBG from 5 nm past OLM, where it is made.
  Stretch path;
  double lat = 0, lon = 0;
  if (GetParam() == PathTaken::kLeftOffset5) {
    cdu.Press("RTE");
    cdu.Enter("L05", "6R");
    cdu.Press("EXEC");
    cdu.Tick(2);
    ASSERT_EQ(Rte1().offset, 5) << cdu.Screen();
    path = avtest::LeftOffsetStretch(olm_.lat, olm_.lon, btg, ubg, 5.0);
  } else {
    FlyAlong(route, 5.0, lat, lon);
    path = {lat, lon, ubg.lat, ubg.lon};
    cdu.Press("LEGS");
    cdu.Press("2L");
    cdu.Press("1L");
    cdu.Press("EXEC");
    cdu.Tick(2);
    ASSERT_EQ(Leg1(), "UBG") << cdu.Screen();
  }

  // 1 nm on the map: RNAV 1's lateral limit (ICAO Doc 9613), the way the
  // aircraft is held to on the path the T/D is drawn on.
  const double onePx = kRangePx / kRangeNm;
  for (const double flown : {30.0, 40.0}) {
    SCOPED_TRACE(flown);
    const double course = FlyAlong(path, flown, lat, lon);
    ASSERT_EQ(cdu.State().vnavPhase, VNAV_CRUISE);
    const PerfRecord& p = cdu.PerfAct();
    ASSERT_GT(p.todDistance, 1.0f);
    ASSERT_LT(p.todDistance, kRangeNm) << "within the map's range";
    Draw(lat, lon, course);
    const std::optional<gfx::Point> td = TdSymbol();
    ASSERT_TRUE(td.has_value()) << "no T/D drawn";
    // The map is centred on the aircraft.
    const MapFrame map{lat, lon, course};
    // Well off the route: a symbol drawn on it fails the check below.
    ASSERT_GT(std::min(map.PxOff(*td, route), map.PxOff(*td, routeOn)), 2 * onePx);
    EXPECT_LT(map.PxOff(*td, path), onePx) << "drawn at (" << td->x << ", " << td->y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(PathsFlown, TdDrawnOnPathTest,
                         ::testing::Values(PathTaken::kLeftOffset5, PathTaken::kDirectToUbg),
                         [](const ::testing::TestParamInfo<PathTaken>& info) {
                           return std::string(info.param == PathTaken::kLeftOffset5 ? "LeftOffset5" : "DirectToUbg");
                         });

}  // namespace td_drawn_on_path_test

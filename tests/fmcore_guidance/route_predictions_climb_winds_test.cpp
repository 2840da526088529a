// A reset run of the route predictions from the runway in the climb phase,
// with forecast winds on every leg, a route that turns through every quadrant
// and a chain of missed descent constraints that makes the run repeat.
//
// The expected values are those of the reference implementation of the climb
// and route predictions (captured from it on this route), renewed once each
// stretch was flown on its own course: the stretch to a leg in that leg's
// winds on the course from the leg before, not on the course on from it
// (the legs that end a straight stretch before a turn moved). The integrators are
// tuned for speed only: each must do the same floating-point operations in the
// same order as the reference, so every result must be bit-identical, and the
// check is exact equality.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/guidance/route_predictions.h"
#include "fmcore/guidance/segment_predictions.h"
#include "tests/fmcore_guidance/guidance_fixture.h"
#include "tests/fmcore_guidance/route_fixture.h"

namespace {

struct LegPrediction {
  const char* name;
  float time, fuel, speed;
  int32_t altitude;
};

struct RoutePrediction {
  float tocDistance, tocTime, tocFuel;
  double tocLat, tocLon;
  float todDistance, todTime, tdFuel;
  double tdLat, tdLon;
  float destinationDistance, destinationTime, destinationFuel;
};

// The reference implementation's predictions on the route below; after STA1
// the path meets the AT OR ABOVE constraints the straight line to STA4 would
// pass under (STA2 to RW27L renewed for that).
const LegPrediction kReferenceLegs[] = {
    {"SID1", 12.0331573f, 68.5007858f, 250.0f, 7611},
    {"SID2", 12.0644407f, 67.5652008f, 250.0f, 5000},
    {"SID3", 12.0929823f, 67.1817932f, 300.0f, 11000},
    {"SID4", 12.1243773f, 66.7600479f, 300.0f, 11000},
    {"SID5", 12.1597595f, 65.5875397f, 300.0f, 17365},
    {"SID6", 12.1916752f, 64.7280426f, 300.0f, 21679},
    {"AW11", 12.2427807f, 63.5411339f, 300.0f, 26948},
    {"AW12", 12.2920647f, 62.6233597f, 300.0f, 29363},
    {"AW13", 12.3430624f, 61.771656f, 300.0f, 20000},
    {"AW14", 12.5094566f, 59.2360649f, 0.818435192f, 35000},
    {"AW15", 12.5705566f, 58.3763809f, 0.818549812f, 35000},
    {"AW21", 12.6100769f, 57.8215332f, 0.818623781f, 35000},
    {"AW22", 12.6537762f, 57.2080269f, 0.818705559f, 35000},
    {"AW23", 12.7032032f, 56.5141106f, 0.818798125f, 35000},
    {"AW24", 12.7591429f, 55.7287674f, 0.818902791f, 35000},
    {"AW25", 12.8232937f, 54.8301239f, 0.819022596f, 35000},
    {"AW31", 12.8616571f, 54.2927246f, 0.8190943f, 35000},
    {"AW32", 12.9052935f, 53.6814499f, 0.81917578f, 35000},
    {"AW33", 12.9554634f, 52.9786682f, 0.819269478f, 35000},
    {"AW34", 13.0138178f, 52.1612244f, 0.819378495f, 35000},
    {"AW35", 13.0822563f, 51.2046394f, 0.819506049f, 35000},
    {"AW41", 13.1214409f, 50.6569519f, 0.819579065f, 35000},
    {"AW42", 13.168169f, 50.00383f, 0.819666147f, 35000},
    {"AW43", 13.2239676f, 49.2256317f, 0.819769919f, 35000},
    {"AW44", 13.2902851f, 48.3007545f, 0.819893181f, 35000},
    {"AW45", 13.3680534f, 47.2161789f, 0.820037842f, 35000},
    {"STA1", 13.4021158f, 46.8728752f, 0.800000012f, 33000},
    {"STA2", 13.4373751f, 46.696579f, 0.800000012f, 32000},
    {"STA3", 13.4728603f, 46.5191536f, 0.800000012f, 31000},
    {"STA4", 13.5166855f, 46.3000259f, 250.0f, 6000},
    {"STA5", 13.5597591f, 46.0846596f, 250.0f, 4200},
    {"RX27", 13.5899639f, 45.9336357f, 250.0f, 3000},
    {"RW27L", 13.6187191f, 45.789856f, 170.0f, 400},
};
const RoutePrediction kReferenceRoute = {
    186.771896f, 12.4542112f, 60.0133705f, 52.460218354144772, 7.7165876291185187,
    611.279785f, 13.3874578f, 46.9461632f, 49.730150994007069, 6.3622393203005823,
    684.050415f, 13.6187191f, 45.789856f
};

class ClimbWithWinds : public GuidanceTest {
 protected:
  ClimbWithWinds() {
    ReadyForTheClimb(m_, route_, 50.0, 8.0);
    BuildRoute();
  }
  ~ClimbWithWinds() override { ClearRoute(route_); }

  // SID legs north-west with ABOVE and AT constraints, airway legs turning
  // through every quadrant, a STAR with ABOVE constraints too high to be met
  // (a chain of missed constraints), an AT and a speed constraint, RX and the
  // runway. Four winds on every leg, turning and growing with the altitude and
  // from leg to leg.
  void BuildRoute() {
    const double courses[] = {300.0, 20.0, 110.0, 200.0, 270.0};
    double lat = 50.0, lon = 8.0;
    int n = 0;
    auto add = [&](RouteBuilder& b, const std::string& name, double nm, int32_t kind) -> RouteLeg& {
      RouteLeg& leg = b.Leg(name.c_str(), nm, kind);
      ++n;
      for (int k = 0; k < 4; ++k)
        leg.winds[k] = LegWind{4000 + 9000 * k, 15 + 20 * k + n % 7, (170 + 55 * k + 23 * n) % 360, -2000, 1};
      leg.windCount = 4;
      lat = leg.lat;
      lon = leg.lon;
      return leg;
    };
    {
      RouteBuilder b(route_, lat, lon, courses[0]);
      for (int i = 1; i <= 6; ++i) {
        RouteLeg& leg = add(b, "SID" + std::to_string(i), 7.0 + i, LEG_SID);
        if (i == 2) ConstrainAltitude(leg, ALT_ABOVE, 5000);
        if (i == 4) ConstrainAltitude(leg, ALT_AT, 11000);
      }
    }
    for (int q = 1; q <= 4; ++q) {
      RouteBuilder b(route_, lat, lon, courses[q]);
      for (int i = 1; i <= 5; ++i) {
        RouteLeg& leg = add(b, "AW" + std::to_string(q) + std::to_string(i), 18.0 + 3 * i, LEG_AIRWAY);
        if (q == 1 && i == 3) ConstrainAltitude(leg, ALT_ABOVE, 20000);
      }
    }
    RouteBuilder b(route_, lat, lon, courses[4]);
    const int32_t missed[] = {33000, 32000, 31000};
    for (int i = 0; i < 3; ++i) ConstrainAltitude(add(b, "STA" + std::to_string(i + 1), 14, LEG_STAR), ALT_ABOVE, missed[i]);
    RouteLeg& at = add(b, "STA4", 14, LEG_STAR);
    ConstrainAltitude(at, ALT_AT, 6000);
    ConstrainSpeed(at, 250);
    add(b, "STA5", 12, LEG_STAR);
    ConstrainAltitude(add(b, "RX27", 8, LEG_APPROACH), ALT_AT, 3000);
    RouteLeg& runway = add(b, "RW27L", 5, LEG_RUNWAY);
    ConstrainAltitude(runway, ALT_AT, 400);
    b.Finish();
    route_.destLat = runway.lat;
    route_.destLon = runway.lon;
    route_.destElevation = 400;
    std::strcpy(route_.destRunway.runway, "27L");
  }

  RouteRecord route_{};
};

// AV_PRINT_REFERENCE=1 prints the values of the present implementation in the
// form of the reference tables (to renew them after an intended change).
void PrintReference(const RouteRecord& route, const PerfRecord& p) {
  for (const RouteLeg* l = FirstLeg(route.legs); l != nullptr; l = l->next)
    std::printf("{\"%s\", %.9gf, %.9gf, %.9gf, %d},\n", l->name, l->predictedTime, l->predictedFuel, l->speed,
                l->altitude);
  std::printf("%.9gf, %.9gf, %.9gf, %.17g, %.17g,\n%.9gf, %.9gf, %.9gf, %.17g, %.17g,\n%.9gf, %.9gf, %.9gf\n",
              p.tocDistance, p.tocTime, p.tocFuel, p.tocLat, p.tocLon, p.todDistance, p.todTime, p.tdFuel, p.tdLat,
              p.tdLon, p.destinationDistance, p.destinationTime, p.destinationFuel);
}

TEST_F(ClimbWithWinds, ResetRunGivesTheReferencePredictionsExactly) {
  RunPublished(m_, [&](GuidanceOutputs& out) { ComputeRoutePredictions(m_, &route_, 1, out); });
  const PerfRecord& p = m_.perfAct;
  if (std::getenv("AV_PRINT_REFERENCE") != nullptr) PrintReference(route_, p);
  // The run repeated for the missed constraints: the last one it was left at.
  ASSERT_NE(m_.guidance.descentConstraintLeg, nullptr);

  std::vector<const RouteLeg*> legs;
  for (const RouteLeg* l = FirstLeg(route_.legs); l != nullptr; l = l->next) legs.push_back(l);
  ASSERT_EQ(legs.size(), std::size(kReferenceLegs));
  for (size_t i = 0; i < legs.size(); ++i) {
    const RouteLeg& l = *legs[i];
    const LegPrediction& want = kReferenceLegs[i];
    SCOPED_TRACE(want.name);
    EXPECT_STREQ(l.name, want.name);
    EXPECT_EQ(l.predictedTime, want.time);
    EXPECT_EQ(l.predictedFuel, want.fuel);
    EXPECT_EQ(l.speed, want.speed);
    EXPECT_EQ(l.altitude, want.altitude);
  }
  const RoutePrediction& want = kReferenceRoute;
  EXPECT_EQ(p.tocDistance, want.tocDistance);
  EXPECT_EQ(p.tocTime, want.tocTime);
  EXPECT_EQ(p.tocFuel, want.tocFuel);
  EXPECT_EQ(p.tocLat, want.tocLat);
  EXPECT_EQ(p.tocLon, want.tocLon);
  EXPECT_EQ(p.todDistance, want.todDistance);
  EXPECT_EQ(p.todTime, want.todTime);
  EXPECT_EQ(p.tdFuel, want.tdFuel);
  EXPECT_EQ(p.tdLat, want.tdLat);
  EXPECT_EQ(p.tdLon, want.tdLon);
  EXPECT_EQ(p.destinationDistance, want.destinationDistance);
  EXPECT_EQ(p.destinationTime, want.destinationTime);
  EXPECT_EQ(p.destinationFuel, want.destinationFuel);
}

// The stored predictions are floats, which can hide a change in the last bits
// of the doubles they come from: the climb over a leg in each quadrant and the
// level-flight fuel flow, as doubles, are held to the reference exactly too.
struct LegClimb {
  const char* name;
  double endAltitude, hours, fuel;
};
const LegClimb kReferenceClimbs[] = {
    {"SID1", 0x1.a23ed86b2935ep+14, 0x1.0cd5491da10d3p-3, 0x1.fb46539f68114p+1},
    {"AW11", 0x1.991652a9ddd56p+14, 0x1.0645f2b811772p-3, 0x1.f11d56361f62ep+1},
    {"AW21", 0x1.90e0261c041c6p+14, 0x1.0094c9807259p-3, 0x1.e721ddf0402e2p+1},
    {"AW31", 0x1.856b367078fc1p+14, 0x1.ee043c9632067p-4, 0x1.d39f6d5ab4dccp+1},
    {"AW41", 0x1.734f99d57db87p+14, 0x1.d22bb469e35f7p-4, 0x1.b6877fbd44a2dp+1},
    {"STA1", 0x1.85076b62e023dp+14, 0x1.db49c592be662p-4, 0x1.bc28e398351d2p+1},
};
const double kReferenceFuelFlows[] = {
    0x1.bddcd00e2ce97p+3, 0x1.9745959119e5dp+3, 0x1.736071173ad74p+3,
};

TEST_F(ClimbWithWinds, ClimbAndFuelFlowDoublesAreTheReferenceValues) {
  const bool print = std::getenv("AV_PRINT_REFERENCE") != nullptr;
  for (const LegClimb& want : kReferenceClimbs) {
    const RouteLeg* leg = nullptr;
    for (const RouteLeg* l = FirstLeg(route_.legs); l != nullptr; l = l->next)
      if (std::strcmp(l->name, want.name) == 0) leg = l;
    ASSERT_NE(leg, nullptr) << want.name;
    double end = 0, hours = 0, fuel = 0;
    IntegrateClimbDistance(m_.perfAct, 340.0, 6000.0, 45.0, &end, &hours, &fuel, &systems_, leg, &route_);
    if (print) std::printf("{\"%s\", %a, %a, %a},\n", want.name, end, hours, fuel);
    EXPECT_EQ(end, want.endAltitude) << want.name;
    EXPECT_EQ(hours, want.hours) << want.name;
    EXPECT_EQ(fuel, want.fuel) << want.name;
  }
  const double speeds[][2] = {{420.0, 20000.0}, {465.0, 35000.0}, {480.0, 39000.0}};
  ASSERT_EQ(std::size(speeds), std::size(kReferenceFuelFlows));
  for (size_t i = 0; i < std::size(speeds); ++i) {
    const double flow = CruiseFuelFlow(speeds[i][0], speeds[i][1], 330.0, &model_);
    if (print) std::printf("%a,\n", flow);
    EXPECT_EQ(flow, kReferenceFuelFlows[i]) << speeds[i][1];
  }
}

}  // namespace

// A reset run of the route predictions from the runway in the climb phase,
// with forecast winds on every leg, a route that turns through every quadrant
// and a chain of missed descent constraints that makes the run repeat.
//
// The expected values are those of the reference implementation of the climb
// and route predictions (captured from it on this route), renewed once each
// stretch was flown on its own course: the stretch to a leg in that leg's
// winds on the course from the leg before, not on the course on from it
// (the legs that end a straight stretch before a turn moved); renewed again once
// the fixes whose altitude constraints the climb and the cruise pass level
// were flown at that level, not at their constraints' altitudes (SID2's
// AT OR ABOVE 5000 passed at 11000 ft, and all after it, moved; the cruise
// walk past the STAR's AT OR ABOVE fixes moved the T/D in its last digits);
// renewed again once the climb was predicted as the aircraft flies it (the
// induced drag of its plain polar at the lift of the climb path, the energy
// share of the day's temperature and of the speed the schedule adds, the
// wind only over the ground): every climbing leg and the T/C moved.
// The integrators are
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
#include "tests/fmcore_guidance/route_outputs.h"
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
// pass under (STA2 to RW27L renewed for that), and the segment from STA3 down
// to STA4, too steep for idle to slow on, slows to the 10000-ft restriction
// over all its room above it (STA4 to RW27L renewed for that).
const LegPrediction kReferenceLegs[] = {
    {"SID1", 12.0331526f, 68.4992065f, 250.0f, 7606},
    {"SID2", 12.0624342f, 67.466568f, 300.0f, 5000},
    {"SID3", 12.0909758f, 67.0831604f, 300.0f, 11000},
    {"SID4", 12.1223717f, 66.6614151f, 300.0f, 11000},
    {"SID5", 12.1577396f, 65.5179291f, 300.0f, 17342},
    {"SID6", 12.1896648f, 64.6505508f, 300.0f, 21719},
    {"AW11", 12.2409382f, 63.4755211f, 300.0f, 26741},
    {"AW12", 12.2901354f, 62.5286255f, 300.0f, 29754},
    {"AW13", 12.3402834f, 61.6743927f, 300.0f, 20000},
    {"AW14", 12.3956041f, 60.828968f, 0.800000012f, 34234},
    {"AW15", 12.4606314f, 59.9026451f, 0.818346262f, 35000},
    {"AW21", 12.5001612f, 59.3464546f, 0.81842047f, 35000},
    {"AW22", 12.54387f, 58.731472f, 0.818502426f, 35000},
    {"AW23", 12.5933075f, 58.035881f, 0.818595171f, 35000},
    {"AW24", 12.6492596f, 57.2503586f, 0.818699956f, 35000},
    {"AW25", 12.7134247f, 56.3495331f, 0.818820059f, 35000},
    {"AW31", 12.7517958f, 55.810833f, 0.818891883f, 35000},
    {"AW32", 12.7954416f, 55.1994247f, 0.818973362f, 35000},
    {"AW33", 12.8456221f, 54.496479f, 0.819067121f, 35000},
    {"AW34", 12.9039907f, 53.6788406f, 0.819176137f, 35000},
    {"AW35", 12.9724464f, 52.7199097f, 0.819303989f, 35000},
    {"AW41", 13.0116386f, 52.1720963f, 0.819377005f, 35000},
    {"AW42", 13.0583773f, 51.5188141f, 0.819464147f, 35000},
    {"AW43", 13.1141901f, 50.7387085f, 0.819568157f, 35000},
    {"AW44", 13.1805239f, 49.8115463f, 0.819691777f, 35000},
    {"AW45", 13.2583141f, 48.7266579f, 0.819836438f, 35000},
    {"STA1", 13.2923822f, 48.3827934f, 0.800000012f, 33000},
    {"STA2", 13.3276405f, 48.2064972f, 0.800000012f, 32000},
    {"STA3", 13.3631268f, 48.0290718f, 0.800000012f, 31000},
    {"STA4", 13.4083014f, 47.8031998f, 250.0f, 6000},
    {"STA5", 13.4513741f, 47.5878334f, 250.0f, 4200},
    {"RX27", 13.4815788f, 47.4368057f, 250.0f, 3000},
    {"RW27L", 13.510335f, 47.2930298f, 170.0f, 400},
};
const RoutePrediction kReferenceRoute = {
    177.61322f, 12.4228601f, 60.4341011f, 52.317341353292036, 7.6283662204525315,
    611.27417f, 13.27771f, 48.4561539f, 49.730151259114514, 6.3623844079154361,
    684.050415f, 13.510335f, 47.2930298f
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
    {"SID1", 0x1.98124389fdd7ep+14, 0x1.0dbe2e31b0be1p-3, 0x1.f14b32321acffp+1},
    {"AW11", 0x1.93cf6ac93f986p+14, 0x1.073ae0ac4ffa7p-3, 0x1.e88fd10624f6dp+1},
    {"AW21", 0x1.8f993233561e7p+14, 0x1.01010df6994f9p-3, 0x1.e01a8e432f632p+1},
    {"AW31", 0x1.88a8dd3e8b0e5p+14, 0x1.ee49f1c08a922p-4, 0x1.d27e0eefb9edep+1},
    {"AW41", 0x1.7decfe22b0cfcp+14, 0x1.d1a1d889dd8dfp-4, 0x1.be2ef0e928b44p+1},
    {"STA1", 0x1.81e9985fd5454p+14, 0x1.dc0a142c4629p-4, 0x1.c5a1aeabbdab1p+1},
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

// The climb memos' storage is the guidance state's own, kept from run to run:
// a copy of the state holds none of it (its first run makes its own), a state
// copied over another lets that one's go, a reset frees it. Every run, reset
// and repeated, predicts as a twin module's whose storage is let go before
// each of its runs.
TEST_F(ClimbWithWinds, GuidanceStateOwnsItsClimbMemos) {
  struct Twin : ClimbWithWinds {
    void TestBody() override {}
    FmcModule& m = m_;
    RouteRecord& route = route_;
  };
  Twin twin;
  auto run = [](FmcModule& m, RouteRecord& route, int32_t reset) {
    RunPublished(m, [&](GuidanceOutputs& out) { ComputeRoutePredictions(m, &route, reset, out); });
  };
  auto runBoth = [&](int32_t reset) {
    twin.m.guidance.climbMemos = ClimbMemoStorage{};
    run(m_, route_, reset);
    run(twin.m, twin.route, reset);
    return OutputsOf(route_, m_.perfAct) == OutputsOf(twin.route, twin.m.perfAct);
  };
  ASSERT_TRUE(runBoth(1));
  const ClimbRunMemos* held = m_.guidance.climbMemos.Get();
  ASSERT_NE(held, nullptr) << "the run keeps its memos' storage";
  for (int32_t reset : {0, 0, 1}) {
    EXPECT_TRUE(runBoth(reset)) << "a run on the storage kept, reset " << reset;
    EXPECT_EQ(m_.guidance.climbMemos.Get(), held);
  }

  const GuidanceState copy = m_.guidance;
  EXPECT_EQ(copy.climbMemos.Get(), nullptr) << "a copy shares none";
  m_.guidance = copy;
  EXPECT_EQ(m_.guidance.climbMemos.Get(), nullptr) << "the storage copied over let go";
  EXPECT_TRUE(runBoth(1)) << "a run on the copy";
  EXPECT_NE(m_.guidance.climbMemos.Get(), nullptr);
  EXPECT_EQ(copy.climbMemos.Get(), nullptr) << "the run made storage of its own";

  m_.guidance.Reset();
  EXPECT_EQ(m_.guidance.climbMemos.Get(), nullptr) << "the reset frees the storage";
}

}  // namespace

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
// wind only over the ground): every climbing leg and the T/C moved; renewed
// again once the climb gained its speeds at climb thrust from where the
// aircraft gains them (above 10000 ft, the excess thrust shared between the
// acceleration and the climb), not in the step below: the legs climbed
// through and after 10000 ft and the T/C moved.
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

#include "fmcore/guidance/descent_target_choice.h"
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
    {"SID2", 12.0636015f, 67.4852905f, 300.0f, 5000},
    {"SID3", 12.0921431f, 67.1018829f, 300.0f, 11000},
    {"SID4", 12.123538f, 66.6801376f, 300.0f, 11000},
    {"SID5", 12.1597147f, 65.4891052f, 300.0f, 16904},
    {"SID6", 12.1919909f, 64.6015701f, 300.0f, 21423},
    {"AW11", 12.2435722f, 63.4089661f, 300.0f, 26579},
    {"AW12", 12.2929382f, 62.4532661f, 300.0f, 29662},
    {"AW13", 12.3431139f, 61.5956459f, 300.0f, 20000},
    {"AW14", 12.3984251f, 60.7485695f, 0.800000012f, 34199},
    {"AW15", 12.4635983f, 59.8193474f, 0.818357408f, 35000},
    {"AW21", 12.5031281f, 59.2631645f, 0.818431556f, 35000},
    {"AW22", 12.5468359f, 58.6481857f, 0.818513572f, 35000},
    {"AW23", 12.5962734f, 57.9526062f, 0.818606317f, 35000},
    {"AW24", 12.6522245f, 57.1670952f, 0.818711042f, 35000},
    {"AW25", 12.7163887f, 56.2662773f, 0.818831146f, 35000},
    {"AW31", 12.7547598f, 55.7275848f, 0.818902969f, 35000},
    {"AW32", 12.7984047f, 55.1161842f, 0.818984509f, 35000},
    {"AW33", 12.8485851f, 54.4132462f, 0.819078207f, 35000},
    {"AW34", 12.9069529f, 53.5956192f, 0.819187224f, 35000},
    {"AW35", 12.9754066f, 52.6367035f, 0.819315076f, 35000},
    {"AW41", 13.0145988f, 52.0888977f, 0.819388151f, 35000},
    {"AW42", 13.0613375f, 51.4356232f, 0.819475234f, 35000},
    {"AW43", 13.1171494f, 50.655529f, 0.819579244f, 35000},
    {"AW44", 13.1834822f, 49.7283783f, 0.819702864f, 35000},
    {"AW45", 13.2612715f, 48.6435089f, 0.819847524f, 35000},
    {"STA1", 13.2953386f, 48.2996483f, 0.800000012f, 33000},
    {"STA2", 13.3305979f, 48.1233521f, 0.800000012f, 32000},
    {"STA3", 13.3660831f, 47.9459229f, 0.800000012f, 31000},
    {"STA4", 13.4112587f, 47.7200508f, 250.0f, 6000},
    {"STA5", 13.4543314f, 47.5046844f, 250.0f, 4200},
    {"RX27", 13.4845362f, 47.3536606f, 250.0f, 3000},
    {"RW27L", 13.5132923f, 47.2098808f, 170.0f, 400},
};
const RoutePrediction kReferenceRoute = {
    178.09642f, 12.4267225f, 60.3382034f, 52.32490464320481, 7.6328930731738547,
    611.274231f, 13.2806673f, 48.3730049f, 49.730151255476599, 6.3623824162883533,
    684.050415f, 13.5132923f, 47.2098808f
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
  ASSERT_NE(OwedDescentTarget(m_.guidance), nullptr);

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
    {"SID1", 0x1.9358c60d3e5bdp+14, 0x1.1105caf3cb931p-3, 0x1.ffc3eac3152c2p+1},
    {"AW11", 0x1.8fb004821e802p+14, 0x1.0baa8959ef8dfp-3, 0x1.f875b411fda43p+1},
    {"AW21", 0x1.8ba8c52250307p+14, 0x1.05e25077c6ec8p-3, 0x1.f082b106f9ec2p+1},
    {"AW31", 0x1.84900987b1e77p+14, 0x1.f831afdccccbep-4, 0x1.e2d489dafa5f1p+1},
    {"AW41", 0x1.7961134d0e8afp+14, 0x1.db01a2c95d316p-4, 0x1.cdf03bcf5695ap+1},
    {"STA1", 0x1.7bc71a057904fp+14, 0x1.e11d3e9f2a8eap-4, 0x1.d25bcfd124c5fp+1},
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

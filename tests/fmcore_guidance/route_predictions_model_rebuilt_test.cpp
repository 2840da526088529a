// The route predictions after acsys has rebuilt its performance model in place
// (the same address, other engine tables): a run then predicts as a module
// that never flew with the old model does, and nothing of an earlier run's
// fuel flows is served. The runs are reset runs in cruise, on a route whose
// chain of missed descent constraints makes each run repeat its walk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fmcore/guidance/descent_target_choice.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/guidance/route_predictions.h"
#include "fmcore/state/record_defaults.h"
#include "tests/fmcore_guidance/guidance_fixture.h"
#include "tests/fmcore_guidance/route_outputs.h"
#include "tests/fmcore_guidance/route_fixture.h"

namespace {

// Cruising at FL350 over leg 1: twelve 30-nm airway legs with winds, then a
// STAR whose ABOVE constraints are too high to be met, an AT 6000 and the runway.
void BuildCruiseRoute(RouteRecord& route, FmcModule& m) {
  ReadyForTheClimb(m, route, 50.0, 8.0);
  m.fmcState.vnavPhase = VNAV_CRUISE;
  m.guidance.altitude = 35000;
  RouteBuilder b(route, 50.0, 8.0, 250.0);
  for (int i = 1; i <= 12; ++i) {
    RouteLeg& leg = b.Leg(("AW" + std::to_string(i)).c_str(), 30.0, LEG_AIRWAY);
    for (int k = 0; k < 4; ++k) leg.winds[k] = LegWind{5000 + 10000 * k, 25 + 10 * k, (240 + 20 * i) % 360, -2000, 1};
    leg.windCount = 4;
  }
  const int32_t missed[] = {33000, 32000, 31000};
  for (int i = 0; i < 3; ++i) ConstrainAltitude(b.Leg(("ST" + std::to_string(i + 1)).c_str(), 14, LEG_STAR), ALT_ABOVE, missed[i]);
  ConstrainAltitude(b.Leg("ST4", 14, LEG_STAR), ALT_AT, 6000);
  FinishAtRunway(b, route, "RW25", 10, "25");
  m.guidance.lat = 50.0;
  m.guidance.lon = 8.05;
}

class ModelRebuiltInPlace : public GuidanceTest {
 protected:
  ModelRebuiltInPlace() {
    BuildCruiseRoute(route_, m_);
    // A second module on the same systems records, so on the same model.
    other_->systems = &systems_;
    other_->autoflight = &autoflight_;
    SetPerfDefaults(other_->perfAct);
    SetPerfDefaults(other_->perfMod);
    BuildCruiseRoute(otherRoute_, *other_);
  }
  ~ModelRebuiltInPlace() override {
    ClearRoute(route_);
    ClearRoute(otherRoute_);
  }

  // One prediction run, its outputs published as the guidance cycle publishes them.
  static void Predict(FmcModule& m, RouteRecord& route) {
    RunPublished(m, [&](GuidanceOutputs& out) { ComputeRoutePredictions(m, &route, 1, out); });
  }

  RouteRecord route_{};
  std::unique_ptr<FmcModule> other_ = std::make_unique<FmcModule>();
  RouteRecord otherRoute_{};
};

TEST_F(ModelRebuiltInPlace, PredictsAsAModuleThatNeverFlewTheOldModel) {
  Predict(m_, route_);
  Predict(*other_, otherRoute_);
  const RouteOutputs withOld = OutputsOf(route_, m_.perfAct);
  ASSERT_EQ(withOld, OutputsOf(otherRoute_, other_->perfAct)) << "the two modules fly alike";
  ASSERT_NE(OwedDescentTarget(m_.guidance), nullptr) << "the run repeated for a missed constraint";

  // acsys rebuilds its model where it was, with a 10 % larger fuel-flow term;
  // the other module's state is made as a module reset leaves it.
  for (int r = 1; r < model_.fuelFlowTable.rows; ++r)
    for (int c = 1; c < model_.fuelFlowTable.columns; ++c) model_.fuelFlowTable.grid[r][c] *= 1.1;
  other_->guidance.Reset();
  other_->guidance.lat = m_.guidance.lat;
  other_->guidance.lon = m_.guidance.lon;
  other_->guidance.altitude = m_.guidance.altitude;

  Predict(m_, route_);
  Predict(*other_, otherRoute_);
  const RouteOutputs withNew = OutputsOf(route_, m_.perfAct);
  EXPECT_NE(withNew.fuel, withOld.fuel) << "the new model burns otherwise";
  EXPECT_EQ(withNew, OutputsOf(otherRoute_, other_->perfAct));
}

}  // namespace

// The fuel-flow memo of the route predictions: within one run it answers with
// the very value CruiseFuelFlow computes for the same arguments (bit for bit,
// keyed by the exact doubles), it stays within its size, and nothing it kept
// is served once the run is over, to another model, or after the run numbers
// go round.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>

#include "fmcore/guidance/fuel_flow_memo_run.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/state/fuel_flow_memo.h"
#include "tests/fmcore_guidance/guidance_fixture.h"

namespace {

uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }

struct FlowArgs {
  double tas, altitude, weight;
};

// Level flight across the envelope: low and high, light and heavy, drag above
// the continuous thrust (43000 ft at 900), a zero and a negative zero altitude
// (different keys, each its own answer), fractional weights as the runs make them.
const FlowArgs kArgs[] = {
    {250.0, 10000.0, 350.0},   {420.0, 20000.0, 330.0},      {465.0, 35000.0, 330.0},
    {480.0, 39000.0, 280.5},   {465.0, 43000.0, 900.0},      {300.0, 0.0, 250.0},
    {300.0, -0.0, 250.0},      {471.25, 35000.0, 339.87654}, {471.25, 35000.0, 339.87655},
    {458.0, 36089.24, 310.0},  {458.0, 36089.25, 310.0},
};

class FuelFlowMemoTest : public GuidanceTest {
 protected:
  std::unique_ptr<FuelFlowMemo> memo_ = std::make_unique<FuelFlowMemo>();
};

TEST_F(FuelFlowMemoTest, AnswersBitForBitAsTheComputation) {
  const FuelFlowMemoRun run(*memo_, &model_);
  for (int pass = 0; pass < 2; ++pass) {  // first worked out, then from the memo
    for (const FlowArgs& a : kArgs) {
      SCOPED_TRACE(testing::Message() << "pass " << pass << ": " << a.tas << " kt " << a.altitude << " ft "
                                      << a.weight);
      const double want = CruiseFuelFlow(a.tas, a.altitude, a.weight, &model_);
      EXPECT_EQ(Bits(MemoCruiseFuelFlow(*memo_, a.tas, a.altitude, a.weight, &model_)), Bits(want));
    }
  }
  EXPECT_EQ(memo_->count, static_cast<int32_t>(std::size(kArgs)));
}

// The nearest larger speed, and altitude, whose flow differs (up by powers of
// two from one unit in the last place): a memo that rounded its keys would
// answer it with the flow it kept for the table's arguments.
double NextDifferingUp(double x, const std::function<double(double)>& flowAt) {
  const double flow = flowAt(x);
  const double scale = std::max(std::fabs(x), 1.0);
  for (int i = 0; i < 52; ++i) {
    const double up = x + std::ldexp(scale, i - 52);
    if (flowAt(up) != flow) return up;
  }
  return x;
}

TEST_F(FuelFlowMemoTest, NearbyArgumentsAreDifferentKeys) {
  const FuelFlowMemoRun run(*memo_, &model_);
  for (const FlowArgs& a : kArgs) {
    SCOPED_TRACE(testing::Message() << a.tas << " kt " << a.altitude << " ft " << a.weight);
    const FlowArgs nearby[] = {
        {NextDifferingUp(a.tas, [&](double x) { return CruiseFuelFlow(x, a.altitude, a.weight, &model_); }),
         a.altitude, a.weight},
        {a.tas, NextDifferingUp(a.altitude, [&](double x) { return CruiseFuelFlow(a.tas, x, a.weight, &model_); }),
         a.weight},
    };
    const double kept = MemoCruiseFuelFlow(*memo_, a.tas, a.altitude, a.weight, &model_);
    for (const FlowArgs& n : nearby) {
      const double own = CruiseFuelFlow(n.tas, n.altitude, n.weight, &model_);
      ASSERT_NE(Bits(own), Bits(kept)) << "a nearby argument with another flow was found";
      EXPECT_EQ(Bits(MemoCruiseFuelFlow(*memo_, n.tas, n.altitude, n.weight, &model_)), Bits(own));
    }
  }
}

// More flows than it keeps: every answer is still the computed one, and the
// memo holds no more than its bound.
TEST_F(FuelFlowMemoTest, StaysWithinItsBound) {
  const FuelFlowMemoRun run(*memo_, &model_);
  const int32_t asked = FuelFlowMemo::kMaxEntries + 100;
  for (int pass = 0; pass < 2; ++pass) {
    for (int32_t i = 0; i < asked; ++i) {
      const double weight = 250.0 + 0.25 * i;
      const double want = CruiseFuelFlow(465.0, 35000.0, weight, &model_);
      ASSERT_EQ(Bits(MemoCruiseFuelFlow(*memo_, 465.0, 35000.0, weight, &model_)), Bits(want)) << weight;
    }
  }
  EXPECT_EQ(memo_->count, FuelFlowMemo::kMaxEntries);
}

// What a run kept is not served to another run (acsys may have rebuilt its
// model in place between them), nor outside a run, nor for another model.
TEST_F(FuelFlowMemoTest, ServesOnlyTheRunAndModelThatWorkedItOut) {
  const FlowArgs& a = kArgs[2];
  const double before = CruiseFuelFlow(a.tas, a.altitude, a.weight, &model_);
  {
    const FuelFlowMemoRun run(*memo_, &model_);
    ASSERT_EQ(Bits(MemoCruiseFuelFlow(*memo_, a.tas, a.altitude, a.weight, &model_)), Bits(before));
  }
  // The engines' fuel-flow term, and so the ram drag, 10 % larger.
  PerformanceModel rebuilt = model_;
  for (int r = 1; r < rebuilt.fuelFlowTable.rows; ++r)
    for (int c = 1; c < rebuilt.fuelFlowTable.columns; ++c) rebuilt.fuelFlowTable.grid[r][c] *= 1.1;
  model_ = rebuilt;
  const double after = CruiseFuelFlow(a.tas, a.altitude, a.weight, &model_);
  ASSERT_NE(Bits(after), Bits(before));

  EXPECT_EQ(Bits(MemoCruiseFuelFlow(*memo_, a.tas, a.altitude, a.weight, &model_)), Bits(after)) << "between runs";
  {
    const FuelFlowMemoRun run(*memo_, &model_);
    EXPECT_EQ(Bits(MemoCruiseFuelFlow(*memo_, a.tas, a.altitude, a.weight, &model_)), Bits(after)) << "next run";
  }
  PerformanceModel other = SampleAircraftModel();
  const FuelFlowMemoRun run(*memo_, &model_);
  MemoCruiseFuelFlow(*memo_, a.tas, a.altitude, a.weight, &model_);
  EXPECT_EQ(Bits(MemoCruiseFuelFlow(*memo_, a.tas, a.altitude, a.weight, &other)), Bits(before)) << "other model";
}

// When the run numbers go round, entries of long ago could carry the new
// number: every slot holding a wrong flow for the very arguments asked for
// is emptied, not served.
TEST_F(FuelFlowMemoTest, RunNumbersGoingRoundEmptyEverySlot) {
  const FlowArgs& a = kArgs[1];
  for (FuelFlowMemoEntry& e : memo_->entries)
    e = FuelFlowMemoEntry{Bits(a.tas), Bits(a.altitude), Bits(a.weight), -1.0, 1};
  memo_->run = UINT32_MAX;
  const FuelFlowMemoRun run(*memo_, &model_);
  EXPECT_EQ(memo_->run, 1u);
  EXPECT_EQ(Bits(MemoCruiseFuelFlow(*memo_, a.tas, a.altitude, a.weight, &model_)),
            Bits(CruiseFuelFlow(a.tas, a.altitude, a.weight, &model_)));
}

}  // namespace

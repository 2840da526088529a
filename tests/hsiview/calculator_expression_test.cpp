// Calculator expressions as the displays and acsys run them, through the
// simulator stand-in's calculator.
#include <gtest/gtest.h>

#include "common/sim/calculator_expression.h"
#include "host/gauge/gauges.h"
#include "host/sim/simulator.h"

namespace {

class CalculatorExpressionTest : public ::testing::Test {
 protected:
  void SetUp() override { ImportTable.PANELSentry.fnptr = sim_.Panels(); }
  void TearDown() override { ImportTable.PANELSentry.fnptr = nullptr; }
  sim::Simulator sim_;
};

TEST_F(CalculatorExpressionTest, ValuesOfBothKindsAndZeroForWhatDoesNotRun) {
  sim_.SetCalculatorValue("ADF RADIAL:1", 92.5);
  EXPECT_DOUBLE_EQ(EvaluateCalculatorExpression("(A:ADF RADIAL:1, degrees)"), 92.5);
  EXPECT_EQ(EvaluateCalculatorInteger("(A:ADF RADIAL:1, degrees)"), 92);
  // Compiles, but the simulator has no such value: the execution fails.
  EXPECT_EQ(EvaluateCalculatorExpression("(A:ADF SIGNAL:2, number)"), 0.0);
  EXPECT_EQ(EvaluateCalculatorInteger("(A:ADF SIGNAL:2, number)"), 0);
  // Does not compile.
  EXPECT_EQ(EvaluateCalculatorExpression("ADF RADIAL 1"), 0.0);
  EXPECT_EQ(EvaluateCalculatorExpression(nullptr), 0.0);
}

// The stand-in kept a new compiled copy at every call, so a display compiling
// four expressions a frame grew it without end.
TEST_F(CalculatorExpressionTest, CompilingTheSameTextsEveryFrameKeepsOneCopyEach) {
  sim_.SetCalculatorValue("ADF RADIAL:1", 10);
  for (int frame = 0; frame < 500; ++frame) {
    EXPECT_EQ(EvaluateCalculatorExpression("(A:ADF RADIAL:1, degrees)"), 10.0);
    EvaluateCalculatorExpression("(A:ADF SIGNAL:1, number)");
  }
  EXPECT_EQ(sim_.CompiledCodeCount(), 2u);
}

}  // namespace

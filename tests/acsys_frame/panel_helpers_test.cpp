/*
 * Checks the panel helpers against a fake panel: evaluating a calculator string, writing a named
 * variable, and telling whether the simulation runs. The helpers take no panel argument, so each
 * test creates its FakePanel before calling them.
 */
#include <gtest/gtest.h>

#include "acsys/frame/panel_helpers.h"
#include "acsys/frame/simulation_gate.h"
#include "common/sim/sim_tokens.h"
#include "fake_panel.h"

namespace {

TEST(EvaluateCalculatorInt, RunsACopyOfTheCompiledCode) {
  FakePanel panel;
  panel.SetCalculatorResult("(A:IS SLEW ACTIVE, number)", 1);
  EXPECT_EQ(acsys::EvaluateCalculatorInt("(A:IS SLEW ACTIVE, number)"), 1);
  EXPECT_EQ(acsys::EvaluateCalculatorInt("(A:UNKNOWN, number)"), 0);  // does not compile
}

TEST(SetNamedVariable, WritesOnlyTheNamedVariable) {
  FakePanel panel;
  const ID first = panel.AddNamedVariable("MRVNLightNavSwitch");
  const ID second = panel.AddNamedVariable("MRVNLightNavPower");
  acsys::SetNamedVariable("MRVNLightNavPower", 1.0);
  EXPECT_EQ(panel.NamedValue(second), 1.0);
  EXPECT_EQ(panel.NamedValue(first), 0.0);
  // A null name and an unknown name are ignored; the write count stays at 1.
  acsys::SetNamedVariable(nullptr, 1.0);
  acsys::SetNamedVariable("NoSuchVariable", 1.0);
  EXPECT_EQ(panel.NamedWrites(), 1);
  EXPECT_EQ(panel.NamedValue(first), 0.0);
}

TEST(SimulationGate, ClosedOnlyWhileAmbientPressureReadsZero) {
  FakePanel panel;
  // The gate tests for non-zero, not for positive, so -5.0 counts as running.
  const std::pair<double, bool> cases[] = {{0.0, false}, {16384.0, true}, {1.0, true}, {-5.0, true}};
  for (const auto& [pressure, running] : cases) {
    panel.SetToken(simtoken::kAmbientPressure, pressure);
    EXPECT_EQ(acsys::SimulationRunning(), running) << pressure;
  }
}

}  // namespace

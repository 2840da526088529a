// A scenario runner of its own for simhost's command families: the simulator
// stand-in, the systems peer and the runner with the systems and aircraft
// commands, in a temporary simulator folder (with the sample aircraft files when
// asked), writing into a temporary output folder and a log the test reads.
// A test adds the command families it tries with values_.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "host/sim/simulator.h"
#include "peers/systems/systems_peer.h"
#include "simhost/scenario.h"
#include "simhost/scenario_values.h"
#include "tests/support/sim_folder.h"
#include "tests/support/temp_folder.h"

class ScenarioRunnerTest : public ::testing::Test {
 protected:
  // Tokens no module and no aircraft writes, free for a test's own values; the
  // scripts of the tests name them by these numbers.
  static constexpr GAUGE_TOKEN kFreeToken = 700;
  static constexpr GAUGE_TOKEN kSecondFreeToken = 701;
  static constexpr GAUGE_TOKEN kThirdFreeToken = 777;

  enum class SampleAircraft { kLaidOut, kNone };
  // name: the temporary folders' prefix.
  explicit ScenarioRunnerTest(const std::string& name, SampleAircraft aircraft = SampleAircraft::kLaidOut);
  ~ScenarioRunnerTest() override;

  // Takes back the routes and the descent path a test published in the systems
  // block: they point into the test's own memory. Done again before the peer stops.
  void Unpublish();

  bool Run(const std::string& text) { return runner_->RunText(text, "test"); }
  bool Logged(const std::string& text) const { return log_.str().find(text) != std::string::npos; }

  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  avtest::TempSimFolder root_;
  avtest::TempFolder out_;
  std::ostringstream log_;
  std::unique_ptr<sim::ScenarioRunner> runner_;
  sim::ScenarioValues values_;  // what the aircraft commands read, for other command families
};

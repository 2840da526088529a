// The hardware CDU build of acsys in the simulator stand-in with the systems
// module, and a fake unit on a real pseudo-terminal mapped as a serial port.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "tests/support/fake_cdu_unit.h"
#include "tests/support/sim_folder.h"
#include "tests/support/test_paths.h"

class HardwareCduTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(unit_.Ready());
    const std::filesystem::path aircraft = root_.AircraftFolder();
    std::filesystem::create_directories(aircraft);
    for (const char* name : {"Aircraft.cfg", "MRVN_B763.air"})
      std::filesystem::copy_file(avtest::SourceDir() / "data" / "aircraft" / name, aircraft / name);
    root_.MakeCurrent();
    ASSERT_TRUE(peer_.Start());
    peer_.SetPower(2);
  }
  void TearDown() override {
    while (!sim_.Modules().empty()) sim_.UnloadModule(sim_.Modules().back()->name);
    peer_.Stop();
    unit_.Detach();
  }

  // The hardware build lands beside the plain modules, in its own folder.
  static std::filesystem::path HardwareModule() {
    return avtest::ModuleDir().parent_path() / "modules-pcdu" / "acsys.so";
  }
  void Load(const std::filesystem::path& module = HardwareModule()) {
    std::string error;
    ASSERT_NE(sim_.LoadModule(module, &error), nullptr) << error;
    ASSERT_NE(sim_.OpenGauge("acsys", "AT", "AT", ""), nullptr);
    sim_.SetToken(simtoken::kAmbientPressure.id, 16384);  // the simulation runs
    sim_.SetToken(simtoken::kOnGround.id, 1);
  }
  void Tick(int n = 1) { sim_.Advance(100 * n); }

  std::filesystem::path SettingsFile() const {
    return root_.Path() / "Marovan Didededivod" / "B767-300" / "B767-300.ini";
  }
  void WritePort(const std::string& value) {
    std::filesystem::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile()) << "[Reravar_UVI]\r\nPort=" << value << "\r\n";
  }
  std::string SettingsText() const {
    std::ifstream in(SettingsFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Bodies of the sentences the unit received since the last call; a sentence
  // with a wrong frame shows as "BAD FRAME: ...".
  std::vector<std::string> Bodies() {
    std::vector<std::string> bodies;
    for (const std::string& s : unit_.Sentences()) {
      const size_t star = s.rfind('*');
      const std::string body = star == std::string::npos || s.empty() ? "" : s.substr(1, star - 1);
      if (s.empty() || s[0] != '$' || star == std::string::npos || s + "\r\n" != avtest::FakeCduUnit::Frame(body))
        bodies.push_back("BAD FRAME: " + s);
      else
        bodies.push_back(body);
    }
    unit_.Clear();
    return bodies;
  }

  // The next key code the module left in the mailbox, taken from there as the
  // FMC takes it (0 when none came within boundMs). The module hands a waiting
  // key on in its 100 ms tick: ticks run while the key is awaited.
  int32_t NextKey(int boundMs = 3000) {
    int32_t code = 0;
    unit_.WaitUntil([&] {
      code = peer_.Block()->services()->commandCode;
      if (code == 0) Tick();
      return code != 0;
    }, boundMs);
    peer_.Block()->services()->commandCode = 0;
    return code;
  }
  // The next count keys, in the order they reached the mailbox.
  std::vector<int32_t> NextKeys(size_t count) {
    std::vector<int32_t> codes;
    for (size_t i = 0; i < count; ++i) codes.push_back(NextKey());
    return codes;
  }

  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  avtest::TempSimFolder root_{"acsys_pcdu"};
  avtest::FakeCduUnit unit_;
};

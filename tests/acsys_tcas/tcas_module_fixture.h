// The built acsys module in the simulator stand-in with the systems module, the
// simulator's traffic world and the TCAS logic stand-in, heard through the
// systems module's sound service.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"
#include "common/systems/tcas_logic_records.h"
#include "common/systems/traffic_records.h"
#include "host/sim/simulator.h"
#include "host/sim/traffic_world.h"
#include "host/win/host.h"
#include "host/win/windows.h"
#include "peers/systems/systems_peer.h"
#include "peers/tcaslogic/tcaslogic_calls.h"
#include "tests/support/sim_folder.h"
#include "tests/support/test_paths.h"

namespace tcastest {

constexpr double kOwnLat = 47.0;
constexpr double kOwnLon = -122.0;
constexpr double kOwnFt = 10000.0;
constexpr double kNm = 1.0 / 60.0;  // degrees of latitude

class AcsysTcasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.MakeCurrent();
    ASSERT_TRUE(peer_.Start());
    sim_.RegisterInterface("ITrafficInfo", static_cast<IServiceProvider*>(&world_));
    // The traffic moves and the own aircraft flies north at ownNorthKt_, on
    // virtual time. It also creeps north by a tenth of a micrometre each frame:
    // GPWS, silent while the position token stands still, stays awake, and the
    // position the TCAS logic is given (single precision) stays the same.
    sim_.AddFrameHook([this, last = host::NowMs()](uint64_t now) mutable {
      world_.Step(now - last);
      ownLat_ += 1e-12 + ownNorthKt_ * kNm * static_cast<double>(now - last) / 3600000.0;
      last = now;
      sim_.SetToken(simtoken::kLatitude.id, ownLat_ * 111130.40236);
    });
  }
  void TearDown() override {
    while (!sim_.Modules().empty()) sim_.UnloadModule(sim_.Modules().back()->name);
    peer_.Stop();
  }
  void InstallLogic() {
    std::filesystem::copy_file(avtest::ModuleDir() / "tcaslogic.so", root_.Path() / "tcaslogic.dll");
  }
  void Start(int32_t tcasMode = 2, double radioAltitudeFt = kOwnFt) {
    std::string error;
    ASSERT_NE(sim_.LoadModule(avtest::ModuleDir() / "acsys.so", &error), nullptr) << error;
    ASSERT_NE(sim_.OpenGauge("acsys", "AT", "AT", ""), nullptr);
    SystemsBlock& block = *peer_.Block();
    block.electrical()->leftBusPower = 2;
    IrsRecord& irs = *block.irs();
    irs.irsSourceCapt = 0;
    irs.irsHeading[0] = 90, irs.irsLatitude[0] = kOwnLat, irs.irsLongitude[0] = kOwnLon;
    block.systems()->tcasMode = tcasMode;
    sim_.SetToken(simtoken::kAmbientPressure.id, 16384);
    sim_.SetToken(simtoken::kOnGround.id, 0);
    sim_.SetToken(simtoken::kLatitude.id, ownLat_ * 111130.40236);
    sim_.SetToken(simtoken::kLongitude.id, (kOwnLon + 360.0) * 781874922259.2);
    sim_.SetToken(simtoken::kAltitudeFt.id, kOwnFt);
    sim_.SetToken(simtoken::kAltitudeM.id, kOwnFt * 0.3048);
    sim_.SetToken(simtoken::kAltimeterSetting.id, 29.92);
    sim_.SetToken(simtoken::kRadioAltitudeM.id, (radioAltitudeFt + 17.0) * 0.3048);
    peer_.Sound().ClearLog();
  }
  SystemsRecord& Systems() { return *peer_.Block()->systems(); }
  const TrafficEntry& Entry(int i) { return Systems().trafficArray[i]; }
  std::vector<std::string> Played() { return peer_.Sound().TakePlayedNames(); }
  // Ordinals called since the log was last cleared.
  std::vector<int32_t> LogicCalls() {
    HMODULE logic = LoadLibraryA("tcaslogic.dll");
    EXPECT_NE(logic, nullptr);
    if (logic == nullptr) return {};
    auto calls = reinterpret_cast<TcasLogicCallsFn>(GetProcAddress(logic, "TcasLogicCalls"));
    auto clear = reinterpret_cast<TcasLogicClearCallsFn>(GetProcAddress(logic, "TcasLogicClearCalls"));
    std::vector<int32_t> ordinals;
    int32_t count = 0;
    const TcasLogicCall* log = calls(&count);
    for (int32_t i = 0; i < count; ++i) ordinals.push_back(log[i].ordinal);
    clear();
    FreeLibrary(logic);
    return ordinals;
  }
  static int Count(const std::vector<int32_t>& calls, int32_t ordinal) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), ordinal));
  }
  void AddTarget(uint32_t id, double northNm, double ft, double heading = 0, double kt = 0, double fpm = 0) {
    world_.Add({id, kOwnLat + northNm * kNm, kOwnLon, ft, ft, heading, kt, fpm, "T" + std::to_string(id)});
  }
  // A target head-on from 12 nm at the same altitude, closing at 500 kt.
  void HeadOn() { AddTarget(1, 12.0, kOwnFt, 180.0, 500.0); }

  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  avtest::TempSimFolder root_{"acsys_tcas"};
  double ownLat_ = kOwnLat;
  double ownNorthKt_ = 0;
  sim::TrafficWorld world_{[this](double* lat, double* lon) {
    *lat = sim_.Token(simtoken::kLatitude.id) / 111130.40236;
    *lon = kOwnLon;
  }};
};

}  // namespace tcastest

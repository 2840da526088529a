// The 200 ms thrust tick on records of its own: a systems block whose slots point
// at the fixture's records (autoflight, arm switches, IRS, anti-ice, bleeds, the
// FMC's pointer table with its performance and state records), a small lever and
// thrust model, the air data the 100 ms tick would have written, and the fake
// panel's tokens. Each Tick() advances the 18 Hz counter by 4 and moves the
// aircraft a little, as 200 ms of flight do.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "acsys/thrust/thrust_tick.h"
#include "common/acsys/air_data_record.h"
#include "common/acsys/performance_model.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"
#include "fake_panel.h"
#include "tests/acsys_model/lever_model_fixture.h"
#include "tests/perf/thrust_table_fixture.h"

class ThrustTest : public ::testing::Test {
 protected:
  ThrustTest() {
    std::memset(&systems_, 0, sizeof systems_);
    std::memset(&autoflight_, 0, sizeof autoflight_);
    std::memset(&air_, 0, sizeof air_);
    std::memset(&perf_, 0, sizeof perf_);
    std::memset(&fmcState_, 0, sizeof fmcState_);
    block_.slot[SLOT_SYSTEMS] = &systems_;
    block_.slot[SLOT_AUTOFLIGHT] = &autoflight_;
    block_.slot[SLOT_AUTOTHROTTLE_ARM] = &arm_;
    block_.slot[SLOT_IRS] = &irs_;
    block_.slot[SLOT_ANTI_ICE] = &antiIce_;
    block_.slot[SLOT_BLEED_AIR] = &bleed_;
    block_.slot[SLOT_FMC_POINTERS] = &pointers_;
    pointers_.perfAct = &perf_;
    pointers_.fmcState = &fmcState_;
    perf_.assumedTemp = 2000;
    systems_.thrustReferenceMode = 1;  // as module start leaves it
    arm_.autothrottleArmLeft = 1;
    arm_.autothrottleArmRight = 1;

    model_ = KeyedLeverModel();
    model_.engineCount = 2;
    model_.staticThrust = 60000.0;
    model_.inletArea = 20.0;
    model_.wingArea = 3050.0;
    FillSmallN1MachTable(model_.thrustTable, 1.0);
    FillSmallN1MachTable(model_.fuelFlowTable, 10.0);

    air_.idleLeverPosition = 400;
    air_.maxLeverPosition = 15000;
    air_.temperatureRatio = 1.0;
    air_.grossWeight = 300;
    panel_.SetToken(simtoken::kAmbientPressure, 16384);
    panel_.SetToken(simtoken::kOnGround, 1);
    panel_.SetToken(simtoken::kOutsideAirTemperature, 15);
    panel_.SetToken(simtoken::kInletTemperature, 15.0 / 256);
    panel_.SetToken(simtoken::kTickCount, counter_);
    acsys::InitialiseThrust(Context());
  }

  acsys::ThrustContext Context() {
    acsys::ThrustContext c;
    c.block = &block_;
    c.model = &model_;
    c.airData = &air_;
    c.state = &state_;
    c.leverRange = &range_;
    c.leftBusPower = &leftBus_;
    return c;
  }

  // The counter runs 0..65535 and wraps.
  void Tick() {
    counter_ = static_cast<double>((static_cast<int>(counter_) + 4) % 65536);
    panel_.SetToken(simtoken::kTickCount, counter_);
    latitude_ += 1;
    panel_.SetToken(simtoken::kLatitude, latitude_);
    acsys::RunThrustTick(Context());
  }
  // One tick at a given value of the counter.
  void TickAt(int32_t tick) {
    counter_ = static_cast<double>((tick - 4 + 65536) % 65536);
    Tick();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }

  // In the air at an altitude, Mach and calibrated airspeed (kt).
  void InAir(double altitude, double mach, double cas) {
    panel_.SetToken(simtoken::kOnGround, 0);
    panel_.SetToken(simtoken::kAltitudeFt, altitude);
    panel_.SetToken(simtoken::kMach, mach * 20480);
    air_.altitude = altitude;
    air_.mach = mach;
    air_.calibratedAirspeed = cas;
  }
  // Both levers at a position in lever counts (the 100 ms tick publishes them in percent).
  void Levers(double counts) {
    systems_.throttleReference[0] = static_cast<float>(counts / 163.84);
    systems_.throttleReference[1] = static_cast<float>(counts / 163.84);
  }

  // The values of the throttle-set events since the last clear.
  std::vector<UINT32> ThrottleValues() const {
    std::vector<UINT32> v;
    for (const LoggedKeyEvent& e : panel_.Events()) {
      if (e.id == 0x100A1) v.push_back(e.value);
    }
    return v;
  }

  FakePanel panel_;
  SystemsBlock block_{};
  SystemsRecord systems_;
  AutoflightRecord autoflight_;
  AutothrottleArmRecord arm_{};
  IrsRecord irs_{};
  AntiIceRecord antiIce_{};
  BleedAirRecord bleed_{};
  FmcPointerTable pointers_{};
  PerfRecord perf_;
  FmcStateRecord fmcState_;
  PerformanceModel model_;
  AirDataRecord air_;
  acsys::ThrustState state_{};
  acsys::ThrustLeverRange range_{};
  int32_t leftBus_ = 2;
  double counter_ = 1000;
  double latitude_ = 100;
};

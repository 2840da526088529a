// The 100 ms tick on records of its own: a systems block whose slots point at the
// fixture's records, a small performance model and the fake panel's tokens.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "acsys/engines/services_tick.h"
#include "common/acsys/air_data_record.h"
#include "common/acsys/performance_model.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"
#include "fake_panel.h"

class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() {
    std::memset(&systems_, 0, sizeof systems_);
    std::memset(&model_, 0, sizeof model_);
    std::memset(&air_, 0, sizeof air_);
    block_.slot[SLOT_SYSTEMS] = &systems_;
    block_.slot[SLOT_ELECTRICAL] = &electrical_;
    block_.slot[SLOT_SERVICES] = &services_;
    block_.slot[SLOT_ANTI_ICE] = &antiIce_;
    block_.slot[SLOT_IRS] = &irs_;
    block_.slot[SLOT_APU] = &apu_;
    block_.slot[SLOT_ENGINE_START] = &engineStart_;
    systems_.payloadOverride = -1;
    panel_.SetToken(simtoken::kAmbientPressure, 16384);  // the simulation runs
    panel_.SetToken(simtoken::kOnGround, 1);
  }

  acsys::ServicesContext Context() {
    acsys::ServicesContext c;
    c.block = &block_;
    c.model = &model_;
    c.airData = &air_;
    c.state = &state_;
    c.leverRange = &range_;
    c.cduLink = &cduLink_;
    return c;
  }
  void Tick() { acsys::RunServicesTick(Context()); }
  // One tick with the 18 Hz counter advanced as 100 ms advances it.
  void TickAdvancingCounter() {
    counter_ += 2;
    panel_.SetToken(simtoken::kTickCount, counter_);
    Tick();
  }

  FakePanel panel_;
  SystemsBlock block_{};
  SystemsRecord systems_;
  ElectricalRecord electrical_{};
  SystemsServiceRecord services_{};
  AntiIceRecord antiIce_{};
  IrsRecord irs_{};
  ApuRecord apu_{};
  EngineStartRecord engineStart_{};
  PerformanceModel model_;
  AirDataRecord air_;
  acsys::ServicesState state_{};
  acsys::ThrustLeverRange range_{};
  acsys::CduLinkHooks cduLink_{};
  double counter_ = 1000;
};

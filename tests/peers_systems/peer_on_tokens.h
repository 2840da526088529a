// A started systems peer that senses the simulator through a map of token
// values the test sets; torn down with its flight controls and following off.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "common/sim/sim_tokens.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"

class PeerOnTokensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Reset();
    ASSERT_TRUE(peer_.Start());
    peer_.SetSimulatorVariables([this](int32_t token) {
      auto it = tokens_.find(token);
      return it == tokens_.end() ? 0.0 : it->second;
    });
  }
  void TearDown() override {
    peer_.SetFollowAircraft(false);
    peer_.SetFlightControls({});
    peer_.Stop();
  }

  void SetToken(const simtoken::TokenInfo& token, double value) { tokens_[token.id] = value; }

  std::map<int32_t, double> tokens_;
  systems::SystemsPeer peer_;
};

// The systems module following a flying aircraft through the simulator's
// variables, and leaving its records alone while it does not.
#include <gtest/gtest.h>

#include <map>

#include "host/win/host.h"
#include "peer_on_tokens.h"
#include "peers/systems/systems_peer.h"

namespace {

class AircraftFollowerTest : public PeerOnTokensTest {};

TEST_F(AircraftFollowerTest, FollowsRadioAltitudeAndEnginesWhileOn) {
  SystemsBlock& block = *peer_.Block();
  SetToken(simtoken::kRadioAltitudeM, (2500.0 + 17.0) * 0.3048);
  SetToken(simtoken::kEngine1Activity, 1.0);
  SetToken(simtoken::kEngine2Activity, 0.0);
  peer_.Tick(55);
  // Not following: the records keep what they had.
  EXPECT_EQ(block.autoflight()->radioAltitude, 0.0);
  EXPECT_EQ(block.irs()->engineRunLeft, 0);

  peer_.SetFollowAircraft(true);
  peer_.Tick(55);
  EXPECT_NEAR(block.autoflight()->radioAltitude, 2500.0, 1e-9);
  EXPECT_EQ(block.antiIce()->fuelControlLeft, 1);
  EXPECT_EQ(block.antiIce()->fuelControlRight, 1);
  EXPECT_EQ(block.irs()->engineRunLeft, 1);
  EXPECT_EQ(block.irs()->engineRunRight, 0);

  // An engine that stops drops its run flag.
  SetToken(simtoken::kEngine1Activity, 0.0);
  SetToken(simtoken::kEngine2Activity, 1.0);
  peer_.Tick(55);
  EXPECT_EQ(block.irs()->engineRunLeft, 0);
  EXPECT_EQ(block.irs()->engineRunRight, 1);
}

}  // namespace

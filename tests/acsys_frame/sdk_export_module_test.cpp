// The flight deck snapshot the built module writes for SDK clients (slot 28).
#include <cstring>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_record.h"
#include "common/sim/sim_tokens.h"
#include "switch_module_fixture.h"

namespace {

// The FMC records belong to the test and start zeroed, so a field that a test does not set reads
// as 0. They reach the module only through the pointer table, once PublishFmcRecords has been
// called.
class SdkExportTest : public SwitchModuleTest {
 protected:
  SdkExportTest() {
    std::memset(&state_, 0, sizeof state_);
    std::memset(&perf_, 0, sizeof perf_);
    std::memset(&rte1_, 0, sizeof rte1_);
    std::memset(&rte2_, 0, sizeof rte2_);
  }
  // The FMC's records as fmcore would publish them.
  void PublishFmcRecords() {
    FmcPointerTable& p = *peer_.Block()->fmcPointers();
    p.rte1 = &rte1_;
    p.rte2 = &rte2_;
    p.fmcState = &state_;
    p.perfAct = &perf_;
  }
  static void SetRoute(RouteRecord& r, const char* origin, const char* destination, int16_t length, int32_t elevation) {
    // Five bytes are the four letters and the terminator, so both identifiers must have four
    // letters; a shorter literal would be read past its end.
    std::memcpy(r.origin, origin, 5);
    std::memcpy(r.destination, destination, 5);
    r.destRunway.runwayLength = length;
    r.destRunway.elevation = elevation;
  }
  SdkExportRecord& Export() { return *peer_.Block()->sdkExport(); }

  FmcStateRecord state_;
  PerfRecord perf_;
  RouteRecord rte1_, rte2_;
};

TEST_F(SdkExportTest, PopulatedFlightDeckGivesTheDocumentedFields) {
  PublishFmcRecords();
  SetRoute(rte1_, "KSEA", "KPDX", 9000, 26);
  state_.activeRouteState = 1;
  // Eleven bytes are the ten characters and the terminator.
  std::memcpy(state_.flightNumber, "UAL123456X", 11);  // ten characters: nine are exported
  state_.pendingExec = 1;
  state_.messageShown = 0;
  perf_.cruiseAltitude = 35000;
  perf_.transitionAltitude = 18000;
  perf_.todDistance = 123.9f;
  perf_.destinationTime = 14.5f;
  Electrical().cduLightPower = 1;
  Systems().efisSettings[0].mode = 5;
  Systems().efisSettings[1].rangeIndex = 4;
  Systems().lightSwitches[1] = 1;
  Systems().payloadOverride = 40000;
  sim_.SetToken(simtoken::kCentreOfGravity.id, 0.25);
  Load();
  Tick();
  // The first tick has already run, so this request reaches a module that is up, and the next tick
  // takes it.
  peer_.Put(83, 0);  // climb thrust reference
  Tick();
  peer_.Put(176, 0);  // the captain's chronograph starts
  sim_.SetToken(simtoken::kUtcHour.id, 10);
  Tick(2);

  const SdkExportRecord& x = Export();
  EXPECT_EQ(x.captEfisMode, 5);
  EXPECT_EQ(x.foRangeIndex, 4);
  EXPECT_EQ(x.lightSwitches[1], 1);
  EXPECT_EQ(x.execLight, 1);
  EXPECT_EQ(x.msgLight, 0);
  EXPECT_EQ(x.cruiseAltitude, 35000);
  EXPECT_EQ(x.transitionAltitude, 18000);
  // The distance of 123.9 is cut to 123, not rounded.
  EXPECT_EQ(x.topOfDescentDistance, 123);
  EXPECT_EQ(x.destinationEta, 14.5f);
  EXPECT_EQ(x.destinationElevation, 26);
  const char* bytes = reinterpret_cast<const char*>(&x);
  // The strings are built with an explicit length so that the terminator is compared too. The
  // three fields follow each other without a gap: 0x2f8 plus 10 is 0x302, and plus 5 is 0x307,
  // with the destination before the origin.
  EXPECT_EQ(std::string(bytes + 0x2f8, 10), std::string("UAL123456\0", 10));
  EXPECT_EQ(std::string(bytes + 0x302, 5), std::string("KPDX\0", 5));
  EXPECT_EQ(std::string(bytes + 0x307, 5), std::string("KSEA\0", 5));
  EXPECT_EQ(x.thrustReferenceMode, THRUST_REF_CLB);
  EXPECT_EQ(x.n1Limit, Systems().n1Limit);
  EXPECT_GT(x.n1Limit, 60.0f);
  EXPECT_EQ(x.n1LimitReached, 0);  // the engines are not running
  EXPECT_GT(x.zeroFuelWeight, 40000);  // the override plus the empty weight
  EXPECT_FLOAT_EQ(x.centerOfGravity, 25.0f);
  EXPECT_EQ(x.captChronographState, 2);  // running
  EXPECT_EQ(x.foChronographState, 0);
  EXPECT_EQ(x.captElapsedState, 0);

  // The pending EXEC is still set; the exported light goes out because the CDU light power is
  // gone.
  Electrical().cduLightPower = 0;
  Tick();
  EXPECT_EQ(Export().execLight, 0);
}

TEST_F(SdkExportTest, RouteFieldsKeepTheirValuesWithoutAnActiveRoute) {
  PublishFmcRecords();
  SetRoute(rte1_, "KSEA", "KPDX", 9000, 26);
  // With a runway length of 0 the elevation of 125 is not used, and 0 is exported instead.
  SetRoute(rte2_, "KBFI", "KLAX", 0, 125);  // no runway record at the destination
  state_.activeRouteState = 2;
  Load();
  Tick();
  const char* bytes = reinterpret_cast<const char*>(&Export());
  EXPECT_EQ(std::string(bytes + 0x302, 4), "KLAX");
  EXPECT_EQ(Export().destinationElevation, 0);

  // State 0 selects no route. Route 2 is changed at the same time, so a module that went on
  // copying it would show KOAK and 9 in place of the kept KLAX and 0.
  state_.activeRouteState = 0;
  SetRoute(rte2_, "KSFO", "KOAK", 7000, 9);
  Tick(2);
  EXPECT_EQ(std::string(bytes + 0x302, 4), "KLAX");
  EXPECT_EQ(std::string(bytes + 0x307, 4), "KBFI");
  EXPECT_EQ(Export().destinationElevation, 0);

  // Choosing route 1 starts the copying again, now from the other record.
  state_.activeRouteState = 1;
  Tick();
  EXPECT_EQ(std::string(bytes + 0x302, 4), "KPDX");
  EXPECT_EQ(Export().destinationElevation, 26);
}

TEST_F(SdkExportTest, UnboundSlotIsSkipped) {
  // The reference is taken before the slot is cleared, since Export goes through the block; it
  // lets the test look at the record afterwards.
  SdkExportRecord& record = Export();
  peer_.Block()->slot[SLOT_SDK_EXPORT] = nullptr;  // before the module binds its copy
  // With the slot bound, this mode would be exported as captEfisMode 5. The record must stay at 0
  // instead, and the three ticks must leave the source value alone.
  Systems().efisSettings[0].mode = 5;
  Load();
  Tick(3);
  EXPECT_EQ(record.captEfisMode, 0);
  EXPECT_EQ(Systems().efisSettings[0].mode, 5);
}

}  // namespace

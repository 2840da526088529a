/*
 * Exercises the lookup that turns a dotted name such as IrsRecord.irsMode[1] into the address,
 * type and size of a live field, and the calls that read and write through it as number or text.
 * The tests fill records of their own, hang pointers to them into the started peer's block and
 * then ask for names, so a record the block merely points to is missing until it is published. A
 * result describes memory in place: a write through it shows in the record itself, and a new
 * lookup has to follow whatever the pointers say by then.
 */
#include "peers/systems/record_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "common/acsys/air_data_record.h"
#include "common/fmc/approach_ref_record.h"
#include "common/fmc/fix_info_record.h"
#include "common/fmc/hold_path_record.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/nav_radio_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_block.h"
#include "common/systems/traffic_records.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"

namespace {

using systems::FieldType;

// Owns the records that other modules would publish, next to a peer whose block points to them. A
// test calls just the Publish helpers it needs, so it can check a name both before and after
// publication.
class RecordFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Reset();
    // A fatal failure here keeps the test body from running, so Block() is not dereferenced after
    // a failed start.
    ASSERT_TRUE(peer_.Start());
  }
  void TearDown() override { peer_.Stop(); }

  // Valid between Start and Stop; returns the peer's own block, so changes made through it are
  // what FindField sees next.
  SystemsBlock& Block() { return *peer_.Block(); }

  // Publishes FMC records of this fixture the way the FMC module fills the table.
  void PublishFmcRecords() {
    // The table stores addresses, not copies: a test may fill a record before or after this call
    // and the lookup still reads its current contents.
    FmcPointerTable& t = *Block().fmcPointers();
    t.rte1 = &rte1_;
    t.rte2 = &rte2_;
    t.modBackup = &backup_;
    t.fmcState = &state_;
    t.pageId = &pageId_;
    t.scratchpad = scratchpad_;
    t.savedScratchpad = saved_;
    t.scratchpadLength = &length_;
    t.perfAct = &perf_;
    t.approachRef = &approach_;
  }
  // The two FIX INFO records the map display reads.
  void PublishFixInfoRecords() {
    // Kept apart from PublishFmcRecords so that a test can see the fixInfo1 pointer still null
    // while the other FMC records are published.
    FmcPointerTable& t = *Block().fmcPointers();
    t.fixInfo1 = &fix1_;
    t.fixInfo2 = &fix2_;
  }

  // Publishes traffic records the way acsys does at its start.
  void PublishTrafficRecords() {
    SystemsRecord& s = *Block().systems();
    s.trafficArray = traffic_;
    s.tcasAdvisory = &advisory_;
    s.trafficCount = &trafficCount_;
    s.airData = &airData_;
  }

  // Three legs SEA, OLM, BTG, numbered from 1 and linked in that order.
  static void LinkLegs(RouteLeg (&legs)[3]) {
    // The parameter is a reference to an array of exactly three, which matches these three names;
    // a shorter list would not compile.
    const char* names[] = {"SEA", "OLM", "BTG"};
    for (int i = 0; i < 3; ++i) {
      std::strcpy(legs[i].name, names[i]);
      legs[i].legNumber = static_cast<int16_t>(i + 1);
      // The outer ends stay null, which is how a walk in either direction knows where the list
      // stops.
      legs[i].next = i < 2 ? &legs[i + 1] : nullptr;
      legs[i].prev = i > 0 ? &legs[i - 1] : nullptr;
    }
  }

  // The air data record acsys publishes (stood in by "airdata on").
  void PublishAirData() { Block().systems()->airData = &airData_; }

  // The braces zero every entry, so a value a test reads back as nonzero is one it has set.
  TrafficEntry traffic_[TRAFFIC_ENTRY_COUNT]{};
  TcasAdvisory advisory_{};
  int32_t trafficCount_ = 0;
  RouteRecord rte1_{}, rte2_{}, backup_{};
  FmcStateRecord state_{};
  PerfRecord perf_{};
  ApproachRefRecord approach_{};
  FixInfoRecord fix1_{}, fix2_{};
  HoldPathRecord hold_{};
  AirDataRecord airData_{};
  // The page number is preset to a nonzero value so that reading PageId as 7 proves the pointer
  // was followed.
  int32_t pageId_ = 7, length_ = 0;
  char scratchpad_[25] = {}, saved_[25] = {};

  // Declared last and therefore destroyed first, while the records its block points to still
  // exist.
  systems::SystemsPeer peer_;
};

// Compares each result with the address of the real member, which proves that the lookup leads
// into the record and not to a copy. The table covers every field type it names, plain members,
// arrays and members of array elements.
TEST_F(RecordFieldsTest, NamesLeadToTheFieldsInPlace) {
  struct Case {
    const char* name;
    // For Chars fields this is the start of the array and the size is the whole array, terminator
    // included: 8 for an ident that holds 7 letters.
    void* address;
    FieldType type;
    size_t size;
  } cases[] = {
      {"ElectricalRecord.leftBusPower", &Block().electrical()->leftBusPower, FieldType::Int32, 4},
      {"IrsRecord.irsMode[1]", &Block().irs()->irsMode[1], FieldType::Int32, 4},
      {"IrsRecord.irsLatitude[2]", &Block().irs()->irsLatitude[2], FieldType::Double, 8},
      {"AutoflightRecord.selectedSpeed", &Block().autoflight()->selectedSpeed, FieldType::UInt16, 2},
      {"AutoflightRecord.mcpSpeedOverride", &Block().autoflight()->speedIntervention,
       FieldType::Int32, 4},
      {"SystemsRecord.efisSettings[1].rangeIndex", &Block().systems()->efisSettings[1].rangeIndex,
       FieldType::Int32, 4},
      {"SystemsRecord.nearbyNavaids[5].ident", Block().systems()->nearbyNavaids[5].ident,
       FieldType::Chars, 8},
      {"SystemsRecord.clocks[1].chrHours", &Block().systems()->clocks[1].chrHours, FieldType::Float, 4},
      {"SystemsRecord.optionBits", &Block().systems()->optionBits, FieldType::UInt32, 4},
      {"SystemsRecord.displayFailFlags[4]", &Block().systems()->displayFailFlags[4], FieldType::UInt8, 1},
      {"SystemsRecord.flightFilePath", Block().systems()->flightFilePath, FieldType::Chars,
       FLIGHT_FILE_PATH_SIZE},
      {"SystemsServiceRecord.commandValue", &Block().services()->commandValue, FieldType::Double, 8},
      {"SystemsBlock.cduUpdateFlag", Block().cduUpdateFlag(), FieldType::Int32, 4},
      {"SdkExportRecord.origin", Block().sdkExport()->origin, FieldType::Chars, 5},
  };
  for (const Case& c : cases) {
    const auto field = peer_.FindField(c.name);
    // Stops before the optional is dereferenced below when the name was not found.
    ASSERT_TRUE(field.has_value()) << c.name;
    EXPECT_EQ(field->address, c.address) << c.name;
    EXPECT_EQ(field->type, c.type) << c.name;
    EXPECT_EQ(field->size, c.size) << c.name;
  }
}

TEST_F(RecordFieldsTest, RefusesUnknownNamesAndBadIndexes) {
  // Covers an unknown record, an unknown field, a missing index, an index past the end (irsMode
  // has 0 to 2), unclosed, empty and non-numeric brackets, an index on a plain field or one too
  // many, and the empty name. Each must give no result instead of a nearby field.
  for (const char* name : {"Nope.leftBusPower", "ElectricalRecord.nothing", "IrsRecord.irsMode",
                           "IrsRecord.irsMode[3]", "IrsRecord.irsMode[1", "IrsRecord.irsMode[]",
                           "IrsRecord.irsMode[x]", "ElectricalRecord.leftBusPower[0]",
                           "SystemsRecord.efisSettings.mode", "IrsRecord.irsMode[0][1]",
                           "ElectricalRecord.reserved_00", ""}) {
    EXPECT_FALSE(peer_.FindField(name).has_value()) << name;
  }
}

TEST_F(RecordFieldsTest, RecordsTheBlockDoesNotHoldHaveNoFields) {
  // Emptying one slot must lose that record's names alone; the electrical record sits in another
  // slot and still resolves.
  Block().slot[SLOT_IRS] = nullptr;
  EXPECT_FALSE(peer_.FindField("IrsRecord.irsMode[0]").has_value());
  EXPECT_TRUE(peer_.FindField("ElectricalRecord.leftBusPower").has_value());
}

// Names that pass through one or more pointers: the table's records, the hold path behind the
// status record and a leg behind the route. Only addresses are compared here, so two names may
// share one, as procTurn and guidanceState do.
TEST_F(RecordFieldsTest, MapRecordsForTheDisplays) {
  PublishFmcRecords();
  PublishFixInfoRecords();
  PublishTrafficRecords();
  // The hold path hangs off the status record, so it needs both this pointer and the published
  // fmcState.
  state_.holdPath = &hold_;
  RouteLeg leg{};
  rte1_.legs = &leg;
  rte1_.legCount = 1;
  const struct {
    const char* name;
    void* address;
  } cases[] = {
      {"FixInfo2.entries[2].kind", &fix2_.entries[2].kind},
      {"FixInfo1.fix.lat", &fix1_.fix.lat},
      {"FixInfo1.fixEntered", &fix1_.fixEntered},
      {"FixInfo2.recomputeFixInfo", &fix2_.recomputeFixInfo},
      {"FixInfo1.fix.course", &fix1_.fix.course},
      {"FixInfo1.entries[1].eta", &fix1_.entries[1].eta},
      {"FixInfo2.entries[0].dtg", &fix2_.entries[0].dtg},
      {"FixInfo1.entries[2].altitude", &fix1_.entries[2].altitude},
      {"FixInfo1.entries[0].lat", &fix1_.entries[0].lat},
      {"FixInfo1.entries[0].lon", &fix1_.entries[0].lon},
      {"FixInfo2.abeam.lat", &fix2_.abeam.lat},
      {"FixInfo2.abeam.kind", &fix2_.abeam.kind},
      {"FixInfo1.abeam.dtg", &fix1_.abeam.dtg},
      {"FmcStateRecord.holdPath.pointLat2", &hold_.pointLat[2]},
      {"FmcStateRecord.holdPath.state", &hold_.state},
      {"AirDataRecord.trueAirspeed", &airData_.trueAirspeed},
      {"PerfRecord.tdLat", &perf_.tdLat},
      {"PerfRecord.destinationTime", &perf_.destinationTime},
      {"RTE1.offsetStartLat", &rte1_.offsetStartLat},
      {"RTE1.leg[1].procTurn", &leg.procTurn},
      {"RTE1.leg[1].guidanceState", &leg.procTurn},
      {"RTE1.leg[1].turnDirection", reinterpret_cast<uint8_t*>(&leg.procTurn) + 2},
      {"RTE1.leg[1].predictedTime", &leg.predictedTime},
      // What the flown-route scenarios assert: predictions, the hold's guidance
      // words and pattern, and the FROM leg the route keeps.
      {"RTE1.leg[1].predictedFuel", &leg.predictedFuel},
      {"RTE1.leg[1].holdGroundSpeed", &leg.holdGroundSpeed},
      {"RTE1.leg[1].holdGuidanceState", &leg.holdGuidanceState},
      {"RTE1.leg[1].bankLimit", &leg.bankLimit},
      {"FmcStateRecord.holdPath.pointLat5", &hold_.pointLat[5]},
      {"FmcStateRecord.holdPath.pointLon4", &hold_.pointLon[4]},
      {"FmcStateRecord.holdPath.legLength", &hold_.legLength},
      {"FmcStateRecord.holdPath.turnLength", &hold_.turnLength},
      {"RTE1.fromLeg.name", &rte1_.fromLeg.name},
      {"RTE1.fromLeg.legNumber", &rte1_.fromLeg.legNumber},
      {"RTE2.fromLeg.lon", &rte2_.fromLeg.lon},
      {"RTE1.fromLeg.predictedTime", &rte1_.fromLeg.predictedTime},
  };
  for (const auto& c : cases) {
    const auto field = peer_.FindField(c.name);
    ASSERT_TRUE(field.has_value()) << c.name;
    EXPECT_EQ(field->address, c.address) << c.name;
  }
  // Both names write into the one procTurn word. On a little-endian machine a 1 in the byte at
  // offset 2 gives 0x10000, and a 1 at offset 0 adds 0x1. guidanceState is written second, so it
  // must be narrower than the word or it would wipe the turn direction.
  ASSERT_TRUE(systems::SetFieldNumber(*peer_.FindField("RTE1.leg[1].turnDirection"), 1));
  ASSERT_TRUE(systems::SetFieldNumber(*peer_.FindField("RTE1.leg[1].guidanceState"), 1));
  EXPECT_EQ(leg.procTurn, 0x10001u) << "a fly-over with a forced left turn after it";
  // An entries array has indexes 0 to 2, so 3 is the first one refused.
  EXPECT_FALSE(peer_.FindField("FixInfo1.entries[3].kind").has_value());
  // Clearing the pointer makes the same name, found a moment ago, go missing.
  state_.holdPath = nullptr;
  EXPECT_FALSE(peer_.FindField("FmcStateRecord.holdPath.state").has_value());
  // The leg is a local of this test and is gone before TearDown stops the peer, so the route lets
  // go of it.
  rte1_.legs = nullptr;
  rte1_.legCount = 0;
}

// Guards the published list against the lookup: a name FieldNames offers that FindField cannot
// resolve fails here. All records are published first, since an unpublished one would make its
// names fail for the wrong reason.
TEST_F(RecordFieldsTest, EveryListedNameIsFound) {
  PublishFmcRecords();
  PublishFixInfoRecords();
  PublishTrafficRecords();
  PublishAirData();
  // Taken by value because the name is edited below.
  for (std::string name : systems::FieldNames()) {
    const size_t brackets = name.find("[]");
    // Turns a listed "[]" into "[0]", an index that any array has. Only the first pair is filled
    // in, so a listed name may leave one index open.
    if (brackets != std::string::npos) name.replace(brackets, 2, "[0]");
    EXPECT_TRUE(peer_.FindField(name).has_value()) << name;
  }
}

TEST_F(RecordFieldsTest, TrafficRecordsAreReachedThroughTheirPublishedPointers) {
  EXPECT_FALSE(peer_.FindField("TcasAdvisory.auralIndex").has_value());  // nothing published yet
  PublishTrafficRecords();
  advisory_.verticalSpeedLow = 1500.0f;
  traffic_[99].threatLevel = -2;
  // Fills all 16 characters, so reading the text has to stop at the field's size and not search on
  // for a zero.
  std::memcpy(traffic_[3].atcId, "ABCDEFGHIJKLMNOP", 16);  // no terminator
  trafficCount_ = 42;
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("TcasAdvisory.verticalSpeedLow")), 1500.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("SystemsRecord.trafficArray[99].threatLevel")), -2.0);
  EXPECT_EQ(systems::GetFieldText(*peer_.FindField("SystemsRecord.trafficArray[3].atcId")), "ABCDEFGHIJKLMNOP");
  // The last entry is 99, as used above; 100 lies past the array and must not be found.
  EXPECT_FALSE(peer_.FindField("SystemsRecord.trafficArray[100].threatLevel").has_value());
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("TrafficCount")), 42.0);
}

TEST_F(RecordFieldsTest, AirDataIsReachedThroughItsPublishedPointer) {
  EXPECT_FALSE(peer_.FindField("AirDataRecord.calibratedAirspeed").has_value());  // not published
  PublishAirData();
  airData_.calibratedAirspeed = 182.5;
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("AirDataRecord.calibratedAirspeed")), 182.5);
  // The write goes through the published pointer, so it is checked in the fixture's own record.
  ASSERT_TRUE(systems::SetFieldNumber(*peer_.FindField("AirDataRecord.trueAirspeed"), 250.0));
  EXPECT_EQ(airData_.trueAirspeed, 250.0);
  Block().systems()->airData = nullptr;
}

TEST_F(RecordFieldsTest, FmcRecordsAreReachedThroughThePointerTable) {
  EXPECT_FALSE(peer_.FindField("PerfRecord.costIndex").has_value());  // nothing published yet
  // The table itself lies in the block, so its pointer fields are found even while the records
  // behind them are not. Read as a number, such a field gives 0 for null and 1 for set.
  auto perfSet = peer_.FindField("FmcPointerTable.perfAct");
  ASSERT_TRUE(perfSet.has_value());
  EXPECT_EQ(systems::GetFieldNumber(*perfSet), 0.0);
  EXPECT_FALSE(systems::SetFieldNumber(*perfSet, 1.0));  // pointers are only read

  PublishFmcRecords();
  perf_.costIndex = 10000;
  state_.activeRouteState = 3;
  rte2_.legCount = 12;
  std::memcpy(rte1_.origin, "KSEA", 5);
  // The field found before publication is still good: it describes the pointer's place in the
  // table, which has not moved, and now reads 1.
  EXPECT_EQ(systems::GetFieldNumber(*perfSet), 1.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("PerfRecord.costIndex")), 10000.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("FmcStateRecord.activeRouteState")), 3.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("RTE2.legCount")), 12.0);
  EXPECT_EQ(systems::GetFieldText(*peer_.FindField("RTE1.origin")), "KSEA");
  // The SAVE and DELETE pages' words.
  state_.arrRightCount = 8;
  state_.depPage = 2;
  state_.pendingSave = 5;
  std::memcpy(state_.rte1SaveName, "KSEA", 5);
  // The length counts the terminator: five letters and a zero make 6.
  std::memcpy(state_.transSaveName, "TRNEW", 6);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("FmcStateRecord.arrRightCount")), 8.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("FmcStateRecord.depPage")), 2.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("FmcStateRecord.pendingSave")), 5.0);
  EXPECT_EQ(systems::GetFieldText(*peer_.FindField("FmcStateRecord.rte1SaveName")), "KSEA");
  EXPECT_EQ(systems::GetFieldText(*peer_.FindField("FmcStateRecord.transSaveName")), "TRNEW");
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("PageId")), 7.0);
  // A text write through a bare pointer in the table ends up in the fixture's array.
  ASSERT_TRUE(systems::SetFieldText(*peer_.FindField("Scratchpad"), "KPDX"));
  EXPECT_STREQ(scratchpad_, "KPDX");
  // PublishFmcRecords leaves the fix info pointers alone, so this one still reads as unset.
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("FmcPointerTable.fixInfo1")), 0.0);
  // The table has 18 slots, 0 to 17, and needs no publishing by this fixture.
  EXPECT_TRUE(peer_.FindField("CduInputTable.slot[17]").has_value());
  EXPECT_FALSE(peer_.FindField("CduInputTable.slot[18]").has_value());
}

// A number that does not fit is adjusted and the write still reports success. Fractions are
// dropped toward zero (2.9 gives 2, -2.9 gives -2), values out of range stop at the type's limit
// (70000 becomes 65535 and -1 becomes 0 in 16 unsigned bits), and NaN becomes 0 in an integer
// field. Callers that care must read the value back.
TEST_F(RecordFieldsTest, NumbersAreStoredWithinTheFieldsType) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double value;
    double stored;
  } cases[] = {
      {"ElectricalRecord.leftBusPower", 2.9, 2},
      {"ElectricalRecord.leftBusPower", -2.9, -2},
      {"ElectricalRecord.leftBusPower", 1e12, 2147483647.0},
      {"ElectricalRecord.leftBusPower", nan, 0},
      {"AutoflightRecord.selectedSpeed", 70000, 65535},
      {"AutoflightRecord.selectedSpeed", -1, 0},
      {"AntiIceRecord.fuelControlLeft", 300, 255},
      {"SystemsRecord.optionBits", 16, 16},
      {"SystemsRecord.n1Limit", 95.5, 95.5},
      {"IrsRecord.irsLatitude[0]", 51.4775, 51.4775},
  };
  for (const Case& c : cases) {
    const auto field = peer_.FindField(c.name);
    ASSERT_TRUE(field.has_value()) << c.name;
    EXPECT_TRUE(systems::SetFieldNumber(*field, c.value)) << c.name;
    EXPECT_EQ(systems::GetFieldNumber(*field), c.stored) << c.name << " <- " << c.value;
  }
}

TEST_F(RecordFieldsTest, TextIsCutToTheArrayAndTerminated) {
  const auto ident = peer_.FindField("SystemsRecord.nearbyNavaids[0].ident");
  ASSERT_TRUE(ident.has_value());

  // Eleven letters into an array of 8: the first 7 are kept and the last place goes to the
  // terminator.
  EXPECT_TRUE(systems::SetFieldText(*ident, "ABCDEFGHIJK"));
  EXPECT_EQ(systems::GetFieldText(*ident), "ABCDEFG");
  EXPECT_EQ(Block().systems()->nearbyNavaids[0].ident[7], '\0');
  EXPECT_TRUE(systems::SetFieldText(*ident, "LON"));
  EXPECT_EQ(systems::GetFieldText(*ident), "LON");
  // Looks one place past LON's own terminator at index 3. The earlier text left an E there, so a
  // zero shows that the rest of the array is cleared too.
  EXPECT_EQ(Block().systems()->nearbyNavaids[0].ident[4], '\0');

  const auto power = peer_.FindField("ElectricalRecord.leftBusPower");
  // Text and number access do not convert into each other; the wrong kind is refused on writing
  // and gives no value on reading.
  EXPECT_FALSE(systems::SetFieldText(*power, "2"));
  EXPECT_FALSE(systems::GetFieldText(*power).has_value());
  EXPECT_FALSE(systems::SetFieldNumber(*ident, 1.0));
  EXPECT_FALSE(systems::GetFieldNumber(*ident).has_value());
}

TEST_F(RecordFieldsTest, LegsAreNamedByTheirPlaceInTheList) {
  PublishFmcRecords();
  RouteLeg legs[3]{};
  LinkLegs(legs);
  legs[2].legKind = 15;
  legs[2].altitude = 8000;
  legs[1].activeFlag = 1;
  // Points at BTG, the last leg. For leg[1] to be SEA, the lookup must first go back along prev to
  // the head and count from there.
  rte1_.legs = &legs[2];  // any node of the list
  rte1_.legCount = 3;

  EXPECT_EQ(systems::GetFieldText(*peer_.FindField("RTE1.leg[1].name")), "SEA");
  EXPECT_EQ(systems::GetFieldText(*peer_.FindField("RTE1.leg[3].name")), "BTG");
  // The name says kind where the member is legKind; the lookup's names need not match the
  // struct's.
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("RTE1.leg[3].kind")), 15.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("RTE1.leg[3].altitude")), 8000.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("RTE1.leg[2].activeFlag")), 1.0);
  ASSERT_TRUE(systems::SetFieldNumber(*peer_.FindField("RTE1.leg[2].lat"), 46.9));
  EXPECT_DOUBLE_EQ(legs[1].lat, 46.9);
  // Counting starts at 1, so leg[0] is refused as is leg[4] of three. RTE2 is published but has no
  // legs at all.
  for (const char* missing : {"RTE1.leg[0].name", "RTE1.leg[4].name", "RTE1.leg.name", "RTE1.leg[1].nothing",
                              "RTE2.leg[1].name"}) {
    EXPECT_FALSE(peer_.FindField(missing).has_value()) << missing;
  }
}

// Scenarios read the same names every frame while the FMC frees, inserts and
// renumbers legs and publishes other records: each read finds what the name
// names at that moment, never where it was found before.
TEST_F(RecordFieldsTest, RepeatedNamesFollowTheListAndTheRecordsAsTheyChange) {
  PublishFmcRecords();
  RouteLeg legs[3]{};
  LinkLegs(legs);
  // Gives the legs wind speeds 10, 20 and 30, so a speed tells which leg was reached.
  for (int i = 0; i < 3; ++i) legs[i].winds[0].speed = static_cast<float>(10 * (i + 1));
  // legCount stays 0 here, so the legs must be found by their links and not by the count.
  rte1_.legs = &legs[0];
  state_.pendingExec = 1;
  // Looks the name up afresh on every call. "missing" means no such field, "?" a field that is not
  // text.
  auto text = [&](const char* name) {
    const auto field = peer_.FindField(name);
    return field ? systems::GetFieldText(*field).value_or("?") : std::string("missing");
  };
  // The same for numbers: -2 means not found and -1 found but not numeric, both outside the values
  // this test stores.
  auto number = [&](const char* name) {
    const auto field = peer_.FindField(name);
    return field ? systems::GetFieldNumber(*field).value_or(-1) : -2.0;
  };
  EXPECT_EQ(text("RTE1.leg[2].name"), "OLM");
  EXPECT_EQ(number("RTE1.leg[2].winds[0].speed"), 20.0);
  EXPECT_EQ(number("FmcStateRecord.pendingExec"), 1.0);

  // OLM leaves the list: the second leg is BTG now, and there is no third.
  legs[0].next = &legs[2];
  // Both directions are relinked, since the lookup may walk either way; OLM still exists but
  // nothing in the list leads to it.
  legs[2].prev = &legs[0];
  EXPECT_EQ(text("RTE1.leg[2].name"), "BTG");
  EXPECT_EQ(number("RTE1.leg[2].winds[0].speed"), 30.0);
  EXPECT_EQ(text("RTE1.leg[3].name"), "missing");
  EXPECT_EQ(number("RTE1.leg[3].winds[0].speed"), -2.0);

  // Another route record and status record published in their place.
  RouteLeg other{};
  std::strcpy(other.name, "PDX");
  RouteRecord otherRoute{};
  otherRoute.legs = &other;
  FmcStateRecord otherState{};
  otherState.pendingExec = 0;
  Block().fmcPointers()->rte1 = &otherRoute;
  Block().fmcPointers()->fmcState = &otherState;
  EXPECT_EQ(text("RTE1.leg[1].name"), "PDX");
  EXPECT_EQ(text("RTE1.leg[2].name"), "missing");
  EXPECT_EQ(number("FmcStateRecord.pendingExec"), 0.0);
  // With no status record at all the name must go missing instead of returning the last value
  // read.
  Block().fmcPointers()->fmcState = nullptr;
  EXPECT_EQ(number("FmcStateRecord.pendingExec"), -2.0);
}

// Winds need a second index: the leg's (1 first), then the entry's (0-3).
TEST_F(RecordFieldsTest, LegWindsAreNamedByLegAndEntry) {
  PublishFmcRecords();
  RouteLeg legs[3]{};
  LinkLegs(legs);
  legs[2].windCount = 2;
  legs[2].enteredWindCount = 1;
  // The reads below tie the first three values to altitude, speed and direction, in that order.
  legs[2].winds[1] = LegWind{35000, 45, 270, -2000, 0};
  legs[2].temperature = -50;
  rte1_.legs = &legs[0];
  rte1_.legCount = 3;
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("RTE1.leg[3].winds[1].speed")), 45.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("RTE1.leg[3].winds[1].direction")), 270.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("RTE1.leg[3].winds[1].altitude")), 35000.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("RTE1.leg[3].winds[1].propagated")), 0.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("RTE1.leg[3].windCount")), 2.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("RTE1.leg[3].enteredWindCount")), 1.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("RTE1.leg[3].temperature")), -50.0);
  // This leg has a windCount of 0, yet entry 3 can be written: the limit is the array's size, not
  // the number of winds in use.
  ASSERT_TRUE(systems::SetFieldNumber(*peer_.FindField("RTE1.leg[2].winds[3].temperature"), -45));
  EXPECT_EQ(legs[1].winds[3].temperature, -45);
  // Besides indexes out of range, these leave out an index, the member after the entry or the dot
  // before it; an entry on its own is a struct and not a field.
  for (const char* missing : {"RTE1.leg[3].winds[4].speed", "RTE1.leg[4].winds[0].speed", "RTE1.leg[0].winds[0].speed",
                              "RTE1.leg[3].winds.speed", "RTE1.leg[3].winds[1].nothing", "RTE1.leg[3].winds[1]",
                              "RTE1.leg[3].winds[x].speed", "RTE2.leg[1].winds[0].speed", "RTE1.leg[3].winds[1]speed"}) {
    EXPECT_FALSE(peer_.FindField(missing).has_value()) << missing;
  }
  rte1_.legs = nullptr;
  rte1_.legCount = 0;
}

// Two pointers have to be set, the table's fmcState and that record's navRadio. The name is
// checked with neither, then with the first alone, and is found once both are there.
TEST_F(RecordFieldsTest, NavRadioIsReachedThroughTheStatusRecord) {
  EXPECT_FALSE(peer_.FindField("FmcStateRecord.navRadio.ilsFrequency").has_value());
  PublishFmcRecords();
  EXPECT_FALSE(peer_.FindField("FmcStateRecord.navRadio.ilsFrequency").has_value());  // not pointed yet
  NavRadioRecord radio{};
  radio.ilsFrequency = 111.3f;
  radio.ilsCourse = 80;
  std::strcpy(radio.leftIdent, "SEA");
  state_.navRadio = &radio;
  // The frequency is stored as a float, and widened to double it is not exactly 111.3, so it is
  // narrowed again before comparing.
  EXPECT_FLOAT_EQ(static_cast<float>(*systems::GetFieldNumber(*peer_.FindField("FmcStateRecord.navRadio.ilsFrequency"))),
                  111.3f);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("FmcStateRecord.navRadio.ilsCourse")), 80.0);
  EXPECT_EQ(systems::GetFieldText(*peer_.FindField("FmcStateRecord.navRadio.leftIdent")), "SEA");
  // Writing takes the same two steps and lands in the local record.
  ASSERT_TRUE(systems::SetFieldNumber(*peer_.FindField("FmcStateRecord.navRadio.leftTuning"), 4));
  EXPECT_EQ(radio.leftTuning, 4);
}

}  // namespace

namespace {

// The reference pages' words as scenarios read and set them.
class ReferencePageFieldsTest : public ::testing::Test {
 protected:
  // The peer must be started before the test body takes a reference to the pointer table in its
  // block.
  void SetUp() override {
    host::Reset();
    ASSERT_TRUE(peer_.Start());
  }
  void TearDown() override { peer_.Stop(); }
  systems::SystemsPeer peer_;
};

// Reads nested members, a signed value, spaced text and a double through records that live in the
// test itself, with just the three pointers these names need.
TEST_F(ReferencePageFieldsTest, ApproachRunwayCopyTakeoffWordsAndPositionEntries) {
  ApproachRefRecord approach{};
  PerfRecord perf{};
  FmcStateRecord state{};
  FmcPointerTable& t = *peer_.Block()->fmcPointers();
  t.approachRef = &approach;
  t.perfAct = &perf;
  t.fmcState = &state;
  // Three characters and the terminator. The field is named runway inside a record also named
  // runway, hence the doubled word in the lookup.
  std::memcpy(approach.runway.runway, "10R", 4);
  approach.runway.runwayLength = 11000;
  approach.vref25 = 144;
  perf.headwind = -3;
  // Nine characters and the terminator; the leading space is part of the text and must come back
  // unchanged.
  std::memcpy(state.refAirport, " KSEA N47", 10);
  state.setIrsLat = 47.6333;
  EXPECT_EQ(systems::GetFieldText(*peer_.FindField("ApproachRefRecord.runway.runway")), "10R");
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("ApproachRefRecord.runway.runwayLength")), 11000.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("ApproachRefRecord.vref25")), 144.0);
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("PerfRecord.headwind")), -3.0);
  EXPECT_EQ(systems::GetFieldText(*peer_.FindField("FmcStateRecord.refAirport")), " KSEA N47");
  // Compared exactly, so the latitude must pass through at full double precision.
  EXPECT_EQ(systems::GetFieldNumber(*peer_.FindField("FmcStateRecord.setIrsLat")), 47.6333);
  ASSERT_TRUE(systems::SetFieldNumber(*peer_.FindField("FmcStateRecord.posRefToggle"), 1));
  EXPECT_EQ(state.posRefToggle, 1);
}

}  // namespace

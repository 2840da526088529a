/*
 * Checks how the keys of a configuration text are laid over a performance model that already holds
 * flight-model values. Tests usually go through Apply, which parses the text in memory, runs
 * acsys::ApplyAircraftCfg on a fresh baseline from FromFlightModelFile and returns the model for
 * comparison. Depending on the text, a field is replaced, kept or computed from other fields.
 * LeadingNumber is tested on its own with a table of texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "common/aircraft/aircraft_cfg_reader.h"
#include "common/aircraft/leading_number.h"
#include "common/acsys/performance_model.h"
#include "common/geo/angle_units.h"
#include "host/win/ini.h"

namespace {

constexpr double kRad = geo::kAircraftAngles.RadiansPerDegree();

class IniSource final : public acsys::ProfileSource {
 public:
  // The text is parsed once here, and Get then answers from memory without touching a disk.
  explicit IniSource(const std::string& text) { ini_.LoadText(text); }
  std::string Get(const char* section, const char* key) const override {
    // With "" as the default, the reader sees a missing key the same way as a key without a value.
    return ini_.GetString(section, key, "");
  }

 private:
  host::IniFile ini_;
};

// These values differ from the ones the test texts give, so a result shows which source it came
// from. Fields not set here are zero from the memset.
PerformanceModel FromFlightModelFile() {
  PerformanceModel m;
  std::memset(&m, 0, sizeof m);
  m.wingArea = 3000;
  m.wingSpan = 150;
  m.staticThrust = 60000;
  m.emptyWeight = 190000;
  m.htailIncidence = 0.5;
  return m;
}

PerformanceModel Apply(const std::string& cfgText) {
  PerformanceModel m = FromFlightModelFile();
  acsys::ApplyAircraftCfg(IniSource(cfgText), &m);
  return m;
}

TEST(AircraftCfg, KeysOverrideTheFlightModelValues) {
  const PerformanceModel m = Apply(
      "[airplane_geometry]\n"
      "wing_area=3050\nwing_span=156.1\nwing_root_chord=28.9\noswald_efficiency_factor=0.870268\n"
      "htail_area=836\nhtail_span=61.1\nhtail_pos_lon=-70.5\nhtail_incidence=1.0\n"
      "elevator_area=180\nelevator_up_limit=25\nelevator_down_limit=15\n"
      "aileron_up_limit=20\naileron_down_limit=15\nflap_limit=30\nspoiler_limit=45\n"
      "[WEIGHT_AND_BALANCE]\nempty_weight=197000.000000\n"
      "[TurbineEngineData]\nstatic_thrust=61500\ninlet_area=47.8\n");
  EXPECT_EQ(m.wingArea, 3050);
  EXPECT_EQ(m.wingSpan, 156.1);
  // 156.1 * 156.1 / 3050 is about 7.989, so the ratio must come from the new span and area; the
  // baseline would give 7.5.
  EXPECT_NEAR(m.aspectRatio, 7.989, 0.0005);
  // Chord and tail position are stored as twelve times the key: 28.9 becomes 346.8 and -70.5
  // becomes -846. The spans stay as written.
  EXPECT_NEAR(m.wingRootChord, 28.9 * 12, 1e-9);
  EXPECT_EQ(m.oswaldEfficiency, 0.870268);
  EXPECT_EQ(m.htailArea, 836);
  EXPECT_EQ(m.htailSpan, 61.1);
  EXPECT_NEAR(m.htailPosLon, -846, 1e-9);
  // Angles are written in degrees and stored in radians.
  EXPECT_NEAR(m.htailIncidence, 1.0 * kRad, 1e-12);
  EXPECT_EQ(m.elevatorArea, 180);
  EXPECT_NEAR(m.elevatorUpLimit, 25 * kRad, 1e-12);
  EXPECT_NEAR(m.elevatorDownLimit, 15 * kRad, 1e-12);
  EXPECT_NEAR(m.aileronUpLimit, 20 * kRad, 1e-12);
  EXPECT_NEAR(m.aileronDownLimit, 15 * kRad, 1e-12);
  EXPECT_NEAR(m.flapLimit, 30 * kRad, 1e-12);
  EXPECT_NEAR(m.spoilerLimit, 45 * kRad, 1e-12);
  EXPECT_EQ(m.emptyWeight, 197000);
  EXPECT_EQ(m.staticThrust, 61500);
  EXPECT_EQ(m.inletArea, 47.8);
}

// Covers a key without a value, a section without keys and a section that is absent altogether.
TEST(AircraftCfg, MissingOrEmptyKeysKeepTheFlightModelValues) {
  const PerformanceModel m = Apply("[airplane_geometry]\nwing_area=\n[TurbineEngineData]\n");
  EXPECT_EQ(m.wingArea, 3000);
  EXPECT_EQ(m.staticThrust, 60000);
  EXPECT_EQ(m.emptyWeight, 190000);
  // The degree conversion applies only to a value read from the key; applied to the kept field, it
  // would shrink 0.5 to about 0.0087.
  EXPECT_EQ(m.htailIncidence, 0.5);
  // Computed from what the flight-model file gave.
  EXPECT_DOUBLE_EQ(m.aspectRatio, 150.0 * 150.0 / 3000);
}

TEST(AircraftCfg, StationLoadsSplitIntoForwardAndAftPayload) {
  const PerformanceModel m = Apply(
      "[WEIGHT_AND_BALANCE]\n"
      "station_load.0=3060, 53.72, 0.0, 0.0, Zone A\n"
      "station_load.2=3000, -7.19, 0.0, 0.0, Zone C\n"
      "station_load.3=100,-36.81, 0.0, 0.0, Zone D\n"
      "station_load.4=15946,38.00, 0.0, -5.0, Forward Hold 1\n"
      "station_load.8=54,-62.00, 0.0, -4.0, Bulk\n"
      "station_load.9=99999, 0, 0, 0, not a station acsys reads\n");
  EXPECT_EQ(m.payloadForward, 3060 + 3000 + 100);
  EXPECT_EQ(m.payloadAft, 15946 + 54);
  EXPECT_EQ(m.payloadTotal, 3060 + 3000 + 100 + 15946 + 54);
}

TEST(AircraftCfg, PayloadStartsFromZero) {
  PerformanceModel m = FromFlightModelFile();
  // Unlike the other fields, payload does not keep its old value when the keys are missing; a
  // leftover 5 would show up in the sums.
  m.payloadForward = m.payloadAft = m.payloadTotal = 5;
  acsys::ApplyAircraftCfg(IniSource(""), &m);
  EXPECT_EQ(m.payloadForward, 0);
  EXPECT_EQ(m.payloadAft, 0);
  EXPECT_EQ(m.payloadTotal, 0);
}

TEST(AircraftCfg, FuelFlowScalarIsHalfTheKeyOrTheDefault) {
  EXPECT_DOUBLE_EQ(Apply("[GeneralEngineData]\nfuel_flow_scalar=1.2\n").fuelFlowScalar, 0.6);
  // The default 0.578 is the final value and is not halved again.
  EXPECT_DOUBLE_EQ(Apply("[GeneralEngineData]\nengine_type=1\n").fuelFlowScalar, 0.578);
}

TEST(AircraftCfg, ZeroWingAreaGivesAFiniteAspectRatio) {
  // The zero does replace the baseline area of 3000, so dividing the squared span by it would give
  // infinity.
  const PerformanceModel m = Apply("[airplane_geometry]\nwing_area=0\n");
  EXPECT_EQ(m.aspectRatio, 0.0);
}

TEST(AircraftCfg, SectionAndKeyNamesIgnoreCase) {
  const PerformanceModel m = Apply("[Airplane_Geometry]\nWING_AREA=2000\n");
  EXPECT_EQ(m.wingArea, 2000);
}

TEST(LeadingNumber, ParsesThePlainDecimalStartOfAText) {
  struct Case {
    const char* text;
    bool present;
    double value;
  };
  // Parsing stops at the first character that cannot continue a decimal number: "12e" gives 12 and
  // "0x10" gives 0. A number too large for a double, such as "1e999", counts as absent, and so do
  // "inf" and "nan".
  const Case cases[] = {
      {"3060, 53.72, 0.0, 0.0, Zone A", true, 3060},
      {" 12abc", true, 12},
      {"\t-7.5", true, -7.5},
      {"+1e3", true, 1000},
      {"2.5E-1x", true, 0.25},
      {"12e", true, 12},
      {".5", true, 0.5},
      {"5.", true, 5},
      {"abc", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"", false, 0},
      {"1e999", false, 0},
      {"inf", false, 0},
      {"nan", false, 0},
      {"0x10", true, 0},
  };
  for (const Case& c : cases) {
    const auto v = acsys::LeadingNumber(c.text);
    // Must be an ASSERT, because the next check dereferences the optional.
    ASSERT_EQ(v.has_value(), c.present) << '"' << c.text << '"';
    if (c.present) {
      EXPECT_DOUBLE_EQ(*v, c.value) << '"' << c.text << '"';
    }
  }
}

TEST(AircraftCfg, TextWithoutANumberKeepsTheField) {
  const PerformanceModel m = Apply("[TurbineEngineData]\nstatic_thrust=lots\n");
  EXPECT_EQ(m.staticThrust, 60000);
}

}  // namespace

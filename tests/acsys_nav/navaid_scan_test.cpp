// The navaid scan over a small world of its own: which stations are received,
// the tuned receivers, the four nearest and the stations across 180 degrees.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "acsys/nav/navaid_scan.h"
#include "common/fmc/nav_radio_record.h"
#include "common/systems/autoflight_record.h"

namespace {

struct Station {
  const char* ident;
  int32_t kind;
  float lat, lon, mhz;
  char cls;
};

// Parallel arrays as the loader builds them (ascending latitude).
class World {
 public:
  explicit World(std::vector<Station> stations) : stations_(std::move(stations)) {
    const size_t n = stations_.size();
    lat_.resize(n), lon_.resize(n), mhz_.resize(n), kind_.resize(n), cls_.resize(n);
    ident_.assign(n * NAVAID_IDENT_STRIDE, '\0');
    for (size_t i = 0; i < n; ++i) {
      const Station& s = stations_[i];
      lat_[i] = s.lat, lon_[i] = s.lon, mhz_[i] = s.mhz, kind_[i] = s.kind, cls_[i] = s.cls;
      std::strncpy(&ident_[i * NAVAID_IDENT_STRIDE], s.ident, 5);
    }
    arrays_.navaidLat = lat_.data();
    arrays_.navaidLon = lon_.data();
    arrays_.navaidFrequency = mhz_.data();
    arrays_.navaidKind = kind_.data();
    arrays_.navaidIdent = ident_.data();
    arrays_.navaidClass = cls_.data();
    arrays_.navaidCount = static_cast<int32_t>(n);
  }
  const NavDatabaseArrays& Arrays() const { return arrays_; }

 private:
  std::vector<Station> stations_;
  std::vector<float> lat_, lon_, mhz_;
  std::vector<int32_t> kind_;
  std::vector<char> ident_, cls_;
  NavDatabaseArrays arrays_{};
};

constexpr float kOwnLat = 47.45f;
constexpr float kOwnLon = -122.31f;
constexpr float kNmNorth = 1.0f / 60.0f;  // degrees of latitude per nm

// Around the aircraft, due north or south of it.
const World kSeattle({
    {"FARH", NAVAID_KIND_VOR_DME, kOwnLat - 117 * kNmNorth, kOwnLon, 110.00f, 'H'},
    {"NDB", NAVAID_KIND_OTHER, kOwnLat + 2 * kNmNorth, kOwnLon, 362.00f, 'L'},
    {"VORX", NAVAID_KIND_VOR, kOwnLat + 10 * kNmNorth, kOwnLon, 112.30f, 'T'},
    {"DMET", NAVAID_KIND_DME, kOwnLat + 20 * kNmNorth, kOwnLon, 113.00f, 'T'},
    {"LOWL", NAVAID_KIND_VOR_DME, kOwnLat + 30 * kNmNorth, kOwnLon, 110.60f, 'L'},
    {"FARL", NAVAID_KIND_VOR_DME, kOwnLat + 50 * kNmNorth, kOwnLon, 115.00f, 'T'},
});

class NavaidScanTest : public ::testing::Test {
 protected:
  NavaidScanTest() {
    in_.latDeg = kOwnLat;
    in_.lonDeg = kOwnLon;
    SetHeight(10000.0);
    radio_.leftTuning = TUNE_AUTO;
    radio_.rightTuning = TUNE_AUTO;
    in_.efisModeCapt = in_.efisModeFo = 5;
    in_.navRadio = &radio_;
    autoflight_.vorTuneModeLeft = autoflight_.vorTuneModeRight = 1;
    in_.autoflight = &autoflight_;
  }
  void SetHeight(double ft) { in_.radioAltitudeFt = in_.altitudeFt = ft; }
  void Scan(const World& world = kSeattle) { acsys::ScanNavaids(world.Arrays(), in_, entries_); }
  std::string Ident(int k) const { return entries_[k].kind == 0 ? "-" : std::string(entries_[k].ident); }
  std::vector<std::string> Nearest() const { return {Ident(2), Ident(3), Ident(4), Ident(5)}; }

  acsys::NavaidScanInputs in_;
  NavRadioRecord radio_{};
  AutoflightRecord autoflight_{};
  NearbyNavaid entries_[NEARBY_NAVAID_COUNT]{};
};

TEST_F(NavaidScanTest, NearestStationsInOrderWithSlantRanges) {
  Scan();
  // The VOR without DME and the NDB are left out; FARL is beyond 40 nm.
  EXPECT_EQ(Nearest(), (std::vector<std::string>{"DMET", "LOWL", "FARH", "-"}));
  const double h = 10000.0 / 5280.0;
  EXPECT_NEAR(entries_[2].distance, std::sqrt(h * h + 20.0 * 20.0), 0.05);
  EXPECT_NEAR(entries_[4].distance, std::sqrt(h * h + 117.0 * 117.0), 0.1);
  EXPECT_NEAR(entries_[2].bearing, 2.0 * 3.141592654, 1e-4);  // due north
  EXPECT_NEAR(entries_[4].bearing, 3.141592654, 1e-4);        // due south
  EXPECT_FLOAT_EQ(entries_[3].frequency, 110.60f);
}

TEST_F(NavaidScanTest, LowStationsAreRefusedAboveEighteenThousandFeet) {
  SetHeight(20000.0);
  Scan();
  EXPECT_EQ(Nearest(), (std::vector<std::string>{"DMET", "FARH", "-", "-"}));
  // The radio horizon: at 5000 ft a high station 117 nm away is not received.
  SetHeight(5000.0);
  Scan();
  EXPECT_EQ(Nearest(), (std::vector<std::string>{"DMET", "LOWL", "-", "-"}));
}

TEST_F(NavaidScanTest, AVorWithoutDmeIsNearOnlyWhenTuned) {
  radio_.leftTuning = 3;
  radio_.leftFrequency = 112.30f;
  Scan();
  EXPECT_EQ(Ident(0), "VORX");
  const double h = 10000.0 / 5280.0;
  EXPECT_NEAR(entries_[0].distance, std::sqrt(h * h + 100.0), 0.02);
  EXPECT_EQ(Nearest(), (std::vector<std::string>{"VORX", "DMET", "LOWL", "FARH"}));
  // The right receiver is tuned by the FMC: it shows the nearest station that is not the left one.
  EXPECT_EQ(Ident(1), "DMET");

  radio_.leftFrequency = 117.00f;  // no station on it
  Scan();
  EXPECT_EQ(Ident(0), "-");
  EXPECT_EQ(Nearest(), (std::vector<std::string>{"DMET", "LOWL", "FARH", "-"}));
}

TEST_F(NavaidScanTest, BelowMapModeTheReceiverIsSearchedByFrequency) {
  radio_.rightFrequency = 110.60f;
  in_.efisModeFo = 2;  // VOR
  Scan();
  EXPECT_EQ(Ident(1), "LOWL");
  EXPECT_EQ(Ident(0), "DMET");  // the left one shows the nearest
}

TEST_F(NavaidScanTest, WithoutTheFmcsTuningBothReceiversShowTheNearest) {
  in_.navRadio = nullptr;
  in_.efisModeCapt = 1;
  Scan();
  EXPECT_EQ(Ident(0), "DMET");
  EXPECT_EQ(Ident(1), "LOWL");
}

TEST_F(NavaidScanTest, InhibitedTuningEmptiesTheReceiverEntry) {
  autoflight_.vorTuneModeLeft = 3;
  autoflight_.vorTuneModeRight = 0;
  Scan();
  EXPECT_EQ(Ident(0), "-");
  EXPECT_EQ(Ident(1), "-");
  EXPECT_EQ(Ident(2), "DMET");
}

// A radio altitude of 0 or below took the square root of a negative number.
TEST_F(NavaidScanTest, OnTheGroundNoStationIsReceived) {
  radio_.leftTuning = 3;
  radio_.leftFrequency = 113.00f;
  for (double h : {0.0, -17.0}) {
    SetHeight(10000.0);
    Scan();
    ASSERT_EQ(Ident(0), "DMET");
    in_.radioAltitudeFt = h;
    Scan();
    EXPECT_EQ(Nearest(), (std::vector<std::string>{"-", "-", "-", "-"})) << h;
    EXPECT_EQ(Ident(0), "-") << h;
    for (const NearbyNavaid& e : entries_) EXPECT_TRUE(std::isfinite(e.distance)) << h;
  }
}

TEST_F(NavaidScanTest, NothingWithinThreeDegreesOfLatitudeLeavesTheListEmpty) {
  Scan();
  in_.latDeg = 30.0;
  Scan();
  EXPECT_EQ(Nearest(), (std::vector<std::string>{"-", "-", "-", "-"}));
}

// The longitude test on raw degrees never received a station across 180
// degrees and was too narrow where the meridians close in.
TEST_F(NavaidScanTest, StationsAcrossTheAntimeridianAndAtHighLatitude) {
  const World world({
      {"WEST", NAVAID_KIND_VOR_DME, 51.0f, -179.7f, 114.00f, 'T'},
      {"POLE", NAVAID_KIND_VOR_DME, 80.2f, 10.0f, 115.00f, 'H'},
  });
  in_.latDeg = 51.0;
  in_.lonDeg = 179.9;
  Scan(world);
  EXPECT_EQ(Ident(2), "WEST");
  EXPECT_NEAR(entries_[2].bearing, 3.141592654 / 2.0, 0.01);  // east, across 180

  in_.latDeg = 80.0;
  in_.lonDeg = 0.0;
  SetHeight(20000.0);
  Scan(world);
  EXPECT_EQ(Ident(2), "POLE");
  EXPECT_LT(entries_[2].distance, 110.0f);
}

}  // namespace

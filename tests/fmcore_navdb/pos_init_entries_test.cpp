// The IRS positions the POS pages work out from the alignment biases, and the
// SET IRS HDG text.
#include <gtest/gtest.h>

#include <cmath>

#include "fmcore/route/pos_init_entries.h"

namespace {

TEST(PosInitEntries, IrsLatitudeTakesAnUnsetBiasAsZeroAndFoldsOverThePole) {
  IrsRecord irs{};
  irs.irsLatBias[0] = 99999.0;
  EXPECT_DOUBLE_EQ(IrsLatitude(irs, 0, 47.5), 47.5);
  EXPECT_DOUBLE_EQ(irs.irsLatBias[0], 0.0) << "the unset bias is stored back as 0";
  irs.irsLatBias[1] = 2.0;
  EXPECT_DOUBLE_EQ(IrsLatitude(irs, 1, 89.5), 88.5);
  irs.irsLatBias[2] = -2.0;
  EXPECT_DOUBLE_EQ(IrsLatitude(irs, 2, -89.5), -88.5);
}

TEST(PosInitEntries, IrsLongitudeAppliesTheBiasAndCrossesThePole) {
  IrsRecord irs{};
  irs.irsLonBias[0] = 60.0 * std::cos(60.0 * 3.141592654 / 180.0);  // one degree east at 60N
  EXPECT_NEAR(IrsLongitude(irs, 0, 60.0, -122.0), -121.0, 1e-9);
  EXPECT_NEAR(IrsLongitude(irs, 0, 60.0, 179.5), -179.5, 1e-9) << "folded into -180..180";
  irs.irsLatBias[1] = 1.0;
  EXPECT_NEAR(IrsLongitude(irs, 1, 89.5, 10.0), -170.0, 1e-9) << "over the pole: the other side";
}

// Fault pinned: at the pole the bias was divided by a cosine of about 0 and the
// longitude became infinite or NaN.
TEST(PosInitEntries, IrsLongitudeStaysFiniteAtThePole) {
  IrsRecord irs{};
  irs.irsLonBias[0] = 5.0;
  const double lon = IrsLongitude(irs, 0, 90.0, 20.0);
  EXPECT_TRUE(std::isfinite(lon));
  EXPECT_NEAR(lon, 20.0, 1e-9);
}

TEST(PosInitEntries, HeadingEntries) {
  struct Case {
    const char* text;
    int ok;
    float value;
  };
  for (const Case& c : {Case{"163", 1, 163.0f}, Case{"360", 1, 0.0f}, Case{"000", 1, 0.0f}, Case{"163.5", 1, 163.5f},
                        Case{"36", 0, 0}, Case{"360.5", 0, 0}, Case{"1630", 0, 0}, Case{"16.35", 0, 0},
                        Case{"361", 0, 0}, Case{"163.55", 0, 0}}) {
    float value = -1;
    EXPECT_EQ(ParseHeadingEntry(c.text, &value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }
  }
}

}  // namespace

// The NAV 1 events the FMC sends the simulator and the ADF conversion.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fmcore/nav/nav_radio_events.h"
#include "host/gauge/gauges.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"

namespace {

class NavRadioEventsTest : public ::testing::Test {
 protected:
  NavRadioEventsTest() { ImportTable.PANELSentry.fnptr = sim_.Panels(); }
  ~NavRadioEventsTest() override { ImportTable.PANELSentry.fnptr = nullptr; }

  std::vector<std::pair<uint32_t, uint32_t>> Events() const {
    std::vector<std::pair<uint32_t, uint32_t>> events;
    for (const sim::KeyEvent& e : sim_.KeyEvents()) events.emplace_back(e.id, e.value);
    return events;
  }

  sim::Simulator sim_;
};

TEST_F(NavRadioEventsTest, FrequencyGoesAsFourBcdDigitsOfHundredthsAbove100Mhz) {
  struct Case {
    float mhz;
    uint32_t bcd;
  };
  for (const Case& c : {Case{110.30f, 0x1030}, Case{113.90f, 0x1390}, Case{108.00f, 0x0800}, Case{117.95f, 0x1795},
                        Case{111.35f, 0x1135}}) {
    sim_.ClearKeyEvents();
    TuneNavRadio(c.mhz);
    const std::vector<std::pair<uint32_t, uint32_t>> expected{{0x100AC, c.bcd}};
    EXPECT_EQ(Events(), expected) << c.mhz;
  }
}

// Fault pinned: frequencies outside the NAV band gave a negative or five-digit
// value that was sent to the radio all the same.
TEST_F(NavRadioEventsTest, FrequencyOutsideTheNavBandSendsNothing) {
  for (float mhz : {107.0f, 107.95f, 117.96f, 118.5f, 99.5f, 200.0f, 0.0f}) {
    TuneNavRadio(mhz);
    EXPECT_TRUE(Events().empty()) << mhz;
  }
}

TEST_F(NavRadioEventsTest, CourseGoesInDegreesUnlessSuppressed) {
  SetNavCourse(80, 1);
  EXPECT_TRUE(Events().empty());
  SetNavCourse(80, 0);
  SetNavCourse(0, 0);
  const std::vector<std::pair<uint32_t, uint32_t>> expected{{0x100B4, 80}, {0x100B4, 0}};
  EXPECT_EQ(Events(), expected);
}

TEST(AdfFrequencyFromBcd, ThreeDigitsAndTheExtension) {
  EXPECT_FLOAT_EQ(AdfFrequencyFromBcd(0x0345, 5), 345.5f);
  EXPECT_FLOAT_EQ(AdfFrequencyFromBcd(0x0345, 261), 1345.5f);
  EXPECT_FLOAT_EQ(AdfFrequencyFromBcd(0x1345, 0), 345.0f);  // a fourth digit is not read
  EXPECT_FLOAT_EQ(AdfFrequencyFromBcd(0x0000, 256), 1000.0f);
}

}  // namespace

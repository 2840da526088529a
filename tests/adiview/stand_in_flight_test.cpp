// The EADI over the stand-in aircraft in flight, with no token set by hand: the
// speed tape's overspeed bar and the horizon come from what the aircraft writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "common/sim/sim_tokens.h"
#include "host/sim/aircraft/aircraft.h"
#include "host/sim/aircraft/aircraft_frame.h"
#include "simhost/file_aircraft_model.h"
#include "tests/adiview/eadi_primitives.h"
#include "tests/support/display_world.h"
#include "tests/support/test_paths.h"

namespace eadi_stand_in_test {

using avtest::DisplayWorld;
using namespace eaditest;

constexpr double W = 304, H = 258;
constexpr double YC = 0.53 * H;
// The classic layout's attitude window: centre and radius; 22 degrees of pitch a radius.
constexpr double CX = 0.5 * W, CY = 0.5 * H, R = 0.89 * H - 0.5 * H;

// Calibrated airspeed (kt) of a Mach number at a pressure ratio, subsonic.
double CasOfMach(double mach, double delta) {
  const double impact = delta * (std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0);
  return 661.4788 * std::sqrt(5.0 * (std::pow(impact + 1.0, 1.0 / 3.5) - 1.0));
}

class EadiOverStandInTest : public ::testing::Test {
 protected:
  EadiOverStandInTest() {
    namespace fs = std::filesystem;
    const fs::path folder = w.Root() / "SimObjects" / "Airplanes" / "MRVN_B763";
    fs::create_directories(folder);
    for (const char* name : {"Aircraft.cfg", "MRVN_B763.air"})
      fs::copy_file(avtest::SourceDir() / "data" / "aircraft" / name, folder / name);
    model_ = sim::ReadAircraftFiles([] { return -1.0; });
    aircraft_ = std::make_unique<sim::aircraft::Aircraft>(*model_);
    for (int t = 0; t < 3; ++t) aircraft_->SetFuel(t, 4000.0);
    w.Open("EADI", "EADI", "CP");
  }
  ~EadiOverStandInTest() override { sim::aircraft::DetachFromSimulator(w.Sim()); }

  void StartInAir(double altitudeFt, double casKt) {
    aircraft_->StartInAir({{47.0, -122.6}, altitudeFt, casKt, 160.0});
    sim::aircraft::AttachToSimulator(*aircraft_, w.Sim());
    w.Perf().grossWeight = static_cast<float>(aircraft_->GrossWeightLb() / 1000.0);
    // Airborne for a while: the limit bars are shown.
    w.Systems().liftoffTick = static_cast<int32_t>(w.Sim().Token(simtoken::kTickCount.id)) - 400;
  }
  // Frame by frame, with the airspeed acsys would publish from the aircraft.
  void Fly(int frames) {
    for (int i = 0; i < frames; ++i) {
      w.AirData().calibratedAirspeed = aircraft_->State().calibratedAirspeedKt;
      w.Sim().AdvanceToNextFrame();
    }
  }
  double YOf(double speed) const {
    return YC - (speed - aircraft_->State().calibratedAirspeedKt) / 86 * 0.66 * H;
  }

  DisplayWorld w{"adiview"};
  std::unique_ptr<sim::FileAircraftModel> model_;
  std::unique_ptr<sim::aircraft::Aircraft> aircraft_;
};

// Clean, the overspeed bar stands at the aircraft's maximum operating speed: off
// the tape at the speeds flown low, at Mach .86 as a CAS when the tape reaches it
// high up (tape layout, 43 kt above the window).
TEST_F(EadiOverStandInTest, OverspeedBarAtTheMaximumOperatingSpeedClean) {
  w.Systems().optionBits = 0x1;
  struct Case {
    double altitudeFt, casKt;
    bool barShown;
  } cases[] = {{8000, 231, false}, {15000, 300, false}, {24000, 330, true}, {35000, 280, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitudeFt);
    StartInAir(c.altitudeFt, c.casKt);
    Fly(60);
    const auto squares = Fills(w, "EADI", RED);
    ASSERT_EQ(!squares.empty(), c.barShown);
    if (!c.barShown) continue;
    const double delta = w.Sim().Token(simtoken::kAmbientPressure.id) / 16384.0;
    // The aircraft's 360 kt / Mach .86, which the display holds to at most 350 kt.
    const double vmax = std::min({350.0, 360.0, CasOfMach(0.86, delta)});
    // A tenth of a pixel: the limit to 0.05 kt, 86 kt over 170 pixels.
    EXPECT_NEAR(squares[0]->rect.Bottom(), YOf(vmax), 0.1);
  }
}

// The horizon stands at the aircraft's pitch, the flight path plus the angle of
// attack: below the centre climbing, above it descending (classic layout).
TEST_F(EadiOverStandInTest, HorizonAtTheAircraftsPitchInClimbAndDescent) {
  for (double rate : {0.0, 2500.0, -2500.0}) {
    SCOPED_TRACE(rate);
    StartInAir(10000, 250);
    if (rate != 0.0) aircraft_->CommandVerticalSpeed(rate, std::nullopt);
    Fly(360);
    const sim::aircraft::AircraftState& a = aircraft_->State();
    const double path = std::asin(a.verticalSpeedFpm / 60.0 / (a.trueAirspeedKt * 1.6878098571));
    const double pitch = (path + a.angleOfAttackRad) * 180.0 / M_PI;
    const double y = CY + pitch * R / 22;
    EXPECT_NE(LineBetween(w, "EADI", WHITE, {CX + R, y}, {CX - R, y}, 1e-3), nullptr) << "pitch " << pitch;
    if (rate > 0) { EXPECT_GT(pitch, 4.0); }
    if (rate < 0) { EXPECT_LT(pitch, 0.0); }
  }
}

}  // namespace eadi_stand_in_test

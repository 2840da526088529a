// Station loads from Aircraft.cfg that are not loads (overflowing, not numbers,
// absurd) must not reach the published gross weight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/aircraft/aircraft_cfg_reader.h"
#include "common/sim/sim_tokens.h"
#include "host/win/ini.h"
#include "services_fixture.h"

namespace {

class TextSource final : public acsys::ProfileSource {
 public:
  explicit TextSource(const std::string& text) { ini_.LoadText(text); }
  std::string Get(const char* section, const char* key) const override {
    return ini_.GetString(section, key, "");
  }

 private:
  host::IniFile ini_;
};

struct StationCase {
  const char* name;
  const char* stations;  // lines of [WEIGHT_AND_BALANCE]
  double payload;        // pounds the gross weight must carry
};

class PayloadGuard : public ServicesTest, public ::testing::WithParamInterface<StationCase> {};

// Every double the air-data record publishes.
constexpr double AirDataRecord::*kPublished[] = {
    &AirDataRecord::mach, &AirDataRecord::trueAirspeed, &AirDataRecord::calibratedAirspeed,
    &AirDataRecord::accelerationFactor, &AirDataRecord::totalPressureRatio, &AirDataRecord::temperatureRatio,
    &AirDataRecord::totalTemperatureRatio, &AirDataRecord::altitude, &AirDataRecord::inversePressureRatio,
    &AirDataRecord::density, &AirDataRecord::drag, &AirDataRecord::totalThrust, &AirDataRecord::angleOfAttack,
    &AirDataRecord::grossWeight, &AirDataRecord::idleThrust, &AirDataRecord::trim, &AirDataRecord::radioAltitude,
    &AirDataRecord::outsideAirTemperature, &AirDataRecord::inletTemperature, &AirDataRecord::gearPosition,
    &AirDataRecord::flapPosition, &AirDataRecord::spoilerPosition, &AirDataRecord::idleLeverPosition,
    &AirDataRecord::maxLeverPosition};

// Overflowing or absurd station loads used to be summed: two of 1.7e308 made the
// gross weight infinite, and a large negative one made it negative.
TEST_P(PayloadGuard, GrossWeightStaysFiniteAndCarriesOnlyRealLoads) {
  const StationCase& c = GetParam();
  model_.wingArea = 3000;
  model_.wingSpan = 156;
  model_.wingRootChord = 400;
  model_.emptyWeight = 180000;
  acsys::ApplyAircraftCfg(TextSource(std::string("[WEIGHT_AND_BALANCE]\n") + c.stations), &model_);
  EXPECT_TRUE(std::isfinite(model_.payloadTotal));
  EXPECT_TRUE(std::isfinite(model_.payloadForward));
  EXPECT_TRUE(std::isfinite(model_.payloadAft));

  panel_.SetToken(simtoken::kOnGround, 0);  // in the air at mach 0.8, FL180
  panel_.SetToken(simtoken::kMach, 0.8 * 20480);
  panel_.SetToken(simtoken::kAmbientPressure, 8192);
  panel_.SetToken(simtoken::kOutsideAirTemperature, -30);
  panel_.SetToken(simtoken::kAltitudeFt, 18000);
  panel_.SetToken(simtoken::kFuelTank1, 1000);  // 1000 gallons of fuel
  Tick();

  EXPECT_NEAR(air_.grossWeight, (180000 + c.payload + 1000 * 6.7) / 1000, 1e-9);
  for (auto field : kPublished) EXPECT_TRUE(std::isfinite(air_.*field));
}

INSTANTIATE_TEST_SUITE_P(
    Stations, PayloadGuard,
    ::testing::Values(
        StationCase{"Overflowing", "station_load.0=3000, 53.72\nstation_load.2=1.7e308, -7.19\n"
                                   "station_load.3=1.7e308,-36.81\nstation_load.4=9000,38.00\n",
                    12000},
        StationCase{"NotANumber", "station_load.1=NaN, 29.58\nstation_load.5=nan,22.00\nstation_load.6=6000,-18\n",
                    6000},
        StationCase{"HugeNegative", "station_load.2=-1e9, -7.19\nstation_load.7=4500,-30\n", 4500},
        StationCase{"NegativeSumCountsAsNone", "station_load.0=-5000, 53.72\nstation_load.4=1000,38\n", 0},
        StationCase{"AtTheBound", "station_load.0=1e7, 53.72\n", 1e7}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

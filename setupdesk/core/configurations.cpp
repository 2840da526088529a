#include "setupdesk/core/configurations.h"

#include <algorithm>
#include <array>

#include "setupdesk/core/weight_balance.h"

namespace setupdesk {

namespace {

constexpr std::array<BasicConfiguration, kConfigurationCount> kConfigurations{{
    {"Empty", 192000, 52.9, 50000, "configured empty", "192000.000000",
     "0.273000,0.000000,0.000000"},
    {"Short Haul Flight", 196000, 52.6, 75000, "configured for a short haul flight",
     "196000.000000", "0.306000,0.000000,0.000000"},
    {"Long Haul Flight", 197000, 54.0, 125000, "configured for a long haul flight",
     "197000.000000", "0.127000,0.000000,0.000000"},
}};

}  // namespace

const BasicConfiguration& ConfigurationFor(int index) {
  if (index == 0 || index == 1) return kConfigurations[static_cast<size_t>(index)];
  return kConfigurations[2];
}

void SelectConfiguration(LoadState& s, int index) {
  s.selectedConfiguration = static_cast<int16_t>(index < 0 ? -1 : std::min(index, kConfigurationCount - 1));
  const BasicConfiguration& c = ConfigurationFor(s.selectedConfiguration);
  s.dryOperatingWeight = c.dryOperatingWeight;
  s.baseIndex = c.baseIndex;
  const bool empty = s.selectedConfiguration == 0;
  if (empty) {
    s.cargoTotal = 0;
    s.baggageTotal = 0;
    for (CargoHold& h : s.holds) {
      h.weight = 0;
      h.fillPercent = 0;
    }
    for (SeatRecord& seat : s.seats) seat.weight = 0;
  }
  s.fuelBar = c.fuelPreset;
  UpdateFuelDisplay(s);
  s.generatorEnabled = !empty;
  s.holdDragEnabled = !empty;
  RecalculateLoad(s);
  UpdateFuelDisplay(s);
}

int32_t BaggagePerPassenger(int selectedConfiguration) {
  if (selectedConfiguration == 0 || selectedConfiguration == 1) return 29;
  if (selectedConfiguration == 2) return 33;
  return 0;
}

}  // namespace setupdesk

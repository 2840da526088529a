// The three basic weight configurations of lst_Configuration and the choice of one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "setupdesk/core/load_state.h"

namespace setupdesk {

struct BasicConfiguration {
  std::string_view listText;
  int32_t dryOperatingWeight;
  double baseIndex;
  int32_t fuelPreset;
  std::string_view summaryText;  // "configured ..."
  std::string_view emptyWeight;
  std::string_view emptyWeightCg;
};

inline constexpr int kConfigurationCount = 3;

// Index 0 and 1 as listed; every other index (none selected too) gives index 2.
const BasicConfiguration& ConfigurationFor(int index);

// The configuration choice of the main form: preset weights and fuel, "Empty"
// clears every passenger and all cargo and disables the generator and hold drags.
// A negative index leaves nothing selected and takes the numbers of index 2.
void SelectConfiguration(LoadState& s, int index);

// Baggage per passenger for the selected configuration: 29, 33 or 0 lb.
int32_t BaggagePerPassenger(int selectedConfiguration);

}  // namespace setupdesk

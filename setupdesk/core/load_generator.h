// The press action of the five small buttons: fuel in 5000 lb steps, and passenger
// or cargo loads (empty, random, full) for the view on screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "setupdesk/core/load_state.h"

namespace setupdesk {

// Uniform draws in [0, 1). Tests script it; the program seeds one from the clock.
using RandomSource = std::function<double()>;
RandomSource ClockSeededRandom();

inline constexpr int32_t kFuelStep = 5000;
inline constexpr int32_t kFuelBarMin = 10000;
inline constexpr int32_t kFuelBarMax = 160000;

enum class GeneratedLoad { Empty, Random, Full };

// +5000 or -5000 lb on the fuel bar, kept within its range; each fuel button is
// disabled at its own limit and enabled again by the other one.
void StepFuel(LoadState& s, int direction);
// Replaces the passengers and their baggage; the freight in the holds stays (and
// never goes below 0 when the holds hold less than the recorded baggage).
void GeneratePassengers(LoadState& s, GeneratedLoad load, const RandomSource& rnd);
void GenerateCargo(LoadState& s, GeneratedLoad load, const RandomSource& rnd);

// By button_type ("plus", "minus", "random", "full", "empty"); passengers or cargo
// by the diagram view. A disabled button or an unknown type does nothing (false).
bool PressSmallButton(LoadState& s, std::string_view buttonType, const RandomSource& rnd);

// A drag on hold box `hold` at height y (pixels from the box's top, box
// `boxHeight` pixels high) sets that hold's weight. False when dragging is off.
bool DragHold(LoadState& s, int hold, double y, double boxHeight = 71);

}  // namespace setupdesk

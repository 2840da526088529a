/*
 * Changes the fuel, passenger and cargo load in response to button presses and drags on a hold
 * box. PressSmallButton picks fuel stepping or a generator from the button type and the diagram
 * view. Each change is made in LoadState itself and followed by a recalculation and a fuel display
 * update. Baggage is part of cargoTotal, which is why generating passengers also spreads the cargo
 * again.
 */
#include "setupdesk/core/load_generator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "setupdesk/core/configurations.h"
#include "setupdesk/core/load_places.h"
#include "setupdesk/core/weight_balance.h"

namespace setupdesk {

namespace {

// A draw kept inside [0, 1) whatever the source returns.
double Draw(const RandomSource& rnd) {
  const double v = rnd ? rnd() : 0.0;
  // The negated test also catches NaN, which fails each comparison.
  if (!(v >= 0)) return 0;
  return std::min(v, std::nextafter(1.0, 0.0));
}

int32_t RoundPounds(double v) {
  // Clamping has to precede the cast, since converting an out-of-range double to int32 is
  // undefined.
  return static_cast<int32_t>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}

// Freight is what the holds hold beyond the passengers' baggage.
int32_t Freight(const LoadState& s) {
  return static_cast<int32_t>(std::max<int64_t>(int64_t{s.cargoTotal} - s.baggageTotal, 0));
}

void Finish(LoadState& s) {
  RecalculateLoad(s);
  UpdateFuelDisplay(s);
}

}  // namespace

RandomSource ClockSeededRandom() {
  // std::function needs a copyable target, so the engine sits behind a shared pointer; copies of
  // the source then advance one common sequence.
  auto engine = std::make_shared<std::mt19937_64>(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

void StepFuel(LoadState& s, int direction) {
  const int32_t step = direction >= 0 ? kFuelStep : -kFuelStep;
  s.fuelBar = std::clamp(s.fuelBar + step, kFuelBarMin, kFuelBarMax);
  s.fuelPlusEnabled = kFuelBarMax > s.fuelBar;
  s.fuelMinusEnabled = s.fuelBar > kFuelBarMin;
  UpdateFuelDisplay(s);
  RecalculateLoad(s);
}

void GeneratePassengers(LoadState& s, GeneratedLoad load, const RandomSource& rnd) {
  // Freight must be worked out before cargoTotal and baggageTotal are overwritten below: 12000
  // cargo with 3000 baggage leaves 9000 to carry over.
  const int32_t freight = Freight(s);
  s.cargoTotal = 0;
  const int32_t baggage = BaggagePerPassenger(s.selectedConfiguration);
  const int last = std::min<int>(s.highestSeat, static_cast<int>(s.seats.size()) - 1);

  int32_t bag = 0;
  // One factor from 2 to 16 is drawn per load and sets how full it gets. Per seat, k falls in 1 to
  // factor and m in 1 to 10, and m >= k fills it: about 95% of usable seats at factor 2, about 34%
  // at 16.
  const int factor = load == GeneratedLoad::Random ? static_cast<int>(Draw(rnd) * 15 + 2) : 0;
  for (int i = 0; i <= last; ++i) {
    bool occupied = load == GeneratedLoad::Full;
    if (load == GeneratedLoad::Random) {
      const int k = static_cast<int>(1 + Draw(rnd) * factor);
      const int m = static_cast<int>(Draw(rnd) * 10 + 1);
      occupied = m >= k;
    }
    // Only a seat Aircraft.cfg and the load sheet both count takes a passenger, and
    // only a passenger who weighs something brings baggage.
    occupied = occupied && SeatTakesPassengers(s, i) && s.passengerWeight >= 1;
    s.seats[static_cast<size_t>(i)].weight = occupied ? s.passengerWeight : int16_t{0};
    if (occupied) bag += baggage;
  }
  s.baggageTotal = bag;
  DistributeCargo(s, static_cast<int32_t>(std::min<int64_t>(int64_t{freight} + bag, kFullCargo)));
  Finish(s);
}

void GenerateCargo(LoadState& s, GeneratedLoad load, const RandomSource& rnd) {
  switch (load) {
    case GeneratedLoad::Random: {
      s.cargoTotal = 0;
      // A draw of 0.5 gives 0.5 * 88 + 10 = 54 percent of kFullCargo; the baggage is added on top
      // and the sum is capped at kFullCargo.
      const int percent = static_cast<int>(Draw(rnd) * 88 + 10);
      double total = percent / 100.0 * kFullCargo + s.baggageTotal;
      if (total > kFullCargo) total = kFullCargo;
      if (total < 0) total = s.baggageTotal;
      DistributeCargo(s, RoundPounds(total));
      break;
    }
    case GeneratedLoad::Full:
      DistributeCargo(s, kFullCargo);
      break;
    case GeneratedLoad::Empty:
      // The baggage stays, because this button leaves the passengers in their seats.
      DistributeCargo(s, s.baggageTotal);
      break;
  }
  Finish(s);
}

bool PressSmallButton(LoadState& s, std::string_view buttonType, const RandomSource& rnd) {
  if (buttonType == "plus" || buttonType == "minus") {
    const bool plus = buttonType == "plus";
    if (!(plus ? s.fuelPlusEnabled : s.fuelMinusEnabled)) return false;
    StepFuel(s, plus ? 1 : -1);
    return true;
  }
  GeneratedLoad load;
  if (buttonType == "random") {
    load = GeneratedLoad::Random;
  } else if (buttonType == "full") {
    load = GeneratedLoad::Full;
  } else if (buttonType == "empty") {
    load = GeneratedLoad::Empty;
  } else {
    return false;
  }
  if (!s.generatorEnabled) return false;
  if (s.diagramView == VIEW_CARGO) {
    GenerateCargo(s, load, rnd);
  } else {
    GeneratePassengers(s, load, rnd);
  }
  return true;
}

bool DragHold(LoadState& s, int hold, double y, double boxHeight) {
  if (!s.holdDragEnabled || !HoldTakesCargo(s, hold) || !(boxHeight > 0)) return false;
  if (s.holds.size() < static_cast<size_t>(kHoldCount)) s.holds.resize(kHoldCount);
  CargoHold& h = s.holds[static_cast<size_t>(hold)];
  // y counts down from the top, so a smaller y means a fuller hold: y 17.75 in a box of 71 leaves
  // 53.25, or 75 percent, and a capacity of 10000 gives 7500 lb.
  const double height = boxHeight - y;
  const double percent = height / boxHeight * 100;
  if (percent >= 100) {
    h.fillPercent = 100;
    h.weight = h.capacity;
  } else if (percent > 0) {
    h.fillPercent = static_cast<float>(percent);
    h.weight = RoundPounds(height / boxHeight * h.capacity);
  } else {
    h.fillPercent = 0;
    h.weight = 0;
  }
  Finish(s);
  return true;
}

}  // namespace setupdesk

// Where load may go. Aircraft.cfg carries passengers by station (fixed seat index
// ranges) and cargo by hold station line; the load sheet counts passengers by zone
// (seat type). A seat carries passengers only where both agree, and a hold carries
// cargo only when its station line can be written, so that the load sheet and
// Aircraft.cfg always describe the same load.
#pragma once

#include <array>
#include <string_view>

#include "setupdesk/core/load_state.h"

namespace setupdesk {

// Passenger stations of Aircraft.cfg by fixed seat index ranges (seats 264..299
// belong to none).
struct PassengerStation {
  int firstSeat;
  int lastSeat;
  std::string_view rest;  // the fixed text after the weight
};
inline constexpr std::array<PassengerStation, 4> kPassengerStations{{
    {0, 17, ", 53.72, 0.0, 0.0, Zone A"},
    {18, 103, ", 29.58, 0.0, 0.0, Zone B"},
    {104, 180, ", -7.19, 0.0, 0.0, Zone C"},
    {181, 263, ",-36.81, 0.0, 0.0, Zone D"},
}};
// Aircraft.cfg's station line of hold h is station_load.<kFirstHoldStation + h>.
inline constexpr int kFirstHoldStation = 4;

// Largest weight or position (pounds, feet) the program accepts from a file.
inline constexpr double kMaxFileValue = 1e7;

// A hold's station text as the simulator reads it: three positions (finite, within
// kMaxFileValue), then optionally the station's name, separated by commas.
bool IsStationText(std::string_view text);

// On the seat map, in a station by its index and in a zone by its type.
bool SeatTakesPassengers(const LoadState& s, int seat);
// One of the configuration's holds (0..highestHold) with a station text.
bool HoldTakesCargo(const LoadState& s, int hold);

}  // namespace setupdesk

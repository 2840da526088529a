/*
 * Decides which seats and holds may carry load, from the state's records and without changing
 * them. Out-of-range indexes are answered with false before the arrays are touched.
 */
#include "setupdesk/core/load_places.h"

#include <cmath>

#include "setupdesk/core/text_util.h"

namespace setupdesk {

namespace {

bool IsBoundedNumber(std::string_view field) {
  const auto v = ToPlainNumber(field);
  return v && std::fabs(*v) <= kMaxFileValue;
}

}  // namespace

bool IsStationText(std::string_view text) {
  // Split by hand: empty fields are errors here, where Parser would skip them.
  int field = 0;
  size_t start = 0;
  while (field < 3) {
    const size_t comma = text.find(',', start);
    const std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    if (!IsBoundedNumber(piece)) return false;
    ++field;
    // "1,2" leaves here with two fields and is refused; "1,2,3,Name" ends the loop after the
    // third, so the name is not checked.
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return field == 3;
}

bool SeatTakesPassengers(const LoadState& s, int seat) {
  if (seat < 0 || seat > s.highestSeat || seat >= static_cast<int>(s.seats.size())) return false;
  const SeatRecord& r = s.seats[static_cast<size_t>(seat)];
  // The station ranges run without gaps from seat 0, so the last station's upper bound is enough.
  const bool inStation = seat <= kPassengerStations.back().lastSeat;
  const bool inZone = r.seatType >= 0 && r.seatType < kZoneCount;
  return r.onSeatMap && inStation && inZone;
}

bool HoldTakesCargo(const LoadState& s, int hold) {
  if (hold < 0 || hold > s.highestHold || hold >= kHoldCount || hold >= static_cast<int>(s.holds.size())) {
    return false;
  }
  return IsStationText(s.holds[static_cast<size_t>(hold)].stationText);
}

}  // namespace setupdesk

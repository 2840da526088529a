/*
 * Composes the load sheet as one string and hands it to the file store in a single Replace.
 * Passenger and hold weights are gathered from the seats and holds, while cargoTotal, %MAC and
 * trim are taken as they stand in the state, so a recalculation must come first.
 */
#include "setupdesk/core/load_sheet.h"

#include <array>
#include <string_view>

#include "setupdesk/core/file_store.h"
#include "setupdesk/core/number_format.h"
#include "setupdesk/core/program_paths.h"

namespace setupdesk {

namespace {

constexpr std::string_view kEol = "\r\n";

void Line(std::string& out, std::string_view text) {
  out += text;
  out += kEol;
}

void WeightLine(std::string& out, std::string_view label, std::string_view tabs, double pounds) {
  Line(out, std::string(label) + std::string(tabs) + WeightLabel(pounds));
}

}  // namespace

std::string BuildLoadSheet(const LoadState& s) {
  // Zones by seat type here (not by the station index ranges of Aircraft.cfg).
  std::array<int64_t, kZoneCount> zones{};
  // Both bounds are tested because highestSeat is kept apart from the array's size.
  for (int i = 0; i <= s.highestSeat && i < static_cast<int>(s.seats.size()); ++i) {
    const SeatRecord& seat = s.seats[static_cast<size_t>(i)];
    // A seat whose type is outside 0 to 3 enters no zone, so neither the zone lines nor the totals
    // include it.
    if (seat.seatType >= 0 && seat.seatType < kZoneCount) zones[static_cast<size_t>(seat.seatType)] += seat.weight;
  }
  std::array<int32_t, kHoldCount> holds{};
  // Holds the state lacks stay at 0, so five hold lines are still printed.
  for (size_t h = 0; h < holds.size() && h < s.holds.size(); ++h) holds[h] = s.holds[h].weight;

  // The cast to double comes first, so these additions cannot overflow an integer. Cargo is taken
  // from cargoTotal, not from the holds listed below, so the sheet adds up only when the two
  // agree.
  const double zfw = static_cast<double>(s.dryOperatingWeight) + s.cargoTotal + zones[0] + zones[1] +
                     zones[2] + zones[3];
  const double tow = zfw + s.proposedFuel;
  const std::string_view two = "\t\t";
  const std::string_view three = "\t\t\t";

  std::string out;
  Line(out, "Marovan Didededivod 767-300ER Load Sheet");
  Line(out, "");
  WeightLine(out, "Dry Operating Weight", two, s.dryOperatingWeight);
  Line(out, "");
  constexpr std::array<std::string_view, kZoneCount> kZoneNames{"A", "B", "C", "D"};
  for (size_t z = 0; z < zones.size(); ++z) {
    WeightLine(out, "Passenger Zone " + std::string(kZoneNames[z]), three, static_cast<double>(zones[z]));
  }
  Line(out, "");
  for (size_t h = 0; h < holds.size(); ++h) {
    WeightLine(out, "Cargo Hold " + std::to_string(h + 1), three, holds[h]);
  }
  Line(out, "");
  WeightLine(out, "Zero Fuel Weight", three, zfw);
  Line(out, "");
  WeightLine(out, "Proposed Takeoff Fuel", two, s.proposedFuel);
  Line(out, "");
  WeightLine(out, "Takeoff Weight", three, tow);
  Line(out, "Takeoff %MAC" + std::string(three) + TwoDigits(s.macPercent) + "%");
  Line(out, "Takeoff Trim" + std::string(three) + OneDecimal(s.takeoffTrim));
  return out;
}

bool WriteLoadSheet(const LoadState& s, FileStore& store) {
  return store.Replace(LoadSheetPath(s), BuildLoadSheet(s));
}

}  // namespace setupdesk

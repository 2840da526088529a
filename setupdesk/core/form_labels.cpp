/*
 * Turns the figures of the last recalculation into label texts and warning flags, without changing
 * the state. The weight labels share one formatter, and the zone labels switch between passenger
 * counts and hold weights with the diagram view.
 */
#include "setupdesk/core/form_labels.h"

#include "setupdesk/core/number_format.h"

namespace setupdesk {

namespace {

LabelText Weight(double pounds, bool warning = false) { return {WeightLabel(pounds), warning}; }

LabelText ZoneCount(const char* zone, int16_t count) {
  return {std::string("Zone ") + zone + " - " + std::to_string(count) + " Pax", false};
}

}  // namespace

FormLabels BuildFormLabels(const LoadState& s) {
  const LoadFigures& f = s.figures;
  FormLabels l;
  l.dow = Weight(s.dryOperatingWeight);
  // Widening to double first keeps the sum of two int32 totals from overflowing.
  l.paxCrew = Weight(static_cast<double>(f.passengerTotal) + s.cargoTotal);
  l.maxAllow = Weight(s.maxGrossWeight);
  l.maxFuel = Weight(s.maxAllowableFuel);
  l.zfw = Weight(f.zeroFuelWeight, f.zfwWarning);
  l.gross = Weight(f.grossWeight, f.grossWarning);
  l.mac = {MacTrimLabel(s.macPercent, s.takeoffTrim), false};
  l.proposedFuel = Weight(s.proposedFuel, f.fuelWarning);
  if (s.diagramView == VIEW_CARGO) {
    auto hold = [&](size_t h) { return Weight(h < s.holds.size() ? s.holds[h].weight : 0); };
    l.zoneA = hold(0);
    l.zoneB = hold(1);
    // Hold index 2 lands in zoneE, ahead of C and D, so the hold numbers do not follow the
    // letters.
    l.zoneE = hold(2);
    l.zoneC = hold(3);
    l.zoneD = hold(4);
  } else {
    l.zoneA = ZoneCount("A", f.zoneCounts[0]);
    l.zoneB = ZoneCount("B", f.zoneCounts[1]);
    l.zoneC = ZoneCount("C", f.zoneCounts[2]);
    l.zoneD = ZoneCount("D", f.zoneCounts[3]);
  }
  return l;
}

}  // namespace setupdesk

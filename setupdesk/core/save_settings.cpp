#include "setupdesk/core/save_settings.h"

#include <algorithm>

#include "setupdesk/core/aircraft_config.h"
#include "setupdesk/core/configurations.h"
#include "setupdesk/core/load_places.h"
#include "setupdesk/core/load_sheet.h"
#include "setupdesk/core/program_paths.h"
#include "setupdesk/core/save_checks.h"
#include "setupdesk/core/seating_config.h"
#include "setupdesk/core/staged_files.h"
#include "setupdesk/core/weight_balance.h"

namespace setupdesk {

SaveReport SaveSettings(LoadState& s, FileStore& store) {
  SaveReport report;
  // All or nothing: a save that cannot be right writes no file at all.
  report.refused = SaveBlockers(s, store);
  if (!report.refused.empty()) {
    report.loadSheetWritten = false;
    return report;
  }
  // The files are made in memory and replaced together: a save that cannot write
  // one of them (a full disk) changes none, so the simulator never loads a load the
  // program does not show.
  StagedFiles save(store);
  if (!WriteSeatingConfig(s, save)) report.notWritten.push_back(SeatingConfigPath(s));
  for (auto& file : WriteAircraftConfig(s, save, &report.linesLeft)) report.notWritten.push_back(std::move(file));
  if (!WriteLoadSheet(s, save)) report.notWritten.push_back(LoadSheetPath(s));
  if (report.notWritten.empty()) report.notWritten = save.Commit();
  report.loadSheetWritten = report.notWritten.empty();
  return report;
}

SaveReport ResetToDefaults(LoadState& s, FileStore& store) {
  const size_t seats = std::min(s.seats.size(), s.seatResetWeights.size());
  for (size_t i = 0; i < seats; ++i) s.seats[i].weight = s.seatResetWeights[i];
  if (s.holds.size() < static_cast<size_t>(kHoldCount)) s.holds.resize(kHoldCount);
  for (int h = 0; h < kHoldCount; ++h) {
    CargoHold& hold = s.holds[static_cast<size_t>(h)];
    hold.weight = HoldTakesCargo(s, h) ? hold.resetWeight : 0;
    hold.fillPercent = FillPercent(hold.weight, hold.capacity);
  }
  SelectConfiguration(s, 2);
  return SaveSettings(s, store);
}

}  // namespace setupdesk

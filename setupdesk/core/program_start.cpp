#include "setupdesk/core/program_start.h"

#include "setupdesk/core/aircraft_config.h"
#include "setupdesk/core/folder_write_test.h"
#include "setupdesk/core/probes.h"
#include "setupdesk/core/save_checks.h"
#include "setupdesk/core/weight_balance.h"

namespace setupdesk {

StartReport StartProgram(LoadState& s, FileStore& store) {
  StartReport report;
  report.folderWritable = CheckFolderWritable(s.programFolder);
  report.seating = ReadSeatingConfig(s, store);
  ReadPanelResolution(s, store);
  ReadModelChoice(s, store);
  report.aircraftListRead = get_aircraft_list(s, "", store);
  report.problems = StartupProblems(s, store);
  RecalculateLoad(s);
  UpdateFuelDisplay(s);
  return report;
}

}  // namespace setupdesk

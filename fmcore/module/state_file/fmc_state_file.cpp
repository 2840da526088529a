#include "fmcore/module/state_file/fmc_state_file.h"

#include <string>

#include "common/fmc/fmc_state_file_codec.h"
#include "fmcore/module/fmc_records.h"
#include "fmcore/module/sim_token_reader.h"
#include "fmcore/module/state_file/state_file_content.h"
#include "fmcore/module/state_file/state_file_io.h"
#include "fmcore/module/state_file/state_file_paths.h"
#include "fmcore/module/state_file/refused_state_file.h"
#include "fmcore/perf/alternates/altn_records.h"
#include "fmcore/route/procedures/page_lists.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// Layouts before this one kept no alternates.
constexpr uint32_t kFirstLayoutWithAlternates = 0xEE200027u;

std::string FlightFilePath(const FmcModule& m) {
  if (m.systems == nullptr) return {};
  return FlightStateFilePath(m.systems->flightFilePath, sizeof m.systems->flightFilePath);
}

void ClearSaveRequest(FmcModule& m) {
  if (m.systems != nullptr) m.systems->flightSavedFlag = 0;
}

void ClearLoadRequest(FmcModule& m) {
  if (m.systems != nullptr) m.systems->flightLoadedFlag = 0;
}

void ClearToMissingFileState(FmcModule& m) {
  const SimPositionDeg position = ReadSimPosition();
  ClearFmc(m, position.latDeg, position.lonDeg);
}

// The file's name, or empty when there is none to use.
std::string StateFilePath(const FmcModule& m, StateFileKind kind) {
  if (kind == STATE_FILE_FLIGHT) return FlightFilePath(m);
  return MakeStateFileFolders() ? std::string(DEFAULT_STATE_FILE_PATH) : std::string();
}

// The refused file remembered for that kind of file.
std::string& RefusedPath(FmcModule& m, StateFileKind kind) {
  return kind == STATE_FILE_FLIGHT ? m.refusedStateFiles.flightFile : m.refusedStateFiles.defaultFile;
}

// How a load went: read whole, no file at all (a first run), or refused.
enum class StateFileLoad { kRead, kMissing, kRefused };

StateFileLoad ReadStateFile(const std::string& path, FmcStateFileContent& content) {
  if (path.empty()) return StateFileLoad::kMissing;
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return StateFilePresent(path) ? StateFileLoad::kRefused : StateFileLoad::kMissing;
  // A layout too old to read is refused as a damaged file is.
  return DecodeFmcStateFile(*bytes, content) == StateFileRead::kRead ? StateFileLoad::kRead : StateFileLoad::kRefused;
}

}  // namespace

void SaveFmcState(FmcModule& m, StateFileKind kind) {
  if (kind == STATE_FILE_DEFAULT) FreeAllPageLists(m.pageLists);
  const std::string path = StateFilePath(m, kind);
  bool saved = false;
  if (!path.empty() && KeepRefusedStateFile(RefusedPath(m, kind), path)) {
    FmcStateFileContent content;
    TakeStateFileContent(m, content);
    saved = WriteWholeFileReplacing(path, EncodeFmcStateFile(content));
  }
  if (kind != STATE_FILE_FLIGHT) return;
  if (!saved) PostScratchpadMessage(m, MSG_ERROR_SAVING_DATA);
  ClearSaveRequest(m);
}

void LoadFmcState(FmcModule& m, StateFileKind kind) {
  // A flight without a path keeps the FMC as it is.
  if (kind == STATE_FILE_FLIGHT && FlightFilePath(m).empty()) {
    ClearLoadRequest(m);
    return;
  }
  const std::string path = StateFilePath(m, kind);
  FmcStateFileContent content;
  const StateFileLoad load = ReadStateFile(path, content);
  if (kind == STATE_FILE_FLIGHT) ClearLoadRequest(m);
  if (!path.empty()) NoteStateFileLoad(RefusedPath(m, kind), path, load == StateFileLoad::kRefused);
  if (load != StateFileLoad::kRead) {
    ClearToMissingFileState(m);
    if (load == StateFileLoad::kRefused) PostScratchpadMessage(m, MSG_ERROR_LOADING_DATA);
    return;
  }
  // Only a whole, checked file replaces the FMC's state.
  ClearAllRoutes(m);
  FreeAllPageLists(m.pageLists);
  PutStateFileContent(m, content);
  if (content.version < kFirstLayoutWithAlternates) InitializeAlternates(m.alternates);
}

#include "fmcore/module/state_file/refused_state_file.h"

#include "fmcore/module/state_file/state_file_io.h"
#include "host/win/windows.h"

void NoteStateFileLoad(std::string& refusedPath, const std::string& path, bool refused) {
  if (refused) refusedPath = path;
  else if (refusedPath == path) refusedPath.clear();
}

bool KeepRefusedStateFile(std::string& refusedPath, const std::string& path) {
  if (refusedPath.empty() || refusedPath != path) return true;
  const std::string kept = path + REFUSED_STATE_FILE_SUFFIX;
  if (MoveFileExA(path.c_str(), kept.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    const std::string line = "FMC: refused state file kept as " + kept + "\n";
    OutputDebugStringA(line.c_str());
  } else if (StateFilePresent(path)) {
    return false;  // still there, and nowhere else
  }
  refusedPath.clear();
  return true;
}

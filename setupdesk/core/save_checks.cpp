#include "setupdesk/core/save_checks.h"

#include <filesystem>

#include "setupdesk/core/file_store.h"
#include "setupdesk/core/program_paths.h"

namespace setupdesk {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> AircraftConfigs(const LoadState& s) {
  std::vector<fs::path> files{AircraftConfigPath(s)};
  if (s.SiblingFolderMode) files.push_back(SiblingAircraftConfigPath(s));
  return files;
}

}  // namespace

std::vector<std::string> MissingFiles(const LoadState& s, const FileStore& store) {
  std::vector<std::string> problems;
  std::vector<fs::path> needed{SeatingConfigPath(s)};
  for (auto& f : AircraftConfigs(s)) needed.push_back(std::move(f));
  for (const fs::path& f : needed) {
    if (!store.Exists(f)) {
      problems.push_back(DisplayName(s, f) + " is missing.");
    } else if (!store.Read(f)) {
      problems.push_back(DisplayName(s, f) + " cannot be read.");
    }
  }
  return problems;
}

std::vector<std::string> StartupProblems(const LoadState& s, const FileStore& store) {
  std::vector<std::string> problems = MissingFiles(s, store);
  problems.insert(problems.end(), s.seatingProblems.begin(), s.seatingProblems.end());
  return problems;
}

std::vector<std::string> SaveBlockers(const LoadState& s, const FileStore& store) {
  std::vector<std::string> problems = StartupProblems(s, store);
  // The files already named as missing or unreadable are not named again.
  std::vector<fs::path> targets;
  if (store.Read(SeatingConfigPath(s))) targets.push_back(SeatingConfigPath(s));
  for (auto& f : AircraftConfigs(s)) {
    if (store.Read(f)) targets.push_back(std::move(f));
  }
  targets.push_back(LoadSheetPath(s));
  for (const fs::path& f : targets) {
    if (auto why = store.CannotReplace(f)) problems.push_back(DisplayName(s, f) + " " + *why + ".");
  }
  return problems;
}

}  // namespace setupdesk

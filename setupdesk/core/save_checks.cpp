#include "setupdesk/core/save_checks.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "host/win/ini.h"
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

// The section of the first aircraft variant. Without it the file is no aircraft
// configuration (an empty file, noise, another program's file): the simulator lists
// no variant of it, and the weights a save writes would reach no aircraft.
constexpr std::string_view kFirstVariantSection = "fltsim.0";

bool HasFirstVariant(const std::string& bytes) {
  host::IniFile ini;
  ini.LoadText(bytes);
  return ini.HasSection(kFirstVariantSection);
}

}  // namespace

std::vector<std::string> UnusableFiles(const LoadState& s, const FileStore& store) {
  std::vector<std::string> problems;
  // The bytes of a file that is there and reads; otherwise the problem is named.
  auto readable = [&](const fs::path& f) -> std::optional<std::string> {
    if (!store.Exists(f)) {
      problems.push_back(DisplayName(s, f) + " is missing.");
      return std::nullopt;
    }
    auto bytes = store.Read(f);
    if (!bytes) problems.push_back(DisplayName(s, f) + " cannot be read.");
    return bytes;
  };
  readable(SeatingConfigPath(s));
  for (const fs::path& f : AircraftConfigs(s)) {
    const auto bytes = readable(f);
    if (bytes && !HasFirstVariant(*bytes)) {
      problems.push_back(DisplayName(s, f) + " cannot be read: it has no [" + std::string(kFirstVariantSection) +
                         "] section.");
    }
  }
  return problems;
}

std::vector<std::string> StartupProblems(const LoadState& s, const FileStore& store) {
  std::vector<std::string> problems = UnusableFiles(s, store);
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

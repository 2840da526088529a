#include "setupdesk/core/program_paths.h"

#include "setupdesk/core/load_state.h"

namespace setupdesk {

namespace fs = std::filesystem;

fs::path SeatingConfigPath(const LoadState& s) { return s.programFolder / "Seating.cfg"; }
fs::path AircraftConfigPath(const LoadState& s) { return s.programFolder / "Aircraft.cfg"; }
fs::path SiblingFolder(const LoadState& s) {
  return s.programFolder / ".." / std::string(kSiblingFolderName);
}
fs::path SiblingAircraftConfigPath(const LoadState& s) { return SiblingFolder(s) / "Aircraft.cfg"; }

fs::path LoadSheetPath(const LoadState& s) {
  const fs::path folder = s.SiblingFolderMode ? SiblingFolder(s) : s.programFolder;
  return folder / "767LoadSheet.txt";
}

fs::path PanelConfigPath(const LoadState& s) { return s.programFolder / "Panel" / "Panel.cfg"; }
fs::path ModelConfigPath(const LoadState& s) { return s.programFolder / "Model" / "Model.cfg"; }

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
  }
  return true;
}

std::optional<fs::path> BackgroundPicturePath(const LoadState& s) {
  if (!IsPlainFileName(s.backgroundName)) return std::nullopt;
  return s.programFolder / "Media" / (s.backgroundName + ".bmp");
}

std::string DisplayName(const LoadState& s, const fs::path& file) {
  fs::path rel = file.lexically_relative(s.programFolder);
  if (rel.empty()) return file.string();
  return rel.generic_string();
}

}  // namespace setupdesk

// Where the loading program's files live. Everything is in the program folder (the
// aircraft's folder); with the sibling-folder option the simulator's aircraft folder
// "../MRVN_B763" beside it gets Aircraft.cfg and the load sheet as well.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace setupdesk {

struct LoadState;

inline constexpr std::string_view kSiblingFolderName = "MRVN_B763";

std::filesystem::path SeatingConfigPath(const LoadState& s);
std::filesystem::path AircraftConfigPath(const LoadState& s);
std::filesystem::path SiblingFolder(const LoadState& s);
std::filesystem::path SiblingAircraftConfigPath(const LoadState& s);
// The one place the load sheet is written for the state's build.
std::filesystem::path LoadSheetPath(const LoadState& s);
std::filesystem::path PanelConfigPath(const LoadState& s);
std::filesystem::path ModelConfigPath(const LoadState& s);

// A name that may be joined to a folder: not empty, no folder separators, not "." or "..".
bool IsPlainFileName(std::string_view name);
// Media/<backgroundName>.bmp, or nothing when the name is not a plain file name.
std::optional<std::filesystem::path> BackgroundPicturePath(const LoadState& s);

// A path as the user should read it in a message: relative to the program folder.
std::string DisplayName(const LoadState& s, const std::filesystem::path& file);

}  // namespace setupdesk

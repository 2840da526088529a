// The messages of the "save" and "reset" commands, for the message dialog.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "setupdesk/core/load_state.h"
#include "setupdesk/core/save_settings.h"

namespace setupdesk {

struct DialogMessage {
  std::string kind;  // "info", "warn", "stop", "progress"
  std::string title;
  std::string text;
  bool modal = false;
};

enum class SaveCommand { Save, Reset };

// The note shown while the command works.
DialogMessage ProgressMessage(SaveCommand command);
// The confirmation when everything was written as documented; otherwise a warning:
// not saved (with the reasons) when the save was refused or a file could not be
// written (then no file was changed),
// partly saved (naming the lines left) when a station line kept its old value.
DialogMessage OutcomeMessage(SaveCommand command, const SaveReport& report, const LoadState& s);

// What the start-up checks found wrong (StartupProblems), as one warning; nothing
// when all is well.
inline constexpr const char* kStartupProblemTitle = "Configuration Problem";
std::optional<DialogMessage> StartupMessage(const std::vector<std::string>& problems);

// At most this many problems are listed in one message; the rest are counted.
inline constexpr size_t kProblemsShown = 2;
std::string ProblemList(const std::vector<std::string>& problems);

// The start-up warning when the program folder cannot be written.
extern const char* const kFolderNotWritableText;

}  // namespace setupdesk

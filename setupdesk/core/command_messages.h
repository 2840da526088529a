// The messages of the "save" and "reset" commands, for the message dialog.
#pragma once

#include <string>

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
// The confirmation when every file was written; otherwise a warning that names the
// files that were not (a save that failed is never confirmed as saved).
DialogMessage OutcomeMessage(SaveCommand command, const SaveReport& report, const LoadState& s);

// The start-up warning when the program folder cannot be written.
extern const char* const kFolderNotWritableText;

}  // namespace setupdesk

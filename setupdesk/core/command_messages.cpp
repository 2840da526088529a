#include "setupdesk/core/command_messages.h"

#include <algorithm>

#include "setupdesk/core/program_paths.h"

namespace setupdesk {

namespace {

const char* const kResetProgressText =
    "Marovan Didededivod 767-300 being reset to default values.\r\rPlease stand by...";
const char* const kSaveProgressText =
    "Marovan Didededivod 767-300 settings currently being saved.\r\rPlease stand by...";
const char* const kSavedText =
    "Marovan Didededivod 767-300 all changes have been saved.  You will be able to see all "
    "changes in Flight Simulator the next time the 767 is loaded.\r\rPlease press OK to continue.";

}  // namespace

const char* const kFolderNotWritableText =
    "There was a problem writing to your Marovan product folder. You may need to make sure you "
    "are running this application as system administrator. To do this, right-click the tool and "
    "select Run as Administrator.";

DialogMessage ProgressMessage(SaveCommand command) {
  if (command == SaveCommand::Reset) return {"progress", "Reset to Default", kResetProgressText, false};
  return {"progress", "Saving Settings", kSaveProgressText, false};
}

std::string ProblemList(const std::vector<std::string>& problems) {
  std::string text;
  const size_t shown = std::min(problems.size(), kProblemsShown);
  for (size_t i = 0; i < shown; ++i) {
    if (!text.empty()) text += " ";
    text += problems[i];
  }
  if (problems.size() > shown) text += " (" + std::to_string(problems.size() - shown) + " more)";
  return text;
}

DialogMessage OutcomeMessage(SaveCommand command, const SaveReport& report, const LoadState& s) {
  const bool reset = command == SaveCommand::Reset;
  if (report.Complete()) return {"info", reset ? "Defaults Saved" : "Settings Saved", kSavedText, true};

  // The warnings give the reasons the room of the dialog's text.
  if (!report.refused.empty()) {
    return {"warn", reset ? "Defaults Not Saved" : "Settings Not Saved",
            "Nothing was saved. " + ProblemList(report.refused), true};
  }
  if (report.AllWritten()) {
    return {"warn", reset ? "Defaults Partly Saved" : "Settings Partly Saved",
            "Saved, but in Aircraft.cfg " + ProblemList(report.linesLeft), true};
  }
  std::string files;
  for (const auto& f : report.notWritten) {
    if (!files.empty()) files += ", ";
    files += DisplayName(s, f);
  }
  return {"warn", reset ? "Defaults Not Saved" : "Settings Not Saved",
          "Marovan Didededivod 767-300 changes were not saved: " + files +
              " could not be written, so no file was changed.\r\rPlease check the folder and press OK to continue.",
          true};
}

std::optional<DialogMessage> StartupMessage(const std::vector<std::string>& problems) {
  if (problems.empty()) return std::nullopt;
  return DialogMessage{"warn", kStartupProblemTitle,
                       ProblemList(problems) + "\r\rSaving is off until this is mended.", true};
}

}  // namespace setupdesk

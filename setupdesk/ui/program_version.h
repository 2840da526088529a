// The program's version as the main form shows it.
#pragma once

#include <QString>

namespace setupdesk::ui {

struct ProgramVersion {
  int major = 0;
  int minor = 0;
  int revision = 0;
};

ProgramVersion ThisProgramVersion();
// "v " + major + "." + minor + "." + revision, e.g. "v 2.0.4".
QString VersionLabel(const ProgramVersion& v);

}  // namespace setupdesk::ui

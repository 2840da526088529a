#include "setupdesk/ui/program_version.h"

namespace setupdesk::ui {

ProgramVersion ThisProgramVersion() {
  return {SETUPDESK_VERSION_MAJOR, SETUPDESK_VERSION_MINOR, SETUPDESK_VERSION_REVISION};
}

QString VersionLabel(const ProgramVersion& v) {
  return QStringLiteral("v %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

}  // namespace setupdesk::ui

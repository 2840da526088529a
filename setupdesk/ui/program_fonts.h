// The forms are laid out for Tahoma. It is taken from the Wine font files where
// they are installed; elsewhere a sans-serif face stands in for it.
#pragma once

#include <QFont>

namespace setupdesk::ui {

// Once per process, after the application object exists.
void LoadProgramFonts();
// Tahoma at the given point size.
QFont ProgramFont(double pointSize, bool bold = false);

}  // namespace setupdesk::ui

// Keeps a form's pixel-exact layout at screen settings other than 96 DPI: every
// size, position and font of the form and its controls is multiplied by 96 / DPI.
#pragma once

class QWidget;

namespace setupdesk {
struct LoadState;
}

namespace setupdesk::ui {

// Reads and remembers the screen's horizontal DPI; true when it is 96.
bool IsStandardDpi();
// The DPI the last IsStandardDpi read (96 before any read or when none could be).
int RememberedDpi();

// Scales the form by the screen's DPI and stores the scale in s.dpiScale.
void ScaleFormForDpi(QWidget* form, LoadState& s);
// The same for a given DPI.
void ScaleFormForDpi(QWidget* form, LoadState& s, int dpi);

}  // namespace setupdesk::ui

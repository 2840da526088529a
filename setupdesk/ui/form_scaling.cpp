/*
 * Reads the primary screen's horizontal DPI and scales a form and its direct children by the
 * factor that belongs to it. The factor is applied to the current sizes, positions and fonts, so a
 * second call on the same form scales it again unless the factor is 1.
 */
#include "setupdesk/ui/form_scaling.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "setupdesk/core/load_state.h"
#include "setupdesk/ui/screen_scaling.h"

namespace setupdesk::ui {

namespace {
int rememberedDpi = kStandardDpi;
}

bool IsStandardDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchX())) : 0;
  rememberedDpi = dpi > 0 ? dpi : kStandardDpi;
  // A DPI that cannot be read counts as 0 and returns false, yet RememberedDpi then gives 96, so
  // the form keeps its size.
  return dpi == kStandardDpi;
}

int RememberedDpi() { return rememberedDpi; }

void ScaleFormForDpi(QWidget* form, LoadState& s) {
  const int dpi = IsStandardDpi() ? kStandardDpi : RememberedDpi();
  ScaleFormForDpi(form, s, dpi);
}

void ScaleFormForDpi(QWidget* form, LoadState& s, int dpi) {
  const float scale = DpiScaleFor(dpi);
  s.dpiScale = scale;
  if (!form) return;
  if (scale != 1.0f) form->resize(ScaleRect(QRect(QPoint(), form->size()), scale).size());
  for (QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QFont f = control->font();
    // Qt reports -1 for a font set in pixels; such a font is left unchanged.
    if (f.pointSizeF() > 0) {
      f.setPointSizeF(f.pointSizeF() * scale);
      control->setFont(f);
    }
    if (auto* list = qobject_cast<QListWidget*>(control)) list->setUniformItemSizes(false);
    control->setGeometry(ScaleRect(control->geometry(), scale));
  }
}

}  // namespace setupdesk::ui

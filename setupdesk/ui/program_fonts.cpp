#include "setupdesk/ui/program_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace setupdesk::ui {

namespace {
constexpr const char* kFontFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};
}

void LoadProgramFonts() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  bool any = false;
  for (const char* file : kFontFiles) any = QFontDatabase::addApplicationFont(QString::fromUtf8(file)) >= 0 || any;
  if (!any) QFont::insertSubstitutions(QStringLiteral("Tahoma"), QStringList() << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans"));
}

QFont ProgramFont(double pointSize, bool bold) {
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSizeF(pointSize);
  f.setBold(bold);
  return f;
}

}  // namespace setupdesk::ui

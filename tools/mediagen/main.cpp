// mediagen <Media folder>: writes every picture, cursor and region file of the
// loading program there, each file replaced whole.
#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <cstdio>

#include "media_set.h"
#include "setupdesk/ui/program_fonts.h"

int main(int argc, char** argv) {
  // Must exist before the fonts are loaded and text is painted, as Qt's font classes need a GUI
  // application.
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: mediagen <Media folder>\n");
    return 2;
  }
  setupdesk::ui::LoadProgramFonts();
  std::vector<mediagen::MediaFile> files;
  QString error;
  // The whole set is built and checked in memory before the folder is touched, so a failed build
  // leaves the files on disk alone.
  if (!mediagen::BuildMediaSet(files, error)) {
    std::fprintf(stderr, "mediagen: %s\n", qPrintable(error));
    return 1;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "mediagen: cannot make %s\n", argv[1]);
    return 1;
  }
  for (const mediagen::MediaFile& f : files) {
    // Data goes to a temporary file that commit() renames, so a failed write keeps the old file of
    // this name; files committed earlier in the loop stay replaced.
    QSaveFile out(folder.filePath(QString::fromStdString(f.name)));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(f.bytes.data(), static_cast<qint64>(f.bytes.size())) != static_cast<qint64>(f.bytes.size()) ||
        !out.commit()) {
      std::fprintf(stderr, "mediagen: cannot write %s\n", f.name.c_str());
      return 1;
    }
    std::printf("%-22s %7zu bytes\n", f.name.c_str(), f.bytes.size());
  }
  return 0;
}

// cduart <folder>: writes the bitmaps of fmcore's CDU and Keyboard gauges and
// their resources list there, each file replaced whole.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cdu_art.h"

namespace fs = std::filesystem;

namespace {

bool WriteText(const fs::path& path, const std::string& text) {
  const fs::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(part, path, ec);
  if (ec) fs::remove(part, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cduart <folder>\n");
    return 2;
  }
  // Text comes out the same on every machine only with the project's fonts.
  setenv("FONTCONFIG_FILE", CDUART_FONTS_FILE, 0);
  const fs::path folder = argv[1];
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "cduart: cannot make %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  const std::vector<cduart::ArtFile> files = cduart::DrawCduArt();
  for (const cduart::ArtFile& f : files) {
    if (!f.picture->WritePng((folder / f.file).string())) {
      std::fprintf(stderr, "cduart: cannot write %s\n", (folder / f.file).c_str());
      return 1;
    }
    std::printf("0x%04X %-22s %3d x %3d\n", static_cast<unsigned>(f.resourceId), f.file.c_str(),
                f.picture->Width(), f.picture->Height());
  }
  if (!WriteText(folder / "resources.txt", cduart::ResourcesList(files))) {
    std::fprintf(stderr, "cduart: cannot write %s\n", (folder / "resources.txt").c_str());
    return 1;
  }
  return 0;
}

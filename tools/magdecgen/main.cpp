// magdecgen FILE: writes the sample variation grid file.
#include <cstdio>
#include <fstream>

#include "tools/magdecgen/mag_dec_grid.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: magdecgen FILE (data/scenery/magdec.bgl)\n");
    return 2;
  }
  const auto bytes = MakeModelMagDecFile();
  // Binary mode matters because the grid holds raw int16 values: a text stream on Windows would
  // put a carriage return before every 0x0a byte and shift what follows.
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "magdecgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

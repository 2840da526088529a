/*
 * Opens the file, decodes it through a FileAirSource and closes it; the decode result is dropped,
 * so only a failed open returns 1.
 */
#include "common/aircraft/read_air_file.h"

#include <cstdio>

#include "common/aircraft/air_byte_source.h"
#include "common/aircraft/air_file_codec.h"
#include "host/win/windows.h"

int ReadAirFile(const char* path, PerformanceModel* model) {
  if (path == nullptr || path[0] == '\0') return 1;
  FILE* file = host_fopen(path, "rb");
  if (file == nullptr) return 1;
  acsys::FileAirSource source(file);
  acsys::DecodeAirFile(source, model);
  std::fclose(file);
  return 0;
}

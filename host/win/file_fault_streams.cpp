// Streams for the write and close faults of host_fopen: a stream over the real
// file that refuses its writes, or passes them on and then reports its close as
// failed, so that a module's checks of fwrite, fflush and fclose can be tested.
#include <cerrno>
#include <cstdio>

#include "host/win/state.h"

namespace host::detail {

namespace {

struct FaultyFile {
  FILE* file;
  bool failWrites;
  bool failClose;
};

ssize_t Write(void* cookie, const char* data, size_t size) {
  auto* c = static_cast<FaultyFile*>(cookie);
  if (c->failWrites) {
    errno = ENOSPC;
    return -1;
  }
  return static_cast<ssize_t>(std::fwrite(data, 1, size, c->file));
}

ssize_t Read(void* cookie, char* data, size_t size) {
  return static_cast<ssize_t>(std::fread(data, 1, size, static_cast<FaultyFile*>(cookie)->file));
}

int Close(void* cookie) {
  auto* c = static_cast<FaultyFile*>(cookie);
  const int closed = std::fclose(c->file);
  const bool fail = c->failClose;
  delete c;
  if (fail) {
    errno = ENOSPC;
    return -1;
  }
  return closed;
}

}  // namespace

FILE* FaultyWriteStream(FILE* file, bool failWrites, bool failClose) {
  auto* cookie = new FaultyFile{file, failWrites, failClose};
  // No seek: the streams are for files written from their start.
  FILE* stream = fopencookie(cookie, "w+", cookie_io_functions_t{Read, Write, nullptr, Close});
  if (stream == nullptr) {
    std::fclose(file);
    delete cookie;
  }
  return stream;
}

}  // namespace host::detail

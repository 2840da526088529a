/*
 * Serves sequential reads from a buffer or an open file, each source tracking its own absolute
 * position. A short or zero count marks the end of the data.
 */
#include "common/aircraft/air_byte_source.h"

#include <cstring>
#include <limits>

#include <sys/types.h>

namespace acsys {

size_t MemoryAirSource::Read(void* dst, size_t n) {
  if (position_ >= bytes_.size()) return 0;
  // Cannot wrap, as the check above has ruled out a position at or past the end.
  const uint64_t left = bytes_.size() - position_;
  const size_t count = n < left ? n : static_cast<size_t>(left);
  std::memcpy(dst, bytes_.data() + position_, count);
  position_ += count;
  return count;
}

size_t FileAirSource::Read(void* dst, size_t n) {
  if (pastEnd_) return 0;
  const size_t count = std::fread(dst, 1, n, file_);
  position_ += count;
  return count;
}

void FileAirSource::SeekTo(uint64_t position) {
  position_ = position;
  // fseeko takes a signed offset; anything beyond it lies past any real file.
  if (position > static_cast<uint64_t>(std::numeric_limits<off_t>::max()) ||
      fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0) {
    // Reads now return 0 until a later seek succeeds.
    pastEnd_ = true;
    return;
  }
  pastEnd_ = false;
}

}  // namespace acsys

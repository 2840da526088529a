// A disk that fills up while one file of a save is written: the write of every file
// of that name stops halfway and fails with ENOSPC, as a full disk does; every other
// write reaches the disk. Shared by the core's and the window's tests.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

#include "setupdesk/core/file_store.h"

namespace setupdesk::test {

class DiskFullOn : public DiskFileStore {
 public:
  explicit DiskFullOn(std::string fileName) : fileName_(std::move(fileName)) {}

 protected:
  bool WriteTemporary(int fd, const std::filesystem::path& file, std::string_view bytes) override {
    if (file.filename() != fileName_) return DiskFileStore::WriteTemporary(fd, file, bytes);
    // Half of the bytes land in the temporary file before the disk is full.
    [[maybe_unused]] const ssize_t written = ::write(fd, bytes.data(), bytes.size() / 2);
    errno = ENOSPC;
    return false;
  }

 private:
  std::string fileName_;
};

}  // namespace setupdesk::test

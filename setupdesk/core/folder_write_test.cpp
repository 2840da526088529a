/*
 * Proves that a folder accepts new files by creating one, writing a line, closing it and deleting
 * it again.
 */
#include "setupdesk/core/folder_write_test.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace setupdesk {

namespace {

constexpr std::string_view kLine = "You can delete this file!\r\n";

bool WriteLineAndClose(int fd) {
  bool ok = ::write(fd, kLine.data(), kLine.size()) == static_cast<ssize_t>(kLine.size());
  // The close runs before ok is looked at, so a short write still releases the descriptor, and a
  // failing close counts as a failed write.
  return (::close(fd) == 0) && ok;
}

}  // namespace

bool CheckFolderWritable(const std::filesystem::path& folder) {
  std::string name = (folder / "mrvntest.txt").string();
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EEXIST) {
    // Someone else's file of that name stays; test with a name of our own.
    const std::string pattern = (folder / "mrvntest.XXXXXX").string();
    std::vector<char> unique(pattern.begin(), pattern.end());
    // mkstemp fills in the X characters in place and needs a terminated, writable buffer; the
    // finished name is what unlink needs below.
    unique.push_back('\0');
    fd = ::mkstemp(unique.data());
    name = unique.data();
  }
  if (fd < 0) return false;
  const bool written = WriteLineAndClose(fd);
  const bool removed = ::unlink(name.c_str()) == 0;
  return written && removed;
}

}  // namespace setupdesk

#include "setupdesk/core/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <vector>

namespace setupdesk {

namespace fs = std::filesystem;

bool FileStore::Replace(const fs::path& file, std::string_view bytes) {
  return ReplaceAll({FileContent{file, std::string(bytes)}}).empty();
}

std::optional<std::string> DiskFileStore::Read(const fs::path& file) const {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

bool DiskFileStore::Exists(const fs::path& file) const {
  std::error_code ec;
  return fs::exists(file, ec);
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The file a write lands in: the end of the file's chain of symbolic links. Nothing
// when a link points nowhere or loops.
std::optional<fs::path> WriteTarget(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(file, ec))) return file;
  fs::path target = fs::canonical(file, ec);
  if (ec) return std::nullopt;
  return target;
}

// Read-only: this user may not write it, or nobody may by its permission bits (a
// file marked read-only, which a privileged process could still write, but must not
// overrule).
bool ReadOnlyFile(const fs::path& file, const struct stat& st) {
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(file.c_str(), W_OK) != 0;
}

// The folder a file is replaced in ("." for a bare name).
fs::path FolderOf(const fs::path& target) {
  fs::path folder = target.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

std::optional<std::string> DiskFileStore::CannotReplace(const fs::path& file) const {
  const auto target = WriteTarget(file);
  if (!target) return "is a link to a file that cannot be found";
  struct stat st {};
  if (::stat(target->c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return "is not a file";
    if (ReadOnlyFile(*target, st)) return "is read-only";
  } else if (errno != ENOENT) {
    return "cannot be reached";
  }
  if (::access(FolderOf(*target).c_str(), W_OK | X_OK) != 0) return "is in a folder that cannot be written";
  return std::nullopt;
}

std::optional<fs::path> DiskFileStore::WriteAside(const fs::path& target, std::string_view bytes) {
  std::string pattern = (FolderOf(target) / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return std::nullopt;

  // Keep the old file's permissions and, where the process may, its owner; a new
  // file gets the usual permissions.
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing) {
    // Only a privileged process may give a file away; otherwise it is the user's own.
    [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
  }
  mode_t mode = replacing ? (old.st_mode & 07777) : 0644;
  bool ok = ::fchmod(fd, mode) == 0 && WriteTemporary(fd, target, bytes);
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(name.data());
    return std::nullopt;
  }
  return fs::path(name.data());
}

std::vector<fs::path> DiskFileStore::ReplaceAll(const std::vector<FileContent>& files) {
  struct Aside {
    const fs::path* file;
    fs::path target;
    fs::path temporary;
  };
  std::vector<Aside> aside;
  std::vector<fs::path> notWritten;
  for (const FileContent& f : files) {
    const std::optional<fs::path> target = CannotReplace(f.file) ? std::nullopt : WriteTarget(f.file);
    const std::optional<fs::path> temporary = target ? WriteAside(*target, f.bytes) : std::nullopt;
    if (temporary) {
      aside.push_back({&f.file, *target, *temporary});
    } else {
      notWritten.push_back(f.file);
    }
  }
  // The files are put in place only when every one was written aside.
  const bool allWritten = notWritten.empty();
  size_t placed = 0;
  if (allWritten) {
    while (placed < aside.size() && ::rename(aside[placed].temporary.c_str(), aside[placed].target.c_str()) == 0) {
      ++placed;
    }
  }
  for (size_t i = placed; i < aside.size(); ++i) {
    ::unlink(aside[i].temporary.c_str());
    if (allWritten) notWritten.push_back(*aside[i].file);
  }
  return notWritten;
}

bool DiskFileStore::WriteTemporary(int fd, const fs::path&, std::string_view bytes) {
  return WriteAll(fd, bytes) && ::fsync(fd) == 0;
}

FileStore& DiskFiles() {
  static DiskFileStore store;
  return store;
}

}  // namespace setupdesk

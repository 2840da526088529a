// The file operations the loading program writes through. The disk store replaces a
// file by writing a temporary file in the same folder and renaming it over the old
// one, so a failed write leaves the old file whole; the files of one save are all
// written aside before any is renamed, so a save that fails on one file changes none.
// A symbolic link is followed: the file it points to is replaced, in that file's own
// folder, and the link stays. A read-only file is never replaced. Tests substitute a
// store that refuses writes to stand in for a read-only folder or a full disk.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setupdesk {

// One file and the whole of what it is to hold.
struct FileContent {
  std::filesystem::path file;
  std::string bytes;
};

class FileStore {
 public:
  virtual ~FileStore() = default;
  // The whole file; nothing when it is missing or cannot be read.
  virtual std::optional<std::string> Read(const std::filesystem::path& file) const = 0;
  virtual bool Exists(const std::filesystem::path& file) const = 0;
  // Why a replace would refuse the file ("is read-only", ...); nothing when it may go ahead.
  virtual std::optional<std::string> CannotReplace(const std::filesystem::path& file) const = 0;
  // Replaces (or creates) every file with exactly its bytes, all or nothing: the files
  // that could not be written, and when there are any, no file was changed.
  virtual std::vector<std::filesystem::path> ReplaceAll(const std::vector<FileContent>& files) = 0;
  // One file, all or nothing.
  bool Replace(const std::filesystem::path& file, std::string_view bytes);
};

class DiskFileStore : public FileStore {
 public:
  std::optional<std::string> Read(const std::filesystem::path& file) const override;
  bool Exists(const std::filesystem::path& file) const override;
  std::optional<std::string> CannotReplace(const std::filesystem::path& file) const override;
  // Writes each file into a temporary file beside the file it replaces; only when
  // every one is written are they renamed over their files, otherwise every
  // temporary file is removed. Only a rename that fails part-way, which a failing
  // disk alone does, leaves the files before it replaced (and reports the rest).
  std::vector<std::filesystem::path> ReplaceAll(const std::vector<FileContent>& files) override;

 protected:
  // Puts the bytes meant for `file` into its open temporary file and onto the disk.
  // The one place the bytes reach the disk: tests make it fail as a full disk does.
  virtual bool WriteTemporary(int fd, const std::filesystem::path& file, std::string_view bytes);

 private:
  // The temporary file beside `target` (a file, links followed), holding the bytes
  // with the old file's permissions; nothing, and no temporary left, on failure.
  std::optional<std::filesystem::path> WriteAside(const std::filesystem::path& target, std::string_view bytes);
};

// The process-wide disk store used when a caller names none.
FileStore& DiskFiles();

}  // namespace setupdesk

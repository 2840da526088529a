// The file operations the loading program writes through. The disk store replaces a
// file by writing a temporary file in the same folder and renaming it over the old
// one, so a failed write leaves the old file whole. A symbolic link is followed: the
// file it points to is replaced, in that file's own folder, and the link stays. A
// read-only file is never replaced. Tests substitute a store that refuses writes to
// stand in for a read-only folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace setupdesk {

class FileStore {
 public:
  virtual ~FileStore() = default;
  // The whole file; nothing when it is missing or cannot be read.
  virtual std::optional<std::string> Read(const std::filesystem::path& file) const = 0;
  virtual bool Exists(const std::filesystem::path& file) const = 0;
  // Why Replace would refuse the file ("is read-only", ...); nothing when it may go ahead.
  virtual std::optional<std::string> CannotReplace(const std::filesystem::path& file) const = 0;
  // Replaces (or creates) the file with exactly these bytes, all or nothing.
  virtual bool Replace(const std::filesystem::path& file, std::string_view bytes) = 0;
};

class DiskFileStore : public FileStore {
 public:
  std::optional<std::string> Read(const std::filesystem::path& file) const override;
  bool Exists(const std::filesystem::path& file) const override;
  std::optional<std::string> CannotReplace(const std::filesystem::path& file) const override;
  bool Replace(const std::filesystem::path& file, std::string_view bytes) override;
};

// The process-wide disk store used when a caller names none.
FileStore& DiskFiles();

}  // namespace setupdesk

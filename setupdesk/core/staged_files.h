// The files of one save, held back until every one of them is ready. Writes through
// this store are kept in memory (and read back from there); Commit hands them all
// to the store below at once, which replaces them all or none. A save that cannot
// write one file so changes no file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "setupdesk/core/file_store.h"

namespace setupdesk {

class StagedFiles : public FileStore {
 public:
  explicit StagedFiles(FileStore& below) : below_(below) {}

  std::optional<std::string> Read(const std::filesystem::path& file) const override;
  bool Exists(const std::filesystem::path& file) const override;
  std::optional<std::string> CannotReplace(const std::filesystem::path& file) const override;
  // Keeps the new bytes for Commit; refuses (and keeps nothing of) a file the store
  // below may not replace.
  std::vector<std::filesystem::path> ReplaceAll(const std::vector<FileContent>& files) override;

  // Replaces every kept file through the store below, all or nothing; the files that
  // could not be written (none was changed then). Nothing is kept afterwards.
  std::vector<std::filesystem::path> Commit();

 private:
  FileContent* Staged(const std::filesystem::path& file);
  const FileContent* Staged(const std::filesystem::path& file) const;

  FileStore& below_;
  std::vector<FileContent> staged_;  // in the order first written
};

}  // namespace setupdesk

#include "setupdesk/core/staged_files.h"

#include <algorithm>
#include <utility>

namespace setupdesk {

namespace fs = std::filesystem;

namespace {

// The kept content of the file, for the const and the changing store alike.
template <class Files>
auto Find(Files& files, const fs::path& file) -> decltype(&files.front()) {
  auto it = std::find_if(files.begin(), files.end(), [&](const FileContent& c) { return c.file == file; });
  return it == files.end() ? nullptr : &*it;
}

}  // namespace

FileContent* StagedFiles::Staged(const fs::path& file) { return Find(staged_, file); }

const FileContent* StagedFiles::Staged(const fs::path& file) const { return Find(staged_, file); }

std::optional<std::string> StagedFiles::Read(const fs::path& file) const {
  if (const FileContent* kept = Staged(file)) return kept->bytes;
  return below_.Read(file);
}

bool StagedFiles::Exists(const fs::path& file) const { return Staged(file) || below_.Exists(file); }

std::optional<std::string> StagedFiles::CannotReplace(const fs::path& file) const {
  return below_.CannotReplace(file);
}

std::vector<fs::path> StagedFiles::ReplaceAll(const std::vector<FileContent>& files) {
  std::vector<fs::path> refused;
  for (const FileContent& f : files) {
    if (below_.CannotReplace(f.file)) refused.push_back(f.file);
  }
  if (!refused.empty()) return refused;
  for (const FileContent& f : files) {
    if (FileContent* kept = Staged(f.file)) {
      kept->bytes = f.bytes;
    } else {
      staged_.push_back(f);
    }
  }
  return {};
}

std::vector<fs::path> StagedFiles::Commit() {
  const std::vector<FileContent> files = std::exchange(staged_, {});
  if (files.empty()) return {};
  return below_.ReplaceAll(files);
}

}  // namespace setupdesk

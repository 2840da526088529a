#include "fmcore/nav/route_files/airway_file_index.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <list>

namespace {

// File times come from a clock that may lag by a tick: a file whose times are this
// close to the moment it was read could change again without its times changing,
// so its index is built afresh on the next use.
constexpr int64_t kTimeTickNs = 20'000'000;

int64_t Ns(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modified = 0;
  int64_t changed = 0;
  bool operator==(const FileIdentity&) const = default;
};

constexpr size_t kKeptFiles = 4;  // simulator folders used in turn keep theirs

struct KeptIndex {
  FileIdentity id;
  bool settled = false;  // read well after its last change: its identity alone tells
  std::shared_ptr<const AirwayFileIndex> index;
};

}  // namespace

struct AirwayIndexCache {
  std::list<KeptIndex> files;  // most recently used first
};

namespace {

bool IsWordEnd(char c) { return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IdentityOf(FILE* file, FileIdentity& id, struct stat& st) {
  if (fstat(fileno(file), &st) != 0) return false;
  id = FileIdentity{st.st_dev, st.st_ino, st.st_size, Ns(st.st_mtim), Ns(st.st_ctim)};
  return true;
}

bool ReadAll(FILE* file, size_t sizeHint, std::string& bytes) {
  if (std::fseek(file, 0, SEEK_SET) != 0) return false;
  bytes.clear();
  size_t used = 0;
  for (;;) {
    bytes.resize(std::max(sizeHint + 1, used + (1 << 16)));
    const size_t n = std::fread(bytes.data() + used, 1, bytes.size() - used, file);
    used += n;
    if (n == 0 || used < bytes.size()) break;
  }
  bytes.resize(used);
  return std::ferror(file) == 0;
}

}  // namespace

void IndexAirwayLines(const std::string& bytes, AirwayFileIndex& index) {
  index.lineStarts.clear();
  index.linesByWord.clear();
  const char* const data = bytes.data();
  const size_t size = bytes.size();
  size_t pos = 0;
  while (pos < size) {
    // One read of the line reader: up to and with the line end, at most
    // AIRWAY_LINE_BYTES - 1 characters; a zero byte ends the text it sees.
    const char* line = data + pos;
    const size_t room = std::min(AIRWAY_LINE_BYTES - 1, size - pos);
    const void* lineEnd = std::memchr(line, '\n', room);
    const size_t taken = lineEnd ? static_cast<size_t>(static_cast<const char*>(lineEnd) - line) + 1 : room;
    const size_t length = strnlen(line, taken);
    index.lineStarts.push_back(static_cast<int64_t>(pos));
    pos += taken;
    if (length == AIRWAY_LINE_BYTES - 1 && line[length - 1] != '\n') {
      // A longer line: its rest is passed over.
      const void* rest = std::memchr(data + pos, '\n', size - pos);
      pos = rest ? static_cast<size_t>(static_cast<const char*>(rest) - data) + 1 : size;
    }
    size_t begin = 0;
    while (begin < length && (line[begin] == ' ' || line[begin] == '\t')) ++begin;
    size_t end = begin;
    while (end < length && !IsWordEnd(line[end])) ++end;
    index.linesByWord[std::string(line + begin, end - begin)].push_back(static_cast<int32_t>(index.lineStarts.size()));
  }
}

namespace {

std::shared_ptr<const AirwayFileIndex> BuildIndex(FILE* file, const struct stat& st) {
  std::string bytes;
  if (!ReadAll(file, static_cast<size_t>(std::max<off_t>(st.st_size, 0)), bytes)) return nullptr;
  auto index = std::make_shared<AirwayFileIndex>();
  IndexAirwayLines(bytes, *index);
  return index;
}

}  // namespace

std::shared_ptr<const AirwayFileIndex> AirwayIndexOnce(FILE* file) {
  FileIdentity id;
  struct stat st {};
  if (!IdentityOf(file, id, st)) return nullptr;
  return BuildIndex(file, st);
}

std::shared_ptr<const AirwayFileIndex> AirwayIndexOf(NavDatabase& db, FILE* file) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t readAt = Ns(now);
  FileIdentity id;
  struct stat st {};
  if (!IdentityOf(file, id, st)) return nullptr;
  if (!db.airwayIndexes) db.airwayIndexes = new AirwayIndexCache;
  std::list<KeptIndex>& files = db.airwayIndexes->files;
  auto it = files.begin();
  while (it != files.end() && !(it->id.device == id.device && it->id.inode == id.inode)) ++it;
  if (it != files.end()) {
    if (it->settled && it->id == id) {
      files.splice(files.begin(), files, it);
      return it->index;
    }
    files.erase(it);
  }
  auto index = BuildIndex(file, st);
  if (!index) return nullptr;
  files.push_front(KeptIndex{id, readAt - std::max(id.modified, id.changed) > kTimeTickNs, index});
  if (files.size() > kKeptFiles) files.pop_back();
  return index;
}

void FreeAirwayIndexes(NavDatabase& db) {
  delete db.airwayIndexes;
  db.airwayIndexes = nullptr;
}

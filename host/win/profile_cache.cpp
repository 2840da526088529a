#include "host/win/profile_cache.h"

#include <sys/stat.h>
#include <time.h>

#include <cstdint>
#include <list>
#include <mutex>
#include <string>

namespace host::detail {
namespace {

constexpr size_t kMaxFiles = 16;
// File times come from a clock that may lag by a tick: a file whose times are
// this close to the moment it was read could change again without its times
// changing, so its bytes are compared on the next read.
constexpr int64_t kTimeTickNs = 20'000'000;

int64_t Ns(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modified = 0;
  int64_t changed = 0;
  bool operator==(const Identity&) const = default;
};

bool IdentityOf(const std::filesystem::path& path, Identity& id) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  id = Identity{st.st_dev, st.st_ino, st.st_size, Ns(st.st_mtim), Ns(st.st_ctim)};
  return true;
}

int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return Ns(t);
}

struct Entry {
  std::string path;
  Identity id;
  bool settled;  // read well after its last change: its identity alone tells
  std::shared_ptr<const IniFile> ini;
};

struct Cache {
  std::mutex mu;
  std::list<Entry> entries;  // most recently read first
};

Cache& TheCache() {
  static Cache* cache = new Cache;  // outlives every module end
  return *cache;
}

bool Settled(const Identity& id, int64_t readAt) {
  return readAt - std::max(id.modified, id.changed) > kTimeTickNs;
}

}  // namespace

std::shared_ptr<const IniFile> CachedProfile(const std::filesystem::path& path) {
  const int64_t readAt = NowNs();
  Identity id;
  if (!IdentityOf(path, id)) {
    ForgetProfile(path);
    return nullptr;
  }
  Cache& c = TheCache();
  const std::string key = path.string();
  std::unique_lock lock(c.mu);
  auto it = c.entries.begin();
  while (it != c.entries.end() && it->path != key) ++it;
  if (it != c.entries.end()) {
    c.entries.splice(c.entries.begin(), c.entries, it);
    Entry& e = c.entries.front();
    if (e.id == id && e.settled) return e.ini;
    if (e.id == id) {
      // Times too fresh to tell: the bytes decide.
      std::string bytes;
      if (!ReadWholeFile(path, bytes)) return nullptr;
      if (bytes == e.ini->Text()) {
        e.settled = Settled(id, readAt);
        return e.ini;
      }
      auto ini = std::make_shared<IniFile>();
      ini->LoadText(std::move(bytes));
      e.ini = ini;
      e.settled = Settled(id, readAt);
      return e.ini;
    }
    c.entries.pop_front();
  }
  auto ini = std::make_shared<IniFile>();
  if (!ini->Load(path)) return nullptr;
  c.entries.push_front(Entry{key, id, Settled(id, readAt), ini});
  if (c.entries.size() > kMaxFiles) c.entries.pop_back();
  return ini;
}

void ForgetProfile(const std::filesystem::path& path) {
  Cache& c = TheCache();
  const std::string key = path.string();
  std::lock_guard lock(c.mu);
  c.entries.remove_if([&](const Entry& e) { return e.path == key; });
}

}  // namespace host::detail

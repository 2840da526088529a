// The file fault switch: operations refused by path, for tests of what a module
// does when a write, a replace or a delete fails.
#include "host/win/host.h"
#include "host/win/state.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// True when `path` is `folder` or lies inside it, component by component.
bool Within(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

}  // namespace

bool DenyFile(const std::string& winPath, FileFault fault) {
  if (!ResolvePath(winPath)) return false;
  std::lock_guard<std::mutex> lock(detail::State().mu);
  detail::State().files.faults[winPath] |= fault;
  return true;
}

void AllowFile(const std::string& winPath) {
  std::lock_guard<std::mutex> lock(detail::State().mu);
  detail::State().files.faults.erase(winPath);
}

namespace detail {

bool FileOperationDenied(const fs::path& nativePath, unsigned fault) {
  std::map<std::string, unsigned> faults;
  {
    std::lock_guard<std::mutex> lock(State().mu);
    faults = State().files.faults;
  }
  for (const auto& [winPath, bits] : faults) {
    if (!(bits & fault)) continue;
    // Resolved at each call: the folders may have appeared since the switch was set.
    auto denied = ResolvePath(winPath);
    if (denied && Within(nativePath, *denied)) return true;
  }
  return false;
}

}  // namespace detail

}  // namespace host

#include "host/win/state.h"

#include <unistd.h>

#include <cstring>
#include <system_error>

namespace host {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRootName = "C:\\Sim";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The path after the simulator folder prefix, or nullopt when the path names a
// place outside it.
std::optional<std::string_view> StripRoot(std::string_view p) {
  if (p.size() >= kRootName.size() && detail::EqualsNoCase(p.substr(0, kRootName.size()), kRootName) &&
      (p.size() == kRootName.size() || IsSeparator(p[kRootName.size()])))
    return p.substr(kRootName.size());
  if (p.size() >= 2 && p[1] == ':') return std::nullopt;                     // other drive
  if (p.size() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1])) return std::nullopt;  // UNC
  return p;
}

// The entry of `dir` named `name` whatever its letter case; an exact match wins.
std::optional<std::string> FindEntry(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  if (fs::exists(dir / name, ec)) return name;
  std::optional<std::string> found;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    // The smallest of several case variants, so the answer does not depend on
    // directory order.
    if (detail::EqualsNoCase(entry, name) && (!found || entry < *found)) found = entry;
  }
  return found;
}

}  // namespace

namespace detail {

void ResetFiles(HostState& s) {
  for (auto& [handle, file] : s.files.handles) ::close(file->fd);
  s.files.handles.clear();
  s.files.faults.clear();
  std::error_code ec;
  s.files.root = fs::current_path(ec);
}

}  // namespace detail

void SetSimRoot(const fs::path& root) { detail::State().files.root = root; }

fs::path SimRoot() {
  auto& root = detail::State().files.root;
  if (root.empty()) {
    std::error_code ec;
    root = fs::current_path(ec);
  }
  return root;
}

const char* SimRootWindowsName() { return kRootName.data(); }

std::optional<fs::path> ResolvePath(const std::string& winPath) {
  if (winPath.empty() || winPath.find('\0') != std::string::npos) return std::nullopt;
  auto rest = StripRoot(winPath);
  if (!rest) return std::nullopt;
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= rest->size()) {
    size_t end = pos;
    while (end < rest->size() && !IsSeparator((*rest)[end])) ++end;
    std::string part(rest->substr(pos, end - pos));
    if (part == "..") return std::nullopt;
    if (part.find(':') != std::string::npos) return std::nullopt;  // drive or stream name
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    pos = end + 1;
  }
  fs::path out = SimRoot();
  bool onDisk = true;
  for (const auto& part : parts) {
    if (onDisk) {
      if (auto found = FindEntry(out, part)) {
        out /= *found;
        continue;
      }
      onDisk = false;  // a missing tail keeps its spelling
    }
    out /= part;
  }
  return out;
}

}  // namespace host

extern "C" {

DWORD GetCurrentDirectoryA(DWORD size, char* buffer) {
  const auto len = static_cast<DWORD>(host::kRootName.size());
  // Too small: report the size needed, with its terminator, and write nothing.
  if (!buffer || size < len + 1) return len + 1;
  std::memcpy(buffer, host::kRootName.data(), len);
  buffer[len] = '\0';
  return len;
}

}  // extern "C"

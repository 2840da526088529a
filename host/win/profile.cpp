#include "host/win/ini.h"
#include "host/win/profile_cache.h"
#include "host/win/profile_sequence.h"
#include "host/win/state.h"

#include <algorithm>
#include <memory>
#include <cstring>

namespace host {
namespace {

// Copies a list of names, each zero-terminated, with a second zero after the
// last. When they do not fit, the list is cut and size - 2 returned, as Windows does.
DWORD CopyList(const std::vector<std::string>& names, char* out, DWORD size) {
  if (size == 1) {
    out[0] = '\0';
    return 0;
  }
  DWORD used = 0;
  for (const auto& name : names) {
    const DWORD room = size - 1 - used;  // keep one byte for the final zero
    if (name.size() + 1 > room) {
      const DWORD cut = room > 0 ? room - 1 : 0;
      std::memcpy(out + used, name.data(), cut);
      out[used + cut] = '\0';
      out[size - 1] = '\0';
      return size - 2;
    }
    std::memcpy(out + used, name.data(), name.size());
    used += static_cast<DWORD>(name.size());
    out[used++] = '\0';
  }
  out[used] = '\0';
  if (used == 0) out[1] = '\0';  // an empty list is still double-zero terminated
  return used;
}

DWORD CopyString(std::string_view text, char* out, DWORD size) {
  const DWORD n = static_cast<DWORD>(std::min<size_t>(text.size(), size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return n;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The document behind a profile path, parsed once for a run of reads; null when
// the path is refused or the file missing. Within a sequence the file is looked
// at by its first read only.
std::shared_ptr<const IniFile> LoadProfile(const char* path) {
  if (!path) return nullptr;
  if (auto held = detail::HeldProfile(path)) return *held;
  const uint64_t writes = detail::ProfileWrites();
  auto p = ResolvePath(path);
  auto ini = p ? detail::CachedProfile(*p) : nullptr;
  detail::HoldProfile(path, ini, writes);
  return ini;
}

}  // namespace
}  // namespace host

extern "C" {

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* def,
                               char* out, DWORD size, const char* path) {
  if (!out || size == 0) return 0;
  const auto loaded = host::LoadProfile(path);
  const host::IniFile empty;
  const host::IniFile& ini = loaded ? *loaded : empty;
  if (!section) return host::CopyList(ini.Sections(), out, size);
  if (!key) return host::CopyList(ini.Keys(section), out, size);
  std::optional<std::string_view> value;
  if (loaded) value = ini.GetView(section, key);
  if (!value) return host::CopyString(host::TrimRight(def ? def : ""), out, size);
  return host::CopyString(*value, out, size);
}

UINT GetPrivateProfileIntA(const char* section, const char* key, int def, const char* path) {
  if (!section || !key) return static_cast<UINT>(def);
  const auto ini = host::LoadProfile(path);
  if (!ini) return static_cast<UINT>(def);
  return static_cast<UINT>(ini->GetInt(section, key, def));
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* path) {
  if (!section || !path) return FALSE;
  auto p = host::ResolvePath(path);
  if (!p) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  host::IniFile ini;
  std::error_code ec;
  // A file that is there but cannot be read must not be replaced by a new one.
  if (!ini.Load(*p) && std::filesystem::exists(*p, ec)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  bool changed;
  if (!key) {
    changed = ini.RemoveSection(section);
  } else if (!value) {
    changed = ini.Remove(section, key);
  } else {
    if (!ini.Set(section, key, value)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    changed = true;
  }
  if (!changed) return TRUE;  // nothing to remove: the file stays as it was
  const bool saved = ini.Save(*p);
  // The next read parses the file again, whatever the save did to it.
  host::detail::ForgetProfile(*p);
  host::detail::NoteProfileWrite();
  if (!saved) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

}  // extern "C"

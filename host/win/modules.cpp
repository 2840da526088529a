#include "host/win/state.h"

#include <dlfcn.h>

#include <algorithm>

namespace host {
namespace {

namespace fs = std::filesystem;

std::vector<detail::ModuleEntry>& Modules() { return detail::State().modules.modules; }

detail::ModuleEntry* ByHandle(HMODULE h) {
  for (auto& m : Modules())
    if (h && m.handle == h) return &m;
  return nullptr;
}

// "fmcore.so" matches a module of that file name; a name without an extension
// ("MRVN", "fmcore") also matches on the stem, as Windows adds ".dll" itself.
bool NameMatches(const std::string& moduleName, std::string_view wanted) {
  if (detail::EqualsNoCase(moduleName, wanted)) return true;
  if (wanted.find('.') != std::string_view::npos) return false;
  const std::string stem = fs::path(moduleName).stem().string();
  return detail::EqualsNoCase(stem, wanted);
}

detail::ModuleEntry* ByName(std::string_view name) {
  // Only the base name counts, so "gauges\MRVN\proclib.gau" finds "proclib.gau".
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  for (auto& m : Modules())
    if (NameMatches(m.name, name)) return &m;
  return nullptr;
}

// Windows passes an ordinal in place of a name as a value below 0x10000.
bool IsOrdinal(const char* name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }

std::string SymbolKey(const char* name) {
  return IsOrdinal(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : name;
}

}  // namespace

namespace detail {

void ResetModules(HostState& s) {
  for (auto& m : s.modules.modules)
    for (; m.dl && m.refs > 0; --m.refs) dlclose(m.dl);
  s.modules = ModuleState{};
}

}  // namespace detail

HMODULE RegisterModule(const std::string& name) {
  if (auto* m = ByName(name)) return m->handle;
  detail::ModuleEntry entry;
  entry.name = name;
  entry.token = std::shared_ptr<char>(new char(0), std::default_delete<char>());
  entry.handle = reinterpret_cast<HMODULE>(entry.token.get());
  Modules().push_back(std::move(entry));
  return Modules().back().handle;
}

void UnregisterModule(const std::string& name) {
  std::erase_if(Modules(), [&](const detail::ModuleEntry& m) {
    return !m.dl && detail::EqualsNoCase(m.name, name);
  });
}

bool RegisterModuleSymbol(HMODULE module, const char* name, void* address) {
  auto* m = ByHandle(module);
  if (!m || !name) return false;
  m->symbols[SymbolKey(name)] = address;
  return true;
}

HMODULE LoadNative(const fs::path& path) {
  auto& state = detail::State().modules;
  dlerror();
  void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!dl) {
    const char* why = dlerror();
    state.lastError = why ? why : ("cannot load " + path.string());
    return nullptr;
  }
  auto handle = reinterpret_cast<HMODULE>(dl);
  if (auto* m = ByHandle(handle)) {  // loaded before: dlopen counted it again
    ++m->refs;
    return handle;
  }
  detail::ModuleEntry entry;
  entry.name = path.filename().string();
  entry.path = path;
  entry.dl = dl;
  entry.handle = handle;
  Modules().push_back(std::move(entry));
  return handle;
}

void* NativeSymbol(HMODULE module, const char* name) {
  auto* m = ByHandle(module);
  if (!m || !name) return nullptr;
  auto it = m->symbols.find(SymbolKey(name));
  if (it != m->symbols.end()) return it->second;
  if (!m->dl) return nullptr;
  // A shared object exports ordinal N as "ordinal_N".
  const std::string symbol = IsOrdinal(name) ? "ordinal_" + SymbolKey(name).substr(1) : name;
  return dlsym(m->dl, symbol.c_str());
}

std::string LastLoadError() { return detail::State().modules.lastError; }

}  // namespace host

extern "C" {

HMODULE LoadLibraryA(const char* path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string_view p(path);
  // A bare name of a module already in the process is that module.
  if (p.find_first_of("\\/") == std::string_view::npos) {
    if (auto* m = host::ByName(p)) {
      if (m->dl) return host::LoadNative(m->path);  // counts one more reference
      return m->handle;
    }
  }
  auto native = host::ResolvePath(path);
  std::error_code ec;
  if (!native || !std::filesystem::is_regular_file(*native, ec)) {
    host::detail::State().modules.lastError = std::string("module not found: ") + path;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  HMODULE h = host::LoadNative(*native);
  if (!h) SetLastError(ERROR_MOD_NOT_FOUND);
  return h;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  if (!host::ByHandle(module)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* address = host::NativeSymbol(module, name);
  if (!address) SetLastError(ERROR_PROC_NOT_FOUND);
  return reinterpret_cast<FARPROC>(address);
}

BOOL FreeLibrary(HMODULE module) {
  auto& modules = host::Modules();
  auto it = std::find_if(modules.begin(), modules.end(),
                         [&](const host::detail::ModuleEntry& m) { return m.handle == module; });
  if (!module || it == modules.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!it->dl) return TRUE;  // lives in the host; nothing to unload
  void* dl = it->dl;
  if (--it->refs == 0) modules.erase(it);
  dlclose(dl);
  return TRUE;
}

HMODULE GetModuleHandleA(const char* name) {
  if (!name) {
    static char program = 0;  // the host program itself
    return reinterpret_cast<HMODULE>(&program);
  }
  auto* m = host::ByName(name);
  return m ? m->handle : nullptr;
}

}  // extern "C"

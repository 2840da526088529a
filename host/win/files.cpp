#include "host/win/state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {
namespace {

namespace fs = std::filesystem;

// Resolves a Windows path or records why it failed. Refused paths fail as a
// missing path would.
std::optional<fs::path> Resolve(const char* winPath) {
  if (!winPath) {
    detail::SetError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  auto p = ResolvePath(winPath);
  if (!p) detail::SetError(ERROR_PATH_NOT_FOUND);
  return p;
}

DWORD ErrorFromErrno(int e) {
  switch (e) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    default: return ERROR_ACCESS_DENIED;
  }
}

// Errors for a path whose folder may be missing: Windows tells the two apart.
DWORD MissingError(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p.parent_path(), ec) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

detail::OpenFile* Lookup(HANDLE h) {
  auto& handles = detail::State().files.handles;
  auto it = handles.find(h);
  if (it == handles.end()) {
    detail::SetError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second.get();
}

// The whole transfer of ReadFile and WriteFile: repeats the call until all bytes
// are moved, retries interrupted calls, and reports what was moved. step returns
// the bytes one call moved (0 is the end of the file for a read).
template <typename Step>
BOOL Transfer(HANDLE file, const void* buffer, DWORD bytes, DWORD* moved, bool zeroEnds, Step step) {
  if (moved) *moved = 0;
  auto* f = host::Lookup(file);
  if (!f) return FALSE;
  if (!buffer && bytes > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD done = 0;
  while (done < bytes) {
    ssize_t n = step(f->fd, done, bytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 && zeroEnds) break;  // end of file: success with fewer bytes
    if (n <= 0) {
      SetLastError(ERROR_ACCESS_DENIED);
      if (moved) *moved = done;
      return FALSE;
    }
    done += static_cast<DWORD>(n);
  }
  if (moved) *moved = done;
  return TRUE;
}

}  // namespace

size_t OpenFileCount() { return detail::State().files.handles.size(); }

}  // namespace host

extern "C" {

DWORD GetFileAttributesA(const char* path) {
  auto p = host::Resolve(path);
  if (!p) return INVALID_FILE_ATTRIBUTES;
  struct stat st {};
  if (::stat(p->c_str(), &st) != 0) {
    SetLastError(host::MissingError(*p));
    return INVALID_FILE_ATTRIBUTES;
  }
  return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectoryA(const char* path, void*) {
  auto p = host::Resolve(path);
  if (!p) return FALSE;
  if (::mkdir(p->c_str(), 0755) != 0) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : host::ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileA(const char* path) {
  auto p = host::Resolve(path);
  if (!p) return FALSE;
  if (host::detail::FileOperationDenied(*p, host::kFileFaultDelete)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  struct stat st {};
  if (::lstat(p->c_str(), &st) != 0) {
    SetLastError(host::MissingError(*p));
    return FALSE;
  }
  if (S_ISDIR(st.st_mode) || ::unlink(p->c_str()) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileExA(const char* from, const char* to, DWORD flags) {
  auto src = host::Resolve(from);
  auto dst = host::Resolve(to);
  if (!src || !dst) return FALSE;
  if (host::detail::FileOperationDenied(*dst, host::kFileFaultReplace)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  struct stat st {};
  if (::lstat(src->c_str(), &st) != 0) {
    SetLastError(host::MissingError(*src));
    return FALSE;
  }
  struct stat dstStat {};
  if (::lstat(dst->c_str(), &dstStat) == 0) {
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    if (S_ISDIR(dstStat.st_mode)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  if (std::rename(src->c_str(), dst->c_str()) != 0) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : host::ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

HANDLE CreateFileA(const char* path, DWORD access, DWORD, void*, DWORD disposition, DWORD,
                   HANDLE) {
  auto p = host::Resolve(path);
  if (!p) return INVALID_HANDLE_VALUE;
  int flags = O_CLOEXEC;
  const bool read = access & GENERIC_READ;
  const bool write = access & GENERIC_WRITE;
  if (write && host::detail::FileOperationDenied(*p, host::kFileFaultCreate)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  flags |= (read && write) ? O_RDWR : write ? O_WRONLY : O_RDONLY;
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
  }
  if ((flags & O_TRUNC) && !write) {  // truncation needs write access
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  struct stat st {};
  const bool existed = ::stat(p->c_str(), &st) == 0;
  if (existed && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  int fd = ::open(p->c_str(), flags, 0644);
  if (fd < 0) {
    SetLastError(errno == ENOENT ? host::MissingError(*p) : host::ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  auto file = std::make_unique<host::detail::OpenFile>(host::detail::OpenFile{fd});
  if (write) {
    file->failWrites = host::detail::FileOperationDenied(*p, host::kFileFaultWrite);
    file->failClose = host::detail::FileOperationDenied(*p, host::kFileFaultClose);
  }
  HANDLE h = file.get();
  host::detail::State().files.handles.emplace(h, std::move(file));
  // Windows reports an existing file replaced or opened by these two as success
  // with ERROR_ALREADY_EXISTS.
  const bool mayExist = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
  SetLastError(mayExist && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD bytes, DWORD* read, void*) {
  return host::Transfer(file, buffer, bytes, read, true, [buffer](int fd, DWORD at, DWORD count) {
    return ::read(fd, static_cast<char*>(buffer) + at, count);
  });
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytes, DWORD* written, void*) {
  const auto step = [buffer](int fd, DWORD at, DWORD count) {
    return ::write(fd, static_cast<const char*>(buffer) + at, count);
  };
  const auto* f = host::Lookup(file);
  if (f != nullptr && f->failWrites) {
    // The disk fills up part-way: the first half goes out, then the write fails.
    if (host::Transfer(file, buffer, bytes / 2, written, false, step)) SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return host::Transfer(file, buffer, bytes, written, false, step);
}

BOOL CloseHandle(HANDLE handle) {
  if (host::detail::CloseSyncObject(handle)) return TRUE;
  auto& handles = host::detail::State().files.handles;
  auto it = handles.find(handle);
  if (it == handles.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const bool failClose = it->second->failClose;
  ::close(it->second->fd);
  handles.erase(it);
  if (failClose) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileSize(HANDLE file, DWORD* high) {
  auto* f = host::Lookup(file);
  struct stat st {};
  if (!f || ::fstat(f->fd, &st) != 0) {
    if (high) *high = 0;
    return INVALID_FILE_SIZE;
  }
  const auto size = static_cast<uint64_t>(st.st_size);
  if (high) *high = static_cast<DWORD>(size >> 32);
  return static_cast<DWORD>(size);
}

}  // extern "C"

FILE* host_fopen(const char* winPath, const char* mode) {
  if (!winPath || !mode) return nullptr;
  auto p = host::ResolvePath(winPath);
  std::error_code ec;
  if (!p || std::filesystem::is_directory(*p, ec)) {
    errno = ENOENT;
    return nullptr;
  }
  const bool write = std::strpbrk(mode, "wa+") != nullptr;
  if (write && host::detail::FileOperationDenied(*p, host::kFileFaultCreate)) {
    errno = EACCES;
    return nullptr;
  }
  FILE* f = std::fopen(p->c_str(), mode);
  if (f == nullptr || !write) return f;
  const bool failWrites = host::detail::FileOperationDenied(*p, host::kFileFaultWrite);
  const bool failClose = host::detail::FileOperationDenied(*p, host::kFileFaultClose);
  return failWrites || failClose ? host::detail::FaultyWriteStream(f, failWrites, failClose) : f;
}

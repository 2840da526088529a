// Internal: the one process-wide state of the Windows stand-in. Not for modules.
#pragma once

#include "host/win/host.h"
#include "host/win/windows.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

namespace host::detail {

struct TimerEntry {
  HWND hwnd;
  UINT_PTR id;
  UINT periodMs;
  TIMERPROC proc;
  uint64_t dueMs;
  uint64_t order;  // creation order, breaks ties between equal due times
};

struct ClockState {
  bool realtime = false;
  std::chrono::steady_clock::time_point wallAnchor{};
  uint64_t virtualAnchorMs = 0;
  std::vector<TimerEntry> timers;
  UINT_PTR nextTimerId = 1;
  uint64_t nextOrder = 0;
};

struct WindowEntry {
  std::string className;
  std::string windowName;
  WNDPROC proc;
  void* user;
};

// A synchronous send from another thread, waiting for the main loop.
struct CrossSend {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;      // served by the main loop
  bool released = false;  // given up: abort, reset or timeout
};

struct QueuedMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  std::shared_ptr<CrossSend> send;  // null for a posted message
};

// Guarded by HostState::mu: other threads post and send.
struct WindowState {
  std::map<uintptr_t, WindowEntry> windows;
  uintptr_t nextHandle = 0x10010;
  HWND active = nullptr;
  std::deque<QueuedMessage> queue;
  bool sendsAborted = false;
  uint32_t sendTimeoutMs = UINT32_MAX;  // wait as long as it takes, as Windows does
  int blockedSenders = 0;
};

struct DialogState {
  std::vector<MessageBoxRecord> boxes;
  std::vector<int> quits;
  std::vector<std::string> debugOutput;
};

struct ModuleEntry {
  std::string name;  // file name, or the name given to RegisterModule
  std::filesystem::path path;  // native file of a loaded shared object
  void* dl = nullptr;  // null for a module registered from inside the host
  std::shared_ptr<char> token;  // gives a registered module a unique handle
  HMODULE handle = nullptr;
  int refs = 1;
  std::map<std::string, void*> symbols;
};

struct ModuleState {
  std::vector<ModuleEntry> modules;
  std::string lastError;
};

struct HookEntry {
  HHOOK handle;
  HOOKPROC proc;
};

struct InputState {
  std::vector<HookEntry> hooks;  // oldest first; the chain runs newest first
  uintptr_t nextHook = 0x20010;
  std::array<bool, 256> keys{};
  bool buttonsSwapped = false;
  std::optional<std::string> clipboard;
  bool clipboardFailOpen = false;
  bool clipboardOpen = false;
  HGLOBAL clipboardBlock = nullptr;
};

struct OpenFile {
  int fd;
  // File faults of the path when it was opened for writing (host::FileFault).
  bool failWrites = false;
  bool failClose = false;
};

struct FileState {
  std::filesystem::path root;
  std::map<HANDLE, std::unique_ptr<OpenFile>> handles;
  // Refused operations by Windows path (file_faults.cpp): FileFault bits.
  std::map<std::string, unsigned> faults;
};

struct HostState {
  std::mutex mu;
  std::condition_variable queueChanged;  // main loop waits for new queued messages
  std::condition_variable sendServed;    // blocked senders wait for their answer
  std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
  std::atomic<uint64_t> nowMs{0};
  std::atomic<uint32_t> tickStart{5000000};

  ClockState clock;
  WindowState win;  // guarded by mu
  DialogState dialogs;
  ModuleState modules;
  InputState input;
  FileState files;

  // Kept across Reset: modules keep registered numbers and memory blocks in their
  // own state, which outlives a host reset. Guarded by mu.
  std::map<std::string, UINT> registeredMessages;
  std::unordered_set<void*> globalBlocks;
  size_t mappedBlockBytes = 0;  // mappings of the live large blocks
};

HostState& State();

// Per-area parts of Reset, each in the file that owns the area.
void ResetWindows(HostState& s);
void ResetModules(HostState& s);
void ResetInput(HostState& s);
void ResetFiles(HostState& s);

// Whether a file fault (host::DenyFile) refuses the operation on this native path.
bool FileOperationDenied(const std::filesystem::path& nativePath, unsigned fault);
// A stream on an open file whose writes fail, or whose close reports a failure
// after closing the file; it owns `file`.
FILE* FaultyWriteStream(FILE* file, bool failWrites, bool failClose);

// Serve what is queued for the main loop now (posted messages, cross-thread sends).
void ServeQueue();
// Main loop wait on the wall clock that still serves cross-thread sends.
void WaitServing(std::chrono::steady_clock::time_point until);

void SetError(DWORD code);
// CloseHandle of an event, thread or port; false for any other handle.
bool CloseSyncObject(HANDLE handle);

inline char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace host::detail

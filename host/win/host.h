// The controls of the Windows stand-in: what the simulator stand-in (simhost),
// the peers and the tests use to drive and observe it. Modules never include this.
#pragma once

#include "windows.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

// Forget every timer, window, hook, captured box, quit request, clipboard text,
// key state and loaded module, and make the calling thread the main thread.
// The clock goes back to 0 and the tick count to its start value.
void Reset();
bool OnMainThread();

// ---- clock -------------------------------------------------------------------
// Virtual time in milliseconds since Reset. AdvanceMs(n) moves the clock forward,
// firing due timers in time order (each at most once per period, ties in the order
// the timers were set) and serving queued posted and cross-thread sent messages.
uint64_t NowMs();
void AdvanceMs(uint64_t ms);
// Serve queued messages and cross-thread sends without moving the clock.
void PumpMessages();
// Wall-clock mode: AdvanceMs sleeps so that virtual time follows real time.
void SetRealtime(bool on);
// Tick count at NowMs() == 0 (default 5,000,000); GetTickCount = start + now, mod 2^32.
void SetTickStart(uint32_t start);
size_t LiveTimerCount();

// Release every thread blocked in a cross-thread SendMessageA (they get 0) and make
// later cross-thread sends fail at once; used at shutdown. Waits at most boundMs
// for blocked senders to leave.
void AbortCrossThreadSends(uint32_t boundMs = 1000);
// The longest a cross-thread send waits for the main loop before it gives up with 0
// (default: no limit, as in Windows).
void SetCrossThreadSendTimeoutMs(uint32_t ms);
// Senders blocked in a cross-thread SendMessageA right now.
size_t PendingCrossThreadSends();

// ---- windows ----------------------------------------------------------------
HWND CreateWindow(const std::string& className, const std::string& windowName, WNDPROC proc,
                  void* user = nullptr);
void DestroyWindow(HWND hwnd);
void* WindowUser(HWND hwnd);
void SetActiveWindow(HWND hwnd);

// ---- message boxes and quit requests ----------------------------------------
struct MessageBoxRecord {
  HWND owner;
  std::string text;
  std::string caption;
  UINT flags;
};
const std::vector<MessageBoxRecord>& MessageBoxes();
const std::vector<int>& QuitRequests();
// Every OutputDebugStringA text since Reset, in order.
const std::vector<std::string>& DebugOutput();

// ---- modules ------------------------------------------------------------------
// Make GetModuleHandleA(name) find a module that lives inside the host (a peer).
HMODULE RegisterModule(const std::string& name);
void UnregisterModule(const std::string& name);
// What GetProcAddress(module, name) returns for a registered module; an ordinal is
// given as the name "#N" (or as the ordinal value itself). A loaded shared object
// serves ordinal N from its export "ordinal_N".
bool RegisterModuleSymbol(HMODULE module, const char* name, void* address);
// Load a shared object by native path (simhost's module loader); registered under
// its file name so GetModuleHandleA finds it. Null on failure with LastLoadError().
HMODULE LoadNative(const std::filesystem::path& path);
void* NativeSymbol(HMODULE module, const char* name);
std::string LastLoadError();

// ---- keyboard, mouse, clipboard ---------------------------------------------
// lParam of a WH_KEYBOARD call: repeat 0-15, scan 16-23, extended 24, context 29,
// previous state 30, transition 31.
LPARAM MakeKeyData(bool previousDown, bool keyUp, uint16_t repeat = 1, uint8_t scan = 0);
// Run the installed WH_KEYBOARD hooks with HC_ACTION (newest first). True when a
// hook swallowed the key (returned non-zero without passing it on).
bool DeliverKey(WPARAM vk, LPARAM keyData, int code = HC_ACTION);
// One press as the keyboard sends it: key-down (previous state 0), then key-up.
// True when either was swallowed.
bool PressKey(WPARAM vk);
size_t HookCount();
void SetKeyDown(int vk, bool down);
void SetMouseButtonsSwapped(bool swapped);
// Clipboard text (CF_TEXT bytes); nullopt = no text. failOpen makes OpenClipboard fail.
void SetClipboardText(std::optional<std::string> text, bool failOpen = false);

// ---- sounds ------------------------------------------------------------------------
struct SoundPlay {
  std::string name;
  HMODULE module;
  DWORD flags;
};
// Every PlaySoundA call since Reset, in order (any thread).
std::vector<SoundPlay> SoundPlays();
void ClearSoundPlays();

// ---- serial ports ------------------------------------------------------------------
// The device a port name opens (a real unit's serial device, or a pseudo-terminal's
// slave). A name mapped here wins over the setting; a name neither maps fails to open.
inline constexpr const char* kCommPortsSetting = "AV_COMM_PORTS";  // "COM3=/dev/ttyUSB0,COM4=..."
void MapCommPort(const std::string& name, const std::filesystem::path& device);
void UnmapCommPort(const std::string& name);
// Ports, events and threads from the serial section not yet closed.
size_t OpenSyncObjectCount();

// ---- simulator folder and files ---------------------------------------------------
// Every Windows path of the modules resolves inside this folder.
void SetSimRoot(const std::filesystem::path& root);
std::filesystem::path SimRoot();
// What GetCurrentDirectoryA reports for the simulator folder.
const char* SimRootWindowsName();
// Map a Windows path to the native path inside the simulator folder, finding each
// existing component whatever its letter case (a missing tail is kept as spelt).
// nullopt for "..", absolute paths outside the folder and foreign drive letters.
std::optional<std::filesystem::path> ResolvePath(const std::string& winPath);
// Handles from CreateFileA not yet closed (Reset closes them).
size_t OpenFileCount();

// File faults, as a full disk or a locked file gives them: the refused call fails
// with an ordinary error (ERROR_ACCESS_DENIED) and changes nothing. A fault on a
// folder covers everything inside it. Reset allows everything again.
enum FileFault : unsigned {
  kFileFaultCreate = 1u,   // CreateFileA with write access
  kFileFaultReplace = 2u,  // MoveFileExA onto the path
  kFileFaultDelete = 4u,   // DeleteFileA
  // host_fopen for writing opens (and creates) the file, but then every write
  // fails (kFileFaultWrite) or the data is written and fclose reports a failure
  // (kFileFaultClose), as a disk that fills up while a file is written. A handle
  // CreateFileA opens for writing meets the same faults: each WriteFile writes
  // the first half of its bytes and fails with ERROR_ACCESS_DENIED, or CloseHandle
  // closes the file and reports a failure.
  kFileFaultWrite = 8u,
  kFileFaultClose = 16u,
};
// False for a path that the path rules refuse.
bool DenyFile(const std::string& winPath, FileFault fault);
// Lifts every fault of that path.
void AllowFile(const std::string& winPath);

}  // namespace host

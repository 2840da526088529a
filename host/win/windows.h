// The small part of the Windows API that the gauge modules call, declared by us
// and served by libhost_win on Linux. Names, argument meanings and results follow
// the Windows functions the modules were written against; everything runs on the
// simulator's main thread unless a function says otherwise.
#pragma once

#include <cstdint>
#include <cstdio>

extern "C" {

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int16_t SHORT;
typedef int32_t LONG;
typedef uintptr_t UINT_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef void* HANDLE;
typedef void* HGLOBAL;

struct HWND__;
typedef HWND__* HWND;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HHOOK__;
typedef HHOOK__* HHOOK;

// void(*)() so that casting it to the real signature compiles without a
// -Wcast-function-type warning.
typedef void (*FARPROC)();
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef LRESULT (*HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define MAX_PATH 260

// ---- message boxes and quitting -------------------------------------------
#define MB_OK 0x00000000u
#define MB_ICONERROR 0x00000010u
#define MB_ICONHAND MB_ICONERROR
#define MB_ICONWARNING 0x00000030u
#define MB_ICONINFORMATION 0x00000040u
#define MB_SYSTEMMODAL 0x00001000u
#define IDOK 1
// Captured by the host (see host::MessageBoxes()); never blocks.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT flags);
// Recorded by the host (see host::QuitRequests()).
void PostQuitMessage(int exitCode);
// A line for the debugger's log: kept by the host (see host::DebugOutput()) and
// written to standard error.
void OutputDebugStringA(const char* text);

// ---- time and thread timers -----------------------------------------------
// Milliseconds on the host clock, 32 bits, wrapping; starts high (5,000,000).
DWORD GetTickCount(void);
DWORD GetCurrentThreadId(void);
// Thread timers: with a null window a new non-zero id is returned, unless id names
// a live thread timer, which is then restarted with the new period and procedure. Procedures run from the host's main loop, each at most once per
// period, in time order. KillTimer from inside the timer's own procedure is safe.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
#define WM_TIMER 0x0113u
void Sleep(DWORD ms);  // blocks the calling thread on the wall clock

// ---- windows and messages -------------------------------------------------
#define WM_USER 0x0400u
HWND FindWindowA(const char* className, const char* windowName);
// Same thread: calls the window procedure now. Another thread: queued and served
// by the main loop; the caller blocks until then (released with 0 at shutdown).
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Stable number in 0xC000..0xFFFF per distinct (case-insensitive) name.
UINT RegisterWindowMessageA(const char* name);
HWND GetActiveWindow(void);
BOOL IsWindow(HWND hwnd);

// ---- loaded modules -------------------------------------------------------
// Paths are Windows paths relative to the simulator folder (see the file notes).
HMODULE LoadLibraryA(const char* path);
// An ordinal N (a "name" below 0x10000) is the export "ordinal_N" of a shared object.
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);
// Finds a loaded module by base name ("MRVN", "fmcore.so"), case-insensitive.
HMODULE GetModuleHandleA(const char* name);

// ---- keyboard hook, key state, mouse --------------------------------------
#define WH_KEYBOARD 2
#define HC_ACTION 0
#define HC_NOREMOVE 3
HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
SHORT GetKeyState(int vk);        // high bit set while down
SHORT GetAsyncKeyState(int vk);   // high bit set while down
#define MAPVK_VK_TO_CHAR 2
UINT MapVirtualKeyA(UINT code, UINT mapType);  // US layout
#define SM_SWAPBUTTON 23
int GetSystemMetrics(int index);

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#define VK_NUMPAD0 0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_OEM_PLUS 0xBB
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF

// ---- clipboard ------------------------------------------------------------
#define CF_TEXT 1
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard(void);
BOOL IsClipboardFormatAvailable(UINT format);
HANDLE GetClipboardData(UINT format);  // a global block; GlobalLock gives the text

// ---- fixed memory blocks --------------------------------------------------
#define GMEM_FIXED 0x0000u
#define GMEM_ZEROINIT 0x0040u
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
HGLOBAL GlobalFree(HGLOBAL block);  // null on success
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);

// ---- files ----------------------------------------------------------------
// Windows paths: ".\x", "\x", "x" and "<simulator folder>\x" all name x inside the
// simulator folder; '\' and '/' both separate; every component is found whatever
// its letter case. "..", other absolute paths and other drive letters are refused
// (the call fails as for a missing file).
DWORD GetCurrentDirectoryA(DWORD size, char* buffer);  // the simulator folder
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define FILE_ATTRIBUTE_DIRECTORY 0x10u
#define FILE_ATTRIBUTE_NORMAL 0x80u
DWORD GetFileAttributesA(const char* path);
BOOL CreateDirectoryA(const char* path, void* security);  // fails if it exists
BOOL DeleteFileA(const char* path);
#define MOVEFILE_REPLACE_EXISTING 0x1u
BOOL MoveFileExA(const char* from, const char* to, DWORD flags);
DWORD GetLastError(void);  // per thread
void SetLastError(DWORD code);
#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_INVALID_PARAMETER 87
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_ALREADY_EXISTS 183

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)
HANDLE CreateFileA(const char* path, DWORD access, DWORD share, void* security,
                   DWORD disposition, DWORD flags, HANDLE templ);
BOOL ReadFile(HANDLE file, void* buffer, DWORD bytes, DWORD* read, void* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytes, DWORD* written, void* overlapped);
BOOL CloseHandle(HANDLE handle);
#define INVALID_FILE_SIZE 0xFFFFFFFFu
DWORD GetFileSize(HANDLE file, DWORD* high);

// ---- sounds ---------------------------------------------------------------
#define SND_SYNC 0x0000u
#define SND_ASYNC 0x0001u
#define SND_RESOURCE 0x00040004u
// Logged by the host (see host::SoundPlays()), never played; TRUE for a name.
BOOL PlaySoundA(const char* sound, HMODULE module, DWORD flags);

// ---- events, threads and serial ports (the hardware CDU link) ---------------
// Objects of this section are closed with CloseHandle. Events and the port may be
// used from any thread.
#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0u
#define WAIT_TIMEOUT 258u
#define WAIT_FAILED 0xFFFFFFFFu
#define ERROR_TIMEOUT 1460
#define ERROR_BUSY 170
HANDLE CreateEventA(void* security, BOOL manualReset, BOOL initialState, const char* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
typedef DWORD (*LPTHREAD_START_ROUTINE)(void* parameter);
HANDLE CreateThread(void* security, size_t stackSize, LPTHREAD_START_ROUTINE start, void* parameter,
                    DWORD flags, DWORD* threadId);
// An event until it is set (an auto-reset one is reset by the wait), a thread until
// it has ended. WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
DWORD WaitForSingleObject(HANDLE object, DWORD ms);
// The same on the main thread, serving messages sent to its windows from other
// threads while it waits.
DWORD MsgWaitForSingleObject(HANDLE object, DWORD ms);

// Serial ports by name ("COM3"): only names the host maps to a device open, each
// once at a time (exclusive), for reading and writing.
HANDLE OpenCommPort(const char* name);
#define NOPARITY 0
#define ONESTOPBIT 0
#define DTR_CONTROL_DISABLE 0
#define DTR_CONTROL_ENABLE 1
typedef struct _DCB {
  DWORD BaudRate;
  BYTE ByteSize;
  BYTE Parity;
  BYTE StopBits;
  BYTE fDtrControl;
  BOOL fOutxDsrFlow;
  BOOL fDsrSensitivity;
} DCB;
BOOL GetCommState(HANDLE port, DCB* dcb);
BOOL SetCommState(HANDLE port, const DCB* dcb);
#define EV_RXCHAR 0x0001u
#define EV_RXFLAG 0x0004u
BOOL SetCommMask(HANDLE port, DWORD mask);
#define MAXDWORD 0xFFFFFFFFu
typedef struct _COMMTIMEOUTS {
  DWORD ReadIntervalTimeout;  // MAXDWORD with the others 0: reads return at once
  DWORD ReadTotalTimeoutMultiplier;
  DWORD ReadTotalTimeoutConstant;
  DWORD WriteTotalTimeoutMultiplier;
  DWORD WriteTotalTimeoutConstant;
} COMMTIMEOUTS;
BOOL SetCommTimeouts(HANDLE port, const COMMTIMEOUTS* timeouts);
// Waits until the port has an event of its mask (or has hung up: the next read
// fails) or the stop event is set: WAIT_OBJECT_0 for the stop event, WAIT_OBJECT_0 + 1
// for the port, WAIT_FAILED.
DWORD WaitCommEventOrStop(HANDLE port, HANDLE stopEvent);
// Whatever has arrived, up to size bytes, without waiting; FALSE once the line is gone.
BOOL ReadCommPort(HANDLE port, void* buffer, DWORD size, DWORD* read);
// Writes all bytes, waiting for their completion at most boundMs; FALSE with
// ERROR_TIMEOUT when the line does not take them in time (some may have gone).
BOOL WriteCommPort(HANDLE port, const void* buffer, DWORD bytes, DWORD* written, DWORD boundMs);

// ---- profile (INI) functions ---------------------------------------------
// Windows profile semantics: section and key names case-insensitive, first match
// wins, values trimmed (matching quotes stripped), the copy cut to size - 1.
// Writes keep every other byte of the file and its line ends, add a missing key or
// section and create a missing file. Paths as for the file functions.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* def,
                               char* out, DWORD size, const char* path);
UINT GetPrivateProfileIntA(const char* section, const char* key, int def, const char* path);
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* path);

}  // extern "C"

// C-library file access through the same path rules ("r", "rb", "rb+", "wb+" ...).
// Returns null for a refused or missing path, like fopen.
FILE* host_fopen(const char* winPath, const char* mode);

// Profile reads of one file taken as one sequence: between host_profile_begin and
// the matching host_profile_end (same path text, same thread; they nest), the
// profile functions find and check the file at the first read of the path and
// answer the following reads from that same version, without looking at the disk
// again. A write through the profile functions is seen by the next read; a change
// made on disk by other means is seen by the first read after the sequence.
void host_profile_begin(const char* path);
void host_profile_end(const char* path);

// Events and threads of the stand-in, and the handle table they share with the
// serial ports.
#include "host/win/sync_objects.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>

#include "host/win/host.h"
#include "host/win/state.h"

namespace host::detail {
namespace {

struct Table {
  std::mutex mu;
  std::map<HANDLE, std::shared_ptr<SyncObject>> objects;
  uintptr_t next = 0x30010;
  std::set<std::string> openPorts;
};

Table& Objects() {
  static Table table;
  return table;
}

// Reads the event's counter: true when it was set (an auto-reset event is reset).
bool TakeEvent(EventObject& e) {
  if (!e.manualReset) {
    uint64_t value = 0;
    return ::read(e.fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
  }
  pollfd p{e.fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1;
}

DWORD WaitEvent(EventObject& e, DWORD ms, bool serving) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms == INFINITE ? 1u << 30 : ms);
  for (;;) {
    pollfd p{e.fd, POLLIN, 0};
    const int slice = serving ? 5 : 50;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    const int wait = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(left.count(), slice)));
    if (::poll(&p, 1, wait) == 1 && TakeEvent(e)) return WAIT_OBJECT_0;
    if (serving) ServeQueue();
    if (std::chrono::steady_clock::now() >= until) return WAIT_TIMEOUT;
  }
}

DWORD WaitThread(ThreadObject& t, DWORD ms, bool serving) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms == INFINITE ? 1u << 30 : ms);
  for (;;) {
    {
      std::unique_lock lock(t.mu);
      const auto slice = std::chrono::steady_clock::now() + std::chrono::milliseconds(serving ? 5 : 50);
      t.ended.wait_until(lock, std::min(until, slice), [&] { return t.done; });
      if (t.done) return WAIT_OBJECT_0;
    }
    if (serving) ServeQueue();
    if (std::chrono::steady_clock::now() >= until) return WAIT_TIMEOUT;
  }
}

DWORD Wait(HANDLE object, DWORD ms, bool serving) {
  std::shared_ptr<SyncObject> o = FindSyncObject(object);
  if (!o) {
    SetError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  if (o->kind == SyncObject::Kind::kEvent) return WaitEvent(static_cast<EventObject&>(*o), ms, serving);
  if (o->kind == SyncObject::Kind::kThread) return WaitThread(static_cast<ThreadObject&>(*o), ms, serving);
  SetError(ERROR_INVALID_HANDLE);
  return WAIT_FAILED;
}

}  // namespace

EventObject::~EventObject() {
  if (fd >= 0) ::close(fd);
}

ThreadObject::~ThreadObject() {
  // A thread still running when its last handle goes keeps running on its own.
  if (thread.joinable()) {
    bool ended;
    {
      std::lock_guard lock(mu);
      ended = done;
    }
    if (ended && thread.get_id() != std::this_thread::get_id())
      thread.join();
    else
      thread.detach();
  }
}

HANDLE AddSyncObject(std::shared_ptr<SyncObject> object) {
  Table& t = Objects();
  std::lock_guard lock(t.mu);
  HANDLE h = reinterpret_cast<HANDLE>(t.next);
  t.next += 4;
  t.objects[h] = std::move(object);
  return h;
}

std::shared_ptr<SyncObject> FindSyncObject(HANDLE handle) {
  Table& t = Objects();
  std::lock_guard lock(t.mu);
  auto it = t.objects.find(handle);
  return it == t.objects.end() ? nullptr : it->second;
}

bool CloseSyncObject(HANDLE handle) {
  std::shared_ptr<SyncObject> o;
  {
    Table& t = Objects();
    std::lock_guard lock(t.mu);
    auto it = t.objects.find(handle);
    if (it == t.objects.end()) return false;
    o = std::move(it->second);
    t.objects.erase(it);
  }
  return true;  // the object goes with its last user
}

bool ClaimPortName(const std::string& name) {
  Table& t = Objects();
  std::lock_guard lock(t.mu);
  return t.openPorts.insert(name).second;
}

void ReleasePortName(const std::string& name) {
  Table& t = Objects();
  std::lock_guard lock(t.mu);
  t.openPorts.erase(name);
}

}  // namespace host::detail

namespace host {

size_t OpenSyncObjectCount() {
  detail::Table& t = detail::Objects();
  std::lock_guard lock(t.mu);
  return t.objects.size();
}

}  // namespace host

extern "C" {

HANDLE CreateEventA(void*, BOOL manualReset, BOOL initialState, const char*) {
  auto e = std::make_shared<host::detail::EventObject>();
  e->fd = ::eventfd(initialState ? 1 : 0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (e->fd < 0) {
    host::detail::SetError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  e->manualReset = manualReset != FALSE;
  return host::detail::AddSyncObject(std::move(e));
}

BOOL SetEvent(HANDLE event) {
  auto e = host::detail::Find<host::detail::EventObject>(event, host::detail::SyncObject::Kind::kEvent);
  if (!e) return FALSE;
  const uint64_t one = 1;
  // A counter that is already set stays set.
  return ::write(e->fd, &one, sizeof one) == static_cast<ssize_t>(sizeof one) || errno == EAGAIN;
}

BOOL ResetEvent(HANDLE event) {
  auto e = host::detail::Find<host::detail::EventObject>(event, host::detail::SyncObject::Kind::kEvent);
  if (!e) return FALSE;
  uint64_t value = 0;
  (void)!::read(e->fd, &value, sizeof value);
  return TRUE;
}

HANDLE CreateThread(void*, size_t, LPTHREAD_START_ROUTINE start, void* parameter, DWORD, DWORD* threadId) {
  if (start == nullptr) return nullptr;
  auto t = std::make_shared<host::detail::ThreadObject>();
  // The thread holds its own reference: it outlives a handle closed early.
  t->thread = std::thread([t, start, parameter] {
    start(parameter);
    std::lock_guard lock(t->mu);
    t->done = true;
    t->ended.notify_all();
  });
  if (threadId) *threadId = 0;
  return host::detail::AddSyncObject(std::move(t));
}

DWORD WaitForSingleObject(HANDLE object, DWORD ms) { return host::detail::Wait(object, ms, false); }

DWORD MsgWaitForSingleObject(HANDLE object, DWORD ms) { return host::detail::Wait(object, ms, true); }

}  // extern "C"

// Internal: the table of events, threads and serial ports behind their handles.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "host/win/windows.h"

namespace host::detail {

struct SyncObject {
  enum class Kind { kEvent, kThread, kPort } kind;
  virtual ~SyncObject() = default;
  explicit SyncObject(Kind k) : kind(k) {}
};

// An eventfd: readable while set.
struct EventObject : SyncObject {
  EventObject() : SyncObject(Kind::kEvent) {}
  ~EventObject() override;
  int fd = -1;
  bool manualReset = true;
};

struct ThreadObject : SyncObject {
  ThreadObject() : SyncObject(Kind::kThread) {}
  ~ThreadObject() override;
  std::thread thread;
  std::mutex mu;
  std::condition_variable ended;
  bool done = false;
};

struct PortObject : SyncObject {
  PortObject() : SyncObject(Kind::kPort) {}
  ~PortObject() override;
  int fd = -1;
  std::string name;
  DWORD mask = 0;
  DCB dcb{};
};

HANDLE AddSyncObject(std::shared_ptr<SyncObject> object);
std::shared_ptr<SyncObject> FindSyncObject(HANDLE handle);
template <typename T>
std::shared_ptr<T> Find(HANDLE handle, SyncObject::Kind kind) {
  std::shared_ptr<SyncObject> o = FindSyncObject(handle);
  if (!o || o->kind != kind) return nullptr;
  return std::static_pointer_cast<T>(o);
}
// Port names open now (exclusive opening).
bool ClaimPortName(const std::string& name);
void ReleasePortName(const std::string& name);

}  // namespace host::detail

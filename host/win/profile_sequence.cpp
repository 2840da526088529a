#include "host/win/profile_sequence.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "host/win/host.h"
#include "host/win/state.h"
#include "host/win/windows.h"

namespace host::detail {
namespace {

std::atomic<uint64_t> writes{0};

struct Sequence {
  std::string path;  // as the caller names it
  int depth = 0;     // nested begins still open
  bool holding = false;
  std::string root;  // the simulator folder the path was found in
  uint64_t writes = 0;
  std::shared_ptr<const IniFile> ini;
};

// Few at a time: a reader holds the one file it is reading.
thread_local std::vector<Sequence> sequences;

Sequence* SequenceOf(const char* path) {
  for (Sequence& s : sequences)
    if (s.path == path) return &s;
  return nullptr;
}

}  // namespace

std::optional<std::shared_ptr<const IniFile>> HeldProfile(const char* path) {
  if (sequences.empty()) return std::nullopt;
  Sequence* s = SequenceOf(path);
  if (!s || !s->holding || s->writes != writes.load(std::memory_order_acquire) || s->root != State().files.root.native())
    return std::nullopt;
  return s->ini;
}

void HoldProfile(const char* path, std::shared_ptr<const IniFile> ini, uint64_t writesBefore) {
  if (sequences.empty()) return;
  if (Sequence* s = SequenceOf(path)) {
    s->holding = true;
    s->root = SimRoot().native();
    s->writes = writesBefore;
    s->ini = std::move(ini);
  }
}

uint64_t ProfileWrites() { return writes.load(std::memory_order_acquire); }
void NoteProfileWrite() { writes.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace host::detail

void host_profile_begin(const char* path) {
  if (!path) return;
  using host::detail::sequences;
  if (host::detail::Sequence* s = host::detail::SequenceOf(path)) {
    ++s->depth;
    return;
  }
  host::detail::Sequence& s = sequences.emplace_back();
  s.path = path;
  s.depth = 1;
}

void host_profile_end(const char* path) {
  if (!path) return;
  using host::detail::sequences;
  host::detail::Sequence* s = host::detail::SequenceOf(path);
  if (!s || --s->depth > 0) return;
  sequences.erase(sequences.begin() + (s - sequences.data()));
}

// PlaySoundA: the stand-in has no speaker; each call is logged for the tests.
#include <mutex>

#include "host/win/host.h"

namespace host {
namespace {

std::mutex& SoundMutex() {
  static std::mutex mu;
  return mu;
}
std::vector<SoundPlay>& SoundLog() {
  static std::vector<SoundPlay> log;
  return log;
}

}  // namespace

std::vector<SoundPlay> SoundPlays() {
  std::lock_guard<std::mutex> lock(SoundMutex());
  return SoundLog();
}

void ClearSoundPlays() {
  std::lock_guard<std::mutex> lock(SoundMutex());
  SoundLog().clear();
}

}  // namespace host

extern "C" BOOL PlaySoundA(const char* sound, HMODULE module, DWORD flags) {
  if (sound == nullptr) return FALSE;
  std::lock_guard<std::mutex> lock(host::SoundMutex());
  host::SoundLog().push_back({sound, module, flags});
  return TRUE;
}

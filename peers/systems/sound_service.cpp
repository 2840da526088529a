#include "peers/systems/sound_service.h"

#include <cstring>

#include "common/systems/systems_service_record.h"
#include "host/gauge/wave_resources.h"
#include "host/win/host.h"
#include "host/win/windows.h"

namespace systems {

namespace {

// Resource names come from another module's memory: read a bounded length.
constexpr size_t kMaxNameLength = 255;

std::string BoundedName(const char* name) {
  if (name == nullptr) return {};
  return std::string(name, strnlen(name, kMaxNameLength));
}

// Whether a registration may go ahead: a caller that is a loaded module must
// carry the resource; its bytes are copied into *wave.
bool FindWave(void* moduleInstance, const std::string& name, std::vector<unsigned char>* wave) {
  if (moduleInstance == nullptr) return true;
  auto* table = reinterpret_cast<const WAVE_RESOURCE*>(
      GetProcAddress(static_cast<HMODULE>(moduleInstance), kWaveResourcesSymbol));
  if (table == nullptr) return GetLastError() == ERROR_INVALID_HANDLE;  // no module: nothing to check
  for (const WAVE_RESOURCE* r = table; r->name != nullptr; ++r) {
    if (name == r->name) {
      wave->assign(r->bytes, r->bytes + r->size);
      return true;
    }
  }
  return false;
}

}  // namespace

int32_t SoundService::Control(void* moduleInstance, int32_t* handle, int32_t* state, int32_t op,
                              const char* resourceName, int32_t flags) {
  int32_t result = 0;
  const std::string name = BoundedName(resourceName);
  switch (op) {
    case SOUND_OP_REGISTER:
      if (std::vector<unsigned char> wave; handle != nullptr && !name.empty() && FindWave(moduleInstance, name, &wave)) {
        registered_.push_back(name);
        waves_.push_back(std::move(wave));
        *handle = static_cast<int32_t>(registered_.size());
        if (state != nullptr) *state = SOUND_STATE_STOPPED;
        result = 1;
      }
      break;
    case SOUND_OP_PLAY:
    case SOUND_OP_STOP:
      if (handle != nullptr && Registered(*handle)) {
        if (state != nullptr) *state = op == SOUND_OP_PLAY ? SOUND_STATE_PLAYING : SOUND_STATE_STOPPED;
        result = 1;
      }
      break;
    default:
      break;
  }
  log_.push_back({moduleInstance, op, handle != nullptr ? *handle : 0, name, flags, result, host::NowMs()});
  return result;
}

std::string SoundService::NameOf(int32_t handle) const {
  return Registered(handle) ? registered_[handle - 1] : std::string();
}

std::vector<std::string> SoundService::TakePlayedNames() {
  std::vector<std::string> names;
  for (const SoundCall& c : log_) {
    if (c.op == SOUND_OP_PLAY) names.push_back(NameOf(c.handle));
  }
  log_.clear();
  return names;
}

const std::vector<unsigned char>& SoundService::WaveOf(int32_t handle) const {
  static const std::vector<unsigned char> kNone;
  return Registered(handle) ? waves_[handle - 1] : kNone;
}

void SoundService::Clear() {
  log_.clear();
  registered_.clear();
  waves_.clear();
}

bool SoundService::Registered(int32_t handle) const {
  return handle >= 1 && static_cast<size_t>(handle) <= registered_.size();
}

}  // namespace systems

// The sound service of the systems module stand-in: registers named sound
// resources, plays and stops them by handle, and logs every call for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace systems {

struct SoundCall {
  void* moduleInstance;
  int32_t op;      // SoundControlOp
  int32_t handle;  // the handle's value after the call (0 when there was none)
  std::string name;
  int32_t flags;
  int32_t result;
  uint64_t timeMs = 0;  // the simulator's virtual time of the call
};

// Sound state written through the caller's state pointer.
enum SoundState : int32_t {
  SOUND_STATE_STOPPED = 0,
  SOUND_STATE_PLAYING = 1,
};

class SoundService {
 public:
  // The service behind SystemsServiceRecord.soundControl. Register (op 0) needs a
  // name and a handle pointer and gives a new non-zero handle; when the caller
  // names a loaded module, the name must be one of its WAVE resources
  // (host/gauge/wave_resources.h), else nothing is registered. Play (1) and stop
  // (-1) need a registered handle. Returns 1 when the call was served, else 0.
  int32_t Control(void* moduleInstance, int32_t* handle, int32_t* state, int32_t op,
                  const char* resourceName, int32_t flags);

  const std::vector<SoundCall>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // Resource name registered under a handle; "" when none.
  std::string NameOf(int32_t handle) const;
  // The names played since the log was last cleared, in order; clears the log.
  std::vector<std::string> TakePlayedNames();
  // The WAVE file registered under a handle, copied from the module at
  // registration; empty when the caller was no loaded module.
  const std::vector<unsigned char>& WaveOf(int32_t handle) const;
  void Clear();

 private:
  bool Registered(int32_t handle) const;

  std::vector<SoundCall> log_;
  std::vector<std::string> registered_;  // handle n is registered_[n - 1]
  std::vector<std::vector<unsigned char>> waves_;  // the same index
};

}  // namespace systems

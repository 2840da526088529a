// Slot 13: the systems module's service functions, its not-ready flag and the
// command mailbox. Whoever handles a mailbox code sets commandCode back to 0.
#pragma once

#include "common/systems/record_layout.h"

// Non-zero once per press of the key assigned to the KeyBindingTable entry.
typedef int32_t (*PollKeyBindingService)(void* entry, int32_t one);
// Non-zero when the keystroke (modifier bits, virtual key) is the entry's assignment.
typedef int32_t (*MatchKeyBindingService)(void* entry, int32_t one, int32_t modifiers, int32_t vk);
// Sound channels: register (module instance, resource name, flags 0), play (flags 9), stop.
typedef int32_t (*SoundControlService)(void* moduleInstance, int32_t* handle, int32_t* state,
                                       int32_t op, const char* resourceName, int32_t flags);

enum SoundControlOp : int32_t {
  SOUND_OP_STOP = -1,
  SOUND_OP_REGISTER = 0,
  SOUND_OP_PLAY = 1,
};
constexpr int32_t SOUND_FLAGS_PLAY = 9;

struct SystemsServiceRecord {
  uint8_t reserved_00[0x04];
  PollKeyBindingService pollKeyBinding;
  MatchKeyBindingService matchKeyBinding;
  uint8_t reserved_0c[0x30 - 0x0c];
  int32_t notReady;  // non-zero: the systems module is not ready
  uint8_t reserved_34[0x33c - 0x34];
  int32_t commandCode;  // 0 = empty
  double commandValue;
  uint8_t reserved_348[0x3a0 - 0x348];
  SoundControlService soundControl;  // may be null
};

AV_ASSERT_OFFSET_32(SystemsServiceRecord, pollKeyBinding, 0x04);
AV_ASSERT_OFFSET_32(SystemsServiceRecord, matchKeyBinding, 0x08);
AV_ASSERT_OFFSET_32(SystemsServiceRecord, notReady, 0x30);
AV_ASSERT_OFFSET_32(SystemsServiceRecord, commandCode, 0x33c);
AV_ASSERT_OFFSET_32(SystemsServiceRecord, commandValue, 0x340);
AV_ASSERT_OFFSET_32(SystemsServiceRecord, soundControl, 0x3a0);
AV_ASSERT_MIN_SIZE(SystemsServiceRecord, 0x3a4);

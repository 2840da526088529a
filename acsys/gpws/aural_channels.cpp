#include "acsys/gpws/aural_channels.h"

#include "common/perf/ticks_since.h"

namespace acsys {
namespace {

struct ChannelSpec {
  const char* name;
  bool repeat;
  double interval;
};

constexpr ChannelSpec kChannels[kAuralChannelCount] = {
    {"STEST", false, 83.7},
    {"BANK_ANGLE", false, 54.0},
    {"SGLIDESLOPE", true, 52.2},
    {"SDONTSINK", true, 50.4},
    {"STERRAIN", true, 50.4},
    {"STOOLOWTERRAIN", true, 55.8},
    {"STOOLOWFLAPS", true, 54.0},
    {"STOOLOWGEAR", true, 54.0},
    {"SSINKRATE", true, 48.6},
    {"SSINKRATEPULLUP", true, 86.4},
    {"STERRAINPULLUP", true, 80.1},
    {"SMINIMUMS", false, 68.4},
    {"SS10", false, 46.8},
    {"SS20", false, 46.8},
    {"SS30", false, 46.8},
    {"SS40", false, 46.8},
    {"SS50", false, 46.8},
    {"SS100", false, 54.0},
    {"SS200", false, 54.0},
    {"SS300", false, 54.0},
    {"SS400", false, 54.0},
    {"SS500", false, 54.0},
    {"SS2500", false, 54.0},
    {"TCAS_AURAL_CLIMB", false, 72.0},
    {"TCAS_AURAL_DESCEND", false, 72.0},
    {"TCAS_AURAL_CLIMBCROSSINGCLIMB", false, 72.0},
    {"TCAS_AURAL_DESCENDCROSSINGDESCEND", false, 72.0},
    {"TCAS_AURAL_ADJUSTVERTICALSPEEDADJUST", false, 72.0},
    {"TCAS_AURAL_CLIMBCLIMBNOW", false, 72.0},
    {"TCAS_AURAL_DESCENDDESCENDNOW", false, 72.0},
    {"TCAS_AURAL_INCREASECLIMB", false, 72.0},
    {"TCAS_AURAL_INCREASEDESCENT", false, 72.0},
    {"TCAS_AURAL_MAINTAINVERTICALSPEEDMAINTAIN", false, 72.0},
    {"TCAS_AURAL_MAINTAINVERTICALSPEEDCROSSINGMAINTAIN", false, 72.0},
    {"TCAS_AURAL_MONITORVERTICALSPEED", false, 72.0},
    {"TCAS_AURAL_CLEAROFCONFLICT", false, 72.0},
    {"TCAS_AURAL_TRAFFICTRAFFIC", false, 72.0},
    {"TCAS_AURAL_TRAFFIC", false, 72.0},
    {"TCAS_AURAL_TCASSYSTEMTESTOK", false, 72.0},
    {"TCAS_AURAL_TCASSYSTEMTESTFAIL", false, 72.0},
};

// The repeat test on whole ticks: the counter and the last play are both ticks.
int32_t WholeTicks(double ticks) {
  if (!(ticks >= -2147483648.0 && ticks <= 2147483647.0)) return 0;
  return static_cast<int32_t>(ticks);
}

}  // namespace

const char* AuralResourceName(int channel) {
  return channel >= 0 && channel < kAuralChannelCount ? kChannels[channel].name : "";
}

void InitialiseAurals(AuralState* aurals, SoundControlService soundControl) {
  for (int i = 0; i < kAuralChannelCount; ++i) {
    AuralChannel& c = aurals->channels[i];
    c = AuralChannel{};
    c.interval = kChannels[i].interval;
    c.repeat = kChannels[i].repeat ? 1 : 0;
    c.cancel = 1;
  }
  PlayAurals(aurals, soundControl, 0);
}

void RegisterAuralSounds(AuralState* aurals, SoundControlService soundControl, void* moduleInstance) {
  if (soundControl == nullptr) return;
  for (int i = 0; i < kAuralChannelCount; ++i) {
    soundControl(moduleInstance, &aurals->handles[i], &aurals->states[i], SOUND_OP_REGISTER, kChannels[i].name, 0);
  }
}

void StopAuralSounds(AuralState* aurals, SoundControlService soundControl) {
  if (soundControl == nullptr) return;
  for (int i = 0; i < kAuralChannelCount; ++i) {
    soundControl(nullptr, &aurals->handles[i], &aurals->states[i], SOUND_OP_STOP, nullptr, 0);
  }
}

void PlayAurals(AuralState* aurals, SoundControlService soundControl, int32_t now) {
  for (int i = 0; i < kAuralChannelCount; ++i) {
    AuralChannel& c = aurals->channels[i];
    if (c.cancel != 0) {
      c.cancel = 0;
      c.request = 0;
      continue;
    }
    if (c.request == 0) continue;
    if (c.repeat == 0) {
      c.request = 0;
    } else if (!(TicksBetween(now, WholeTicks(c.lastPlayed)) > c.interval)) {
      continue;
    }
    if (soundControl != nullptr) {
      soundControl(nullptr, &aurals->handles[i], &aurals->states[i], SOUND_OP_PLAY, nullptr, 9);
    }
    c.lastPlayed = now;
  }
}

}  // namespace acsys

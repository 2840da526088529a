#include "simhost/sound_commands.h"

#include <memory>
#include <string>
#include <vector>

#include "common/systems/systems_service_record.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "simhost/aural_track.h"
#include "simhost/scenario.h"

namespace sim {
namespace {

struct SoundMark {
  size_t logIndex = 0;
  uint64_t timeMs = 0;
};

struct Play {
  std::string name;
  uint64_t sinceMarkMs;
};

// The plays logged since the mark, by resource name. A log cleared since the
// mark (the systems module restarted) counts from its start.
std::vector<Play> PlaysSince(systems::SystemsPeer& peer, const SoundMark& mark) {
  std::vector<Play> plays;
  const std::vector<systems::SoundCall>& log = peer.SoundLog();
  for (size_t i = mark.logIndex <= log.size() ? mark.logIndex : 0; i < log.size(); ++i) {
    const systems::SoundCall& c = log[i];
    if (c.op != SOUND_OP_PLAY || c.result != 1) continue;
    plays.push_back({peer.Sound().NameOf(c.handle), c.timeMs >= mark.timeMs ? c.timeMs - mark.timeMs : 0});
  }
  return plays;
}

std::string Listed(const std::vector<Play>& plays) {
  std::string text;
  for (const Play& p : plays) text += (text.empty() ? "" : " ") + p.name + "@" + std::to_string(p.sinceMarkMs) + "ms";
  return text.empty() ? "none" : text;
}

}  // namespace

void AddSoundCommands(ScenarioRunner& runner, systems::SystemsPeer& peer) {
  ScenarioRunner* r = &runner;
  auto mark = std::make_shared<SoundMark>();
  runner.AddCommand("sound-mark", "(later sound expectations count from here)",
                    [mark, &peer](const auto& a, std::string* e) {
                      if (!a.empty()) {
                        *e = "sound-mark takes no argument";
                        return false;
                      }
                      mark->logIndex = peer.SoundLog().size();
                      mark->timeMs = host::NowMs();
                      return true;
                    });
  runner.AddCommand("expect played", "NAME... | none (the sounds played since the mark, in order)",
                    [r, mark, &peer](const auto& a, std::string* e) {
                      if (a.empty()) {
                        *e = "expected NAME... or none";
                        return false;
                      }
                      std::vector<std::string> wanted(a.begin(), a.end());
                      if (wanted.size() == 1 && wanted[0] == "none") wanted.clear();
                      const std::vector<Play> plays = PlaysSince(peer, *mark);
                      bool same = plays.size() == wanted.size();
                      for (size_t i = 0; same && i < plays.size(); ++i) same = plays[i].name == wanted[i];
                      r->Expect(same, "played since the mark: " + Listed(plays));
                      return true;
                    });
  runner.AddCommand("expect played-at", "NAME OP DURATION (the first play of NAME since the mark, after it)",
                    [r, mark, &peer](const auto& a, std::string* e) {
                      uint64_t ms = 0;
                      if (a.size() != 3 || !ScenarioRunner::ParseDuration(a[2], &ms, e)) {
                        if (e->empty()) *e = "expected NAME OP DURATION";
                        return false;
                      }
                      const std::vector<Play> plays = PlaysSince(peer, *mark);
                      for (const Play& p : plays) {
                        if (p.name != a[0]) continue;
                        bool known = false;
                        const bool ok = ScenarioRunner::Compare(static_cast<double>(p.sinceMarkMs), a[1],
                                                                static_cast<double>(ms), &known);
                        if (!known) {
                          *e = "unknown operator";
                          return false;
                        }
                        r->Expect(ok, a[0] + " played " + std::to_string(p.sinceMarkMs) + " ms after the mark");
                        return true;
                      }
                      r->Expect(false, a[0] + " did not play since the mark: " + Listed(plays));
                      return true;
                    });
  runner.AddCommand("sound-track", "FILE.wav (every sound played so far, each at its time, into the out folder)",
                    [r, &peer](const auto& a, std::string* e) {
                      if (a.size() != 1) {
                        *e = "expected FILE.wav";
                        return false;
                      }
                      const std::vector<systems::SoundCall>& log = peer.SoundLog();
                      std::vector<TrackPlay> plays;
                      const uint64_t start = log.empty() ? 0 : log.front().timeMs;
                      for (const systems::SoundCall& c : log) {
                        if (c.op != SOUND_OP_PLAY || c.result != 1) continue;
                        plays.push_back({c.timeMs - start, &peer.Sound().WaveOf(c.handle)});
                      }
                      return WriteAuralTrack(plays, r->Context().outDir / a[0], e);
                    });
}

}  // namespace sim

#include "simhost/crew_commands.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "simhost/cdu_commands.h"
#include "simhost/formatted_text.h"
#include "simhost/route_commands.h"
#include "simhost/scenario.h"
#include "simhost/scenario_values.h"

namespace sim {
namespace {

// One key a tick, as `press` types.
constexpr uint64_t kEntryKeyIntervalMs = 100;
// The crew's standing answers clear a message seconds after it comes; one still
// shown this long after has no answer, and the entry fails.
constexpr uint64_t kMessageAnsweredWithinMs = 60 * 1000;
// A key that still leaves the text in the scratchpad after this many presses
// refuses it.
constexpr int kMostKeyPresses = 3;
// Messages, or texts the FMC writes there, that take the scratchpad while the
// entry is typed: after this many the entry gives up.
constexpr int kMostInterruptions = 5;
// The key pad's SP key clears the whole scratchpad; NEXT and PREV PAGE step the
// LEGS pages.
constexpr const char* kClearScratchpadKey = "SP";
constexpr const char* kNextPageKey = "NEXT_PAGE";
constexpr const char* kPrevPageKey = "PREV_PAGE";
constexpr const char* kLegsPageValue = "FmcStateRecord.legsPage";
constexpr const char* kMessageShownValue = "FmcStateRecord.messageShown";

// The key pad key that types a character: letters, digits, "." and "/".
std::optional<std::string> KeyTyping(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isupper(u) || std::isdigit(u) || c == '.' || c == '/') return std::string(1, c);
  return std::nullopt;
}

std::string Seconds(uint64_t ms) { return Format("%.1f s", static_cast<double>(ms) / 1000.0); }

// The key that takes the text: a key pad key, or the LEGS line-select key of a
// leg named in a route, found when it is pressed (legs sequence meanwhile).
struct TakingKey {
  std::string key;
  std::string route, leg, side;
  std::string Describe() const { return key.empty() ? "leg " + route + " " + leg + " " + side : key; }
};

class ScratchpadEntry {
 public:
  ScratchpadEntry(Simulator* sim, systems::SystemsPeer* peer, const ScenarioValues& values, ScenarioRunner* runner,
                  std::string keypad, std::string text, TakingKey key)
      : sim_(sim), peer_(peer), values_(values), runner_(runner), keypad_(std::move(keypad)), text_(std::move(text)),
        key_(std::move(key)) {}

  // Empty once the key has taken the text; otherwise why it has not.
  std::string Run() {
    int presses = 0, interruptions = 0;
    bool keyPressed = false;            // the taking key, just now
    std::optional<std::string> typed;   // what the last typed key should have left
    while (true) {
      const bool messageCame = MessageShown();
      if (messageCame) {
        const std::string message = Scratchpad();
        const uint64_t shownAt = host::NowMs();
        if (!WaitForNoMessage())
          return "the message \"" + message + "\" still shown " + Seconds(kMessageAnsweredWithinMs) + " later";
        Note("the message \"" + message + "\" from " + Seconds(shownAt) + " to " + Seconds(host::NowMs()));
      }
      const std::string now = Scratchpad();
      if (keyPressed && now != text_) return "";
      if (!keyPressed && (messageCame || (typed && now != *typed))) {
        if (!messageCame) Note("the scratchpad reads \"" + now + "\" at " + Seconds(host::NowMs()));
        if (++interruptions > kMostInterruptions)
          return Format("interrupted %d times, the scratchpad reads \"%s\"", interruptions, now.c_str());
      }
      keyPressed = false;
      std::string why;
      if (now == text_) {
        if (presses == kMostKeyPresses)
          return Format("%s left it in the scratchpad %d times", key_.Describe().c_str(), presses);
        ++presses;
        if (!PressTakingKey(&why)) return why;
        keyPressed = true;
      } else if (text_.compare(0, now.size(), now) == 0) {
        const char next = text_[now.size()];
        const std::optional<std::string> key = KeyTyping(next);
        if (!key) return Format("no key types '%c' after \"%s\"", next, now.c_str());
        if (!Press(*key, &why)) return why;
        typed = now + next;
      } else {
        if (!Press(kClearScratchpadKey, &why)) return why;
        typed = "";
      }
    }
  }

 private:
  bool MessageShown() const { return ReadScenarioValue(values_, kMessageShownValue).value_or(0.0) == 1.0; }

  std::string Scratchpad() const {
    const std::optional<systems::FieldRef> field = peer_->FindField("Scratchpad");
    return field ? systems::GetFieldText(*field).value_or("") : "";
  }

  bool WaitForNoMessage() {
    const uint64_t start = host::NowMs();
    while (MessageShown() && host::NowMs() - start < kMessageAnsweredWithinMs) sim_->AdvanceToNextFrame();
    return !MessageShown();
  }

  bool Press(const std::string& key, std::string* why) {
    const auto point = CduKeypadPoint(key);
    if (!point || !sim_->Click(keypad_, point->first, point->second)) {
      *why = "no key " + key + " on " + keypad_;
      return false;
    }
    sim_->Advance(kEntryKeyIntervalMs);
    return true;
  }

  // A leg's key: from the LEGS page shown to the leg's page, then its line.
  bool PressTakingKey(std::string* why) {
    if (!key_.key.empty()) return Press(key_.key, why);
    const std::optional<LegsPageLine> line = FindLegsPageLine(*peer_, key_.route, key_.leg, why);
    if (!line) return false;
    const int shown = static_cast<int>(ReadScenarioValue(values_, kLegsPageValue).value_or(1.0));
    for (int page = shown; page < line->page; ++page)
      if (!Press(kNextPageKey, why)) return false;
    for (int page = shown; page > line->page; --page)
      if (!Press(kPrevPageKey, why)) return false;
    return Press(std::to_string(line->line) + key_.side, why);
  }

  void Note(const std::string& what) { runner_->Log() << "enter \"" << text_ << "\" " << key_.Describe() << ": " << what << "\n"; }

  Simulator* sim_;
  systems::SystemsPeer* peer_;
  const ScenarioValues& values_;
  ScenarioRunner* runner_;
  std::string keypad_, text_;
  TakingKey key_;
};

}  // namespace

void AddScratchpadEntryCommand(ScenarioRunner& runner, systems::SystemsPeer& peer, const ScenarioValues& values) {
  Simulator* sim = runner.Context().sim;
  ScenarioRunner* r = &runner;
  runner.AddCommand(
      "enter",
      "KEYPAD \"TEXT\" KEY|leg RTE1|RTE2 NAME L|R (types TEXT into the scratchpad, letters, digits, . and /, and "
      "presses the key that takes it, or the LEGS key of the first leg NAME from the LEGS page shown; a CDU message "
      "meanwhile is left to the crew's answers, then what it swallowed is typed or pressed again; fails when the key "
      "does not take TEXT)",
      [sim, r, &peer, values](const std::vector<std::string>& a, std::string* e) {
        TakingKey key;
        if (a.size() == 3 && CduKeypadPoint(a[2])) {
          key.key = a[2];
        } else if (a.size() == 6 && a[2] == "leg" && (a[5] == "L" || a[5] == "R")) {
          key.route = a[3];
          key.leg = a[4];
          key.side = a[5];
        } else {
          *e = "expected KEYPAD \"TEXT\" KEY or KEYPAD \"TEXT\" leg ROUTE NAME L|R";
          return false;
        }
        ScratchpadEntry entry(sim, &peer, values, r, a[0], a[1], key);
        const std::string why = entry.Run();
        r->Expect(why.empty(), "enter \"" + a[1] + "\" " + key.Describe() + ": " + why);
        return true;
      });
}

}  // namespace sim

#include "simhost/crew_commands.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "simhost/cdu_commands.h"
#include "simhost/scenario.h"
#include "simhost/scenario_values.h"
#include "simhost/formatted_text.h"
#include "simhost/message_repeats.h"

namespace sim {
namespace {

// Keys pressed by an answer come one after another, as typed keys do.
constexpr uint64_t kAnswerKeyIntervalMs = 100;
// A message answer may name this instead of a text: any message no other
// answer names.
constexpr const char* kOtherMessage = "other";

struct CrewAction {
  enum class Kind { kToken, kMcpAltitude, kKey } kind = Kind::kToken;
  double id = 0, value = 0;
  std::string keypad, key;
};

// VALUE OP NUMBER, or VALUE OP VALUE: the other side a named value (a record
// field or an aircraft value; a bare number is the number, not a token).
struct CrewCondition {
  std::string value, op;
  double number = 0;
  std::string other;  // empty: the number
};

struct CrewAnswer {
  std::string message;                  // a CDU message, kOtherMessage, or empty for conditions
  std::vector<CrewCondition> conditions;  // all of them hold
  uint64_t delayMs = 0;
  std::vector<CrewAction> actions;
  std::optional<uint64_t> seenAtMs;   // when the message or condition came
  bool done = false;                  // answered since it came
  int answered = 0;                   // times acted on since it was given
  std::string Describe() const {
    if (!message.empty()) return message;
    std::string text;
    for (const CrewCondition& c : conditions)
      text += (text.empty() ? "" : " and ") + c.value + " " + c.op + " " +
              (c.other.empty() ? Format("%g", c.number) : c.other);
    return text;
  }
};

struct CrewState {
  Simulator* sim = nullptr;
  systems::SystemsPeer* peer = nullptr;
  ScenarioRunner* runner = nullptr;
  ScenarioValues values;
  std::vector<CrewAnswer> answers;
  struct PendingKey {
    std::string keypad, key;
  };
  std::deque<PendingKey> keys;
  uint64_t nextKeyMs = 0;
  // Every message shown, once each time it came.
  std::vector<MessageShowing> shownMessages;
  std::optional<std::string> lastShown;

  std::optional<std::string> ShownMessage() const {
    const std::optional<double> shown = ReadScenarioValue(values, "FmcStateRecord.messageShown");
    if (!shown || *shown != 1.0) return std::nullopt;
    const std::optional<systems::FieldRef> field = peer->FindField("Scratchpad");
    if (!field) return std::nullopt;
    return systems::GetFieldText(*field).value_or("");
  }

  bool NamedByAnAnswer(const std::string& message) const {
    for (const CrewAnswer& a : answers)
      if (a.message == message) return true;
    return false;
  }

  bool Holds(const CrewAnswer& a, const std::optional<std::string>& shown) const {
    if (!a.message.empty()) {
      if (!shown) return false;
      return a.message == kOtherMessage ? !NamedByAnAnswer(*shown) : *shown == a.message;
    }
    for (const CrewCondition& c : a.conditions) {
      const std::optional<double> v = ReadScenarioValue(values, c.value);
      const std::optional<double> other = c.other.empty() ? std::optional<double>(c.number)
                                                          : ReadScenarioValue(values, c.other);
      bool known = true;
      if (!v || !other || !ScenarioRunner::Compare(*v, c.op, *other, &known) || !known) return false;
    }
    return true;
  }

  void Act(CrewAnswer& a, uint64_t now) {
    ++a.answered;
    runner->Log() << "crew at " << Format("%.1f s", static_cast<double>(now) / 1000.0) << ": " << a.Describe()
                  << " for " << Format("%.1f s", static_cast<double>(now - *a.seenAtMs) / 1000.0) << ":";
    for (const CrewAction& c : a.actions) {
      switch (c.kind) {
        case CrewAction::Kind::kToken:
          sim->SetToken(static_cast<GAUGE_TOKEN>(c.id), c.value);
          runner->Log() << Format(" token %g %g", c.id, c.value);
          break;
        case CrewAction::Kind::kMcpAltitude:
          peer->SetMcpAltitude(c.value);
          runner->Log() << Format(" mcp altitude %g", c.value);
          break;
        case CrewAction::Kind::kKey:
          keys.push_back({c.keypad, c.key});
          runner->Log() << " " << c.key;
          break;
      }
    }
    runner->Log() << "\n";
  }

  void AfterFrame(uint64_t now) {
    if (!keys.empty() && now >= nextKeyMs) {
      const PendingKey k = keys.front();
      keys.pop_front();
      if (auto point = CduKeypadPoint(k.key)) sim->Click(k.keypad, point->first, point->second);
      nextKeyMs = now + kAnswerKeyIntervalMs;
    }
    const std::optional<std::string> shown = ShownMessage();
    if (shown && shown != lastShown) shownMessages.push_back({now, *shown});
    lastShown = shown;
    for (CrewAnswer& a : answers) {
      if (!Holds(a, shown)) {
        a.seenAtMs.reset();
        a.done = false;
        continue;
      }
      if (!a.seenAtMs) a.seenAtMs = now;
      if (a.done || now - *a.seenAtMs < a.delayMs) continue;
      a.done = true;
      Act(a, now);
    }
  }
};

// ACTION [then ACTION]...: "token ID VALUE", "mcp altitude FT", "press KEYPAD KEY...".
bool ParseActions(const std::vector<std::string>& a, size_t from, std::vector<CrewAction>* out, std::string* e) {
  size_t i = from;
  while (i < a.size()) {
    size_t end = i;
    while (end < a.size() && a[end] != "then") ++end;
    const std::vector<std::string> w(a.begin() + static_cast<std::ptrdiff_t>(i), a.begin() + static_cast<std::ptrdiff_t>(end));
    CrewAction c;
    if (w.size() == 3 && w[0] == "token" && ScenarioRunner::ParseNumber(w[1], &c.id) &&
        ScenarioRunner::ParseNumber(w[2], &c.value)) {
      c.kind = CrewAction::Kind::kToken;
      out->push_back(c);
    } else if (w.size() == 3 && w[0] == "mcp" && w[1] == "altitude" && ScenarioRunner::ParseNumber(w[2], &c.value) &&
               c.value >= 0.0 && c.value <= 50000.0) {
      c.kind = CrewAction::Kind::kMcpAltitude;
      out->push_back(c);
    } else if (w.size() >= 3 && w[0] == "press") {
      for (size_t k = 2; k < w.size(); ++k) {
        if (!CduKeypadPoint(w[k])) {
          *e = "unknown CDU key " + w[k];
          return false;
        }
        out->push_back({CrewAction::Kind::kKey, 0, 0, w[1], w[k]});
      }
    } else {
      *e = "expected an action: token ID VALUE | mcp altitude FT | press KEYPAD KEY...";
      return false;
    }
    i = end + 1;
  }
  if (out->empty()) *e = "no action after do";
  return !out->empty();
}

}  // namespace

void AddCrewCommands(ScenarioRunner& runner, systems::SystemsPeer& peer, const ScenarioValues& values) {
  auto s = std::make_shared<CrewState>();
  s->sim = runner.Context().sim;
  s->peer = &peer;
  s->runner = &runner;
  s->values = values;
  s->sim->AddFrameHook([s](uint64_t now) { s->AfterFrame(now); });
  runner.AddCommand(
      "crew",
      "answer \"MESSAGE\"|other after DURATION do ACTION [then ACTION]... (once each time the CDU message is shown, "
      "DURATION after it; other: any message no answer names) | when VALUE OP NUMBER after DURATION do ACTION [then "
      "ACTION]... (also VALUE OP NUMBER and VALUE OP NUMBER...: once each time the conditions come true and "
      "still hold DURATION later; a VALUE in place of a NUMBER compares two values) | forget (every answer); "
      "ACTION: token ID VALUE | mcp altitude FT | press KEYPAD KEY... (keys 100 ms apart) | expect repeats at-most "
      "N within DURATION (no CDU message shown more than N times within DURATION so far)",
      [s](const std::vector<std::string>& a, std::string* e) {
        if (a.size() == 1 && a[0] == "forget") {
          s->answers.clear();
          return true;
        }
        double most = 0;
        uint64_t windowMs = 0;
        if (a.size() == 6 && a[0] == "expect" && a[1] == "repeats" && a[2] == "at-most" &&
            ScenarioRunner::ParseNumber(a[3], &most) && most >= 1 && a[4] == "within" &&
            ScenarioRunner::ParseDuration(a[5], &windowMs, e)) {
          const std::optional<MessageNuisance> n =
              FindNuisance(s->shownMessages, static_cast<size_t>(most), windowMs);
          s->runner->Expect(!n, n ? Format("crew repeats: \"%s\" shown %zu times from %.1f s to %.1f s, more than "
                                           "%g within %.0f s",
                                           n->text.c_str(), n->times, static_cast<double>(n->firstMs) / 1000.0,
                                           static_cast<double>(n->lastMs) / 1000.0, most,
                                           static_cast<double>(windowMs) / 1000.0)
                                    : Format("crew repeats: no message shown more than %g times within %.0f s (%zu "
                                             "shown)",
                                             most, static_cast<double>(windowMs) / 1000.0, s->shownMessages.size()));
          return true;
        }
        CrewAnswer answer;
        size_t at = 0;
        if (a.size() >= 5 && a[0] == "answer") {
          answer.message = a[1];
          at = 2;
        } else if (a.size() >= 7 && a[0] == "when") {
          at = 1;
          do {
            if (at > 1) ++at;  // the "and"
            CrewCondition c;
            bool known = true;
            if (at + 3 > a.size() || (ScenarioRunner::Compare(0.0, a[at + 1], 0.0, &known), !known)) {
              *e = "expected VALUE OP NUMBER|VALUE [and VALUE OP NUMBER|VALUE]...";
              return false;
            }
            if (!ScenarioRunner::ParseNumber(a[at + 2], &c.number)) c.other = a[at + 2];
            c.value = a[at];
            c.op = a[at + 1];
            answer.conditions.push_back(c);
            at += 3;
          } while (at < a.size() && a[at] == "and");
        } else {
          *e = "expected answer \"MESSAGE\" after DURATION do ACTION..., when VALUE OP NUMBER|VALUE after DURATION do "
               "ACTION..., or forget";
          return false;
        }
        if (at + 3 > a.size() || a[at] != "after" || !ScenarioRunner::ParseDuration(a[at + 1], &answer.delayMs, e) ||
            a[at + 2] != "do") {
          if (e->empty()) *e = "expected after DURATION do ACTION...";
          return false;
        }
        if (!ParseActions(a, at + 3, &answer.actions, e)) return false;
        s->answers.push_back(std::move(answer));
        return true;
      });
  // How often the crew had to answer a message: a message shown again and
  // again is a nuisance a crew would report.
  runner.AddCommand(
      "expect answered",
      "\"MESSAGE\" OP NUMBER (the times the crew answered the message since its answer was given)",
      [s](const std::vector<std::string>& a, std::string* e) {
        double expected = 0.0;
        bool known = true;
        if (a.size() != 3 || !ScenarioRunner::ParseNumber(a[2], &expected) ||
            (ScenarioRunner::Compare(0.0, a[1], 0.0, &known), !known)) {
          *e = "expected \"MESSAGE\" OP NUMBER";
          return false;
        }
        int count = 0;
        bool named = false;
        for (const CrewAnswer& answer : s->answers) {
          if (answer.message != a[0]) continue;
          named = true;
          count += answer.answered;
        }
        if (!named) {
          *e = "no crew answer names " + a[0];
          return false;
        }
        s->runner->Expect(ScenarioRunner::Compare(count, a[1], expected, &known),
                          Format("crew answered %s %d times, expected %s %g", a[0].c_str(), count, a[1].c_str(),
                                 expected));
        return true;
      });
}

}  // namespace sim

/*
 * Registers checks on values and key events, each reporting its verdict through Expect. Span
 * commands share a session that a frame hook feeds while sampling is on, so extremes between two
 * commands are caught; the pair, near and value checks read the present moment, and the key event
 * checks go through the events the simulator has recorded. A malformed line or an unknown name
 * makes the handler return false, while a check that doesn't hold is a failed expectation.
 */
#include "simhost/assertion_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/sim/simulator.h"
#include "simhost/scenario.h"

namespace sim {
namespace {

// The extremes of one value since its span started.
struct Span {
  // The infinities make the first finite sample replace both extremes. They remain if no finite
  // sample was ever taken.
  double min = INFINITY;
  double max = -INFINITY;
  uint64_t samples = 0;
  // NaN and infinite values are counted here too, and a single one makes "expect span" fail.
  uint64_t unknown = 0;  // frames in which the value named nothing
};

struct SpanSession {
  ScenarioValues values;
  // Spans outlive "stop", so they can be checked afterwards. Starting further names adds to the
  // map, and the earlier spans go on being sampled.
  std::map<std::string, Span> spans;
  bool sampling = false;

  void Sample(const std::string& name, Span& span) const {
    const auto v = ReadScenarioValue(values, name);
    // NaN has to be caught here: comparisons with it are false, so std::min and std::max would
    // keep the old extremes and the bad frame would go unnoticed.
    if (!v || !std::isfinite(*v)) {
      ++span.unknown;
      return;
    }
    span.min = std::min(span.min, *v);
    span.max = std::max(span.max, *v);
    ++span.samples;
  }
  void AfterFrame() {
    if (!sampling) return;
    for (auto& [name, span] : spans) Sample(name, span);
  }
};

// Ten digits keep messages readable; the comparisons use the full values.
std::string Text(double v) {
  std::ostringstream s;
  s.precision(10);
  s << v;
  return s.str();
}

std::string Hex(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

void AddAssertionCommands(ScenarioRunner& runner, const ScenarioValues& values) {
  auto s = std::make_shared<SpanSession>();
  s->values = values;
  ScenarioRunner* r = &runner;
  Simulator* sim = values.sim;
  sim->AddFrameHook([s](uint64_t) { s->AfterFrame(); });

  runner.AddCommand(
      "span", "start VALUE... (keep the largest and smallest of each from now, after every frame) | stop",
      [s](const std::vector<std::string>& a, std::string* e) {
        if (a.size() == 1 && a[0] == "stop") {
          // Freezes the extremes without discarding them.
          s->sampling = false;
          return true;
        }
        if (a.size() < 2 || a[0] != "start") {
          *e = "expected start VALUE... or stop";
          return false;
        }
        // All names are checked before any span is reset, so a misspelt one leaves the existing
        // spans as they were.
        for (size_t i = 1; i < a.size(); ++i) {
          if (!ReadScenarioValue(s->values, a[i])) {
            *e = "unknown value " + a[i];
            return false;
          }
        }
        for (size_t i = 1; i < a.size(); ++i) {
          // Resets the map's own entry and samples it at once, so the value at the start counts
          // even if no frame follows. Starting a name again forgets its earlier extremes.
          Span& span = s->spans[a[i]] = Span{};
          s->Sample(a[i], span);
        }
        s->sampling = true;
        return true;
      });

  runner.AddCommand(
      "expect span", "VALUE max|min OP NUMBER (the extreme since \"span start VALUE\"; a frame without the value fails)",
      [s, r](const std::vector<std::string>& a, std::string* e) {
        double expected = 0;
        if (a.size() != 4 || (a[1] != "max" && a[1] != "min") || !ScenarioRunner::ParseNumber(a[3], &expected)) {
          *e = "expected VALUE max|min OP NUMBER";
          return false;
        }
        const auto it = s->spans.find(a[0]);
        if (it == s->spans.end()) {
          *e = "no span of " + a[0] + " was started";
          return false;
        }
        const Span& span = it->second;
        const double actual = a[1] == "max" ? span.max : span.min;
        bool known = false;
        const bool ok = ScenarioRunner::Compare(actual, a[2], expected, &known);
        if (!known) {
          *e = "unknown operator " + a[2];
          return false;
        }
        std::string what = a[1] + " of " + a[0] + " is " + Text(actual) + ", expected " + a[2] + " " + a[3];
        // Replaces the message about the extreme, since a span with gaps fails even when the
        // extreme itself fits.
        if (span.unknown > 0) what = a[0] + " was unknown or not finite in " + std::to_string(span.unknown) + " frame(s)";
        r->Expect(ok && span.unknown == 0, what + " (" + std::to_string(span.samples) + " samples)");
        return true;
      });

  runner.AddCommand(
      "expect keyevent-values", "ID MIN MAX (at least one event ID was sent, and every value sent lies in MIN..MAX)",
      [sim, r](const std::vector<std::string>& a, std::string* e) {
        double id = 0, lo = 0, hi = 0;
        if (a.size() != 3 || !ScenarioRunner::ParseNumber(a[0], &id) || !ScenarioRunner::ParseNumber(a[1], &lo) ||
            !ScenarioRunner::ParseNumber(a[2], &hi) || lo > hi) {
          *e = "expected ID MIN MAX with MIN <= MAX";
          return false;
        }
        size_t sent = 0, outside = 0;
        std::string first;
        for (const auto& k : sim->KeyEvents()) {
          if (k.id != static_cast<ID32>(id)) continue;
          ++sent;
          const double v = k.value;
          if (v >= lo && v <= hi) continue;
          // The text is built for the first offender only, while the counter goes on for the
          // summary.
          if (outside++ == 0) first = ", the first " + Text(v) + " at " + Text(k.timeMs / 1000.0) + " s";
        }
        // Without this case a run that sent no such event would pass, as none would lie outside
        // the range.
        if (sent == 0) {
          r->Expect(false, "no key event " + Hex(id) + " was sent");
        } else {
          r->Expect(outside == 0, std::to_string(outside) + " of " + std::to_string(sent) + " key events " + Hex(id) +
                                      " outside " + a[1] + ".." + a[2] + first);
        }
        return true;
      });

  runner.AddCommand(
      "expect keyevent-steps",
      "ID MIN MAX (at least two events ID were sent, and each value less the one before lies in MIN..MAX)",
      [sim, r](const std::vector<std::string>& a, std::string* e) {
        double id = 0, lo = 0, hi = 0;
        if (a.size() != 3 || !ScenarioRunner::ParseNumber(a[0], &id) || !ScenarioRunner::ParseNumber(a[1], &lo) ||
            !ScenarioRunner::ParseNumber(a[2], &hi) || lo > hi) {
          *e = "expected ID MIN MAX with MIN <= MAX";
          return false;
        }
        size_t sent = 0, outside = 0;
        double previous = 0;
        std::string first;
        for (const auto& k : sim->KeyEvents()) {
          if (k.id != static_cast<ID32>(id)) continue;
          const double v = k.value;
          // The first event has no predecessor, so it only sets previous; n events give n - 1
          // steps.
          if (sent++ > 0) {
            // The step is signed, so a falling value needs a negative MIN. Values 100, 200, 150
            // give steps of 100 and -50, and with 0..100 one of the two is outside.
            const double step = v - previous;
            if ((step < lo || step > hi) && outside++ == 0) {
              first = ", the first " + Text(previous) + " to " + Text(v) + " at " + Text(k.timeMs / 1000.0) + " s";
            }
          }
          // Updated after a bad step as well, so a single jump to a new level counts once.
          previous = v;
        }
        if (sent < 2) {
          r->Expect(false, std::to_string(sent) + " key event(s) " + Hex(id) + " sent, fewer than two");
        } else {
          r->Expect(outside == 0, std::to_string(outside) + " of " + std::to_string(sent - 1) + " steps of key event " +
                                      Hex(id) + " outside " + a[1] + ".." + a[2] + first);
        }
        return true;
      });

  runner.AddCommand("expect pair", "VALUE OP VALUE (compares two values)",
                    [s, r](const std::vector<std::string>& a, std::string* e) {
                      if (a.size() != 3) {
                        *e = "expected VALUE OP VALUE";
                        return false;
                      }
                      // Both values are read with no frame advanced between them, so they belong
                      // to the same moment.
                      const auto x = ReadScenarioValue(s->values, a[0]);
                      const auto y = ReadScenarioValue(s->values, a[2]);
                      if (!x || !y) {
                        *e = "unknown value " + (x ? a[2] : a[0]);
                        return false;
                      }
                      bool known = false;
                      const bool ok = ScenarioRunner::Compare(*x, a[1], *y, &known);
                      if (!known) {
                        *e = "unknown operator " + a[1];
                        return false;
                      }
                      r->Expect(ok, a[0] + " is " + Text(*x) + ", expected " + a[1] + " " + a[2] + " (" + Text(*y) + ")");
                      return true;
                    });

  runner.AddCommand("expect near", "VALUE VALUE TOLERANCE (the two differ by at most TOLERANCE)",
                    [s, r](const std::vector<std::string>& a, std::string* e) {
                      double tolerance = 0;
                      if (a.size() != 3 || !ScenarioRunner::ParseNumber(a[2], &tolerance) || tolerance < 0) {
                        *e = "expected VALUE VALUE TOLERANCE (not negative)";
                        return false;
                      }
                      const auto x = ReadScenarioValue(s->values, a[0]);
                      const auto y = ReadScenarioValue(s->values, a[1]);
                      if (!x || !y) {
                        *e = "unknown value " + (x ? a[1] : a[0]);
                        return false;
                      }
                      // If either value is NaN, or both are the same infinity, the difference is
                      // NaN, the comparison is false and the check fails. A tolerance of 0 asks
                      // for equality.
                      const double d = std::fabs(*x - *y);
                      r->Expect(d <= tolerance, a[0] + " is " + Text(*x) + ", " + a[1] + " is " + Text(*y) +
                                                    ": they differ by " + Text(d) + ", more than " + a[2]);
                      return true;
                    });

  runner.AddCommand("expect value", "VALUE OP NUMBER (a token number, record field or aircraft value)",
                    [s, r](const std::vector<std::string>& a, std::string* e) {
                      double expected = 0;
                      if (a.size() != 3 || !ScenarioRunner::ParseNumber(a[2], &expected)) {
                        *e = "expected VALUE OP NUMBER";
                        return false;
                      }
                      const auto v = ReadScenarioValue(s->values, a[0]);
                      if (!v) {
                        *e = "unknown value " + a[0];
                        return false;
                      }
                      // Separates an operator that Compare doesn't know, which is a mistake in the
                      // line, from a comparison that is false.
                      bool known = false;
                      const bool ok = ScenarioRunner::Compare(*v, a[1], expected, &known);
                      if (!known) {
                        *e = "unknown operator " + a[1];
                        return false;
                      }
                      r->Expect(ok, a[0] + " is " + Text(*v) + ", expected " + a[1] + " " + a[2]);
                      return true;
                    });
}

}  // namespace sim

/*
 * Moves simulator tokens linearly over time. The command checks its arguments, sets the start
 * value at once and adds a Ramp to a list shared with a frame hook, whose Step then sets the value
 * from the time elapsed and drops ramps that are done. The hook is registered once, together with
 * the command, and has nothing to do while the list is empty.
 */
#include "simhost/ramp_command.h"

#include <memory>
#include <string>
#include <vector>

#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "simhost/scenario.h"

namespace sim {
namespace {

struct Ramp {
  GAUGE_TOKEN token;
  double from, to;
  uint64_t startMs, durationMs;
};

// Each frame sets every running ramp's token; a finished ramp leaves its end
// value and stops. A new ramp of a token replaces the old one.
struct Ramps {
  std::vector<Ramp> running;

  void Step(Simulator* sim, uint64_t nowMs) {
    for (size_t i = 0; i < running.size();) {
      const Ramp& r = running[i];
      // The times are unsigned, so a frame time before the start counts as 0 instead of wrapping
      // to a huge value.
      const uint64_t elapsed = nowMs > r.startMs ? nowMs - r.startMs : 0;
      if (elapsed >= r.durationMs) {
        sim->SetToken(r.token, r.to);
        // r refers into the vector and must not be used after this; i stays, as the next ramp has
        // moved into its place.
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      const double f = static_cast<double>(elapsed) / static_cast<double>(r.durationMs);
      // From 100 to 200 over 4000 ms, a frame 1000 ms after the start has f 0.25 and sets 125.
      sim->SetToken(r.token, r.from + (r.to - r.from) * f);
      ++i;
    }
  }
};

}  // namespace

void AddRampCommand(ScenarioRunner& runner) {
  Simulator* sim = runner.Context().sim;
  auto ramps = std::make_shared<Ramps>();
  sim->AddFrameHook([sim, ramps](uint64_t now) { ramps->Step(sim, now); });
  runner.AddCommand(
      "ramp", "TOKEN [FROM] TO DURATION (linear over virtual time from the token's value or FROM)",
      [sim, ramps](const auto& a, std::string* e) {
        double token = 0, from = 0, to = 0;
        uint64_t ms = 0;
        if (a.size() < 3 || a.size() > 4 || !ScenarioRunner::ParseNumber(a[0], &token) ||
            !ScenarioRunner::ParseNumber(a[a.size() - 2], &to) || !ScenarioRunner::ParseDuration(a.back(), &ms, e)) {
          // Keeps the message ParseDuration may have left.
          if (e->empty()) *e = "expected TOKEN [FROM] TO DURATION";
          return false;
        }
        if (token < 0 || token > 10000 || token != static_cast<double>(static_cast<int>(token))) {
          *e = "bad token " + a[0];
          return false;
        }
        const auto id = static_cast<GAUGE_TOKEN>(token);
        if (a.size() == 4) {
          if (!ScenarioRunner::ParseNumber(a[1], &from)) {
            *e = "bad FROM " + a[1];
            return false;
          }
        } else {
          // For a token in mid-ramp this is the value reached so far, so the new ramp goes on from
          // there.
          from = sim->Token(id);
        }
        // Comes before the zero-duration return, or an old ramp would overwrite the value in the
        // next frame.
        std::erase_if(ramps->running, [id](const Ramp& r) { return r.token == id; });
        sim->SetToken(id, from);
        if (ms == 0) {
          sim->SetToken(id, to);
          return true;
        }
        ramps->running.push_back({id, from, to, host::NowMs(), ms});
        return true;
      });
}

}  // namespace sim

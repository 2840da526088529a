#include "simhost/acsys_commands.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/systems/systems_block.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "simhost/scenario.h"
#include "tests/support/fake_cdu_unit.h"

namespace sim {
namespace {

// How long a step waits for the reader thread, serving the main loop meanwhile.
constexpr int kUnitWaitMs = 3000;
// How much virtual time a key may take from the module to the mailbox.
constexpr int kKeyHandOnMs = 1000;

std::string Unescaped(std::string s) {
  for (size_t at; (at = s.find("\\r")) != std::string::npos;) s.replace(at, 2, "\r");
  for (size_t at; (at = s.find("\\n")) != std::string::npos;) s.replace(at, 2, "\n");
  return s;
}

bool CountExpect(ScenarioRunner* r, const std::string& what, size_t actual, const std::vector<std::string>& a,
                 size_t opAt, std::string* e) {
  double n;
  bool known = false;
  if (a.size() != opAt + 2 || !ScenarioRunner::ParseNumber(a[opAt + 1], &n)) {
    *e = "expected OP N";
    return false;
  }
  const bool ok = ScenarioRunner::Compare(static_cast<double>(actual), a[opAt], n, &known);
  if (!known) {
    *e = "unknown operator " + a[opAt];
    return false;
  }
  r->Expect(ok, what + ": " + std::to_string(actual));
  return true;
}

struct UnitState {
  std::unique_ptr<avtest::FakeCduUnit> unit;
};

}  // namespace

void AddAcsysCommands(ScenarioRunner& runner, systems::SystemsPeer& peer, const std::filesystem::path& pcduModuleDir) {
  ScenarioRunner* r = &runner;
  Simulator* sim = runner.Context().sim;
  auto state = std::make_shared<UnitState>();

  runner.AddCommand("expect clicks", "OP N (PlaySoundA \"CLICK\" calls)", [r](const auto& a, std::string* e) {
    size_t clicks = 0;
    for (const host::SoundPlay& p : host::SoundPlays()) clicks += p.name == "CLICK";
    return CountExpect(r, "clicks", clicks, a, 0, e);
  });

  runner.AddCommand(
      "pcdu",
      "load | port VALUE | map PORT DEVICE | attach PORT | send \"BYTES\" | key NAME | wait-key | stop-reading | "
      "resume-reading | vanish | detach (the hardware CDU build, a real unit's device or a fake unit)",
      [sim, state, &peer, pcduModuleDir](const auto& a, std::string* e) {
        if (a.empty()) {
          *e = "missing sub-command";
          return false;
        }
        const std::string& what = a[0];
        if (what == "load" && a.size() == 1) return sim->LoadModule(pcduModuleDir / "acsys.so", e) != nullptr;
        if (what == "port" && a.size() == 2) {
          const std::filesystem::path folder = host::SimRoot() / "Marovan Didededivod" / "B767-300";
          std::filesystem::create_directories(folder);
          std::ofstream(folder / "B767-300.ini") << "[Reravar_UVI]\r\nPort=" << a[1] << "\r\n";
          return true;
        }
        if (what == "map" && a.size() == 3) {
          // A unit this runner does not play: a serial device, or a pseudo-terminal
          // whose other end another program holds.
          host::MapCommPort(a[1], a[2]);
          return true;
        }
        if (what == "attach" && a.size() == 2) {
          state->unit = std::make_unique<avtest::FakeCduUnit>();
          if (!state->unit->Ready()) {
            *e = "no pseudo-terminal";
            return false;
          }
          state->unit->Attach(a[1]);
          return true;
        }
        if (!state->unit) {
          *e = "no unit attached";
          return false;
        }
        avtest::FakeCduUnit& unit = *state->unit;
        if ((what == "send" || what == "key") && a.size() == 2) {
          const bool sent = what == "send" ? unit.Send(Unescaped(a[1])) : unit.SendKey(a[1]);
          if (!sent) {
            *e = "the unit is gone";
            return false;
          }
          // The next step starts once the module's reader has the bytes (or the bound ran out).
          unit.WaitUntilTaken(kUnitWaitMs);
          return true;
        }
        if (what == "wait-key" && a.size() == 1) {
          SystemsServiceRecord* services = peer.Block() ? peer.Block()->services() : nullptr;
          if (services == nullptr) {
            *e = "the systems module is not running";
            return false;
          }
          // The module hands a key on at its 100 ms tick, once the mailbox is empty:
          // once the reader has the bytes, virtual time runs a millisecond at a time
          // until the key is in the mailbox (a second at most).
          unit.WaitUntilTaken(kUnitWaitMs);
          for (int ms = 0; ms < kKeyHandOnMs && services->commandCode == 0; ++ms) sim->Advance(1);
          return true;
        }
        if (what == "stop-reading" && a.size() == 1) {
          unit.StopReading();
          return true;
        }
        if (what == "resume-reading" && a.size() == 1) {
          unit.ResumeReading();
          unit.Clear();
          return true;
        }
        if (what == "vanish" && a.size() == 1) {
          unit.Vanish();
          return true;
        }
        if (what == "detach" && a.size() == 1) {
          state->unit.reset();
          return true;
        }
        *e = "unknown sub-command " + what;
        return false;
      });

  runner.AddCommand("expect pcdu", "sentence \"TEXT\" | count OP N | clear (what the unit received)",
                    [r, state](const auto& a, std::string* e) {
                      if (!state->unit) {
                        *e = "no unit attached";
                        return false;
                      }
                      avtest::FakeCduUnit& unit = *state->unit;
                      if (a.size() == 2 && a[0] == "sentence") {
                        r->Expect(unit.WaitForSentence(a[1], kUnitWaitMs), "the unit received " + a[1]);
                        return true;
                      }
                      if (a.size() == 3 && a[0] == "count") return CountExpect(r, "sentences", unit.Sentences().size(), a, 1, e);
                      if (a.size() == 1 && a[0] == "clear") {
                        unit.Clear();
                        return true;
                      }
                      *e = "expected sentence \"TEXT\", count OP N or clear";
                      return false;
                    });
}

}  // namespace sim

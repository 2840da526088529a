#include "simhost/autopilot_commands.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/sim/sim_tokens.h"
#include "host/sim/simulator.h"
#include "peers/systems/systems_peer.h"
#include "simhost/scenario.h"

namespace sim {

void AddAutopilotCommands(ScenarioRunner& runner, systems::SystemsPeer& peer) {
  runner.AddCommand(
      "mcp",
      "heading DEG (the heading window, magnetic 0..360) | hdg-sel | hdg-hold | lnav (arms LNAV) | "
      "bank-limit auto|5|10|15|20|25 | altitude FT (the altitude window) | speed KT|MACH (the speed window: "
      "100..399 kt, or a Mach as 0.78) | toga (on the ground) | vnav (arms VNAV)",
      [&peer, sim = runner.Context().sim](const std::vector<std::string>& a, std::string* e) {
        if (a.empty()) {
          *e = "missing sub-command";
          return false;
        }
        bool ok = false;
        if (a[0] == "heading" && a.size() == 2) {
          double deg = 0;
          if (!ScenarioRunner::ParseNumber(a[1], &deg) || deg < 0.0 || deg > 360.0) {
            *e = "expected a heading of 0..360";
            return false;
          }
          ok = peer.SetMcpHeading(deg);
          // The heading window sets the simulator's heading bug, which the EHSI shows.
          if (ok && sim != nullptr) sim->SetToken(simtoken::kSelectedHeading.id, peer.Autopilot().McpHeading());
        } else if (a.size() == 1 && a[0] == "hdg-sel") {
          ok = peer.PressHeadingSelect();
        } else if (a.size() == 1 && a[0] == "hdg-hold") {
          ok = peer.PressHeadingHold();
        } else if (a.size() == 1 && a[0] == "lnav") {
          ok = peer.PressLnav();
        } else if (a[0] == "altitude" && a.size() == 2) {
          double feet = 0;
          if (!ScenarioRunner::ParseNumber(a[1], &feet) || feet < 0.0 || feet > 50000.0) {
            *e = "expected an altitude of 0..50000";
            return false;
          }
          ok = peer.SetMcpAltitude(feet);
        } else if (a[0] == "speed" && a.size() == 2) {
          double v = 0;
          if (!ScenarioRunner::ParseNumber(a[1], &v) || !((v >= 100.0 && v < 400.0) || (v >= 0.4 && v < 1.0))) {
            *e = "expected a speed of 100..399 kt or a Mach of 0.40..0.99";
            return false;
          }
          ok = peer.SetMcpSpeed(static_cast<int32_t>(std::lround(v < 1.0 ? v * 1000.0 : v)));
        } else if (a.size() == 1 && a[0] == "toga") {
          if (!peer.PressToga()) {
            *e = "TO/GA: the systems module is not running or the aircraft is not on the ground";
            return false;
          }
          return true;
        } else if (a.size() == 1 && a[0] == "vnav") {
          ok = peer.PressVnav();
        } else if (a[0] == "bank-limit" && a.size() == 2) {
          // The selector's positions: AUTO, then 5 degrees a click.
          double deg = 0;
          int selector = -1;
          if (a[1] == "auto") selector = 0;
          else if (ScenarioRunner::ParseNumber(a[1], &deg) && deg >= 5.0 && deg <= 25.0 &&
                   std::fmod(deg, 5.0) == 0.0)
            selector = static_cast<int>(deg / 5.0);
          if (selector < 0) {
            *e = "expected auto, 5, 10, 15, 20 or 25";
            return false;
          }
          auto field = peer.FindField("AutoflightRecord.bankLimit");
          ok = field && systems::SetFieldNumber(*field, selector);
        } else {
          *e = "unknown sub-command " + a[0];
          return false;
        }
        if (!ok) *e = "the systems module is not running";
        return ok;
      });
}

}  // namespace sim

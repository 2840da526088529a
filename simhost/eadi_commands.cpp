#include "simhost/eadi_commands.h"

#include <string>
#include <vector>

#include "common/systems/systems_block.h"
#include "common/systems/traffic_records.h"
#include "peers/systems/systems_peer.h"
#include "simhost/scenario.h"

namespace sim {

void AddEadiCommands(ScenarioRunner& runner, systems::SystemsPeer& peer) {
  // The advisory acsys publishes; "on" starts it with no limits and no target.
  static TcasAdvisory advisory{};
  runner.AddCommand("advisory", "on|off (a stand-in for the TCAS advisory acsys publishes)",
                    [&peer](const std::vector<std::string>& a, std::string* e) {
                      SystemsBlock* b = peer.Block();
                      if (a.size() != 1 || (a[0] != "on" && a[0] != "off") || !b || !b->systems()) {
                        *e = "usage: advisory on|off, with the systems module running";
                        return false;
                      }
                      if (a[0] == "on") {
                        advisory = TcasAdvisory{};
                        advisory.verticalSpeedLow = -10000.0f;
                        advisory.verticalSpeedHigh = 10000.0f;
                        b->systems()->tcasAdvisory = &advisory;
                      } else {
                        b->systems()->tcasAdvisory = nullptr;
                      }
                      return true;
                    });
}

}  // namespace sim

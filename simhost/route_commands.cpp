#include "simhost/route_commands.h"

#include <string>
#include <vector>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fixed_text.h"
#include "common/fmc/route_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_block.h"
#include "peers/systems/systems_peer.h"
#include "simhost/scenario.h"

namespace sim {
namespace {

constexpr const char* DISCONTINUITY_TEXT = "----";

const RouteRecord* FindRoute(systems::SystemsPeer& peer, const std::string& name) {
  const SystemsBlock* block = peer.Block();
  const FmcPointerTable* table = block != nullptr ? block->fmcPointers() : nullptr;
  if (table == nullptr) return nullptr;
  if (name == "RTE1") return table->rte1;
  if (name == "RTE2") return table->rte2;
  if (name == "MODBACKUP") return table->modBackup;
  return nullptr;
}

// The legs from leg 1 by name, a discontinuity as "----", blank-separated.
std::string LegNames(const RouteRecord& route) {
  const RouteLeg* leg = route.legs;
  for (int guard = 0; leg != nullptr && leg->prev != nullptr && guard < 1000; ++guard) leg = leg->prev;
  std::string names;
  for (int n = 0; leg != nullptr && n < 1000; leg = leg->next, ++n) {
    if (!names.empty()) names += ' ';
    names += leg->discontinuity == 1 ? std::string(DISCONTINUITY_TEXT) : std::string(fixedtext::View(leg->name));
  }
  return names;
}

bool Route(systems::SystemsPeer& peer, const std::string& name, const RouteRecord** route, std::string* e) {
  *route = FindRoute(peer, name);
  if (*route == nullptr) *e = "no route " + name + " published (RTE1, RTE2 or MODBACKUP)";
  return *route != nullptr;
}

}  // namespace

void AddRouteCommands(ScenarioRunner& runner, systems::SystemsPeer& peer) {
  ScenarioRunner* r = &runner;
  runner.AddCommand("legs", "RTE1|RTE2|MODBACKUP (prints the route's legs by name, a discontinuity as ----)",
                    [r, &peer](const auto& a, std::string* e) {
                      const RouteRecord* route = nullptr;
                      if (a.size() != 1) {
                        *e = "expected a route";
                        return false;
                      }
                      if (!Route(peer, a[0], &route, e)) return false;
                      r->Log() << a[0] << " legs (" << route->legCount << "): " << LegNames(*route) << "\n";
                      return true;
                    });
  runner.AddCommand("expect legs", "RTE1|RTE2|MODBACKUP \"NAME NAME ...\" (all legs in order, ---- a discontinuity)",
                    [r, &peer](const auto& a, std::string* e) {
                      const RouteRecord* route = nullptr;
                      if (a.size() != 2) {
                        *e = "expected ROUTE \"NAMES\"";
                        return false;
                      }
                      if (!Route(peer, a[0], &route, e)) return false;
                      const std::string names = LegNames(*route);
                      r->Expect(names == a[1], a[0] + " legs are \"" + names + "\", expected \"" + a[1] + "\"");
                      return true;
                    });
}

}  // namespace sim

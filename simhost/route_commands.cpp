#include "simhost/route_commands.h"

#include <string>
#include <vector>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fixed_text.h"
#include "common/fmc/route_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_block.h"
#include "host/sim/simulator.h"
#include "peers/systems/systems_peer.h"
#include "simhost/cdu_commands.h"
#include "simhost/scenario.h"

namespace sim {
namespace {

constexpr const char* DISCONTINUITY_TEXT = "----";
// The LEGS page lists five legs a page, each on a line-select key.
constexpr int kLegsPerPage = 5;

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

// The place of the first leg with this name in the list from leg 1 (a
// discontinuity takes a place as on the LEGS page), or -1. Walked leg by
// leg: a procedure leg's name may hold a blank ("SEA /15").
int LegPlace(const RouteRecord& route, const std::string& name) {
  const RouteLeg* leg = route.legs;
  for (int guard = 0; leg != nullptr && leg->prev != nullptr && guard < 1000; ++guard) leg = leg->prev;
  for (int place = 0; leg != nullptr && place < 1000; leg = leg->next, ++place) {
    const std::string shown = leg->discontinuity == 1 ? std::string(DISCONTINUITY_TEXT) : std::string(fixedtext::View(leg->name));
    if (shown == name) return place;
  }
  return -1;
}

bool Route(systems::SystemsPeer& peer, const std::string& name, const RouteRecord** route, std::string* e) {
  *route = FindRoute(peer, name);
  if (*route == nullptr) *e = "no route " + name + " published (RTE1, RTE2 or MODBACKUP)";
  return *route != nullptr;
}

}  // namespace

std::optional<LegsPageLine> FindLegsPageLine(systems::SystemsPeer& peer, const std::string& routeName,
                                             const std::string& legName, std::string* error) {
  const RouteRecord* route = nullptr;
  if (!Route(peer, routeName, &route, error)) return std::nullopt;
  const int place = LegPlace(*route, legName);
  if (place < 0) {
    *error = "no leg " + legName + " in " + routeName + " (" + LegNames(*route) + ")";
    return std::nullopt;
  }
  return LegsPageLine{place / kLegsPerPage + 1, place % kLegsPerPage + 1};
}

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
  Simulator* sim = runner.Context().sim;
  runner.AddCommand(
      "press-leg",
      "KEYPAD RTE1|RTE2 NAME L|R (from LEGS page 1: NEXT PAGE to the page of the first leg NAME, then its "
      "line-select key, 100 ms after each key)",
      [sim, &peer](const auto& a, std::string* e) {
        if (a.size() != 4 || (a[3] != "L" && a[3] != "R")) {
          *e = "expected KEYPAD ROUTE NAME L|R";
          return false;
        }
        const std::optional<LegsPageLine> line = FindLegsPageLine(peer, a[1], a[2], e);
        if (!line) return false;
        std::vector<std::string> keys(static_cast<size_t>(line->page - 1), "NEXT_PAGE");
        keys.push_back(std::to_string(line->line) + a[3]);
        for (const std::string& key : keys) {
          const auto point = CduKeypadPoint(key);
          if (!point || !sim->Click(a[0], point->first, point->second)) {
            *e = "no key " + key + " on " + a[0];
            return false;
          }
          sim->Advance(100);
        }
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

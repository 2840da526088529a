/*
 * Connects the leg record to the simulator's frames and to scenario commands. One session, shared
 * by the frame hook and both commands, holds the peer, the route chosen and the record. A start
 * picks the route and captures its legs; after that the hook passes in leg 1 frame by frame until
 * a stop. Printing and comparing only read the record, so they work during recording and after it.
 */
#include "simhost/flown_legs_commands.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/fmc/fixed_text.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_block.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "simhost/flown_legs.h"
#include "simhost/scenario.h"

namespace sim {
namespace {

// Bounds the walks along the leg links in both directions, so a chain that loops cannot hang a
// frame.
constexpr int kMaxFlownLegs = 1000;

struct FlownLegSession {
  systems::SystemsPeer* peer = nullptr;
  std::string route;  // RTE1 or RTE2
  FlownLegRecord record;

  // Looks the route up afresh through the block's pointer table at each call and keeps no route
  // pointer between frames; null when the block, the table or the route is absent. Any name but
  // RTE2 selects rte1, so start checks the word first.
  const RouteRecord* Route() const {
    const SystemsBlock* block = peer->Block();
    const FmcPointerTable* table = block != nullptr ? block->fmcPointers() : nullptr;
    if (table == nullptr) return nullptr;
    return route == "RTE2" ? table->rte2 : table->rte1;
  }

  // Follows prev back from r.legs, so the result is the head of the chain even when r.legs points
  // into its middle.
  static const RouteLeg* FirstLeg(const RouteRecord& r) {
    const RouteLeg* leg = r.legs;
    for (int guard = 0; leg != nullptr && leg->prev != nullptr && guard < kMaxFlownLegs; ++guard) leg = leg->prev;
    return leg;
  }

  static FlownLeg Mark(const RouteLeg& leg) {
    // The name is copied into a string, since the record keeps its marks after the route has
    // changed.
    FlownLeg mark{leg.discontinuity == 1 ? std::string("----") : std::string(fixedtext::View(leg.name)), leg.lat, leg.lon};
    mark.conditional = leg.procLegType != PROC_NONE;
    return mark;
  }

  std::vector<FlownLeg> Legs() const {
    std::vector<FlownLeg> legs;
    const RouteRecord* r = Route();
    if (r == nullptr) return legs;
    int n = 0;
    for (const RouteLeg* leg = FirstLeg(*r); leg != nullptr && n < kMaxFlownLegs; leg = leg->next, ++n)
      legs.push_back(Mark(*leg));
    return legs;
  }

  std::optional<FlownLeg> Leg1() const {
    const RouteRecord* r = Route();
    const RouteLeg* leg = r != nullptr ? FirstLeg(*r) : nullptr;
    if (leg == nullptr) return std::nullopt;
    return Mark(*leg);
  }
};

}  // namespace

void AddFlownLegCommands(ScenarioRunner& runner, systems::SystemsPeer& peer) {
  auto s = std::make_shared<FlownLegSession>();
  s->peer = &peer;
  ScenarioRunner* r = &runner;
  // Leg 1 after every frame, while recording.
  runner.Context().sim->AddFrameHook([s](uint64_t now) {
    if (s->record.Recording()) s->record.Observe(s->Leg1(), now);
  });

  runner.AddCommand("passed-legs",
                    "start RTE1|RTE2 (takes the route's legs now and records its leg 1 at each change) | stop | "
                    "print",
                    [r, s](const std::vector<std::string>& a, std::string* e) {
                      if (a.size() == 2 && a[0] == "start") {
                        if (a[1] != "RTE1" && a[1] != "RTE2") {
                          *e = "expected RTE1 or RTE2";
                          return false;
                        }
                        s->route = a[1];
                        // Route() reads s->route, so the name is set first. A published route
                        // without legs passes this test and starts the record with an empty entry.
                        if (s->Route() == nullptr) {
                          *e = "no route " + a[1] + " published";
                          return false;
                        }
                        s->record.Start(s->Legs(), host::NowMs());
                        return true;
                      }
                      if (a.size() == 1 && a[0] == "stop") {
                        s->record.Stop();
                        return true;
                      }
                      if (a.size() == 1 && a[0] == "print") {
                        for (const std::string& line : s->record.Describe()) r->Log() << line << "\n";
                        return true;
                      }
                      *e = "expected start RTE1|RTE2, stop or print";
                      return false;
                    });
  runner.AddCommand("expect passed-legs",
                    "as-started | NAME... (the legs passed so far, in order: the route's legs when the record "
                    "started, or these names; ---- a discontinuity)",
                    [r, s](const std::vector<std::string>& a, std::string* e) {
                      if (a.empty()) {
                        *e = "expected as-started or the names";
                        return false;
                      }
                      // as-started is met only once the last captured leg has given way: with A B
                      // C captured and C still leg 1, the passed names are A B and the comparison
                      // fails.
                      const std::vector<std::string> expected =
                          a.size() == 1 && a[0] == "as-started" ? s->record.CapturedNames() : a;
                      const std::vector<std::string> passed = s->record.PassedNames();
                      r->Expect(passed == expected,
                                "legs passed: " + JoinNames(passed) + ", expected " + JoinNames(expected));
                      // True even when the names differ: the outcome has gone to Expect, and false
                      // is kept for bad arguments.
                      return true;
                    });
}

}  // namespace sim

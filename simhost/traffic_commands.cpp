#include "simhost/traffic_commands.h"

#include <memory>
#include <string>
#include <vector>

#include "common/sim/sim_tokens.h"
#include "host/sim/simulator.h"
#include "host/sim/traffic_world.h"
#include "host/win/host.h"
#include "simhost/scenario.h"

namespace sim {
namespace {

constexpr const char* kInterfaceName = "ITrafficInfo";

bool Numbers(const std::vector<std::string>& a, size_t from, size_t count, std::vector<double>* out,
             std::string* e) {
  out->clear();
  for (size_t i = from; i < from + count; ++i) {
    double v = 0;
    if (i >= a.size() || !ScenarioRunner::ParseNumber(a[i], &v)) {
      *e = i < a.size() ? "bad number " + a[i] : "missing number";
      return false;
    }
    out->push_back(v);
  }
  return true;
}

bool ObjectId(const std::string& word, uint32_t* id, std::string* e) {
  double v = 0;
  if (!ScenarioRunner::ParseNumber(word, &v) || v < 1 || v > 4294967295.0) {
    *e = "bad object id " + word;
    return false;
  }
  *id = static_cast<uint32_t>(v);
  return true;
}

}  // namespace

void AddTrafficCommands(ScenarioRunner& runner) {
  Simulator* sim = runner.Context().sim;
  auto world = std::make_shared<TrafficWorld>([sim](double* lat, double* lon) {
    *lat = sim->Token(simtoken::kLatitude.id) / 111130.40236;
    double l = sim->Token(simtoken::kLongitude.id) / 781874922259.2;
    *lon = l > 180.0 ? l - 360.0 : l;
  });
  sim->RegisterInterface(kInterfaceName, static_cast<IServiceProvider*>(world.get()));
  sim->AddFrameHook([world, last = host::NowMs()](uint64_t now) mutable {
    world->Step(now - last);
    last = now;
  });
  runner.AddCommand(
      "traffic",
      "add ID LAT LON ALT HDG KT FPM [ATCID] | move ID LAT LON ALT | remove ID | fail ID | flag N | withdraw",
      [sim, world](const auto& a, std::string* e) {
        if (a.empty()) {
          *e = "missing sub-command";
          return false;
        }
        const std::string& what = a[0];
        std::vector<double> n;
        uint32_t id = 0;
        if (what == "withdraw" && a.size() == 1) {
          sim->RegisterInterface(kInterfaceName, nullptr);
          return true;
        }
        if (what == "flag" && a.size() == 2) {
          if (!Numbers(a, 1, 1, &n, e)) return false;
          world->SetFlag(static_cast<int32_t>(n[0]));
          return true;
        }
        if (a.size() < 2 || !ObjectId(a[1], &id, e)) {
          if (e->empty()) *e = "missing object id";
          return false;
        }
        if (what == "add" && (a.size() == 8 || a.size() == 9)) {
          if (!Numbers(a, 2, 6, &n, e)) return false;
          TrafficObject o;
          o.id = id;
          o.latitude = n[0], o.longitude = n[1], o.altitudeFt = o.indicatedAltitudeFt = n[2];
          o.headingDeg = n[3], o.groundSpeedKt = n[4], o.verticalSpeedFpm = n[5];
          o.atcId = a.size() == 9 ? a[8] : "N" + std::to_string(id);
          world->Add(o);
          return true;
        }
        TrafficObject* o = world->Find(id);
        if (o == nullptr) {
          *e = "no object " + a[1];
          return false;
        }
        if (what == "move" && a.size() == 5) {
          if (!Numbers(a, 2, 3, &n, e)) return false;
          o->latitude = n[0], o->longitude = n[1], o->altitudeFt = o->indicatedAltitudeFt = n[2];
          return true;
        }
        if (what == "remove" && a.size() == 2) return world->Remove(id);
        if (what == "fail" && a.size() == 2) {
          o->failing = true;
          return true;
        }
        *e = "bad traffic command";
        return false;
      });
}

}  // namespace sim

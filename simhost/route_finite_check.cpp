#include "simhost/route_finite_check.h"

#include <cmath>

#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/fixed_text.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_block.h"

namespace sim {
namespace {

constexpr int kMaxLegsWalked = 1000;

struct DoubleField {
  const char* name;
  double RouteLeg::*member;
};
struct FloatField {
  const char* name;
  float RouteLeg::*member;
};

constexpr DoubleField kLegDoubles[] = {
    {"lat", &RouteLeg::lat},           {"lon", &RouteLeg::lon},           {"offsetLat", &RouteLeg::offsetLat},
    {"offsetLon", &RouteLeg::offsetLon}, {"procLat", &RouteLeg::procLat}, {"procLon", &RouteLeg::procLon},
};
constexpr FloatField kLegFloats[] = {
    {"navFrequency", &RouteLeg::navFrequency},
    {"speed", &RouteLeg::speed},
    {"course", &RouteLeg::course},
    {"distance", &RouteLeg::distance},
    {"refBearing", &RouteLeg::refBearing},
    {"refDistance", &RouteLeg::refDistance},
    {"predictedTime", &RouteLeg::predictedTime},
    {"predictedFuel", &RouteLeg::predictedFuel},
    {"holdLegTime", &RouteLeg::holdLegTime},
    {"holdLegDistance", &RouteLeg::holdLegDistance},
    {"procValue", &RouteLeg::procValue},
};

const char* BadLegField(const RouteLeg& leg) {
  for (const DoubleField& f : kLegDoubles)
    if (!std::isfinite(leg.*f.member)) return f.name;
  for (const FloatField& f : kLegFloats)
    if (!std::isfinite(leg.*f.member)) return f.name;
  return nullptr;
}

std::optional<std::string> CheckRoute(const RouteRecord* r, const char* routeName) {
  if (r == nullptr) return std::nullopt;
  if (const char* bad = BadLegField(r->fromLeg)) return std::string(routeName) + " FROM leg " + bad;
  const RouteLeg* leg = r->legs;
  for (int guard = 0; leg != nullptr && leg->prev != nullptr && guard < kMaxLegsWalked; ++guard) leg = leg->prev;
  for (int n = 1; leg != nullptr && n <= kMaxLegsWalked; leg = leg->next, ++n) {
    if (const char* bad = BadLegField(*leg))
      return std::string(routeName) + " leg " + std::to_string(n) + " (" + std::string(fixedtext::View(leg->name)) +
             ") " + bad;
  }
  return std::nullopt;
}

std::optional<std::string> CheckPath(const DescentPathBuffer* p) {
  if (p == nullptr) return std::nullopt;
  for (int i = 0; i < DESCENT_PATH_POINTS; ++i) {
    const char* bad = !std::isfinite(p->segmentLength[i])       ? "segmentLength"
                      : !std::isfinite(p->distanceAlongPath[i]) ? "distanceAlongPath"
                      : !std::isfinite(p->gradient[i])          ? "gradient"
                      : !std::isfinite(p->gradientIn[i])        ? "gradientIn"
                      : !std::isfinite(p->speed[i])             ? "speed"
                                                                : nullptr;
    if (bad != nullptr) return "descent path point " + std::to_string(i) + " " + bad;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FirstNonFiniteInRoutes(const SystemsBlock* block) {
  if (block == nullptr) return std::nullopt;
  if (const FmcPointerTable* t = block->fmcPointers()) {
    if (auto bad = CheckRoute(t->rte1, "RTE1")) return bad;
    if (auto bad = CheckRoute(t->rte2, "RTE2")) return bad;
    if (auto bad = CheckRoute(t->modBackup, "MODBACKUP")) return bad;
  }
  if (const SystemsRecord* s = block->systems()) return CheckPath(s->descentPath);
  return std::nullopt;
}

}  // namespace sim

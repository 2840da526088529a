#include "tests/support/display_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "common/sim/sim_tokens.h"
#include "host/gfx/recorded_cairo_canvas.h"
#include "tests/support/test_paths.h"

namespace avtest {
namespace {

template <typename T>
void Order(std::vector<T>& v) {
  std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.lat < b.lat; });
}

void PutIdents(std::vector<char>& out, int stride, const std::string& ident) {
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(stride), '\0');
  std::memcpy(out.data() + at, ident.data(), std::min(ident.size(), static_cast<size_t>(stride - 1)));
}

double Distance(gfx::Point a, gfx::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

DisplayWorld::DisplayWorld(const std::string& module, DisplayWorldOptions options)
    : module_(module),
      fmcState_(std::make_unique<FmcStateRecord>()),
      navRadio_(std::make_unique<NavRadioRecord>()),
      rte1_(std::make_unique<RouteRecord>()),
      rte2_(std::make_unique<RouteRecord>()),
      modBackup_(std::make_unique<RouteRecord>()),
      perf_(std::make_unique<PerfRecord>()),
      approachRef_(std::make_unique<ApproachRefRecord>()) {
  if (!options.magDecFile.empty()) {
    const auto folder = root_.Path() / "Scenery" / "BASE" / "Scenery";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "magdec.bgl", std::ios::binary)
        .write(reinterpret_cast<const char*>(options.magDecFile.data()),
               static_cast<std::streamsize>(options.magDecFile.size()));
  }
  root_.MakeCurrent();
  if (options.startSystems) { EXPECT_TRUE(peer_.Start(options.peer)); }
  std::string error;
  EXPECT_NE(sim_.LoadModule(ModuleDir() / (module + ".so"), &error), nullptr) << error;
  fmcState_->fmcLat = 200.0;
  fmcState_->navRadio = navRadio_.get();
  navRadio_->leftCourse = navRadio_->rightCourse = 400;
  approachRef_->vref = 400;
  if (peer_.Running()) {
    PublishFmc();
    // Every IRS valid and the captain's on the left unit, the first officer's on the right.
    SetPosition(47.45, -122.31);
    SetHeading(90.0);
    Systems().ehsiBrightness = 32;
    Systems().airData = &airData_;
  }
  sim_.SetToken(simtoken::kOnGround.id, 0);
}

DisplayWorld::~DisplayWorld() {
  sim_.UnloadModule(module_);
  if (peer_.Running()) {
    WithdrawFmc();
    Systems().airData = nullptr;
    Systems().trafficArray = nullptr;
    Systems().trafficCount = nullptr;
    peer_.Stop();
  }
}

void DisplayWorld::PublishFmc() {
  FmcPointerTable& t = *Block().fmcPointers();
  t.rte1 = rte1_.get();
  t.rte2 = rte2_.get();
  t.modBackup = modBackup_.get();
  t.fmcState = fmcState_.get();
  t.pageId = &pageId_;
  t.perfAct = perf_.get();
  t.approachRef = approachRef_.get();
}

void DisplayWorld::WithdrawFmc() {
  FmcPointerTable& t = *Block().fmcPointers();
  t.rte1 = t.rte2 = t.modBackup = nullptr;
  t.fmcState = nullptr;
  t.pageId = nullptr;
  t.perfAct = nullptr;
  t.approachRef = nullptr;
}

void DisplayWorld::SetPosition(double lat, double lon) {
  sim_.SetToken(simtoken::kLatitude.id, lat * 111130.40236);
  sim_.SetToken(simtoken::kLongitude.id, (lon < 0 ? lon + 360.0 : lon) * 781874922259.2);
  fmcState_->fmcLat = lat;
  fmcState_->fmcLon = lon;
  if (peer_.Running())
    for (int i = 0; i < IRS_COUNT; ++i) {
      Irs().irsLatitude[i] = lat;
      Irs().irsLongitude[i] = lon;
    }
}

void DisplayWorld::SetHeading(double trueHeading) {
  sim_.SetToken(simtoken::kTrueHeading.id, trueHeading);
  if (peer_.Running())
    for (int i = 0; i < IRS_COUNT; ++i) Irs().irsHeading[i] = trueHeading;
}

void DisplayWorld::SetNavaids(std::vector<NavaidEntry> navaids) {
  Order(navaids);
  navLat_.clear(), navLon_.clear(), navFreq_.clear(), navKind_.clear(), navIdent_.clear(), navClass_.clear();
  for (const auto& n : navaids) {
    navLat_.push_back(n.lat);
    navLon_.push_back(n.lon);
    navFreq_.push_back(n.frequency);
    navKind_.push_back(n.kind);
    navClass_.push_back(n.cls);
    PutIdents(navIdent_, NAVAID_IDENT_STRIDE, n.ident);
  }
  NavDatabaseArrays& a = Systems().navDatabase;
  const bool any = !navaids.empty();
  a.navaidLat = any ? navLat_.data() : nullptr;
  a.navaidLon = any ? navLon_.data() : nullptr;
  a.navaidFrequency = any ? navFreq_.data() : nullptr;
  a.navaidKind = any ? navKind_.data() : nullptr;
  a.navaidIdent = any ? navIdent_.data() : nullptr;
  a.navaidClass = any ? navClass_.data() : nullptr;
  a.navaidCount = static_cast<int32_t>(navaids.size());
}

void DisplayWorld::SetAirports(std::vector<PlaceEntry> airports) {
  Order(airports);
  aptLat_.clear(), aptLon_.clear(), aptIdent_.clear();
  for (const auto& p : airports) {
    aptLat_.push_back(p.lat);
    aptLon_.push_back(p.lon);
    PutIdents(aptIdent_, AIRPORT_IDENT_STRIDE, p.ident);
  }
  NavDatabaseArrays& a = Systems().navDatabase;
  const bool any = !airports.empty();
  a.airportLat = any ? aptLat_.data() : nullptr;
  a.airportLon = any ? aptLon_.data() : nullptr;
  a.airportIdent = any ? aptIdent_.data() : nullptr;
  a.airportCount = static_cast<int32_t>(airports.size());
}

void DisplayWorld::SetWaypoints(std::vector<PlaceEntry> waypoints) {
  Order(waypoints);
  wptLat_.clear(), wptLon_.clear(), wptIdent_.clear();
  for (const auto& p : waypoints) {
    wptLat_.push_back(p.lat);
    wptLon_.push_back(p.lon);
    PutIdents(wptIdent_, WAYPOINT_IDENT_STRIDE, p.ident);
  }
  NavDatabaseArrays& a = Systems().navDatabase;
  const bool any = !waypoints.empty();
  a.waypointLat = any ? wptLat_.data() : nullptr;
  a.waypointLon = any ? wptLon_.data() : nullptr;
  a.waypointIdent = any ? wptIdent_.data() : nullptr;
  a.waypointCount = static_cast<int32_t>(waypoints.size());
}

void DisplayWorld::SetStation(int entry, const std::string& ident, int32_t kind, double lat, double lon,
                              float bearingRad, float distanceNm) {
  NearbyNavaid& n = Systems().nearbyNavaids[entry];
  n = {};
  std::memcpy(n.ident, ident.data(), std::min(ident.size(), sizeof n.ident - 1));
  n.kind = kind;
  n.latitude = static_cast<float>(lat);
  n.longitude = static_cast<float>(lon);
  n.bearing = bearingRad;
  n.distance = distanceNm;
}

void DisplayWorld::SetTraffic(const std::vector<TrafficEntry>& traffic) {
  traffic_.assign(TRAFFIC_ENTRY_COUNT, TrafficEntry{});
  const size_t n = std::min(traffic.size(), static_cast<size_t>(TRAFFIC_ENTRY_COUNT));
  std::copy(traffic.begin(), traffic.begin() + static_cast<long>(n), traffic_.begin());
  trafficCount_ = static_cast<int32_t>(n);
  Systems().trafficArray = traffic_.data();
  Systems().trafficCount = &trafficCount_;
}

sim::GaugeInstance* DisplayWorld::Open(const std::string& gauge, const std::string& instance,
                                       const std::string& parameters, int width, int height, sim::CanvasKind kind) {
  std::string error;
  sim::GaugeInstance* g = width > 0
                              ? sim_.OpenGaugeSized(module_, gauge, instance, parameters, width, height, kind, &error)
                              : sim_.OpenGauge(module_, gauge, instance, parameters, kind, &error);
  EXPECT_NE(g, nullptr) << error;
  return g;
}

void DisplayWorld::Draw(int frames) {
  for (int i = 0; i < frames; ++i) sim_.DrawFrame();
}

const gfx::RecordingCanvas& DisplayWorld::Canvas(const std::string& instance) {
  sim::GaugeInstance* g = sim_.FindGauge(instance);
  static const gfx::RecordingCanvas kNone(1, 1);
  if (g == nullptr || g->canvases.empty()) return kNone;
  const gfx::RecordingCanvas* rec = gfx::RecordingOf(g->canvases[0].get());
  return rec ? *rec : kNone;
}

std::vector<const gfx::Primitive*> DisplayWorld::Texts(const std::string& instance, const std::string& text) {
  return Canvas(instance).FindTexts(text);
}

const gfx::Primitive* DisplayWorld::Text(const std::string& instance, const std::string& text) {
  return Canvas(instance).FindText(text);
}

std::vector<const gfx::Primitive*> DisplayWorld::Near(const std::string& instance, gfx::Point p, double radius) {
  std::vector<const gfx::Primitive*> out;
  for (const gfx::Primitive& prim : Canvas(instance).Primitives()) {
    bool near = false;
    for (const gfx::Point& q : prim.points) near = near || Distance(p, q) <= radius;
    if (prim.kind == gfx::PrimitiveKind::kEllipse) near = near || Distance(p, prim.rect.Center()) <= radius;
    if (near) out.push_back(&prim);
  }
  return out;
}

std::vector<const gfx::Primitive*> DisplayWorld::NearOfKind(const std::string& instance, gfx::PrimitiveKind kind,
                                                            gfx::Point p, double radius) {
  std::vector<const gfx::Primitive*> out;
  for (const gfx::Primitive* prim : Near(instance, p, radius))
    if (prim->kind == kind) out.push_back(prim);
  return out;
}

std::vector<const gfx::Primitive*> DisplayWorld::ClippedAt(const std::string& instance, gfx::Point p) {
  std::vector<const gfx::Primitive*> out;
  for (const gfx::Primitive& prim : Canvas(instance).Primitives())
    if (!prim.VisibleAt(p)) out.push_back(&prim);
  return out;
}

bool DisplayWorld::DrewAnything(const std::string& instance) { return !Canvas(instance).Primitives().empty(); }

}  // namespace avtest

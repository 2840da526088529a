// The display world set up for the map modes: the EHSI open at full
// brightness in MAP or PLAN, the aircraft at 47N 122W in the air, and
// test-owned FMC records the map reads (route legs, ACT PERF, FIX INFO, hold
// path) published beside the world's own.
#pragma once

#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "common/fmc/fix_info_record.h"
#include "common/fmc/hold_path_record.h"
#include "common/fmc/perf_record.h"
#include "common/sim/sim_tokens.h"
#include "tests/support/display_world.h"
#include "tests/support/mag_dec_file.h"

namespace avtest {

constexpr double kMapLat = 47.0, kMapLon = -122.0;

inline double NorthOf(double nm) { return kMapLat + nm / 60.0; }
inline double EastOf(double nm) { return kMapLon + nm / (60.0 * std::cos(kMapLat * 3.141592654 / 180.0)); }

// A variation grid of zeros: magnetic is true, north is up on a north track.
inline DisplayWorldOptions ZeroVariation() {
  DisplayWorldOptions options;
  options.magDecFile = MakeMagDecFile([](int, int) -> int16_t { return 0; });
  return options;
}

inline RouteLeg MakeLeg(const std::string& name, double lat, double lon) {
  RouteLeg leg{};
  std::memcpy(leg.name, name.data(), std::min(name.size(), sizeof leg.name));
  leg.lat = lat;
  leg.lon = lon;
  leg.speed = 250;
  leg.altitude = 10000;
  leg.constraintFlags = 0x11111111u;
  leg.offsetLat = 200.0;
  return leg;
}

class MapWorld {
 public:
  MapWorld() {
    w.Systems().efisSettings[0].mode = EFIS_MODE_MAP;
    w.SetPosition(kMapLat, kMapLon);
    w.SetHeading(0);
    Range(40);
    w.SetToken(simtoken::kMach, 9288);  // Mach 0.4535: 300 kt true at 15 C
    w.SetToken(simtoken::kOutsideAirTemperature, 15);
    w.AirData().trueAirspeed = 300;
    Fmc().perfAct = &perf;
    Fmc().fixInfo1 = &fix1;
    Fmc().fixInfo2 = &fix2;
    w.FmcState().holdPath = &hold;
    w.Rte1().fromLat = w.Rte2().fromLat = w.ModBackup().fromLat = 200.0;
  }
  ~MapWorld() {
    Fmc().perfAct = nullptr;
    Fmc().fixInfo1 = Fmc().fixInfo2 = nullptr;
  }

  FmcPointerTable& Fmc() { return *w.Block().fmcPointers(); }
  void Range(int nm) {
    int index = 0;
    while (10 << index < nm && index < 10) ++index;
    w.Systems().efisSettings[0].rangeIndex = index;
  }
  void Mode(int mode) { w.Systems().efisSettings[0].mode = mode; }
  void Options(int bits) { w.Systems().efisSettings[0].mapOptions = bits; }
  void Page(int32_t id) { *Fmc().pageId = id; }
  // Ground speed kt along a true track (degrees), in the air.
  void Track(double track, double groundSpeed) {
    const double rad = track * 3.141592654 / 180.0;
    w.SetToken(simtoken::kGroundVelocityEast, groundSpeed * std::sin(rad) / 0.592);
    w.SetToken(simtoken::kGroundVelocityNorth, groundSpeed * std::cos(rad) / 0.592);
  }
  void IrsInvalid() {
    for (int i = 0; i < IRS_COUNT; ++i) w.Irs().irsHeading[i] = 400;
  }

  // Links legs (numbered 1 up) into the route; the storage stays in the world.
  std::vector<RouteLeg>& SetRoute(RouteRecord& route, std::vector<RouteLeg> legs) {
    auto& stored = routes_.emplace_back(std::move(legs));
    for (size_t i = 0; i < stored.size(); ++i) {
      stored[i].legNumber = static_cast<int16_t>(i + 1);
      stored[i].prev = i > 0 ? &stored[i - 1] : nullptr;
      stored[i].next = i + 1 < stored.size() ? &stored[i + 1] : nullptr;
    }
    route.legs = stored.empty() ? nullptr : &stored[0];
    route.legCount = static_cast<int32_t>(stored.size());
    return stored;
  }
  // A route north from the aircraft: a leg every 5 nm, named W1.. .
  std::vector<RouteLeg>& NorthRoute(RouteRecord& route, int legs, const std::string& prefix = "W") {
    std::vector<RouteLeg> v;
    for (int i = 1; i <= legs; ++i) v.push_back(MakeLeg(prefix + std::to_string(i), NorthOf(5.0 * i), kMapLon));
    return SetRoute(route, std::move(v));
  }

  void Draw() {
    if (!w.Sim().FindGauge("EHSI")) {
      w.Open("EHSI", "EHSI", "CP");
      w.Draw(27);
    }
    w.Draw();
  }
  const gfx::RecordingCanvas& Canvas() { return w.Canvas("EHSI"); }
  size_t Count(const std::string& text) { return w.Texts("EHSI", text).size(); }
  const gfx::Primitive* Text(const std::string& text) { return w.Text("EHSI", text); }
  // Primitives of a kind drawn with a pen or brush of this colour.
  std::vector<const gfx::Primitive*> InColour(gfx::PrimitiveKind kind, gfx::Argb colour) {
    std::vector<const gfx::Primitive*> out;
    for (const gfx::Primitive* p : Canvas().OfKind(kind))
      if ((p->pen && p->pen->argb == colour) || (p->brush && p->brush->argb == colour)) out.push_back(p);
    return out;
  }

  DisplayWorld w{"hsiview", ZeroVariation()};
  PerfRecord perf{};
  FixInfoRecord fix1{}, fix2{};
  HoldPathRecord hold{};

 private:
  std::deque<std::vector<RouteLeg>> routes_;
};

inline const gfx::Argb kWhite = gfx::MakeArgb(255, 255, 255);
inline const gfx::Argb kMagenta = gfx::MakeArgb(255, 0, 255);
inline const gfx::Argb kGreen = gfx::MakeArgb(0, 255, 0);
inline const gfx::Argb kAmber = gfx::MakeArgb(239, 194, 78);

}  // namespace avtest

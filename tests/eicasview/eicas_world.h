// The EICAS loaded in the simulator stand-in beside the systems module, with the
// records filled by the test: both arm switches on, the captain's instance open
// at its design size and faded up to full brightness. A lever model filled by
// hand stands for the one acsys publishes.
#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/acsys/performance_model.h"
#include "common/fmc/perf_record.h"
#include "tests/acsys_model/lever_model_fixture.h"
#include "tests/support/display_world.h"

namespace avtest {

constexpr double kEicasW = 320, kEicasH = 290, kDialD = 0.25 * kEicasW;

inline gfx::Argb Full(int r, int g, int b) { return gfx::MakeArgb(r, g, b); }
const gfx::Argb kWhite = Full(255, 255, 255), kRed = Full(184, 0, 0), kAmber = Full(239, 194, 78),
                kGreen = Full(0, 255, 0), kMagenta = Full(255, 0, 255), kCyan = Full(0, 200, 255),
                kYellow = Full(255, 255, 0);

// Dial centres as the display places them.
inline gfx::Point N1Centre(int engine) { return {(engine == 0 ? 0.51 : 0.84) * kEicasW, 0.25 * kEicasH}; }
inline gfx::Point EgtCentre(int engine) { return {(engine == 0 ? 0.51 : 0.84) * kEicasW, 0.62 * kEicasH}; }
inline gfx::Point OnDial(gfx::Point c, double deg, double radius) {
  const double t = deg * std::numbers::pi / 180.0;
  return {c.x + radius * std::cos(t), c.y + radius * std::sin(t)};
}
inline double Dist(gfx::Point a, gfx::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

class EicasWorld {
 public:
  explicit EicasWorld(bool open = true) {
    Arm().autothrottleArmLeft = Arm().autothrottleArmRight = 1;
    w.Block().fmcPointers()->perfAct = &perf;
    perf.assumedTemp = 2000;
    if (!open) return;
    w.Open("EICAS", "EICAS", "CP");
    w.Draw(30);  // faded up from 5 to the knob's 32
  }
  ~EicasWorld() {
    w.Block().fmcPointers()->perfAct = nullptr;
    w.Systems().performanceData = nullptr;
  }

  SystemsRecord& Sys() { return w.Systems(); }
  AutothrottleArmRecord& Arm() { return *w.Block().autothrottleArm(); }
  AlertRecord& Alerts() { return *w.Block().alerts(); }
  AntiIceRecord& AntiIce() { return *w.Block().antiIce(); }
  void UseLeverModel() { Sys().performanceData = &model; }

  const std::vector<gfx::Primitive>& Prims(const std::string& instance = "EICAS") {
    return w.Canvas(instance).Primitives();
  }
  // Lines of the last frame that start within 0.5 px of p.
  std::vector<const gfx::Primitive*> LinesFrom(gfx::Point p) {
    std::vector<const gfx::Primitive*> out;
    for (const gfx::Primitive& prim : Prims())
      if (prim.kind == gfx::PrimitiveKind::kLine && Dist(prim.points[0], p) < 0.5) out.push_back(&prim);
    return out;
  }
  // Arcs of the last frame on the circle of radius r around c.
  std::vector<const gfx::Primitive*> ArcsOn(gfx::Point c, double r) {
    std::vector<const gfx::Primitive*> out;
    for (const gfx::Primitive& prim : Prims())
      if (prim.kind == gfx::PrimitiveKind::kArc && Dist(prim.rect.Center(), c) < 0.5 &&
          std::fabs(prim.rect.w - 2 * r) < 0.5)
        out.push_back(&prim);
    return out;
  }
  const gfx::Primitive* Text(const std::string& text) { return w.Text("EICAS", text); }
  std::vector<const gfx::Primitive*> Texts(const std::string& text) { return w.Texts("EICAS", text); }
  bool OnlyBlack(const std::string& instance = "EICAS") {
    const auto& p = Prims(instance);
    return p.size() == 1 && p[0].kind == gfx::PrimitiveKind::kClear && p[0].colour == gfx::MakeArgb(0, 0, 0);
  }

  DisplayWorld w{"eicasview"};
  PerfRecord perf{};
  PerformanceModel model = KeyedLeverModel();
};

}  // namespace avtest

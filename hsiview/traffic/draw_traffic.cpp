// TCAS traffic on the map modes: the annunciations by TCAS state, then the
// targets inside the clip circle by threat level with their relative altitude
// and vertical trend; during the test a fixed pattern of four targets.
#include <cmath>
#include <cstdio>

#include "common/geo/angle_units.h"
#include "common/systems/systems_block.h"
#include "hsiview/frame/ehsi_inputs.h"
#include "hsiview/frame/ehsi_state.h"
#include "hsiview/geometry/display_geometry.h"
#include "hsiview/traffic/traffic.h"

std::string FormatRelativeAltitude(int32_t feet) {
  // Division cuts towards zero: 1250 gives +12, -1250 gives -12, and anything between -99 and 99
  // gives 00 without a sign.
  const int n = feet / 100;
  char text[16];
  std::snprintf(text, sizeof text, n == 0 ? "%02d" : "%+03d", n);
  return text;
}

namespace {

constexpr gfx::TextOptions kTrafficTopLeft{gfx::HAlign::kLeft, gfx::VAnchor::kTop, std::nullopt};
constexpr gfx::TextOptions kBottomLeft{gfx::HAlign::kLeft, gfx::VAnchor::kBottom, std::nullopt};
constexpr gfx::TextOptions kRightBottom{gfx::HAlign::kRight, gfx::VAnchor::kBottom, std::nullopt};
constexpr int kTestTargets = 4;
// In feet, and inclusive: a target exactly 2740 above or below is still drawn.
constexpr int32_t kMaxRelativeAltitude = 2740;

// The four targets of the test, placed on true courses built on token 82.
void WriteTestPattern(EhsiModule& m) {
  // Fills the same array that DrawTraffic already points to during the test, so it has to run
  // before the target loop.
  TrafficEntry* t = m.map.testTraffic;
  for (int i = 0; i < TRAFFIC_ENTRY_COUNT; ++i) t[i] = TrafficEntry{};
  struct Pattern {
    double distance, courseOffset;
    int32_t relativeAltitude, verticalSense, threatLevel;
  };
  // The first row is a target at distance 3.6, course offset 240, 1000 ft above, level and of
  // threat level 0: an outlined diamond tagged +10. The four rows cover each of the four symbols
  // and both trend arrows.
  constexpr Pattern kPattern[kTestTargets] = {
      {3.6, 240, 1000, 0, 0}, {2.0, 0, -1000, 0, 3}, {2.0, 180, -200, 1, 2}, {3.6, 300, 200, -1, 1}};
  const double variation = m.in.tokens.magneticVariation;
  for (int i = 0; i < kTestTargets; ++i) {
    TrafficEntry& e = t[i];
    // The id must not be 0 and the result flag must be set, because DrawTraffic takes either zero
    // as an empty slot.
    e.objectId = i + 1;
    ProjectPosition(m.in.frameLat, m.in.frameLon, kPattern[i].distance, variation + kPattern[i].courseOffset,
                    &e.latitude, &e.longitude);
    e.relativeAltitude = kPattern[i].relativeAltitude;
    e.verticalSense = kPattern[i].verticalSense;
    e.threatLevel = kPattern[i].threatLevel;
    e.resultFlag = 1;
  }
}

// The threat level picks the shape and also the colour that the tag and trend arrow share: red
// square for 3, yellow disc for 2, filled white diamond for 1, outlined diamond for anything else.
void DrawTarget(EhsiModule& m, gfx::Canvas& c, const TrafficEntry& e, gfx::Point at, double rx, double ry) {
  const EhsiPaintSet& p = m.paint;
  const double x = at.x, y = at.y;
  const gfx::Pen* pen = &p.thinWhitePen;
  gfx::Argb colour = p.whiteBrush.argb;
  const gfx::Point diamond[] = {{x - rx / 60, y}, {x, y - ry / 40}, {x + rx / 60, y}, {x, y + ry / 40}};
  switch (e.threatLevel) {
    case 3:
      pen = &p.thinRedPen;
      colour = p.redBrush.argb;
      c.FillRect({x - rx / 40, y - ry / 40, rx / 20, ry / 20}, p.redBrush);
      break;
    case 2:
      pen = &p.thinYellowPen;
      colour = p.yellowBrush.argb;
      c.FillEllipse(p.yellowBrush, {x - rx / 40, y - ry / 40, rx / 20, ry / 20});
      break;
    case 1:
      c.FillDrawPolygon(p.whiteBrush, p.thinWhitePen, diamond);
      break;
    default:
      c.DrawPolygon(p.thinWhitePen, diamond);
      break;
  }
  const std::string tag = FormatRelativeAltitude(e.relativeAltitude);
  // The side of the tag follows the same truncated hundreds as its text, so a target 50 ft below
  // is tagged 00 and labelled above the symbol like one at the same level.
  const int n = e.relativeAltitude / 100;
  if (n < 0) c.DrawText(tag, {x - rx / 40, y + ry / 40}, p.smallFont, colour, kTrafficTopLeft);
  else c.DrawText(tag, {x - rx / 40, y - ry / 40}, p.smallFont, colour, kBottomLeft);
  if (e.verticalSense == 0) return;
  const double ax = x + rx / 20;
  const double h = rx / 80;
  if (e.verticalSense > 0) {
    // Screen y grows downwards, so a climbing target's arrow has its tip at the smaller y and its
    // barbs run back down from it.
    const double top = y - ry / 40;
    c.Line(*pen, {ax, y + ry / 40}, {ax, top});
    c.Line(*pen, {ax + h, top + h}, {ax, top});
    c.Line(*pen, {ax - h, top + h}, {ax, top});
  } else {
    const double bottom = y + ry / 40;
    c.Line(*pen, {ax, y - ry / 40}, {ax, bottom});
    c.Line(*pen, {ax + h, bottom - h}, {ax, bottom});
    c.Line(*pen, {ax - h, bottom - h}, {ax, bottom});
  }
}

}  // namespace

// Works in order: a failure replaces everything else, then come the annunciations or the test
// pattern, then the targets inside the clip circle. The traffic switch governs the mode texts and
// the low-threat targets, not the TRAFFIC warning.
void DrawTraffic(EhsiModule& m, gfx::Canvas& c, double upAngle, double cx, double cy, double rx, double ry) {
  if (m.systems == nullptr) return;
  const SystemsRecord& sys = *m.systems;
  const EhsiPaintSet& p = m.paint;
  const EhsiLayout& l = m.layout;
  const bool test = sys.tcasTest != 0;
  const TrafficEntry* traffic = test ? m.map.testTraffic : sys.trafficArray;
  const int32_t irsSource = m.irs ? m.irs->irsSourceCapt : -1;
  const bool irsValid = SourceIrsValid(m.irs, irsSource);
  const double anchorY = l.cy;
  const gfx::Point A{0, 0.83 * anchorY}, B{0, 0.9 * anchorY};
  const bool powered = m.electrical != nullptr && m.electrical->leftBusPower == ELECTRICAL_POWERED;

  // This comes before the test branch, so a failure, an invalid IRS or an unpowered bus also hides
  // the test.
  if (sys.tcasFail != 0 || !irsValid || !powered) {
    c.DrawText("TCAS FAIL", A, p.smallFont, p.amberBrush.argb, kTrafficTopLeft);
    return;
  }
  const int32_t mode = sys.tcasMode;
  if (test) {
    c.DrawText("TCAS TEST", A, p.smallFont, p.whiteBrush.argb, kTrafficTopLeft);
    WriteTestPattern(m);
  } else {
    if (m.in.tfcSwitch != 0) {
      // Metres to feet: 304.8 m gives 1000 ft, the height below which TA ONLY is shown even when
      // the mode is TA/RA.
      const double radioAltitude = m.in.tokens.radioAltitudeM / 0.3048;
      if (mode == TCAS_MODE_OFF) {
        c.DrawText("TCAS OFF", A, p.smallFont, p.whiteBrush.argb, kTrafficTopLeft);
      } else if (mode == TCAS_MODE_TA_ONLY || mode == TCAS_MODE_TA_RA) {
        c.DrawText("TFC", A, p.smallFont, p.greenBrush.argb, kTrafficTopLeft);
        if (mode == TCAS_MODE_TA_ONLY || radioAltitude < 1000)
          c.DrawText("TA ONLY", B, p.smallFont, p.greenBrush.argb, kTrafficTopLeft);
      }
    }
    // Finds the most serious level among filled slots. The loop stops at the first resolution
    // advisory, so a traffic advisory later in the array cannot lower the result.
    int highest = TCAS_THREAT_OTHER;
    if (traffic != nullptr)
      for (int i = 0; i < TRAFFIC_ENTRY_COUNT && highest < TCAS_THREAT_RESOLUTION_ADVISORY; ++i) {
        const TrafficEntry& e = traffic[i];
        if (e.objectId == 0 || e.resultFlag == 0) continue;
        if (e.threatLevel == TCAS_THREAT_RESOLUTION_ADVISORY) highest = TCAS_THREAT_RESOLUTION_ADVISORY;
        else if (e.threatLevel == TCAS_THREAT_TRAFFIC_ADVISORY) highest = TCAS_THREAT_TRAFFIC_ADVISORY;
      }
    if (highest >= TCAS_THREAT_TRAFFIC_ADVISORY && mode != TCAS_MODE_OFF)
      c.DrawText("TRAFFIC", {static_cast<double>(l.width), 0.8 * anchorY}, p.extraLargeFont,
                 highest == TCAS_THREAT_RESOLUTION_ADVISORY ? p.redBrush.argb : p.yellowBrush.argb, kRightBottom);
  }
  if (traffic == nullptr) return;
  // Save and Restore bracket the circular clip; a return between them would leave the clip on the
  // canvas for whatever is drawn next.
  c.Save();
  const double r = 0.9 * l.arcRadius;
  c.ClipEllipse({l.mapX - r, l.mapY - r, 2 * r, 2 * r});
  if (mode != TCAS_MODE_OFF && m.in.effectiveMode < EFIS_MODE_PLAN && sys.tcasFail == 0) {
    VariationSource& variation = m.variation;
    const double range = m.in.range;
    // The test pattern fills only the first four slots, so the rest need no visit.
    const int count = test ? kTestTargets : TRAFFIC_ENTRY_COUNT;
    const GreatCircleFrom from(m.in.frameLat, m.in.frameLon);
    for (int i = 0; i < count; ++i) {
      const TrafficEntry& e = traffic[i];
      if (e.objectId == 0 || e.resultFlag == 0) continue;
      if (e.relativeAltitude < -kMaxRelativeAltitude || e.relativeAltitude > kMaxRelativeAltitude) continue;
      // With the traffic switch off, levels 2 and 3 still appear; lower ones need the switch or
      // the test.
      if (!(e.threatLevel > 1 || m.in.tfcSwitch != 0 || test)) continue;
      float d = 0, b = 0;
      DistanceAndMagneticBearing(variation, from, e.latitude, e.longitude, &d, &b);
      if (!(d < range)) continue;
      // Normal targets turn with the map, as its up direction is taken off the bearing. Test
      // targets use the bearing directly as the screen angle, so the pattern does not turn with
      // the heading: angle 0 lies to the right and 90 degrees below.
      const double u = test ? b : b - geo::kAircraftAngles.ToRadians(upAngle + 90.0);
      // The offset is the share of the range times the pixels of the full range: a target at half
      // the range lies half of rx or ry from the aircraft.
      DrawTarget(m, c, e, {cx + rx * (d / range) * std::cos(u), cy + ry * (d / range) * std::sin(u)}, rx, ry);
    }
  }
  c.Restore();
}

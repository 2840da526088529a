// One frame of the expanded VOR and ILS, MAP and PLAN modes: compass arc with
// its heading or track box, pointers and scales, the route and traffic pictures
// at their places in the drawing order, flags, the aircraft and its trend vector.
#include <cmath>
#include <cstdio>
#include <string>

#include "common/acsys/air_data_record.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/irs_record.h"
#include "host/gauge/gauges.h"
#include "hsiview/frame/ehsi_gauge.h"
#include "hsiview/geometry/display_geometry.h"
#include "hsiview/map/map_modes.h"
#include "hsiview/rose/compass_shapes.h"
#include "hsiview/rose/rose_painter.h"
#include "hsiview/rose/source_annunciations.h"
#include "hsiview/route/route_map.h"
#include "hsiview/traffic/traffic.h"

namespace {

constexpr gfx::TextOptions kMapCentred{gfx::HAlign::kCenter, gfx::VAnchor::kCenter, std::nullopt};
// The names tell which corner of the text lies on the given point, across first and then down:
// kFarFar puts the right bottom corner there.
constexpr gfx::TextOptions kFarFar{gfx::HAlign::kRight, gfx::VAnchor::kBottom, std::nullopt};
constexpr gfx::TextOptions kNearFar{gfx::HAlign::kLeft, gfx::VAnchor::kBottom, std::nullopt};
constexpr gfx::TextOptions kFarCentre{gfx::HAlign::kRight, gfx::VAnchor::kCenter, std::nullopt};
constexpr gfx::TextOptions kCentreFar{gfx::HAlign::kCenter, gfx::VAnchor::kBottom, std::nullopt};

// Draws a single frame. Positions are in pixels, shapes in design units of s_ pixels each, which
// f_ turns about the aircraft's place and converts; Rd_ is the arc radius in those units, for
// shapes that sit on the arc.
class MapFrame {
 public:
  MapFrame(EhsiModule& m, gfx::Canvas& c)
      : m_(m), c_(c), p_(m.paint), l_(m.layout), s_(m.layout.s), R_(m.layout.arcRadius), Rd_(R_ / s_),
        cx_(m.layout.mapX), cy_(m.layout.mapY), f_(cx_, cy_, s_), mode_(m.in.effectiveMode) {}

  void Draw();

 private:
  void Closed(const gfx::Pen& pen, std::initializer_list<DesignPoint> pts, double phi, double dx = 0) {
    DrawClosedShape(c_, pen, f_, pts, phi, dx);
  }
  void DeviationDots(double phi);
  void DeviationBar(double phi, double pixels);
  void Glideslope();
  void Adf(int receiver, double phi);
  void HeadingBox(bool headingAvailable, bool alignMode);
  void Compass(double reference, bool alignMode);
  void TrendVector();

  EhsiModule& m_;
  gfx::Canvas& c_;
  const EhsiPaintSet& p_;
  const EhsiLayout& l_;
  // Members are initialised in this order: Rd_ is computed from R_ and s_, and f_ from cx_, cy_
  // and s_, so they must stay behind them.
  double s_, R_, Rd_, cx_, cy_;
  RoseFrame f_;
  int mode_;
  // Set at the start of Draw before any helper reads them. From MAP up the first two hold the
  // track instead of the heading, and headingOffset_ is heading minus track; otherwise the offset
  // is 0.
  double heading_ = 0, trueHeading_ = 0, headingOffset_ = 0;
};

// The dots lie at 1/8 and 2/8 of the arc radius to either side of the aircraft, on a line across
// the direction phi.
void MapFrame::DeviationDots(double phi) {
  const double r = 3.0 * s_;
  for (int k : {-2, -1, 1, 2}) {
    const gfx::Point at = f_.At({k * Rd_ / 8.0, 0}, phi);
    c_.DrawEllipse(p_.whitePen, {at.x - r, at.y - r, 2 * r, 2 * r});
  }
}

// The shift arrives in pixels and is divided by s_ because Closed moves shapes in design units.
// Callers pass deviation * R_ / 480, so a deviation of 120 shifts the bar by R_ / 4, exactly onto
// the outer dot.
void MapFrame::DeviationBar(double phi, double pixels) {
  Closed(p_.magentaPen, {{6, -26}, {6, 26}, {-6, 26}, {-6, -26}, {0, -26}}, phi, pixels / s_);
}

// The scale stands upright at the right edge and never turns. Its outer dots are 2 / 12 of the
// height from the centre, and a deviation of 120 moves the diamond by the same height / 6;
// positive values move it down.
void MapFrame::Glideslope() {
  const double x0 = 0.94 * l_.width, y0 = 1.5 * l_.cy;
  const double r = 3.0 * s_;
  for (int k : {-2, -1, 1, 2}) {
    const double y = y0 + k * l_.height / 12.0;
    c_.DrawEllipse(p_.whitePen, {x0 + 6 * s_ - r, y - r, 2 * r, 2 * r});
  }
  c_.DrawRectangle(p_.whitePen, gfx::Rect::FromLTRB(x0, y0 - 1.5 * s_, x0 + 12 * s_, y0 + 1.5 * s_));
  if (m_.in.tokens.glideslopeValid != 0) {
    const double y = y0 + m_.in.tokens.glideslopeDeviation * (l_.height / 6.0) / 120.0;
    const gfx::Point pts[] = {{x0 + 6 * s_, y - 6 * s_}, {x0 + 12 * s_, y}, {x0 + 6 * s_, y + 6 * s_}, {x0, y}};
    c_.DrawPolygon(p_.magentaPen, pts);
  }
}

// Negative y is ahead, so -R is the needle's head on the arc and +R its tail. Each group starts a
// figure of its own, otherwise the strokes would be joined to each other.
void MapFrame::Adf(int receiver, double phi) {
  const double R = Rd_;
  auto lines = [&](std::initializer_list<std::initializer_list<DesignPoint>> groups) {
    gfx::Path path;
    for (const auto& g : groups) {
      const auto pts = f_.Shape(g, phi);
      path.StartFigure();
      path.AddLines(pts);
    }
    c_.DrawPath(p_.greenPen, path);
  };
  if (receiver == 0) {
    lines({{{-3, -R - 5}, {0, -R - 8}, {3, -R - 5}}, {{0, -R - 8}, {0, -R + 13}}, {{-6, -R + 13}, {6, -R + 13}},
           {{-8, R + 4}, {0, R + 2}, {8, R + 4}}, {{0, R + 8}, {0, R - 15}}});
    return;
  }
  DrawAdf2Needle(c_, p_.greenPen, f_, R, phi);
}

// The frame and its point on the arc are drawn in all cases; only the contents depend on the
// heading. In the modes labelled TRK, heading_ and trueHeading_ already hold the track, so the
// number needs no choice by mode.
void MapFrame::HeadingBox(bool headingAvailable, bool alignMode) {
  const double top = cy_ - R_;
  const gfx::Point box[] = {{cx_ - 20 * s_, top - 30 * s_}, {cx_ + 20 * s_, top - 30 * s_},
                            {cx_ + 20 * s_, top - 12 * s_}, {cx_ + 10 * s_, top - 12 * s_},
                            {cx_, top},                     {cx_ - 10 * s_, top - 12 * s_},
                            {cx_ - 20 * s_, top - 12 * s_}, {cx_ - 20 * s_, top - 30 * s_}};
  c_.Polyline(p_.whitePen, box);
  const char* label = mode_ >= EFIS_MODE_MAP ? "TRK" : "HDG";
  const gfx::Rect truBox{cx_ + 24 * s_, top - 29 * s_, 36 * s_, 16 * s_};
  const bool trueReference = m_.SideState().trueReference != 0;
  // While aligning without a heading, dashes replace the number and the TRU box is amber, whatever
  // trueReference says. Without alignment a single amber flag with the label takes the place of it
  // all.
  if (!headingAvailable && alignMode) {
    c_.DrawText("---", {cx_, top - 18 * s_}, p_.extraLargeFont, p_.whiteBrush.argb, kMapCentred);
    c_.DrawText(label, {cx_ - 20 * s_, top - 12 * s_}, p_.largeFont, p_.greenBrush.argb, kFarFar);
    c_.DrawRectangle(p_.amberPen, truBox);
    c_.DrawTextInRect("TRU", truBox, p_.largeFont, p_.greenBrush.argb);
  } else if (!headingAvailable) {
    const gfx::Rect flag{cx_ - 13.33 * s_, top - 28 * s_, 26.67 * s_, 18 * s_ - 4};
    c_.DrawRectangle(p_.amberPen, flag);
    c_.DrawTextInRect(label, flag, p_.smallFont, p_.amberBrush.argb);
  } else {
    c_.DrawText(label, {cx_ - 20 * s_, top - 12 * s_}, p_.largeFont, p_.greenBrush.argb, kFarFar);
    c_.DrawText(FormatHeadingBox(trueReference ? trueHeading_ : heading_), {cx_, top - 18 * s_}, p_.extraLargeFont,
                p_.whiteBrush.argb, kMapCentred);
    if (trueReference) {
      c_.DrawRectangle(p_.whitePen, truBox);
      c_.DrawTextInRect("TRU", truBox, p_.largeFont, p_.greenBrush.argb);
    } else {
      c_.DrawText("M", {cx_ + 20 * s_, top - 12 * s_}, p_.largeFont, p_.greenBrush.argb, kNearFar);
    }
  }
}

void MapFrame::Compass(double reference, bool alignMode) {
  // The ring on its own: it lies where it lay the frame before, so the canvas
  // may copy it whole instead of stroking it again (it is the widest figure a
  // map frame strokes); only the ticks turn with the heading.
  c_.DrawEllipse(p_.whitePen, {cx_ - R_, cy_ - R_, 2 * R_, 2 * R_});
  gfx::Path path;
  for (int b = 0; b < 360; b += 5) {
    if (!CompassBearingShown(b, reference)) continue;
    // Canvas angles start at the right and grow clockwise, hence the 90: the bearing equal to
    // reference gives -90 degrees, the top of the arc.
    const double t = geo::kAircraftAngles.ToRadians(b - 90 - reference);
    const double inner = b % 10 == 0 ? 0.93 : 0.97;
    path.StartFigure();
    path.AddLine({cx_ + inner * R_ * std::cos(t), cy_ + inner * R_ * std::sin(t)},
                 {cx_ + R_ * std::cos(t), cy_ + R_ * std::sin(t)});
    if (b % 30 != 0 || alignMode) continue;
    // The tick's angle from the top, brought into 0 to 360, so that the number stands upright at
    // the top and leans with its tick elsewhere.
    double angle = geo::kAircraftAngles.ToDegrees(t) + 90.0;
    angle = std::fmod(angle, 360.0);
    if (angle < 0) angle += 360.0;
    char text[8];
    // Left of the top the angle is above 270 and single digits get a leading blank: bearing 30
    // with reference 60 gives 330 and " 3", with reference 0 it gives 30 and "3".
    std::snprintf(text, sizeof text, angle > 90.0 ? "%2d" : "%d", b / 10);
    c_.Save();
    c_.Translate(cx_ + 0.88 * R_ * std::cos(t), cy_ + 0.88 * R_ * std::sin(t));
    c_.Rotate(angle);
    c_.DrawText(text, {0, 0}, p_.annunciationFont, p_.whiteBrush.argb, kMapCentred);
    c_.Restore();
  }
  c_.DrawPath(p_.whitePen, path);
}

void MapFrame::TrendVector() {
  const double bank = SignedBank(m_.in.tokens.bank);
  const double ticks = m_.in.tokens.tickCount;
  int32_t& stamp = m_.map.trendVectorStamp;
  // Stored back before the air data is checked, so the hold time runs on even in frames that
  // cannot draw the arcs.
  stamp = NextTrendVectorStamp(stamp, bank, ticks);
  if (stamp == TREND_VECTOR_OFF) return;
  const AirDataRecord* air = m_.systems ? m_.systems->airData : nullptr;
  if (air == nullptr) return;
  for (const TrendArc& arc : TrendVectorArcs(bank, m_.in.trueAirspeed, air->trueAirspeed, m_.in.range, R_, cx_, cy_))
    c_.DrawArc(p_.whitePen, arc.box, arc.startDeg, arc.sweepDeg);
}

// Fills the heading fields first, since the helpers read them, then draws from the pointers up to
// the heading box, compass and aircraft, later items lying over earlier ones. The comparisons need
// the mode constants in order: the expanded VOR and ILS up to EFIS_MODE_ILS_EXPANDED, then MAP and
// PLAN.
void MapFrame::Draw() {
  const EhsiFrameInputs& in = m_.in;
  const EhsiSideState& side = m_.SideState();
  const bool irsValid = side.irsValid != 0;
  const bool alignMode = IsDisplayedAlignMode(in.irsMode);

  heading_ = in.magneticHeading;
  trueHeading_ = in.trueHeading;
  // From MAP up the track is at the top. With magnetic heading 100, true heading 103 and track 95,
  // the offset is 5, heading_ becomes 95 and trueHeading_ 95 + 3 = 98. The offset must be taken
  // before heading_ is replaced.
  if (mode_ >= EFIS_MODE_MAP) {
    headingOffset_ = in.magneticHeading - in.track;
    trueHeading_ = geo::FoldOnceBelow360(in.track + (in.trueHeading - in.magneticHeading));
    heading_ = in.track;
  }
  // Heading entry counts only once a heading has been stored; until then the display behaves as
  // without one.
  const bool headingEntered = in.irsMode == IRS_MODE_HEADING_ENTRY && in.irsStoredHeading != IRS_UNIT_HEADING_BIAS_NONE;
  const bool headingAvailable = irsValid || headingEntered;
  const int flags = static_cast<int>(in.tokens.nav1ReceiverFlags);
  const bool localizer = (flags & 0x80) != 0;

  // Without a heading nothing can be turned to its bearing, so the deviation scale stands upright
  // at angle 0. Bit 0x80 decides which mode may show the nav 1 deviation: ILS when it is set, VOR
  // when it is clear.
  if (!headingAvailable) {
    if (mode_ <= EFIS_MODE_ILS_EXPANDED) {
      DeviationDots(0);
      const bool ils = mode_ == EFIS_MODE_ILS_EXPANDED;
      if (in.tokens.nav1Signal > 0 && (ils ? localizer : !localizer))
        DeviationBar(0, in.tokens.localizerDeviation * R_ / 480.0);
      if (ils) Glideslope();
    } else {
      c_.DrawText("------z", {0.99 * l_.width, 0.08 * l_.height}, p_.largeFont, p_.whiteBrush.argb, kFarFar);
      c_.DrawText("---nm", {0.02 * l_.width, 0.08 * l_.height}, p_.largeFont, p_.whiteBrush.argb, kNearFar);
    }
  } else {
    const double markerTurn = in.tokens.selectedHeading - (side.trueReference ? trueHeading_ : heading_);
    // The outline is walked once round and ends with the stroke down its middle. The first point
    // is the middle of the outer edge, where the dashed line in MAP ends, so it has to stay first.
    const auto marker = f_.Shape({{0, -Rd_ - 10}, {8, -Rd_ - 10}, {8, -Rd_ - 2}, {-8, -Rd_ - 2}, {-8, -Rd_ - 10},
                                  {0, -Rd_ - 10}, {0, -Rd_ - 2}},
                                 markerTurn);
    c_.DrawPolygon(p_.magentaPen, marker);
    if (mode_ == EFIS_MODE_MAP) c_.Line(p_.magentaSparseDashPen, {cx_, cy_}, marker[0]);
    // In MAP and PLAN the pointer marks the heading against the track at the top; in the expanded
    // VOR and ILS it marks the track against the heading. The first two need a valid IRS for it,
    // while the others accept an entered heading too.
    const double pointerTurn = mode_ >= EFIS_MODE_MAP ? headingOffset_ : in.track - heading_;
    if (mode_ <= EFIS_MODE_ILS_EXPANDED || irsValid)
      Closed(p_.whitePen, {{0, -Rd_}, {8, -Rd_ + 12}, {-8, -Rd_ + 12}, {0, -Rd_}}, pointerTurn);
    if (mode_ <= EFIS_MODE_ILS_EXPANDED) {
      const double course = mode_ == EFIS_MODE_VOR_EXPANDED ? in.vor.course : in.tokens.ilsCourse;
      // Measured from the magnetic heading even when the compass itself is turned by the true one.
      const double d = course - heading_;
      // Both shapes begin with their tip, because head[0] and tail[0] are where the course lines
      // from the arc and from the opposite side end.
      const auto head = f_.Shape({{0, -58}, {6, -49}, {6, -28}, {-6, -28}, {-6, -49}, {0, -58}}, d);
      const auto tail = f_.Shape({{0, 49}, {-6, 49}, {-6, 28}, {6, 28}, {6, 49}, {0, 49}}, d);
      c_.DrawPolygon(p_.whitePen, head);
      c_.DrawPolygon(p_.whitePen, tail);
      const double t = geo::kAircraftAngles.ToRadians(d - 90);
      c_.Line(p_.magentaPen, {cx_ + R_ * std::cos(t), cy_ + R_ * std::sin(t)}, head[0]);
      c_.Line(p_.whiteDashPen, {cx_ - R_ * std::cos(t), cy_ - R_ * std::sin(t)}, tail[0]);
      DeviationDots(d);
      if (mode_ == EFIS_MODE_VOR_EXPANDED && in.vor.tuning == 0 &&
          (in.vor.kind == NAVAID_KIND_VOR || in.vor.kind == NAVAID_KIND_VOR_DME)) {
        float deviation = 0;
        // The result turns the triangle by 180 degrees for FROM and hides it for TO_FROM_NONE; the
        // bar is drawn in each case with the deviation filled in here.
        const int toFrom = CourseDeviation(static_cast<int>(course), in.vor.bearing, &deviation);
        if (toFrom != TO_FROM_NONE)
          Closed(p_.whitePen, {{0, -26}, {8, -14}, {-8, -14}, {0, -26}}, d + (toFrom == TO_FROM_FROM ? 180.0 : 0.0));
        DeviationBar(d, deviation * R_ / 480.0);
      }
      if (mode_ == EFIS_MODE_ILS_EXPANDED) {
        if (in.tokens.nav1Signal > 0 && localizer) DeviationBar(d, in.tokens.localizerDeviation * R_ / 480.0);
        Glideslope();
      }
    }
    // The radials count from the aircraft's nose. Adding the offset fits them to a picture with
    // the track on top: at heading 100 and track 95, a radial of 0 is drawn 5 degrees to the
    // right. A receiver without its bus power or signal gets no needle.
    if (m_.electrical && m_.electrical->leftBusPower == ELECTRICAL_POWERED && in.adfSignal[0] > 0)
      Adf(0, in.adfRadial[0] + headingOffset_);
    if (m_.electrical && m_.electrical->adf2BusPower == ELECTRICAL_POWERED && in.adfSignal[1] > 0)
      Adf(1, in.adfRadial[1] + headingOffset_);
  }

  if (mode_ == EFIS_MODE_MAP) {
    char half[16];
    std::snprintf(half, sizeof half, "%3.0f", in.range * 0.5);
    c_.DrawText(half, {cx_, cy_ - R_ / 2}, p_.largeFont, p_.greyBrush.argb, kFarCentre);
    // Whole pixels for the range line and its marks at a quarter, half and three quarters of the
    // radius; the number beside the middle one is half the range, 10 at a range of 20.
    const int cx = static_cast<int>(cx_), cy = static_cast<int>(cy_), R = static_cast<int>(R_);
    for (int y : {cy - R / 4, cy - R / 2, cy - 3 * R / 4}) c_.Line(p_.greyPen, cx - 2, y, cx + 4, y);
    c_.Line(p_.greyPen, cx, cy - R, cx, cy);
  }

  // PLAN shows the route without a valid IRS, MAP does not. Traffic follows the route and so lies
  // over it.
  if (mode_ == EFIS_MODE_PLAN || (mode_ == EFIS_MODE_MAP && irsValid))
    DrawRouteAndMapData(m_, c_, heading_, cx_, cy_, R_, R_);
  DrawSourceAnnunciations(m_, c_, heading_);
  DrawTraffic(m_, c_, heading_, cx_, cy_, R_, R_);

  const FmcStateRecord* state = in.fmcState;
  if (mode_ == EFIS_MODE_MAP && irsValid && state != nullptr && state->vnavPhase == VNAV_DESCENT &&
      m_.autoflight != nullptr && m_.autoflight->pitchMode < PITCH_MODE_GS)
    DrawPathDeviation(m_, c_);

  if (mode_ == EFIS_MODE_PLAN) {
    const double W = l_.width, H = l_.height;
    // The north arrow is not turned by any heading; it points straight up.
    c_.DrawText("N", {0.95 * W, 0.6 * H}, p_.smallFont, p_.greenBrush.argb, kCentreFar);
    c_.Line(p_.greenPen, {0.95 * W, 0.7 * H}, {0.95 * W, 0.6 * H});
    c_.Polyline(p_.greenPen, {{0.93 * W, 0.62 * H}, {0.95 * W, 0.6 * H}, {0.97 * W, 0.62 * H}});
  }
  // While aligning, the dashes in the heading box stand alone and this flag stays away.
  if (mode_ == EFIS_MODE_MAP && !irsValid && !alignMode) {
    const gfx::Rect flag{l_.width / 2.0 - 18 * s_, l_.height / 6.0, 36 * s_, 16 * s_};
    c_.DrawRectangle(p_.amberPen, flag);
    c_.DrawTextInRect("MAP", flag, p_.largeFont, p_.amberBrush.argb);
  }

  HeadingBox(headingAvailable, alignMode);
  // During alignment the compass is drawn even without a heading, as ring and ticks with no
  // numbers.
  if (headingAvailable || (!irsValid && alignMode))
    Compass(side.trueReference ? trueHeading_ : heading_, alignMode);
  if (mode_ != EFIS_MODE_PLAN) Closed(p_.whitePen, {{0, 0}, {8, 20}, {-8, 20}}, 0);
  // The stamp is refreshed and aged in there, so here it stands still while another mode is shown.
  if (mode_ == EFIS_MODE_MAP) TrendVector();
}

}  // namespace

// The canvas state is reset at both ends: the frame inherits no settings from earlier drawing and
// leaves none behind.
void DrawMapModes(EhsiModule& m, gfx::Canvas& canvas) {
  canvas.ResetState();
  // The map repeats its symbols, targets and labels many times a frame.
  canvas.AllowStamps();
  canvas.Clear(gfx::MakeArgb(0, 0, 0));
  m.variation.Reset();
  MapFrame(m, canvas).Draw();
  canvas.ResetState();
}

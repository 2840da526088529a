/*
 * Draws the moving airspeed tape with its limits, markers, rolling digits, ground speed, Mach and
 * trend arrow. Each frame first steps the filtered speed in m.renderers, then fixes the tape's
 * geometry in a Tape, which the drawing helpers share. Markers are placed by the actual airspeed,
 * the scale by a floored or held one, and the digits by the filtered one. Helpers that set a clip
 * must reset it, because later ones draw outside it. The systems block, the FMC pointer table and
 * its perfAct record must be set before the call.
 */
#include "adiview/speed/speed_tape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "adiview/speed/fast_slow_indicator.h"
#include "adiview/speed/speed_drums.h"
#include "adiview/speed/speed_limits.h"
#include "common/acsys/air_data_record.h"
#include "common/fmc/approach_ref_record.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/perf/ticks_since.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/irs_record.h"

namespace {

using gfx::HAlign;
using gfx::VAnchor;

// Knots between the tape's top at 0.2 H and its bottom at 0.86 H, hence the 0.66 H in the
// conversions.
constexpr double TAPE_SPAN_KNOTS = 86;
// At 18 ticks a second, 1200 ticks are about 67 seconds.
constexpr int32_t TICKS_10_S = 180, TICKS_TAKEOFF = 1200;
// A reference speed of this value, or a missing approach record, means there is none to mark.
constexpr int32_t NO_VREF = 400;

// The tape's frame of one drawn frame.
struct Tape {
  // yT, yB and yC are the tape's top, bottom and current-speed line in pixels; v is not a number
  // when the airspeed is missing.
  double W, H, s, yT, yB, yC, v;
  // Higher speeds lie higher up: with H = 300, 10 kt above v is about 23 pixels above yC.
  double Y(double speed) const { return yC - (speed - v) / TAPE_SPAN_KNOTS * 0.66 * H; }
  bool Inside(double y) const { return y > yT && y < yB; }
};

void Text(gfx::Canvas& c, const std::string& text, gfx::Point at, const gfx::Font& font, const gfx::Brush& brush,
          HAlign h, VAnchor v) {
  c.DrawText(text, at, font, brush.argb, {h, v, std::nullopt});
}

void Marker(EadiModule& m, gfx::Canvas& c, const Tape& t, double y, const char* label) {
  c.Line(m.paint.greenPen, 0.155 * t.W, y, 0.185 * t.W, y);
  Text(c, label, {0.195 * t.W, y - 0.02 * t.H}, m.paint.font12, m.paint.greenBrush, HAlign::kLeft, VAnchor::kTop);
}

void LimitBars(EadiModule& m, gfx::Canvas& c, const Tape& t, const PerfRecord& perf) {
  const EadiTokens& tok = m.in.tok;
  // Whole pixels, and at least 2, so the squares stay visible and even on a small display.
  const double n = std::max(std::trunc(0.03 * t.W), 2.0);
  const double x = std::trunc(0.155 * t.W + 1);
  const double vmax = MaximumSpeed(tok.maxOperatingRaw, tok.flaps, tok.gear);
  // The returned values are the squares' lower edges, so each square is filled from n above. An
  // unknown limit gives no edges and draws nothing.
  for (double lower : LimitBarEdges(t.Y(vmax), n, t.yT, t.yB + 1, true))
    c.FillRect({x, lower - n, n, n}, m.paint.redBrush);
  const double vmin = MinimumSpeed(perf.grossWeight, tok.flaps);
  for (double upper : LimitBarEdges(t.Y(vmin), n, t.yT, t.yB, false))
    c.FillRect({x, upper, n, n}, m.paint.redBrush);
  // The yellow bracket spans from about 1.14 times the minimum speed down to the minimum itself:
  // 150 kt gives 171 to 150. Its upper end may lie above the tape, where the caller's clip cuts
  // it.
  const double yM = t.Y(std::sqrt(1.3) * vmin), yN = t.Y(vmin);
  if (yM < t.yB && yN > t.yT && yN > yM) {
    c.Line(m.paint.yellowPen, 0.155 * t.W, yM, 0.175 * t.W, yM);
    c.Line(m.paint.yellowPen, 0.175 * t.W, yM, 0.175 * t.W, std::min(yN, t.yB));
  }
}

void TakeoffAndApproachMarkers(EadiModule& m, gfx::Canvas& c, const Tape& t, const PerfRecord& perf,
                               int32_t liftoffTick, int32_t sinceLiftoff) {
  const bool onGround = m.in.onGround;
  const bool liftoff = liftoffTick != kNoTick;
  const FmcStateRecord* state = m.fmcPointers->fmcState;
  const ApproachRefRecord* approach = m.fmcPointers->approachRef;
  // Without an FMC state record the phase counts as 0.
  const int32_t phase = state != nullptr ? state->vnavPhase : 0;
  const int32_t vref = approach != nullptr ? approach->vref : NO_VREF;
  const bool speeds = m.in.irsValid == 1 && perf.v1 != 0 && perf.vr != 0 && perf.v2 != 0;
  // The amber text stays until the IRS is valid and V1, VR and V2 are all entered, or until 1200
  // ticks after liftoff, when the takeoff speeds no longer matter.
  if (!(speeds || (!onGround && liftoff && sinceLiftoff >= TICKS_TAKEOFF))) {
    Text(c, "V1", {0.255 * t.W, 0.21 * t.H}, m.paint.font12, m.paint.amberBrush, HAlign::kRight, VAnchor::kTop);
    Text(c, "INOP", {0.275 * t.W, 0.26 * t.H}, m.paint.font12, m.paint.amberBrush, HAlign::kRight, VAnchor::kTop);
    return;
  }
  // The takeoff speeds show on the ground and for 1200 ticks after liftoff; after that the
  // approach reference can take over the "R" label.
  if (phase <= VNAV_CLIMB && perf.v1 > 60 && (onGround || sinceLiftoff < TICKS_TAKEOFF)) {
    const double yV1 = t.Y(perf.v1);
    // VR is marked only together with V1. While V1 is still above the tape its number is shown
    // near the top instead, and once it has passed below the bottom neither appears.
    if (t.Inside(yV1)) {
      Marker(m, c, t, yV1, "1");
      Marker(m, c, t, t.Y(perf.vr), "R");
    } else if (yV1 <= t.yT) {
      char text[16];
      std::snprintf(text, sizeof text, "%03d", perf.v1);
      Text(c, "V1", {0.255 * t.W, 0.21 * t.H}, m.paint.font12, m.paint.greenBrush, HAlign::kRight, VAnchor::kTop);
      Text(c, text, {0.255 * t.W, 0.26 * t.H}, m.paint.font12, m.paint.greenBrush, HAlign::kRight, VAnchor::kTop);
    }
  } else if (liftoff && sinceLiftoff > TICKS_TAKEOFF && vref != NO_VREF) {
    Marker(m, c, t, t.Y(vref), "R");
  }
}

void FlapManoeuvreMarker(EadiModule& m, gfx::Canvas& c, const Tape& t, int32_t ref, int32_t sinceLiftoff) {
  const EadiTokens& tok = m.in.tok;
  const double f = tok.flaps;
  // The negated comparisons also reject an altitude or flap position that is not a number. A ref
  // of 0 means no weight was entered.
  if (!(tok.pressureAltitude < 20000) || !(f <= 9081) || ref == 0 || m.in.onGround || sinceLiftoff <= TICKS_10_S)
    return;
  // The margin shrinks as the flaps extend: with ref 140, flaps 0 mark 220 and flaps 1000 mark
  // 200.
  const int32_t speed = ref + (f <= 0 ? 80 : f <= 1639 ? 60 : f <= 3949 ? 40 : 20);
  const double y = t.Y(speed);
  if (speed != t.v && t.Inside(y)) Marker(m, c, t, y, "F");
}

void Scale(EadiModule& m, gfx::Canvas& c, const Tape& t, double vf) {
  // The clip trims lines and labels of scale marks close to the tape's ends, which would otherwise
  // run past the frame.
  c.ClipRect(gfx::Rect::FromLTRB(0, t.yT, 0.195 * t.W, t.yB));
  for (int i = 30; i <= 410; i += 10) {
    // This uses vf and not t.Y, because t.v may be below 30 or not a number while the scale must
    // still be drawn.
    const double y = t.yC + (vf - i) / TAPE_SPAN_KNOTS * 0.66 * t.H;
    if (!(y >= t.yT && y <= t.yB)) continue;
    if (i % 20 == 0) {
      c.Line(m.paint.whitePen, 0.155 * t.W, y, 0.115 * t.W, y);
      char text[16];
      std::snprintf(text, sizeof text, "%3d", i);
      Text(c, text, {0.115 * t.W, y - 0.02 * t.H}, m.paint.font12, m.paint.whiteBrush, HAlign::kRight, VAnchor::kTop);
    } else {
      c.Line(m.paint.whitePen, 0.155 * t.W, y, 0.135 * t.W, y);
    }
  }
  c.ResetClip();
}

void SelectedSpeed(EadiModule& m, gfx::Canvas& c, const Tape& t) {
  const AutoflightRecord& af = *m.autoflight;
  const FmcStateRecord* state = m.fmcPointers->fmcState;
  const int32_t phase = state != nullptr ? state->vnavPhase : 0;
  const int32_t commanded = m.systems->commandedSpeed;
  // In a VNAV descent the marker follows the commanded speed if there is one, but the numeric
  // readout below keeps the selected speed.
  const bool useCommanded = phase == VNAV_DESCENT && commanded != 0 && af.pitchMode == PITCH_MODE_VNAV;
  std::optional<double> marker = useCommanded ? commanded : static_cast<double>(af.selectedSpeed);
  std::optional<double> readout = static_cast<double>(af.selectedSpeed);
  if (af.speedIsMach != 0) {
    // A Mach target has no knots while parked: no marker and no readout.
    marker = MachSelectionKnots(*marker, t.v, m.in.tok.machRaw);
    readout = MachSelectionKnots(*readout, t.v, m.in.tok.machRaw);
  }
  if (!marker) return;
  const double y = t.Y(*marker);
  // Marker and number exclude each other: the number appears only when the marker would fall off
  // the tape.
  if (t.Inside(y)) {
    c.Line(m.paint.magentaPen, 0.155 * t.W, y - 1, 0.195 * t.W, y - 1);
    c.Line(m.paint.magentaPen, 0.155 * t.W, y + 1, 0.195 * t.W, y + 1);
    return;
  }
  // The bound keeps the conversion to int defined and the text inside its buffer; a value that is
  // not a number fails it as well.
  if (!readout || !(std::fabs(*readout) < 100000)) return;
  char text[24];
  if (*readout < 1) std::snprintf(text, sizeof text, "%.3f", *readout);
  else std::snprintf(text, sizeof text, "%03d", static_cast<int>(*readout));
  // The number stands on the side where the target lies: above the tape for a faster one, below it
  // for a slower one.
  if (y <= t.yT)
    Text(c, text, {0.155 * t.W, t.yT}, m.paint.font14, m.paint.magentaBrush, HAlign::kRight, VAnchor::kBottom);
  else
    Text(c, text, {0.155 * t.W, 0.88 * t.H}, m.paint.font14, m.paint.magentaBrush, HAlign::kRight, VAnchor::kTop);
}

void SpeedWindowAndDrums(EadiModule& m, gfx::Canvas& c, const Tape& t) {
  const double W = t.W, yC = t.yC;
  // A box with a point on its right side, whose tip marks the current speed on the scale. The
  // black fill hides the scale behind the digits, so the scale must be drawn first.
  const gfx::Point window[] = {{0.135 * W, yC},          {0.115 * W, yC - 0.02 * W}, {0.115 * W, yC - 0.06 * W},
                               {0, yC - 0.06 * W},       {0, yC + 0.06 * W},         {0.115 * W, yC + 0.06 * W},
                               {0.115 * W, yC + 0.02 * W}};
  c.FillDrawPolygon(m.paint.blackBrush, m.paint.whitePen, window);

  // The digits come from the filtered speed and so trail the tape slightly after a quick change.
  const SpeedDrums d = MakeSpeedDrums(m.renderers.displaySpeed);
  const std::string ones = DrumText(d.ones, false);
  // Measured as the generic default format measures: the drums stand 0.63 of
  // this padded width apart, which keeps their digits clear of each other.
  const gfx::TextSize size = c.MeasureTextGenericDefault(ones, m.paint.font16);
  const double w = size.width, h = size.height;
  // The drums' lines stand h / 16 below the window's centre: the tens and
  // hundreds show the one line their digit is drawn in, so that the bottom of
  // the digit above leaves no sliver along the window's top.
  const double top = yC - h / 2 + h / 16;
  // The text has three lines of h / 3; these two bound the middle one.
  const double lineTop = top + h / 3, lineBottom = top + 2 * h / 3;
  // Left of 1.386 w only the middle line is open, for hundreds and tens; right of it the window's
  // full height is open, so the ones drum shows parts of its neighbouring digits.
  const gfx::Point clip[] = {{0, lineTop},        {1.386 * w, lineTop},  {1.386 * w, yC - 0.06 * W},
                             {0.155 * W, yC - 0.06 * W}, {0.155 * W, yC + 0.06 * W}, {1.386 * w, yC + 0.06 * W},
                             {1.386 * w, lineBottom},  {0, lineBottom}};
  c.ClipPolygon(clip);
  const gfx::Font& font = m.paint.font16;
  const gfx::Argb white = m.paint.whiteBrush.argb;
  // The ones drum is centred at roll 0.5, hence the subtraction, while the other two are centred
  // at 0. A growing roll moves the text down and brings in the next digit from above.
  c.DrawTextInRect(ones, {1.26 * w, top + (d.onesRoll - 0.5) * h / 3, w, h}, font, white);
  c.DrawTextInRect(DrumText(d.tens, false), {0.63 * w, top + d.tensRoll * h / 3, w, h}, font, white);
  c.DrawTextInRect(DrumText(d.hundreds, true), {0, top + d.hundredsRoll * h / 3, w, h}, font, white);
  c.ResetClip();
}

void GroundSpeedAndMach(EadiModule& m, gfx::Canvas& c, const Tape& t) {
  const double W = t.W, H = t.H;
  const EadiPaintSet& p = m.paint;
  if (m.in.irsValid == 1 || IsDisplayedAlignMode(m.in.irsMode)) {
    c.Line(p.whitePen, 0.195 * W + 1, t.yB, 0.195 * W + 1, H);
    Text(c, "GS", {0.195 * W + 3, t.yB}, p.font16, p.whiteBrush, HAlign::kLeft, VAnchor::kTop);
    std::string value = "---";
    if (m.in.irsValid == 1 && m.in.groundSpeed) {
      char text[16];
      // The clamp keeps the value within three characters.
      std::snprintf(text, sizeof text, "%3d", static_cast<int>(std::clamp(*m.in.groundSpeed, -99.0, 999.0)));
      value = text;
    }
    // While aligning, the dashes are drawn; with a valid IRS but no ground speed the place stays
    // empty.
    if (m.in.irsValid != 1 || m.in.groundSpeed)
      Text(c, value, {0.195 * W + 3, 0.93 * H}, p.font16, p.whiteBrush, HAlign::kLeft, VAnchor::kTop);
  }
  const double mach = m.in.tok.machRaw / 20480.0;
  std::string text = "----";
  // Dashes stand below Mach 0.4. The upper bound keeps one digit before the point, which the skip
  // of one character relies on.
  if (m.in.irsValid == 1 && mach >= 0.4 && mach < 10) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.3f", mach);
    text = buf + 1;  // ".400": no leading zero
  }
  Text(c, text, {0.195 * W, 0.97 * H}, p.font16, p.whiteBrush, HAlign::kRight, VAnchor::kCenter);
}

void Trend(EadiModule& m, gfx::Canvas& c, const Tape& t, double vf) {
  int32_t& shown = m.renderers.trendShown;
  const int32_t trend = m.systems->speedTrend;
  // The shown length moves one knot each frame even when no arrow is drawn, so the arrow grows and
  // shrinks smoothly.
  if (shown < trend) ++shown;
  else if (shown > trend) --shown;
  // The record's trend decides visibility, not the shown length: within -1..1 the arrow vanishes
  // at once, whatever length remains.
  if (!(vf > 30) || (trend <= 1 && trend >= -1)) return;
  const double s = t.s;
  // The tape reaches 43 kt either side of yC, so 42 keeps the tip inside it.
  const double length = std::clamp(shown, -42, 42);
  const double yt = t.yC - length / TAPE_SPAN_KNOTS * 0.66 * t.H;
  const double x = std::trunc(0.155 * t.W - 0.02 * t.W * s);
  const double head = trend > 1 ? 2 * s : -2 * s;
  const gfx::Pen& pen = m.paint.greenPen;
  c.Line(pen, x, t.yC, x, yt);
  c.Line(pen, x - 2 * s, yt + head, x, yt);
  c.Line(pen, x, yt, x + 2 * s, yt + head);
}

}  // namespace

// Lists the edges nearest the limit of squares of side n, spaced 2 n apart and running away from
// the limit: lower edges when going upward, upper edges otherwise. A limit already past the far
// end gives an empty list.
std::vector<double> LimitBarEdges(double limitY, double n, double top, double bottom, bool upward) {
  std::vector<double> edges;
  if (!std::isfinite(limitY) || !(n > 0) || !(bottom > top)) return edges;
  const double step = 2 * n;
  // A limit far off the tape starts at its first square that can reach the
  // band, found by the remainder so the squares keep their phase.
  double e = limitY;
  if (upward && limitY > bottom + n) {
    // With bottom 100, n 5 and a limit at 148, the distance 43 leaves r = 3 and e = 98, exactly
    // five steps from the limit.
    const double r = std::fmod(limitY - (bottom + n), step);
    e = r == 0 ? bottom + n : bottom + n - (step - r);
  } else if (!upward && limitY < top - n) {
    const double r = std::fmod((top - n) - limitY, step);
    e = r == 0 ? top - n : top - n + (step - r);
  }
  // Bounds the loop by the band's size, with room for the squares that overlap its ends.
  const int most = static_cast<int>((bottom - top) / step) + 3;
  for (int i = 0; i < most; ++i, e += upward ? -step : step) {
    if (upward ? !(e > top) : !(e < bottom)) break;
    edges.push_back(e);
  }
  return edges;
}

void DrawSpeedTape(EadiModule& m, gfx::Canvas& c) {
  const EadiLayout& l = m.layout;
  const AirDataRecord* air = m.systems->airData;
  const double v = air != nullptr ? air->calibratedAirspeed : NAN;
  // Without the airspeed the filter keeps its value and what needs it is left out.
  const bool haveSpeed = std::isfinite(v);
  // The tape does not go below 30 kt; without an airspeed it rests at the last filtered speed.
  const double vf = haveSpeed ? std::max(v, 30.0) : std::max(m.renderers.displaySpeed, 30.0);
  double& shownSpeed = m.renderers.displaySpeed;
  if (haveSpeed) {
    // A value of 0 means not yet started and takes the speed at once. Afterwards a tenth of the
    // gap closes each frame: 200 toward 210 gives 201.
    shownSpeed = shownSpeed == 0 ? vf : shownSpeed + (vf - shownSpeed) / 10;
    if (shownSpeed < 0) shownSpeed = 0;
  }
  // Tested after the filter step, so the digits are current when the autoflight record is there.
  if (m.autoflight == nullptr) return;

  Tape t{l.width, l.height, l.s, 0.2 * l.height, 0.86 * l.height, 0.53 * l.height, v};
  const PerfRecord& perf = *m.fmcPointers->perfAct;
  const int32_t ref = ReferenceSpeed(perf.grossWeight);
  const int32_t liftoffTick = m.systems->liftoffTick;
  const int32_t sinceLiftoff = TicksSince(liftoffTick);

  if (haveSpeed) {
    // This clip covers only the marker column right of the tape's line. The extra pixel at the
    // bottom matches the band given to the maximum speed's squares.
    c.ClipRect(gfx::Rect::FromLTRB(0.155 * t.W, t.yT, 0.275 * t.W, t.yB + 1));
    // The limit squares wait until 10 seconds after liftoff.
    if (!m.in.onGround && liftoffTick != kNoTick && sinceLiftoff > TICKS_10_S) LimitBars(m, c, t, perf);
    TakeoffAndApproachMarkers(m, c, t, perf, liftoffTick, sinceLiftoff);
    FlapManoeuvreMarker(m, c, t, ref, sinceLiftoff);
    c.ResetClip();
  }
  const gfx::Pen& white = m.paint.whitePen;
  c.Line(white, 0, t.yT, 0.195 * t.W, t.yT);
  c.Line(white, 0, t.yB, 0.195 * t.W, t.yB);
  c.Line(white, 0.155 * t.W, t.yT, 0.155 * t.W, t.yB);
  Scale(m, c, t, vf);
  // Called with no clip set, since its number is drawn above or below the tape, and only with an
  // airspeed, which converting a Mach target needs.
  if (haveSpeed) SelectedSpeed(m, c, t);
  SpeedWindowAndDrums(m, c, t);
  GroundSpeedAndMach(m, c, t);
  Trend(m, c, t, vf);
}

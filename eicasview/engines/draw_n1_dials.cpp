// The two N1 dials and the texts above them.
#include <cmath>

#include "common/geo/angle_units.h"
#include "eicasview/engines/dial_geometry.h"
#include "eicasview/engines/dial_math.h"
#include "eicasview/engines/draw_engines.h"
#include "eicasview/engines/thrust_reference_text.h"

namespace {

// About 20 degrees to each side of the radial direction.
constexpr double kRadPerChevronArm = 0.35;

// Unlike N1AngleDeg this does not limit its value, so a limit or command above 120 lands past 210
// degrees. 90 gives 157.5.
double N1Angle(double value) { return value * kDialSweepDeg / kN1FullScale; }

const gfx::Pen& PenOf(const EicasPaint& p, DialColour c) {
  switch (c) {
    case DialColour::Red: return p.redPen;
    case DialColour::Amber: return p.amberPen;
    case DialColour::Green: return p.greenPen;
    case DialColour::Magenta: return p.magentaPen;
    case DialColour::White: break;
  }
  return p.whitePen;
}

// GDI text: whole pixels, centred and bottom-aligned on its point, transparent.
void GdiText(gfx::Canvas& canvas, const EicasPaint& p, const std::string& text, double x, double y,
             gfx::Argb colour) {
  // An empty text means nothing to show, so callers can pass each part without testing it first.
  if (text.empty() || !std::isfinite(x) || !std::isfinite(y)) return;
  canvas.DrawText(text, {std::trunc(x), std::trunc(y)}, p.gdiFont, colour,
                  {gfx::HAlign::kCenter, gfx::VAnchor::kBottom, std::nullopt});
}

void DrawScale(const DialPlace& dial, const EicasPaint& p, gfx::Canvas& canvas) {
  const double d = dial.d;
  // Seven ticks 35 degrees apart, one for each 20 of N1 from 0 to 120.
  for (int tick = 0; tick <= 6; ++tick) {
    const double deg = tick * 35.0;
    canvas.Line(p.whitePen, dial.At(deg, 0.4 * d), dial.At(deg, 0.5 * d));
  }
  // The labels count in tens: 2, 6 and 10 stand at N1 20, 60 and 100, which is 35, 105 and 175
  // degrees, in line with every second tick.
  for (int tens : {2, 6, 10}) {
    const gfx::Point at = dial.At(N1Angle(tens * 10.0), 0.3 * d);
    canvas.DrawText(std::to_string(tens), at, p.alertFont, p.whiteBrush.argb,
                    {gfx::HAlign::kCenter, gfx::VAnchor::kCenter, std::nullopt});
  }
  canvas.DrawArc(p.whitePen, dial.Circle(d / 2), 0, kDialSweepDeg);
}

void DrawLimitChevron(const DialPlace& dial, double value, const gfx::Pen& pen, gfx::Canvas& canvas) {
  const double b = N1Angle(value);
  // The tip sits just outside the scale circle (d / 1.9 against d / 2). Each arm's angle is a
  // direction from the tip, not from the dial centre, so the two open outwards and the V points at
  // the scale.
  const gfx::Point tip = dial.At(b, dial.d / 1.9);
  const double bRad = geo::kFullPiAngles.ToRadians(b);
  for (double arm : {bRad - kRadPerChevronArm, bRad + kRadPerChevronArm}) {
    const gfx::Point end{tip.x + dial.d / 8 * std::cos(arm), tip.y + dial.d / 8 * std::sin(arm)};
    canvas.Line(pen, tip, end);
  }
}

void DrawN1Dial(const EicasModule& m, const EnginesFrame& f, int k, gfx::Canvas& canvas) {
  const EicasPaint& p = m.paint;
  const EngineInputs& e = f.engine[k];
  const DialPlace dial = N1Dial(k, m.layout.width, m.layout.height);
  const double d = dial.d;

  if (e.antiIce)
    canvas.DrawText("TAI", {dial.cx, dial.cy + d / 1.7 + 3}, p.labelFont, p.greenBrush.argb,
                    {gfx::HAlign::kCenter, gfx::VAnchor::kTop, std::nullopt});
  // n and a come from the same limited value, so the command arc below starts exactly at the
  // pointer even when the raw N1 is above 120.
  const double n = N1OnDial(e.n1);
  const double a = N1AngleDeg(e.n1);
  if (e.condition) {
    const double limitDeg = N1Angle(f.n1LimitGroundAir);
    canvas.Line(p.amberMediumPen, dial.At(limitDeg, d / 3), dial.At(limitDeg, d / 2.1));
  }
  // 204 degrees is close to the place of 117 on the scale (204.75), the value at which the pointer
  // turns red.
  const gfx::Point redEnd = dial.At(204, d / 2);
  canvas.Line(p.redPen, redEnd, {redEnd.x - d / 8, redEnd.y - d / 12});
  const gfx::Pen& pointer = PenOf(p, N1PointerColour(e.n1));
  // With the condition set the pointer reaches d / 1.7, the radius of the command arc; otherwise
  // it stops at the scale circle.
  canvas.Line(pointer, {dial.cx, dial.cy}, dial.At(a, e.condition ? d / 1.7 : d / 2));

  // Used twice: for the arc here and as the lever N1 of the limit marker. When it is absent no arc
  // is drawn and the marker's lever rule does not apply.
  const std::optional<double> command = CommandN1(f, k);
  if (command && ShowCommandArc(*command, n, e.fuelFlow, e.startPhase, e.condition)) {
    const double c = *command;
    canvas.Line(p.whitePen, dial.At(N1Angle(c), d / 2), dial.At(N1Angle(c), d / 1.7));
    // The sweep is signed. With N1 at 60 and a command of 90 the arc starts at 105 degrees and
    // runs 52.5 further; a command below N1 makes the sweep negative.
    canvas.DrawArc(p.whitePen, dial.Circle(d / 1.7), a, (c - n) * kDialSweepDeg / kN1FullScale);
  }
  DrawScale(dial, p, canvas);

  LimitMarkerInputs in;
  in.n1Limit = f.n1Limit;
  in.n1Target = f.n1Target;
  in.leverN1 = command;
  in.vnavPhase = f.vnavPhase;
  in.pitchMode = f.pitchMode;
  in.autothrottleMode = f.autothrottleMode;
  in.autoflightKnown = f.autoflightKnown;
  in.engineCondition = e.condition;
  const LimitMarker marker = ChooseLimitMarker(in);
  if (marker.shown) DrawLimitChevron(dial, marker.value, PenOf(p, marker.colour), canvas);

  const gfx::Rect box = gfx::Rect::FromLTRB(dial.cx - 0.1 * d, dial.cy - 0.3 * d, dial.cx + 0.565 * d,
                                            dial.cy - 0.05 * d);
  canvas.DrawRectangle(pointer, box);
  canvas.DrawText(FormatN1Readout(e.n1), {box.Center().x, dial.cy - 0.03 * d}, p.labelFont, p.whiteBrush.argb,
                  {gfx::HAlign::kCenter, gfx::VAnchor::kBottom, std::nullopt});
}

// All three texts are placed from the right dial. The factors multiply the absolute x of that
// dial's left edge, not its size: at width 400 x0 is 286, so 1.03 gives 294 and 1.12 gives 320
// once GdiText has dropped the fraction.
void DrawThrustReference(const EicasModule& m, const EnginesFrame& f, gfx::Canvas& canvas) {
  const EicasPaint& p = m.paint;
  const DialPlace right = N1Dial(1, m.layout.width, m.layout.height);
  const double d = right.d;
  const double x0 = right.cx - d / 2;
  const double y0 = right.cy - d / 2 + 0.2 * d;
  // One reversing engine is enough, since both engines share this text.
  const bool anyReverse = f.engine[0].Reverse() || f.engine[1].Reverse();
  const ThrustReferenceTexts t = MakeThrustReferenceTexts(anyReverse, f.thrustReferenceMode, f.derate, f.assumedTemp);
  GdiText(canvas, p, t.word, (t.wordShifted ? 1.05 : 1.03) * x0, y0, p.gdiGreen);
  GdiText(canvas, p, t.derateDigit, 1.12 * x0, y0, p.gdiWhite);
  GdiText(canvas, p, t.assumedTemp, 1.03 * x0, right.cy - d / 2, p.gdiGreen);
}

void DrawLimitText(EicasModule& m, const EnginesFrame& f, int k, gfx::Canvas& canvas) {
  const DialPlace dial = N1Dial(k, m.layout.width, m.layout.height);
  const double y0 = dial.cy - dial.d / 2 + 0.2 * dial.d;
  const EngineInputs& e = f.engine[k];
  // Called before the shown test, so each engine's reverseText entry is handed over on every draw,
  // also when no text results.
  const EngineLimitText t = StepEngineLimitText(m.reverseText[k], e.Reverse(), e.condition, f.n1Limit);
  if (!t.shown) return;
  // Only amber is told apart here; a text of another colour is drawn green.
  const gfx::Argb colour = t.colour == DialColour::Amber ? m.paint.gdiAmber : m.paint.gdiGreen;
  GdiText(canvas, m.paint, t.text, dial.cx + 0.2325 * dial.d, y0, colour);
}

}  // namespace

void DrawN1AndThrustReference(EicasModule& m, const EnginesFrame& f, gfx::Canvas& canvas) {
  const DialPlace left = N1Dial(0, m.layout.width, m.layout.height);
  const DialPlace right = N1Dial(1, m.layout.width, m.layout.height);
  canvas.DrawText("N1", {(left.cx + right.cx) / 2, left.cy + left.d / 2}, m.paint.labelFont, m.paint.cyanBrush.argb,
                  {gfx::HAlign::kCenter, gfx::VAnchor::kTop, std::nullopt});
  for (int k = 0; k < EICAS_ENGINE_COUNT; ++k) DrawN1Dial(m, f, k, canvas);
  // The texts follow both finished dials, so they lie on top where they overlap.
  DrawThrustReference(m, f, canvas);
  for (int k = 0; k < EICAS_ENGINE_COUNT; ++k) DrawLimitText(m, f, k, canvas);
}

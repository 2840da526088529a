// The two EGT dials and the TAT line.
#include "eicasview/engines/dial_geometry.h"
#include "eicasview/engines/dial_math.h"
#include "eicasview/engines/draw_engines.h"

namespace {

// One pen serves both the pointer and the readout box, so they change colour together at 880 and
// 940.
const gfx::Pen& EgtPen(const EicasPaint& p, double egt) {
  switch (EgtPointerColour(egt)) {
    case DialColour::Red: return p.redPen;
    case DialColour::Amber: return p.amberPen;
    default: return p.whitePen;
  }
}

// Angles run clockwise from the three o'clock position. The scale arcs are drawn after the pointer
// and so lie over its tip.
void DrawEgtDial(const EicasModule& m, const EngineInputs& e, int k, gfx::Canvas& canvas) {
  const EicasPaint& p = m.paint;
  const DialPlace dial = EgtDial(k, m.layout.width, m.layout.height);
  const double d = dial.d;
  // The red mark stands at the end of the scale, 210 degrees, which is where EgtAngleDeg puts 940.
  const gfx::Point scaleEnd = dial.At(210, d / 2);
  canvas.Line(p.redPen, scaleEnd, {scaleEnd.x - d / 8, scaleEnd.y - d / 12});
  if (e.startPhase == 1) {
    const gfx::Point start = dial.At(145, d / 2);
    canvas.Line(p.redPen, start, {start.x - d / 8, start.y + d / 12});
  }
  const gfx::Pen& pointer = EgtPen(p, e.egt);
  canvas.Line(pointer, {dial.cx, dial.cy}, dial.At(EgtAngleDeg(e.egt), d / 2));
  // White ends at 194 and amber runs from 196 to 210, leaving a gap of two degrees. The amber
  // threshold of 880 falls at 880 x 210 / 940 = 196.6.
  canvas.DrawArc(p.whitePen, dial.Circle(d / 2), 0, 194);
  canvas.DrawArc(p.amberPen, dial.Circle(d / 2), 196, 14);
  const gfx::Point amberStart = dial.At(196, d / 2);
  canvas.Line(p.amberPen, amberStart, {amberStart.x - 2, amberStart.y});
  // The left edge is 0.98 of the centre's x, not a share of the dial size: at width 400 it lies
  // about 4 pixels left of the centre on the left dial and nearly 7 on the right.
  const gfx::Rect box = gfx::Rect::FromLTRB(0.98 * dial.cx, dial.cy - 0.3 * d, dial.cx + d / 2, dial.cy - 0.05 * d);
  canvas.DrawRectangle(pointer, box);
  canvas.DrawText(FormatEgtReadout(e.egt), {box.Center().x, dial.cy - 0.03 * d}, p.labelFont, p.whiteBrush.argb,
                  {gfx::HAlign::kCenter, gfx::VAnchor::kBottom, std::nullopt});
}

}  // namespace

void DrawEgtDials(const EicasModule& m, const EnginesFrame& f, gfx::Canvas& canvas) {
  // Both centres are needed to set the shared label midway between the dials, at 0.675 of the
  // width.
  const DialPlace left = EgtDial(0, m.layout.width, m.layout.height);
  const DialPlace right = EgtDial(1, m.layout.width, m.layout.height);
  canvas.DrawText("EGT", {(left.cx + right.cx) / 2, left.cy + left.d / 2}, m.paint.labelFont,
                  m.paint.cyanBrush.argb, {gfx::HAlign::kCenter, gfx::VAnchor::kTop, std::nullopt});
  for (int k = 0; k < EICAS_ENGINE_COUNT; ++k) DrawEgtDial(m, f.engine[k], k, canvas);
}

void DrawTat(const EicasModule& m, gfx::Canvas& canvas) {
  const EicasPaint& p = m.paint;
  const double w = m.layout.width, h = m.layout.height;
  const gfx::Point from{0.37 * w, 0.07 * h}, to{0.61 * w, 0.07 * h};
  canvas.Line(p.cyanPen, from, to);
  // Both texts stand on the line.
  canvas.DrawText("TAT", from, p.textFont, p.cyanBrush.argb, {gfx::HAlign::kLeft, gfx::VAnchor::kBottom, std::nullopt});
  const std::string value = FormatTatReadout(m.in.celsius);
  // Without a usable temperature the label and the line stay and only the number is left out.
  if (!value.empty())
    canvas.DrawText(value, to, p.labelFont, p.whiteBrush.argb,
                    {gfx::HAlign::kRight, gfx::VAnchor::kBottom, std::nullopt});
}

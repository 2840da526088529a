/*
 * Draws the alert area from the given record: the page texts at 0.6 of the height, then the list
 * lines at a fixed pitch. Text, row and colour class are settled by the alert_lines functions,
 * positions and brushes here.
 */
#include "eicasview/alerts/draw_alert_messages.h"

#include "eicasview/alerts/alert_lines.h"

namespace {

constexpr double kLineStep = 0.055;  // of the height, per line

}  // namespace

void DrawAlertMessages(const EicasModule& m, const AlertRecord& record, gfx::Canvas& canvas) {
  const EicasPaint& p = m.paint;
  const double w = m.layout.width, h = m.layout.height;
  const AlertPageTexts page = MakeAlertPageTexts(record.alertPage);
  if (page.recall)
    canvas.DrawText("RECALL", {0, 0.6 * h}, p.alertFont, p.whiteBrush.argb,
                    {gfx::HAlign::kLeft, gfx::VAnchor::kTop, std::nullopt});
  if (page.pageShown)
    canvas.DrawText(page.page, {0.3 * w, 0.6 * h}, p.alertFont, p.whiteBrush.argb,
                    {gfx::HAlign::kRight, gfx::VAnchor::kTop, std::nullopt});
  for (const AlertLine& line : ReadAlertLines(record)) {
    const gfx::Argb colour = line.colour == AlertColour::Red ? p.redBrush.argb : p.yellowBrush.argb;
    // Row 0 has its text bottom at 2 x 0.055 = 0.11 of the height, row 3 at 0.275.
    const gfx::Point at{line.indented ? 0.03 * w : 0.0, (line.row + 2) * kLineStep * h};
    canvas.DrawText(line.text, at, p.alertFont, colour, {gfx::HAlign::kLeft, gfx::VAnchor::kBottom, std::nullopt});
  }
}

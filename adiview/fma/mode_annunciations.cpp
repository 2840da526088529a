/*
 * Draws the flight mode annunciator in either layout by the same sequence. The change box timers
 * and the decision height are stepped first, then the records are turned into words, then each
 * word is measured into a rectangle that its text, box and strike line share. The step has to
 * precede the drawing because the boxes are drawn from the timers it sets. Each layout works on
 * its own FmaState in the module, so drawing one does not advance the timers of the other. Without
 * an autoflight record neither layout steps its state or draws a mode.
 */
#include "adiview/fma/mode_annunciations.h"

#include <string>

#include "adiview/fma/fma_words.h"
#include "adiview/fma/ground_speed_readout.h"
#include "adiview/fma/radio_altitude.h"
#include "common/perf/ticks_since.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"

namespace {

using gfx::HAlign;
using gfx::VAnchor;

// One word: measured at its origin, drawn into the rectangle of its size.
struct Word {
  std::string text;
  gfx::Rect rect;
};

// The font must be the one later given to Draw, since the rectangle is measured with it and also
// sets the extent of the box and the strike line.
Word Place(gfx::Canvas& c, const std::string& text, const gfx::Font& font, double x, double y) {
  const gfx::TextSize size = c.MeasureText(text, font);
  return {text, {x, y, size.width, size.height}};
}

// The rectangle has the measured size of the text, so the origin given to Place decides where the
// word stands and the alignment has little room to move it.
void Draw(gfx::Canvas& c, const Word& w, const gfx::Font& font, const gfx::Brush& brush, HAlign h, VAnchor v) {
  if (w.text.empty()) return;
  c.DrawTextInRect(w.text, w.rect, font, brush.argb, {h, v, std::nullopt});
}

// The timer comes from StepModeChangeBoxes, where 0 means no box. An empty word gets no box,
// though its timer still runs.
void Box(EadiModule& m, gfx::Canvas& c, const Word& w, int32_t timer) {
  if (timer != 0 && !w.text.empty()) c.DrawRectangle(m.paint.greenPen, w.rect);
}

// The line runs at half the word's height from its left edge to right, which the caller chooses
// because it need not be the word's own edge.
void Strike(EadiModule& m, gfx::Canvas& c, const Word& w, bool on, double right) {
  if (!on || w.text.empty()) return;
  const double y = w.rect.y + w.rect.h / 2;
  c.Line(m.paint.amberPen, w.rect.x, y, right, y);
}

// The words of this frame, before they are placed.
struct FmaTexts {
  std::string autothrottle, armedPitch, activePitch, armedRoll, activeRoll, status;
  bool atLabel = false;
};

FmaTexts ChooseWords(const EadiModule& m, FmaLayout layout) {
  const AutoflightRecord& af = *m.autoflight;
  // The autothrottle submode needs both the systems record and the FMC's pointers, while the pitch
  // submode below needs the record alone.
  const bool haveSubmodes = m.systems != nullptr && m.fmcPointers != nullptr;
  const int32_t atSubmode = haveSubmodes ? m.systems->autothrottleSubmode : 0;
  const int32_t pitchSubmode = m.systems != nullptr ? m.systems->pitchSubmode : 0;
  // Pitch and roll words need the side's flight director switch or CMD; CWS with the switch off is
  // not enough. The autothrottle word does not depend on this.
  const bool guidance = m.in.fdSwitch != 0 || af.afdsStatus == AFDS_CMD;
  FmaTexts t;
  t.autothrottle = AutothrottleWord(layout, af.autothrottleMode, atSubmode, haveSubmodes, af.pitchMode);
  if (guidance) {
    t.armedPitch = ArmedPitchWord(layout, af.pitchModeArmed);
    t.armedRoll = ArmedRollWord(layout, af.rollModeArmed);
  }
  // A go-around shows whatever the guidance switches say.
  if (guidance || af.pitchMode == PITCH_MODE_GA)
    t.activePitch = ActivePitchWord(layout, af.pitchMode, af.altCaptureActive, pitchSubmode);
  if (guidance || af.rollMode == ROLL_MODE_GA) t.activeRoll = ActiveRollWord(layout, af.rollMode);
  t.status = AutoflightStatusWord(af.afdsStatus, m.in.fdSwitch != 0);
  t.atLabel = IsAutothrottleEngaged(af.autothrottleMode) && m.systems != nullptr &&
              (m.systems->optionBits & OPTION_EADI_AT_LABEL) != 0;
  return t;
}

// Runs the change boxes and the decision height logic of this layout; the
// decision height and the alert of this frame.
struct FmaFrame {
  // Negative means there is none to draw, which is also the result without a systems record.
  int32_t decisionHeight = -1;
  bool alert = false;
};

// Call it once per drawn frame, because the box timers count calls and not time. The autoflight
// record must exist; both layout routines return before this when it does not.
FmaFrame StepFma(EadiModule& m, FmaState& s) {
  const AutoflightRecord& af = *m.autoflight;
  FmaModes now;
  now.autothrottle = af.autothrottleMode;
  now.pitch = af.pitchMode;
  now.roll = af.rollMode;
  now.altCapture = af.altCaptureActive;
  if (m.systems != nullptr) {
    now.autothrottleSubmode = m.systems->autothrottleSubmode;
    now.pitchSubmode = m.systems->pitchSubmode;
  }
  StepModeChangeBoxes(s.boxes, now);

  FmaFrame f;
  // The boxes have been stepped by now, so they work without the systems record, but the decision
  // height state is left as it was.
  if (m.systems == nullptr) return f;
  DecisionHeightInputs in;
  in.decisionHeight = m.systems->decisionHeight;
  in.radioAltitude = af.radioAltitude;
  in.onGround = m.in.onGround;
  in.verticalSpeedRaw = m.in.tok.verticalSpeedRaw;
  in.tick = m.in.tok.tick;
  const int32_t dh = StepDecisionHeight(s.dh, in);
  // Written back only when changed: the acknowledgement of a reset request.
  if (dh != m.systems->decisionHeight) m.systems->decisionHeight = dh;
  f.decisionHeight = dh;
  f.alert = s.dh.dhAlert == 1;
  return f;
}

// An alert changes the readout from green in the 16 font to amber in the 18 font. The origin is
// the top right corner of the text, so the larger digits grow to the left and downward.
void DrawDecisionHeight(EadiModule& m, gfx::Canvas& c, const FmaState& s, int32_t dh, gfx::Point origin) {
  if (dh < 0) return;
  const std::string text = DecisionHeightText(dh, s.dh, TicksSince(s.dh.dhAlertTick));
  const bool alert = s.dh.dhAlert == 1;
  c.DrawText(text, origin, alert ? m.paint.font18 : m.paint.font16,
             alert ? m.paint.amberBrush.argb : m.paint.greenBrush.argb, {HAlign::kRight, VAnchor::kTop, std::nullopt});
}

}  // namespace

void DrawModeAnnunciationsClassic(EadiModule& m, gfx::Canvas& c) {
  // Drawn before the check of the autoflight record, as the ground speed does not depend on it.
  DrawGroundSpeedReadout(m, c);
  if (m.autoflight == nullptr) return;
  FmaState& s = m.renderers.classicFma;
  const FmaFrame f = StepFma(m, s);
  const FmaTexts t = ChooseWords(m, FmaLayout::kClassic);
  const EadiLayout& l = m.layout;
  const double W = l.width, H = l.height;
  const EadiPaintSet& p = m.paint;
  const gfx::Font& font = p.font16;

  // The left column has three rows: autothrottle, armed pitch and active pitch. On an element 258
  // high they start at 0.78 H = 201.2, 0.85 H = 219.3 and 0.92 H = 237.4.
  const Word at = Place(c, t.autothrottle, font, 2, 0.78 * H);
  Draw(c, at, font, p.greenBrush, HAlign::kCenter, VAnchor::kCenter);
  Box(m, c, at, s.boxes.autothrottle);
  if (t.atLabel) Draw(c, Place(c, "A/T", font, 0.13 * H + 2, 0.71 * H), font, p.greenBrush, HAlign::kCenter, VAnchor::kCenter);
  Draw(c, Place(c, t.armedPitch, font, 2, 0.85 * H), font, p.whiteBrush, HAlign::kCenter, VAnchor::kCenter);
  const Word pitch = Place(c, t.activePitch, font, 2, 0.92 * H);
  Draw(c, pitch, font, p.greenBrush, HAlign::kCenter, VAnchor::kCenter);
  Box(m, c, pitch, s.boxes.pitch);
  Strike(m, c, pitch, m.autoflight->pitchModeStrike == 1, pitch.rect.Right());

  // Place takes a left edge, so a word that must end at a fixed place is measured first and its
  // width subtracted. With W = 304 the status ends at 304 - 2 - 39.5 = 262.5, whatever its length.
  const double statusWidth = c.MeasureText(t.status, font).width;
  Draw(c, Place(c, t.status, font, W - 2 - statusWidth - 0.13 * W, 0.78 * H), font, p.greenBrush, HAlign::kLeft,
       VAnchor::kTop);
  const double armedRollWidth = c.MeasureText(t.armedRoll, font).width;
  Draw(c, Place(c, t.armedRoll, font, W - 2 - armedRollWidth - 4, 0.85 * H), font, p.whiteBrush, HAlign::kRight,
       VAnchor::kCenter);
  const double rollWidth = c.MeasureText(t.activeRoll, font).width;
  const Word roll = Place(c, t.activeRoll, font, W - 2 - rollWidth - 4, 0.92 * H);
  Draw(c, roll, font, p.greenBrush, HAlign::kRight, VAnchor::kCenter);
  Box(m, c, roll, s.boxes.roll);
  // The roll word ends at W - 6, so this strike line reaches 4 units past it, unlike the one
  // through the pitch word.
  Strike(m, c, roll, m.autoflight->rollModeStrike == 1, W - 2);

  DrawDecisionHeight(m, c, s, f.decisionHeight, {0.95 * W, 0});
  DrawRadioAltitude(m, c, false, f.alert);
  // Comes after the decision height and the radio altitude, so that this frame is drawn from the
  // state that StepFma left.
  EndDecisionHeightBlink(s.dh, TicksSince(s.dh.dhAlertTick));
}

void DrawModeAnnunciationsTape(EadiModule& m, gfx::Canvas& c) {
  if (m.autoflight == nullptr) return;
  FmaState& s = m.renderers.tapeFma;
  const FmaFrame f = StepFma(m, s);
  const FmaTexts t = ChooseWords(m, FmaLayout::kTape);
  const EadiLayout& l = m.layout;
  const double W = l.width, H = l.height;
  const EadiPaintSet& p = m.paint;
  const HAlign h = HAlign::kCenter;
  const VAnchor v = VAnchor::kCenter;

  // The dividers make four columns: autothrottle, pitch, roll and status. With W = 304 they stand
  // at 91.2, 179.4 and 258.4. The words start 0.01 W to the right of their divider, so a divider
  // and its column's origins have to move together.
  for (double x : {0.30, 0.59, 0.85}) c.Line(p.whitePen, x * W, 0, x * W, 0.1 * H);

  const Word at = Place(c, t.autothrottle, p.font16, 0.05 * W, 1);
  Draw(c, at, p.font16, p.greenBrush, h, v);
  Box(m, c, at, s.boxes.autothrottle);
  if (t.atLabel) Draw(c, Place(c, "  A/T", p.font16, 0.05 * W, 0.07 * H), p.font16, p.greenBrush, h, v);

  const Word pitch = Place(c, t.activePitch, p.font16, 0.31 * W, 1);
  Draw(c, pitch, p.font16, p.greenBrush, h, v);
  Box(m, c, pitch, s.boxes.pitch);
  Strike(m, c, pitch, m.autoflight->pitchModeStrike == 1, pitch.rect.Right());
  // Armed modes stand in a second row at 0.07 H, smaller and white, below the green active mode.
  Draw(c, Place(c, t.armedPitch, p.font14, 0.31 * W, 0.07 * H), p.font14, p.whiteBrush, h, v);

  const Word roll = Place(c, t.activeRoll, p.font16, 0.6 * W, 1);
  Draw(c, roll, p.font16, p.greenBrush, h, v);
  Box(m, c, roll, s.boxes.roll);
  Strike(m, c, roll, m.autoflight->rollModeStrike == 1, roll.rect.Right());
  Draw(c, Place(c, t.armedRoll, p.font14, 0.6 * W, 0.07 * H), p.font14, p.whiteBrush, h, v);

  Draw(c, Place(c, t.status, p.font16, 0.86 * W, 1), p.font16, p.greenBrush, h, v);

  // Stands in the lower right corner, directly above the radio altitude, which DrawRadioAltitude
  // places at 0.92 H in this layout.
  DrawDecisionHeight(m, c, s, f.decisionHeight, {0.95 * W, 0.85 * H});
  DrawRadioAltitude(m, c, true, f.alert);
  EndDecisionHeightBlink(s.dh, TicksSince(s.dh.dhAlertTick));
}

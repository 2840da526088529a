/*
 * Draws one frame from back to front: attitude, bank scale, speed display, annunciations, flight
 * director, and last the localizer and runway. Later renderers paint over earlier ones, so the
 * order of calls is part of the picture.
 */
#include "adiview/frame/eadi_frame.h"

#include "adiview/attitude/attitude_sphere.h"
#include "adiview/attitude/attitude_window.h"
#include "adiview/attitude/vertical_speed_cue.h"
#include "adiview/fma/mode_annunciations.h"
#include "adiview/guidance/flight_director.h"
#include "adiview/guidance/localizer_runway.h"
#include "adiview/speed/fast_slow_indicator.h"
#include "adiview/speed/speed_tape.h"

void DrawEadiFrame(EadiModule& m, gfx::Canvas& c) {
  const bool tape = (m.systems->optionBits & OPTION_EADI_TAPE) != 0;
  // Heading entry mode shows the attitude even while the IRS data do not count as valid.
  if (m.in.irsValid == 1 || m.in.irsMode == IRS_MODE_HEADING_ENTRY) {
    DrawAttitudeSphere(m, c);
    if (VerticalSpeedCueShown(m)) DrawVerticalSpeedCue(m, c);
    if (tape) DrawAttitudeWindowTruncated(m, c);
    else DrawAttitudeWindowRound(m, c);
  } else {
    // Without a usable attitude the whole area is black.
    c.Clear(gfx::MakeArgb(0, 0, 0));
  }
  if (tape) {
    DrawBankScaleTruncated(m, c);
    // Without the perfAct data just the tape is left out; the rest of the frame is still drawn.
    if (m.fmcPointers->perfAct != nullptr) DrawSpeedTape(m, c);
    DrawModeAnnunciationsTape(m, c);
  } else {
    DrawBankScaleRound(m, c);
    DrawFastSlowIndicator(m, c);
    DrawModeAnnunciationsClassic(m, c);
  }
  if ((m.systems->optionBits & OPTION_SPLIT_CUE_FD) != 0) DrawFlightDirectorSplitCue(m, c);
  else DrawFlightDirectorSingleCue(m, c);
  DrawLocalizerAndRunway(m, c);
}

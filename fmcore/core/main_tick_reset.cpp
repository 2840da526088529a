/*
 * Returns the tick state, both position states, the CDU painter and the ident texts to their
 * start, as the last step of ResetFmcModule.
 */
#include "fmcore/core/main_tick_reset.h"

#include "fmcore/cdu/cdu_painter.h"
#include "fmcore/cdu/ident_texts.h"
#include "fmcore/core/fmc_position.h"
#include "fmcore/core/main_tick.h"
#include "fmcore/core/page_tick.h"

void ResetTickAndCduState() {
  ResetMainTick();
  ResetFmcPosition();
  CurrentAircraftPosition() = AircraftPosition{};
  ResetCduPainter();
  ResetIdentTexts();
}

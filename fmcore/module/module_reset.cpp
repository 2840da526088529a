#include "fmcore/module/module_reset.h"

#include "fmcore/cdu/cdu_painter.h"
#include "fmcore/module/main_tick.h"
#include "fmcore/module/page_tick.h"
#include "fmcore/nav/fmc_position.h"
#include "fmcore/state/ident_texts.h"

void ResetTickAndCduState() {
  ResetMainTick();
  ResetFmcPosition();
  CurrentAircraftPosition() = AircraftPosition{};
  ResetCduPainter();
  ResetIdentTexts();
}

#include "fmcore/module/approach_weight_timer.h"

#include "common/fmc/fmc_constants.h"

void ApproachWeightTimeout(HWND, UINT, UINT_PTR, DWORD) {
  FmcModule& m = Fmc();
  m.approachRef.weightEntered = 0;
  m.approachRef.vref20 = VREF_NONE;
  StopApproachWeightTimer(m);
}

void ServeApproachWeightTimer(FmcModule& m) {
  if (m.referencePages.approachWeightRestart == 0) return;
  m.referencePages.approachWeightRestart = 0;
  StopApproachWeightTimer(m);
  m.referencePages.approachWeightTimerId = SetTimer(nullptr, 0, APPROACH_WEIGHT_TIMEOUT_MS, ApproachWeightTimeout);
}

void StopApproachWeightTimer(FmcModule& m) {
  if (m.referencePages.approachWeightTimerId != 0) KillTimer(nullptr, m.referencePages.approachWeightTimerId);
  m.referencePages.approachWeightTimerId = 0;
}

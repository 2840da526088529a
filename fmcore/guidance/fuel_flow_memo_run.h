// The fuel-flow memo of one route-predictions run (fmcore/state/fuel_flow_memo.h):
// a run opens it with the model it predicts with, and it serves nothing once
// the run is over.
#pragma once

#include "fmcore/state/fuel_flow_memo.h"

struct PerformanceModel;

class FuelFlowMemoRun {
 public:
  FuelFlowMemoRun(FuelFlowMemo& memo, const PerformanceModel* model);
  ~FuelFlowMemoRun();
  FuelFlowMemoRun(const FuelFlowMemoRun&) = delete;
  FuelFlowMemoRun& operator=(const FuelFlowMemoRun&) = delete;

 private:
  FuelFlowMemo& memo_;
};

// CruiseFuelFlow of these arguments, taken from the memo when the open run has
// already worked it out with the same model: the very same value. Outside a
// run, or with another model, it is computed afresh.
double MemoCruiseFuelFlow(FuelFlowMemo& memo, double trueAirspeed, double altitude, double weight,
                          const PerformanceModel* model);

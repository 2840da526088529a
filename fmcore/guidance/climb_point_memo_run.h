// The climb-point memo of one route-predictions run (fmcore/state/climb_point_memo.h):
// a run opens it with the model and the systems it predicts with, and it serves
// nothing once the run is over.
#pragma once

#include "fmcore/guidance/segment_step.h"
#include "fmcore/state/climb_point_memo.h"

struct AirportRunwayRecord;
struct PerfRecord;

class ClimbPointMemoRun {
 public:
  ClimbPointMemoRun(ClimbPointMemo& memo, const PerformanceModel* model, const SystemsRecord* systems);
  ~ClimbPointMemoRun();
  ClimbPointMemoRun(const ClimbPointMemoRun&) = delete;
  ClimbPointMemoRun& operator=(const ClimbPointMemoRun&) = delete;

 private:
  ClimbPointMemo& memo_;
};

// One step of a climb without wind at altitude h: the speed of the climb
// schedule there and EvaluateSegmentPoint at it at the climb N1, the very values
// of ClimbTargetSpeed and EvaluateSegmentPoint; what does not depend on the
// weight is taken from the memo when the open run has worked it out with the
// same model, systems and schedule. Outside a run it is all computed afresh.
SegmentPoint MemoStillAirClimbPoint(ClimbPointMemo& memo, const PerformanceModel& model, const PerfRecord& speeds,
                                    double h, const AirportRunwayRecord* runway, const SystemsRecord* systems,
                                    double weightLb, double extraCd);

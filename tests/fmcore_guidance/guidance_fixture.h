// A module with the systems records the guidance reads: the sample aircraft's
// performance model (read from data/aircraft through the shared reader, as
// acsys reads it at module start), air data, autoflight, the ACT performance
// record at its defaults, and a scratchpad for the crew messages.
#pragma once

#include <gtest/gtest.h>

#include "common/acsys/air_data_record.h"
#include "common/acsys/descent_path_buffer.h"
#include "common/acsys/performance_model.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/module/guidance_publish.h"
#include "fmcore/state/fmc_module_state.h"

// A step of the guidance cycle run as the cycle runs it: from the outputs last
// published in the systems record, and published into it when the step ends.
template <typename Step>
void RunPublished(FmcModule& m, Step&& step) {
  GuidanceOutputs out = PublishedGuidanceOutputs(*m.systems);
  step(out);
  PublishGuidanceOutputs(out, *m.systems);
}

// The sample aircraft's model, read once per test program.
const PerformanceModel& SampleAircraftModel();

class GuidanceTest : public ::testing::Test {
 protected:
  GuidanceTest();

  FmcModule m_;
  SystemsRecord systems_{};
  AutoflightRecord autoflight_{};
  AirDataRecord airData_{};
  DescentPathBuffer path_{};
  PerformanceModel model_{};
};

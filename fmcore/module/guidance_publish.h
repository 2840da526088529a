// The guidance outputs as the systems record holds them, and their one
// publication into it when the guidance cycle ends.
#pragma once

#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/guidance_tick.h"

struct FmcModule;
struct SystemsRecord;

// One guidance cycle as the guidance timer runs it: from the outputs last
// published, published when it ends. Nothing without a systems record.
void RunGuidanceCycle(FmcModule& m, const GuidanceTickInputs& in);

// The outputs last published: where a guidance cycle starts.
GuidanceOutputs PublishedGuidanceOutputs(const SystemsRecord& systems);
// Writes every guidance output into the systems record.
void PublishGuidanceOutputs(const GuidanceOutputs& out, SystemsRecord& systems);

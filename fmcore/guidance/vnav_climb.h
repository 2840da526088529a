// The VNAV climb phase: levels at the climb's constraints and goes over to the
// cruise at the cruise altitude.
#pragma once

struct VnavTick;

void FlyVnavClimb(VnavTick& t);

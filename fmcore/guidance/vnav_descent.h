// The VNAV descent phase: flies the descent path down to the end of descent.
#pragma once

struct VnavTick;

void FlyVnavDescent(VnavTick& t);

// Wind and track from the air data, each tick: true airspeed, the current wind
// (true and magnetic direction, speed), ground speed and magnetic track, read by
// the pages, the route tasks and guidance.
#pragma once

void ComputeWindAndTrack();

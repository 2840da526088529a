// Head- and crosswind parts of a wind for a heading (PROGRESS page, guidance).
#pragma once

// along is positive for a headwind, cross positive for a wind from the right;
// heading and direction in degrees, speed in knots, results rounded.
void WindComponents(int& along, int& cross, float heading, float speed, float direction);

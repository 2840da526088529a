// The layout of one frame, fitted to the element's size from a 280-unit design width.
#pragma once

struct EadiLayout {
  double width = 304, height = 258;
  double s = 304.0 / 280.0;  // scale of design units
  double cx = 152, cy = 129;  // attitude centre
  double radius = 100.62;     // attitude radius, both axes
  double x95 = 288.8;         // right scale line
  double x05 = 15.2;          // left anchor
};

// The layout of an element of width x height pixels; tapeLayout picks the
// truncated window with the airspeed tape, else the round window.
EadiLayout LayoutEadi(int width, int height, bool tapeLayout);

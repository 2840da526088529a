// The layout of one frame, fitted to the element's size from the 276 x 320 design.
#pragma once

struct EhsiLayout {
  int width = 276, height = 320;
  double s = 1.0;          // scale of design units
  int cx = 138, cy = 168;  // rose centre
  int radius = 104;        // rose radius
  int mapX = 138, mapY = 272;  // aircraft position in the map modes
  int arcRadius = 240;     // map arc radius
};

// The layout of an element of width x height pixels.
EhsiLayout LayoutEhsi(int width, int height);

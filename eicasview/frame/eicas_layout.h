// Where the EICAS draws: the scale and margins fitted to its 330 x 276 design.
#pragma once

struct EicasLayout {
  int width = 320, height = 290;
  double s = 1.0;  // scale of pens and fonts
  double left = 0, right = 0, top = 0, bottom = 0;
  double centreX = 0, centreY = 0;
  int radius = 0;
};

EicasLayout LayoutEicas(int width, int height);

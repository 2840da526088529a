// The rolling digits of the speed window: each drum's digit and how far it has
// rolled toward the next one (a rising speed rolls the drums down).
#pragma once

#include <string>

struct SpeedDrums {
  int hundreds = 0, tens = 0, ones = 0;
  double onesRoll = 0, tensRoll = 0, hundredsRoll = 0;  // 0..1
};

SpeedDrums MakeSpeedDrums(double speed);

// The three-line text of a drum: the digit above, the digit, the digit below
// (9 and 0 wrap); a hundreds digit of 0 shows only the 1 above.
std::string DrumText(int digit, bool hundredsDrum);

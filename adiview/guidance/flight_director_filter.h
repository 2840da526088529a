// The flight director's shown commands: each follows its command at a limited
// rate per drawn frame, so a step in the command slides the bars across.
#pragma once

// Split cue: pitch and roll in degrees of the crossed bars.
struct SplitCueFilter {
  double pitch = 0, roll = 0;
  bool first = true;  // the next frame takes the commands as they are
};

// Single cue: pitch in pixels below the centre and roll in radians of the V bar.
struct SingleCueFilter {
  double pitch = 0, roll = 0;
  bool first = true;
};

// One drawn frame with a valid IRS. pitchCommand and rollCommand are the
// autoflight record's (degrees); in the air the pitch is limited to -5..5. The
// roll bar stays within -10..10 degrees. A non-finite command leaves its value.
void StepSplitCue(SplitCueFilter& f, double pitchCommand, double rollCommand, bool inAir);

// One drawn frame with a valid IRS for attitude radius R; bankDeg is token 79
// (0..360). The roll value is kept so that bank + roll stays within 25 degrees.
void StepSingleCue(SingleCueFilter& f, double pitchCommand, double rollCommand, bool inAir, double radius,
                   double bankDeg);

// The demo flight's track as simhost recorded it (one sample a second), and
// the frames a display draws along a stretch of it: position, heading and
// track at the display's frame rate, between samples by straight steps.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct TrackSample {
  double timeS = 0, lat = 0, lon = 0, groundSpeedKt = 0, headingTrue = 0, trackTrue = 0;
};

struct MovingFrame {
  double lat = 0, lon = 0, headingTrue = 0, trackTrue = 0;
};

// The samples of a recorded track CSV (time_s,lat,lon,ground_speed_kt,
// heading_true,track_true); lines starting with '#' are notes.
std::vector<TrackSample> ReadRecordedTrack(const std::string& path);

// Degrees a second the heading turns from sample i to i + 1 (right positive).
double TurnRate(const std::vector<TrackSample>& track, size_t i);

// The first sample of the stretch of `seconds` flown straightest and fastest
// (every turn rate under 0.2 deg/s, the highest mean ground speed), and of the
// one flown in the steepest turn (the highest mean turn rate).
size_t StraightStretch(const std::vector<TrackSample>& track, double seconds);
size_t TurningStretch(const std::vector<TrackSample>& track, double seconds);

// `count` frames at `fps` from sample `first`, interpolated between samples.
std::vector<MovingFrame> FramesAlong(const std::vector<TrackSample>& track, size_t first, int count, double fps);

// `count` frames at `fps` flown from `start` at a steady speed and turn rate.
std::vector<MovingFrame> FramesTurning(MovingFrame start, double speedKt, double degreesPerSecond, int count,
                                       double fps);

/*
 * Copies a leg without its links, taking the preceding leg's course where that has length.
 */
#include "fmcore/guidance/leg_stretch.h"

RouteLeg StretchBetween(const RouteLeg* before, const RouteLeg& leg) {
  RouteLeg stretch = leg;
  stretch.next = stretch.prev = nullptr;
  if (before != nullptr && before->distance > 0.0f) stretch.course = before->course;
  return stretch;
}

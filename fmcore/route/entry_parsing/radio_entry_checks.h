// Checks of the NAV RADIO texts: frequencies, courses and station idents. The
// course check is shared with the other pages that take a course.
#pragma once

// Exactly three digits and a point followed by one or two digits (113.9,
// 113.90). *mhz gets the value whenever the form is right; valid only within
// 108.00-117.95 MHz.
int ParseNavFrequency(const char* text, float* mhz);
// Exactly three digits, 000 to 360; 360 is stored as 0.
int ParseCourse(const char* text, int* course);
// Exactly three characters A-Z (upper case) or 0-9.
int IsNavaidIdent(const char* text);
// A frequency, "/" and a course (113.90/250).
int ParseFrequencyCourse(const char* text, float* mhz, int* course);

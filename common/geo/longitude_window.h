// Whether a place lies within a longitude window around a centre, the way the
// station scans and the map symbols pre-select candidates before their
// distance test: across the antimeridian and widened with latitude, where a
// degree of longitude shrinks.
#pragma once

// b - a in degrees, wrapped into [-180, 180).
double WrapLongitudeDelta(double deltaDeg);

// The half width of a window that covers halfWidthDeg of longitude at the
// equator, at latitude latDeg: halfWidthDeg / cos(lat), at most 180 (the whole
// circle) near the poles. A non-finite latitude gives the whole circle.
double LongitudeWindowAt(double halfWidthDeg, double latDeg);

// True when lonDeg lies within windowDeg (a LongitudeWindowAt) of centreLonDeg:
// a scan over many places works its window out once. Non-finite longitudes are
// never within.
bool WithinLongitudes(double centreLonDeg, double lonDeg, double windowDeg);

// True when lonDeg lies within the window of halfWidthDeg around centreLonDeg
// at latitude latDeg. Non-finite longitudes are never within.
bool WithinLongitudeWindow(double centreLonDeg, double lonDeg, double latDeg,
                           double halfWidthDeg);

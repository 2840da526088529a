// The display's navigation arithmetic: great-circle distance and magnetic
// bearing, projection along a course, VOR course deviation, and the latitude
// band comparator of the map's searches. Angles in degrees unless named radians.
#pragma once

#include "common/geo/magnetic_variation.h"
#include "hsiview/geometry/mag_var_grid.h"

constexpr double HSI_EARTH_RADIUS_NM = 3438.0;
// 30 June 2007, the date of the fallback model.
constexpr int HSI_MODEL_YEAR = 7, HSI_MODEL_MONTH = 6, HSI_MODEL_DAY = 30;

// Where the variation at a position comes from: the grid when it was read, else
// the geomagnetic model. The variation of the last position asked for is kept,
// so that every symbol of a frame measured from the map centre costs one lookup;
// Reset at the start of a frame.
class VariationSource {
 public:
  explicit VariationSource(const MagVarGrid& grid) : grid_(grid) {}
  // Radians, east positive.
  double At(double latDeg, double lonDeg);
  void Reset() { cached_ = false; }
  int ModelEvaluations() const { return modelEvaluations_; }

 private:
  const MagVarGrid& grid_;
  GeomagneticWorkspace work_;
  bool cached_ = false;
  double lat_ = 0, lon_ = 0, value_ = 0;
  int modelEvaluations_ = 0;
};

// Great-circle distance (nm) from position 1 to 2 and the true bearing (radians)
// before the variation. The display's own: the haversine of the FMC's
// DistanceAndCourse and of acsys's navaid bearing, but with pi to 9 places
// multiplied in as one factor, the longitudes east-positive and the meridian's
// bearings 3.1415927 / 6.2831855, so the symbols drawn are pinned to it.
void DistanceAndTrueBearing(double lat1, double lon1, double lat2, double lon2, double* distance,
                            double* trueBearing);

// Position 1 with its own terms of the above worked out once, for a scan that
// measures many places from it (the map's symbols and targets): the results
// are those of the calls from its latitude and longitude, to the bit.
struct GreatCircleFrom {
  GreatCircleFrom(double latDeg, double lonDeg);
  double lat, lon;
  double p, cosP, sinP;  // the latitude in radians, its cosine and sine
};
void DistanceAndTrueBearing(const GreatCircleFrom& from, double lat2, double lon2, double* distance,
                            double* trueBearing);

// Distance in nm and magnetic bearing in radians (not wrapped into 0..2 pi)
// from position 1 to 2; the variation is that at position 1.
void DistanceAndMagneticBearing(VariationSource& variation, double lat1, double lon1, double lat2,
                                double lon2, float* distance, float* bearing);
void DistanceAndMagneticBearing(VariationSource& variation, const GreatCircleFrom& from, double lat2, double lon2,
                                float* distance, float* bearing);

// The position distance nm along true course (degrees) from (lat, lon); the
// longitude is brought into -180..180.
void ProjectPosition(double lat, double lon, double distance, double course, double* lat2, double* lon2);

enum ToFrom : int { TO_FROM_NONE = 0, TO_FROM_TO = 1, TO_FROM_FROM = 2 };

// Deviation in design units (124 = full scale, negative: fly left ... the bar
// moves left) of a course (degrees) from a station bearing (radians).
int CourseDeviation(int course, float bearing, float* deviation);

// -1, 0 or 1: the element latitude lies above, within tolerance of, or below the key.
int CompareLatitudeBand(float key, float element, double tolerance);

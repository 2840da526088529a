#include "acsys/surveillance/own_position.h"

namespace acsys {

double LatitudeFromToken(double token71) { return token71 / 111130.40236; }

double LongitudeFromToken(double token72) {
  const double lon = token72 / 781874922259.2;
  return lon > 180.0 ? lon - 360.0 : lon;
}

}  // namespace acsys

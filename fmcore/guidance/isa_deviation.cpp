// The temperature the predictions fly in: the standard atmosphere shifted by
// the deviation the air data measure now, held the same at every altitude.
#include <cmath>

#include "common/acsys/air_data_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_predictions.h"

double PredictionIsaDeviation(const SystemsRecord* systems) {
  if (systems == nullptr || systems->airData == nullptr) return 0.0;
  const AirDataRecord& ad = *systems->airData;
  // Air data not yet published (no pressure ratio) give no deviation.
  if (!(ad.inversePressureRatio > 0.0) || !std::isfinite(ad.outsideAirTemperature) || !std::isfinite(ad.altitude))
    return 0.0;
  const double standardC = StandardTemperatureK(ad.altitude) - kKelvinOffset;
  // Whole degrees, as a crew reads and enters an ISA deviation: a standard day
  // stays exactly standard.
  return std::round(ad.outsideAirTemperature - standardC);
}

// The simulator's flight-model file: records of {uint32 id, uint32 length, data},
// little-endian, up to the end of the file. The id holds the record number in BCD.
// Decoding takes the records PerformanceModel needs and passes over everything
// else; encoding writes the same records from a model.
#pragma once

#include <cstdint>
#include <vector>

#include "common/aircraft/air_byte_source.h"

struct PerformanceModel;

namespace acsys {

// Record number of an id: low nibble + 10 x next + 100 x third + 1000 x (id >> 12).
int AirRecordNumber(uint32_t id);
// The BCD id of a record number 0..9999.
uint32_t AirRecordId(int number);

struct AirFileReadResult {
  int records = 0;        // headers read whole
  int recordsTaken = 0;   // of those, records that filled model fields
  bool truncated = false; // the file ended inside a header or a record
};

// Reads records from the source's current position to its end into the model.
// Fields are taken only from bytes inside their record; counts are clipped to what
// the model holds and to what the record's length can carry.
AirFileReadResult DecodeAirFile(AirByteSource& source, PerformanceModel* model);

// Every record the decoder takes, written from the model's fields. Values stored in
// the file as integers (record 1101's coefficients, 1204 and 1205) are rounded.
std::vector<uint8_t> EncodeAirFile(const PerformanceModel& model);

}  // namespace acsys

#include "common/fmc/fuel_records_codec.h"

#include "common/fmc/field_io.h"

namespace {

template <class Io, class Rec>
void FuelInputsFields(Io& io, Rec& r) {
  io.F32s(0, r.tankQuantity);
  io.F32(12, r.fuelDensity);
  io.I32(16, r.weightInKg);
}

template <class Io, class Rec>
void FuelBurnStateFields(Io& io, Rec& r) {
  io.F32s(0, r.fuelFlow);
  io.F64(8, r.computedFuel);
  io.F64(16, r.lastTime);
  io.I32s(24, r.engineRunning);
  io.F64s(32, r.fuelUsed);
}

}  // namespace

bool EncodeFuelInputs(const FuelInputs& rec, std::span<uint8_t> out) {
  return EncodeFields(rec, out, FUEL_INPUTS_BYTES,
                      [](FieldEncoder& io, const FuelInputs& r) { FuelInputsFields(io, r); });
}

std::array<uint8_t, FUEL_INPUTS_BYTES> EncodeFuelInputs(const FuelInputs& rec) {
  std::array<uint8_t, FUEL_INPUTS_BYTES> image{};
  EncodeFuelInputs(rec, image);
  return image;
}

bool DecodeFuelInputs(std::span<const uint8_t> bytes, FuelInputs& rec) {
  return DecodeFields(bytes, rec, FUEL_INPUTS_BYTES,
                      [](FieldDecoder& io, FuelInputs& r) { FuelInputsFields(io, r); });
}

bool EncodeFuelBurnState(const FuelBurnState& rec, std::span<uint8_t> out) {
  return EncodeFields(rec, out, FUEL_BURN_STATE_BYTES,
                      [](FieldEncoder& io, const FuelBurnState& r) { FuelBurnStateFields(io, r); });
}

std::array<uint8_t, FUEL_BURN_STATE_BYTES> EncodeFuelBurnState(const FuelBurnState& rec) {
  std::array<uint8_t, FUEL_BURN_STATE_BYTES> image{};
  EncodeFuelBurnState(rec, image);
  return image;
}

bool DecodeFuelBurnState(std::span<const uint8_t> bytes, FuelBurnState& rec) {
  return DecodeFields(bytes, rec, FUEL_BURN_STATE_BYTES,
                      [](FieldDecoder& io, FuelBurnState& r) { FuelBurnStateFields(io, r); });
}

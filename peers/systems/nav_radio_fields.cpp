/*
 * Resolves the name of a NAV RADIO field to its address, type and size by searching one table,
 * which also supplies the list of names. The record is reached anew on each call, from the FMC
 * pointer table to the state record to the radio record. A result therefore points into the live
 * record and holds no copy.
 */
#include "peers/systems/nav_radio_fields.h"

#include <cstddef>
#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/nav_radio_record.h"
#include "common/systems/systems_block.h"

namespace systems {
namespace {

struct NavRadioField {
  const char* name;
  size_t offset;
  FieldType type;
  size_t size;
};

// Name, offset and size come from the member itself, but the type is written by hand and has to
// match its declaration.
#define NR(field, type) {#field, offsetof(NavRadioRecord, field), type, sizeof(NavRadioRecord::field)}
const NavRadioField kFields[] = {
    NR(adfFrequency, FieldType::Float),   NR(leftFrequency, FieldType::Float), NR(leftTuning, FieldType::Int32),
    NR(leftCourse, FieldType::Int32),     NR(leftIdent, FieldType::Chars),     NR(rightFrequency, FieldType::Float),
    NR(rightTuning, FieldType::Int32),    NR(rightCourse, FieldType::Int32),   NR(rightIdent, FieldType::Chars),
    NR(ilsFrequency, FieldType::Float),   NR(ilsTuneState, FieldType::Int32),  NR(ilsCourse, FieldType::Int32),
    NR(ilsRoute, FieldType::Int32),       NR(preselectLeft, FieldType::Chars), NR(preselectRight, FieldType::Chars),
};
#undef NR

}  // namespace

std::optional<FieldRef> FindNavRadioField(const SystemsBlock& block, std::string_view field) {
  const FmcPointerTable* table = block.fmcPointers();
  const FmcStateRecord* state = table ? table->fmcState : nullptr;
  NavRadioRecord* radio = state ? state->navRadio : nullptr;
  if (radio == nullptr) return std::nullopt;
  for (const NavRadioField& f : kFields)
    if (field == f.name) return FieldRef{reinterpret_cast<uint8_t*>(radio) + f.offset, f.type, f.size};
  return std::nullopt;
}

std::vector<std::string> NavRadioFieldNames() {
  std::vector<std::string> names;
  for (const NavRadioField& f : kFields) names.push_back(std::string(NAV_RADIO_FIELD_PREFIX) + f.name);
  return names;
}

}  // namespace systems

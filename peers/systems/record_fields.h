// Record fields by name, for scenario scripts and tests: "ElectricalRecord.
// leftBusPower", "IrsRecord.irsMode[1]", "SystemsRecord.efisSettings[0].mode",
// "SystemsBlock.cduUpdateFlag". Array fields need their index.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SystemsBlock;

namespace systems {

enum class FieldType { Int32, UInt32, UInt16, UInt8, Float, Double, Chars };

struct FieldRef {
  void* address;
  FieldType type;
  size_t size;  // bytes; for Chars the length of the character array
};

// The field in the record the block's slot points to; nullopt for an unknown
// name, a bad or missing index, or a record the block does not hold.
std::optional<FieldRef> FindField(const SystemsBlock& block, std::string_view name);

// Every name the lookup knows (arrays shown with "[]").
std::vector<std::string> FieldNames();

// Numbers are stored with the field's type: integers truncated toward zero and
// limited to the type's range (NaN gives 0). False for a Chars field.
bool SetFieldNumber(const FieldRef& field, double value);
std::optional<double> GetFieldNumber(const FieldRef& field);

// Text is cut to size - 1 characters and the rest of the array zero-filled.
// False for a field that is not Chars.
bool SetFieldText(const FieldRef& field, std::string_view text);
std::optional<std::string> GetFieldText(const FieldRef& field);

}  // namespace systems

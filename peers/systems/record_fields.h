// Record fields by name, for scenario scripts and tests: "ElectricalRecord.
// leftBusPower", "IrsRecord.irsMode[1]", "SystemsRecord.efisSettings[0].mode",
// "SystemsBlock.cduUpdateFlag". Array fields need their index. The FMC's records
// are reached through FmcPointerTable: "FmcStateRecord.pendingExec", "PerfRecord.
// costIndex" (the active one), "RTE1.legCount", "PageId", "Scratchpad"; and
// "FmcPointerTable.perfAct" or "CduInputTable.slot[3]" tell whether a pointer is set.
// What acsys publishes through SystemsRecord's pointers: "TcasAdvisory.auralIndex",
// "SystemsRecord.trafficArray[0].threatLevel", "TrafficCount".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SystemsBlock;

namespace systems {

// Pointer fields read as 1 (set) or 0 (null) and cannot be written.
enum class FieldType { Int32, UInt32, Int16, UInt16, UInt8, Float, Double, Chars, Pointer };

struct FieldRef {
  void* address;
  FieldType type;
  size_t size;  // bytes; for Chars the length of the character array
};

// The field in the record the block's slot points to; nullopt for an unknown
// name, a bad or missing index, or a record the block does not hold.
std::optional<FieldRef> FindField(const SystemsBlock& block, std::string_view name);

// Every name the lookup knows (arrays shown with "[]"), but for the fields behind
// pointers inside the FMC's records (linked_record_fields.h lists those).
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

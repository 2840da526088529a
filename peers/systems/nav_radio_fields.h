// The FMC's NAV RADIO record by field name, reached through the FMC state
// record's pointer: "FmcStateRecord.navRadio.leftCourse".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "peers/systems/record_fields.h"

namespace systems {

inline constexpr std::string_view NAV_RADIO_FIELD_PREFIX = "FmcStateRecord.navRadio.";

// field: the name after the prefix. Nullopt for an unknown field or while the
// FMC has published no state record or no NAV RADIO record.
std::optional<FieldRef> FindNavRadioField(const SystemsBlock& block, std::string_view field);

// Every full name, prefix included.
std::vector<std::string> NavRadioFieldNames();

}  // namespace systems

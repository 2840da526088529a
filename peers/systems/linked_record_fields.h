// Record fields that sit behind a pointer inside an FMC record: the legs of a
// route's list ("RTE1.leg[2].name", leg 1 first) and the NAV radio record the
// status record points at ("FmcStateRecord.navRadio.leftFrequency").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "peers/systems/record_fields.h"

struct SystemsBlock;

namespace systems {

// key is the name without its index ("RTE1.leg.name"); nullopt when the key is
// not one of these fields, the leg does not exist or the record is not published.
std::optional<FieldRef> FindLinkedField(const SystemsBlock& block, std::string_view key,
                                        std::optional<size_t> index);

// A wind entry of a leg, with the leg's and the entry's index in the name
// ("RTE1.leg[3].winds[1].speed", entries 0-3); nullopt for any other name, a
// missing leg or an entry index past the four.
std::optional<FieldRef> FindLegWindField(const SystemsBlock& block, std::string_view name);

// The names the lookup knows, as FieldNames lists them.
std::vector<std::string> LinkedFieldNames();

}  // namespace systems

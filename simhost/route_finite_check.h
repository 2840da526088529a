// The FMC's routes and its descent path hang off pointers that the record field
// table does not walk: this finds the first floating-point value that is NaN or
// infinite in every leg of RTE1, RTE2 and the route kept during a modification
// (their FROM legs too), and in every point of the descent path. The route
// records' own fields are in the record field table. About 30 values a leg and 1255 of the path: cheap enough
// to run every frame.
#pragma once

#include <optional>
#include <string>

struct SystemsBlock;

namespace sim {

// Its name ("RTE1 leg 2 (OLM) speed", "descent path point 12 gradient"), or
// nullopt when all are finite or nothing is published.
std::optional<std::string> FirstNonFiniteInRoutes(const SystemsBlock* block);

}  // namespace sim

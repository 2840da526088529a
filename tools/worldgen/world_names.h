// Invented names and idents: pronounceable words for airports, navaids and fixes,
// drawn from pools small enough that idents collide as they do in real data.
#pragma once

#include <string>

#include "world_rng.h"

namespace worldgen {

// A place name of one to three words, sometimes longer than the 24 name columns.
std::string PlaceName(WorldRng& rng);
// Letters A-Z only, length lo..hi.
std::string Letters(WorldRng& rng, int lo, int hi);
// A five-letter fix ident; most follow consonant-vowel patterns, so many repeat.
std::string FixIdent(WorldRng& rng);

}  // namespace worldgen

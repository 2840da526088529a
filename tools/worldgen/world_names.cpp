/*
 * Builds names and idents letter by letter from the caller's WorldRng, whose state every draw
 * advances, so adding, dropping or reordering a draw changes whatever is generated later from the
 * same seed.
 */
#include "world_names.h"

namespace worldgen {

namespace {

constexpr const char* kConsonants = "BCDFGHJKLMNPRSTVWXZ";
constexpr const char* kVowels = "AEIOU";
constexpr const char* kSuffixes[] = {"", "", "", " INTL", " MUNI", " REGIONAL", " COUNTY",
                                     " FIELD", " AIRPARK", " MEMORIAL"};

// 18 is the last index of the 19-letter string; change both together.
char Consonant(WorldRng& rng) { return kConsonants[rng.Range(0, 18)]; }
char Vowel(WorldRng& rng) { return kVowels[rng.Range(0, 4)]; }

std::string Word(WorldRng& rng) {
  std::string w;
  int syllables = rng.Range(1, 4);
  for (int i = 0; i < syllables; ++i) {
    w += Consonant(rng);
    w += Vowel(rng);
    if (rng.Chance(0.3)) w += Consonant(rng);
  }
  return w;
}

}  // namespace

std::string PlaceName(WorldRng& rng) {
  std::string name = Word(rng);
  if (rng.Chance(0.35)) {
    name += ' ';
    name += Word(rng);
  }
  name += kSuffixes[rng.Range(0, 9)];
  return name;
}

std::string Letters(WorldRng& rng, int lo, int hi) {
  std::string s;
  int n = rng.Range(lo, hi);
  for (int i = 0; i < n; ++i) s += static_cast<char>('A' + rng.Range(0, 25));
  return s;
}

std::string FixIdent(WorldRng& rng) {
  // The patterned idents below have only 19*5*19*5*19 = 171,475 forms.
  if (rng.Chance(0.3)) return Letters(rng, 5, 5);
  std::string s;
  // Separate statements fix the order of the draws, which one chained + would leave to the
  // compiler.
  s += Consonant(rng);
  s += Vowel(rng);
  s += Consonant(rng);
  s += Vowel(rng);
  s += Consonant(rng);
  return s;
}

}  // namespace worldgen

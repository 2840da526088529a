/*
 * Invents a world's navigation data from a seed and writes it as text files. Airports come first,
 * then navaids, fixes, airways and one route. Airways and route refer to fixes by index, so the
 * fix list is sorted before they are made and must not be reordered afterwards. Makers return
 * lines without line ends, and the files are written only when all data exists. They draw from one
 * shared generator, so the order of calls, and of draws within them, decides the result: an added
 * draw changes what comes after it.
 */
#include "world_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "world_names.h"
#include "world_places.h"
#include "world_rng.h"

namespace worldgen {

namespace {

constexpr double kFeetPerNm = 6076.115;

struct OutLine {
  std::string key;  // sort key: ICAO + designator for runways
  double lat;       // sort key for everything listed by latitude
  // For airport references this text is also read back by column, in NearestAirport and
  // FlightPlanLines, so its layout has readers inside this code.
  std::string text;
};

// Cuts text at 159 characters: snprintf returns the length it wanted, not what it wrote, so the
// cap keeps the string within the buffer. A format error, reported as a negative number, gives an
// empty string.
std::string Format(const char* fmt, auto... args) {
  char buf[160];
  int n = std::snprintf(buf, sizeof buf, fmt, args...);
  return std::string(buf, n < 0 ? 0 : std::min<size_t>(n, sizeof buf - 1));
}

// At least 1, however small the scale: 10 at 0.01 rounds to 0 and becomes 1. MakeAirways relies on
// this, since it draws a start from the fixes without testing for an empty list.
int Scaled(int count, double scale) {
  return std::max(1, static_cast<int>(std::lround(count * scale)));
}

// Adds to bytes instead of setting it, so the caller gets one total over several files.
bool WriteFile(const std::filesystem::path& path, const std::vector<OutLine>& lines,
               uint64_t* bytes, std::string* error) {
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) {
    *error = "cannot create " + path.string();
    return false;
  }
  bool ok = true;
  for (const OutLine& l : lines) {
    ok = ok && std::fwrite(l.text.data(), 1, l.text.size(), f) == l.text.size() &&
         std::fwrite("\r\n", 1, 2, f) == 2;
    *bytes += l.text.size() + 2;
  }
  // Closing flushes the buffer, so a full disk may show only here. fclose stands first in the
  // expression so that the file is closed even when a write has failed.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) *error = "cannot write " + path.string();
  return ok;
}

// Stable, so lines of equal latitude keep the order they were made in and a seed gives the same
// file each time.
void SortByLatitude(std::vector<OutLine>& lines) {
  std::stable_sort(lines.begin(), lines.end(),
                   [](const OutLine& a, const OutLine& b) { return a.lat < b.lat; });
}

// ---- airports -----------------------------------------------------------------

struct RunwayPlan {
  double trueHeading;
  char suffix;  // ' ', 'L', 'C', 'R'
  double offsetNm;  // sideways from the airport reference point
};

// Seen from the other end left and right change places, while a centre or single runway keeps its
// suffix.
char OppositeSuffix(char s) { return s == 'L' ? 'R' : s == 'R' ? 'L' : s; }

// Gives 1 to 36, with north as 36 and not 0. A heading of 357 rounds to 36, wraps to 0 and is
// lifted back to 36; -12 rounds to -1 and becomes 35.
int DesignatorNumber(double magHeading) {
  int n = static_cast<int>(std::lround(magHeading / 10.0)) % 36;
  if (n <= 0) n += 36;
  return n;
}

// Six airports in ten get one runway, three get two, and the rest three or four. The first
// direction stays below 180 because the other end of the runway supplies the opposite one; the
// second direction lies 40 to 90 degrees further on. Parallel runways share a direction, with L at
// the smaller offset.
std::vector<RunwayPlan> PlanRunways(WorldRng& rng) {
  double u = rng.Uniform();
  int count = u < 0.6 ? 1 : u < 0.9 ? 2 : u < 0.98 ? 3 : 4;
  double t0 = rng.Uniform(0, 180);
  double t1 = t0 + rng.Uniform(40, 90);
  switch (count) {
    case 1: return {{t0, ' ', 0}};
    case 2:
      if (rng.Chance(0.5)) return {{t0, 'L', -0.3}, {t0, 'R', 0.3}};
      return {{t0, ' ', 0}, {t1, ' ', 0.5}};
    case 3:
      if (rng.Chance(0.5)) return {{t0, 'L', -0.5}, {t0, 'C', 0}, {t0, 'R', 0.5}};
      return {{t0, 'L', -0.3}, {t0, 'R', 0.3}, {t1, ' ', 0.8}};
    default: return {{t0, 'L', -0.3}, {t0, 'R', 0.3}, {t1, 'L', 0.9}, {t1, 'R', 1.5}};
  }
}

std::string Designator(int number, char suffix) { return Format("%02d%c", number, suffix); }

// A whole number from 108 to 111, an odd tenth, and half the time 0.05 more, so 108.10 to 111.95.
// Draws of 2 and 3 give 108 + 2 + 0.7 = 110.70.
double IlsFrequency(WorldRng& rng) {
  return 108.0 + rng.Range(0, 3) + 0.1 * (2 * rng.Range(0, 4) + 1) + (rng.Chance(0.5) ? 0.05 : 0);
}

struct AirportFiles {
  std::vector<OutLine> runways;
  std::vector<OutLine> references;
};

// Codes a region's prefixes can make: its letters after each prefix, the last one
// also a digit.
int RegionIcaoCodes(const Region& region) {
  // The last character can be a letter or a digit, the others only letters. A two-letter prefix
  // gives 676 + 260 = 936 codes, a one-letter prefix 17576 + 6760 = 24336.
  int codes = 0;
  for (const std::string& prefix : region.icaoPrefixes) {
    int letters = 4 - static_cast<int>(prefix.size());
    codes += static_cast<int>(std::pow(26, letters) + std::pow(26, letters - 1) * 10);
  }
  return codes;
}

// Airports one after the other, each with a code not given before: first as the
// region names its airports, then, where the region's codes run short, as a
// local field code (a digit and three letters or digits), which no region uses.
class IcaoCodes {
 public:
  // Draws of a region's code before an airport takes a local code instead: far
  // more than a region still short of full needs, so that a world whose regions
  // have codes to spare is drawn exactly as before local codes existed.
  static constexpr int kRegionDraws = 256;
  static constexpr int kLocalCodes = 10 * 36 * 36 * 36;

  explicit IcaoCodes(const std::vector<int>& regionCodes) : regionLeft_(regionCodes) {}

  // False when every code is given.
  bool Next(WorldRng& rng, const Region& region, int regionIndex, std::string* icao) {
    // A full region skips the loop and makes no draws. The draw limit also ends the search for a
    // region that is nearly full, where most draws hit codes already given.
    for (int draw = 0; regionLeft_[regionIndex] > 0 && draw < kRegionDraws; ++draw) {
      const std::string& prefix = region.icaoPrefixes[rng.Range(0, int(region.icaoPrefixes.size()) - 1)];
      *icao = prefix + Letters(rng, 4 - int(prefix.size()), 4 - int(prefix.size()));
      if (rng.Chance(0.15)) (*icao)[3] = static_cast<char>('0' + rng.Range(0, 9));
      if (used_.insert(*icao).second) {
        // Only a new code counts down. If two regions can make the same code, the count of the one
        // that came too late never reaches zero, and the draw limit has to end its search.
        --regionLeft_[regionIndex];
        return true;
      }
    }
    return NextLocal(rng, icao);
  }

 private:
  // Writes n as a digit followed by three places in base 36, letters before digits, so different
  // numbers give different codes: 0 is 0AAA, 27 is 0AA1, 46656 is 1AAA and the last, 466559, is
  // 9999.
  static std::string LocalCode(int n) {
    constexpr const char* kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string code(4, '0');
    code[0] = static_cast<char>('0' + n / (36 * 36 * 36));
    code[1] = kChars[n / (36 * 36) % 36];
    code[2] = kChars[n / 36 % 36];
    code[3] = kChars[n % 36];
    return code;
  }
  // A random local code, or after a few draws that hit given ones, the next free
  // one after the last draw (one is free while fewer than all are given).
  bool NextLocal(WorldRng& rng, std::string* icao) {
    // Without this test the step-by-step search below would circle for ever once all local codes
    // are given.
    if (localGiven_ == kLocalCodes) return false;
    int n = rng.Range(0, kLocalCodes - 1);
    for (int draw = 1; draw < 16 && used_.count(LocalCode(n)) != 0; ++draw) n = rng.Range(0, kLocalCodes - 1);
    while (used_.count(LocalCode(n)) != 0) n = (n + 1) % kLocalCodes;
    *icao = LocalCode(n);
    used_.insert(*icao);
    ++localGiven_;
    return true;
  }

  // Holds region codes and local codes together, which keeps a code unique over the whole world
  // and not just within its region.
  std::unordered_set<std::string> used_;
  std::vector<int> regionLeft_;
  int localGiven_ = 0;
};

bool MakeAirports(WorldRng& rng, PlaceSampler& places, int count, AirportFiles* files, std::string* error) {
  AirportFiles& out = *files;
  std::vector<int> regionCodes;
  for (int r = 0; r < places.RegionCount(); ++r) regionCodes.push_back(RegionIcaoCodes(places.RegionAt(r)));
  IcaoCodes codes(regionCodes);
  for (int i = 0; i < count; ++i) {
    Place p = places.Sample();
    const Region& region = places.RegionOf(p);
    std::string icao;
    if (!codes.Next(rng, region, p.region, &icao)) {
      *error = "more airports than airport codes";
      return false;
    }
    std::string name = PlaceName(rng);
    double e = rng.Uniform();
    // About 2 in 100 airports lie at or below sea level, 73 between 0 and 1500, 21 up to 5500 and
    // 4 above that.
    int elevation = e < 0.02 ? rng.Range(-60, 0) : e < 0.75 ? rng.Range(0, 1500)
                  : e < 0.96 ? rng.Range(1500, 5500) : rng.Range(5500, 9500);
    // East is positive, which is why the variation is subtracted from a true heading to get the
    // magnetic one.
    double variation = region.variation + rng.Uniform(-4, 4);
    out.references.push_back({icao, p.lat, Format("%-4.4s%10.6f%11.6f", icao.c_str(), p.lat, p.lon)});

    std::unordered_set<std::string> designators;
    for (const RunwayPlan& plan : PlanRunways(rng)) {
      // The power favours short runways: lengths run from 1800 to 12800 feet, but the middle draw
      // of 0.5 gives only 5428.
      int length = 1800 + static_cast<int>(11000 * std::pow(rng.Uniform(), 1.6));
      int n1 = DesignatorNumber(plan.trueHeading - variation);
      int n2 = n1 > 18 ? n1 - 18 : n1 + 18;
      std::string d1 = Designator(n1, plan.suffix), d2 = Designator(n2, OppositeSuffix(plan.suffix));
      // A designator may appear once per airport, as it is half of the line's key. The present
      // plans stay clear of this test, because their directions differ by 40 to 90 degrees and a
      // clash needs about 0 or 180; it matters when plans are added.
      if (!designators.insert(d1).second || !designators.insert(d2).second) continue;
      double cLat = p.lat, cLon = p.lon;
      StepAlong(cLat, cLon, plan.trueHeading + 90, plan.offsetNm);
      double aLat = cLat, aLon = cLon, bLat = cLat, bLon = cLon;
      double half = length / 2.0 / kFeetPerNm;
      // A runway end is named for the heading flown from it, so the first end lies behind the
      // centre and the second ahead. Each is half the length away: 6000 feet gives 3000 /
      // 6076.115, about 0.49 nm.
      StepAlong(aLat, aLon, plan.trueHeading + 180, half);
      StepAlong(bLat, bLon, plan.trueHeading, half);
      // Short runways make no draw here, as the length is tested first. Both ends share one
      // frequency, and the second end has its ILS only half the time.
      bool ils = length > 7000 && rng.Chance(0.45);
      double ilsFreq = ils ? IlsFrequency(rng) : 0.0;
      struct End { const std::string& d; double lat, lon, trueHdg; bool ils; };
      End ends[2] = {{d1, aLat, aLon, plan.trueHeading, ils},
                     {d2, bLat, bLon, plan.trueHeading + 180, ils && rng.Chance(0.5)}};
      for (const End& end : ends) {
        // Brings the heading into 1 to 360: -3 becomes 357 and 0 becomes 360.
        int mag = static_cast<int>(std::lround(end.trueHdg - variation)) % 360;
        if (mag <= 0) mag += 360;
        // Fixed columns, 74 characters in all, with no separators between them. Strings carry a
        // precision as well as a width, so a long name is cut and cannot push the later columns
        // along.
        std::string text = Format("%-24.24s%-4.4s%-3.3s%5d%03d%10.6f%11.6f%6.2f%03d%5d", name.c_str(),
                                  icao.c_str(), end.d.c_str(), length, mag, end.lat, end.lon,
                                  end.ils ? ilsFreq : 0.0, end.ils ? mag : 0, elevation);
        // A single runway has a blank for its suffix; the key drops it, so the designator 09 sorts
        // without a trailing space.
        std::string key = icao + end.d;
        while (!key.empty() && key.back() == ' ') key.pop_back();
        out.runways.push_back({key, end.lat, text});
      }
    }
  }
  return true;
}

// ---- navaids and fixes -------------------------------------------------------------

struct NavaidKind {
  const char* code;
  // A share of all navaids; the shares add up to 1.
  double weight;
};
constexpr NavaidKind kNavaidKinds[] = {{"VORD", 0.28}, {"VORT", 0.10}, {"VOR ", 0.10},
                                       {"NDB ", 0.30}, {"DME ", 0.08}, {"ILSD", 0.07},
                                       {"ILS ", 0.02}, {"LOC ", 0.02}, {"TACN", 0.025},
                                       {"MLS ", 0.0025}, {"MLSD", 0.0025}};

std::vector<OutLine> MakeNavaids(WorldRng& rng, PlaceSampler& places, int count) {
  std::vector<OutLine> out;
  for (int i = 0; i < count; ++i) {
    double pick = rng.Uniform();
    const NavaidKind* kind = &kNavaidKinds[0];
    // Takes the shares off the draw one by one: 0.45 passes VORD with 0.17 left and VORT with 0.07
    // left, and stops at VOR. The kind is set before the test, so the last one stands if rounding
    // leaves a remainder.
    for (const NavaidKind& k : kNavaidKinds) {
      kind = &k;
      if (pick < k.weight) break;
      pick -= k.weight;
    }
    std::string code = kind->code;
    Place p = places.Sample();
    std::string ident;
    std::string freq;
    char navClass = "HLT"[rng.Range(0, 2)];
    if (code == "NDB ") {
      ident = Letters(rng, 2, 3);
      double khz = rng.Range(190, 1750) + (rng.Chance(0.2) ? 0.5 : 0.0);
      // Both forms fill six characters: 345.50 and 1234.5. Two decimals from 1000 up would take
      // seven and move the class letter behind it.
      freq = khz >= 1000 ? Format("%6.1f", khz) : Format("%6.2f", khz);
      navClass = rng.Chance(0.7) ? 'L' : 'H';
    } else if (code[0] == 'I' || code[0] == 'L' || code[0] == 'M') {
      ident = "I";
      ident += Letters(rng, 2, 3);
      freq = Format("%6.2f", IlsFrequency(rng));
      navClass = 'T';
    } else {
      ident = Letters(rng, 3, 3);
      freq = Format("%6.2f", 108.0 + 0.05 * rng.Range(0, 199));
    }
    std::string name = PlaceName(rng);
    out.push_back({ident, p.lat,
                   Format("%-24.24s%-5.5s%-4.4s%10.6f%11.6f%s%c", name.c_str(), ident.c_str(),
                          code.c_str(), p.lat, p.lon, freq.c_str(), navClass)});
  }
  SortByLatitude(out);
  return out;
}

struct FixPoint {
  std::string ident;
  double lat, lon;
};

std::vector<FixPoint> MakeFixes(WorldRng& rng, PlaceSampler& places, int count) {
  std::vector<FixPoint> fixes;
  fixes.reserve(count);
  for (int i = 0; i < count; ++i) {
    Place p = rng.Chance(0.05) ? places.SampleAnywhere() : places.Sample();
    fixes.push_back({FixIdent(rng), p.lat, p.lon});
  }
  std::stable_sort(fixes.begin(), fixes.end(),
                   [](const FixPoint& a, const FixPoint& b) { return a.lat < b.lat; });
  return fixes;
}

std::vector<OutLine> FixLines(const std::vector<FixPoint>& fixes) {
  std::vector<OutLine> out;
  out.reserve(fixes.size());
  for (const FixPoint& f : fixes)
    out.push_back({f.ident, f.lat,
                   Format("%-24.24s%-5.5s%10.6f%11.6f", f.ident.c_str(), f.ident.c_str(), f.lat, f.lon)});
  return out;
}

// ---- airways ---------------------------------------------------------------------

class FixGrid {
 public:
  // Files each fix's index under its whole-degree cell, so a search near a position need not walk
  // the full list.
  explicit FixGrid(const std::vector<FixPoint>& fixes) : cells_(180 * 360) {
    for (int i = 0; i < static_cast<int>(fixes.size()); ++i)
      cells_[Cell(fixes[i].lat, fixes[i].lon)].push_back(i);
  }
  static int Cell(double lat, double lon) {
    // The clamps catch the upper limits: latitude 90 would give row 180 and longitude 180 column
    // 360, both one past the end.
    int r = std::clamp(static_cast<int>(std::floor(lat + 90)), 0, 179);
    int c = std::clamp(static_cast<int>(std::floor(lon + 180)), 0, 359);
    return r * 360 + c;
  }
  // Columns wrap round the date line, so -1 reads column 359 and 360 reads column 0. Rows do not
  // wrap: beyond a pole there is an empty list, kept static so that a reference to it stays valid.
  const std::vector<int>& At(int row, int col) const {
    static const std::vector<int> kEmpty;
    if (row < 0 || row >= 180) return kEmpty;
    return cells_[row * 360 + (col + 360) % 360];
  }

 private:
  std::vector<std::vector<int>> cells_;
};

// Searches the nine cells around the position and returns the index of the nearest fix there that
// is under 40 nm away and not in used, or -1 if there is none.
int NearestUnused(const FixGrid& grid, const std::vector<FixPoint>& fixes, double lat, double lon,
                  const std::vector<int>& used) {
  int best = -1;
  double bestD2 = (40.0 / 60.0) * (40.0 / 60.0);  // within 40 nm, in squared degrees
  double cosLat = std::cos(lat * M_PI / 180.0);
  int row = static_cast<int>(std::floor(lat + 90)), col = static_cast<int>(std::floor(lon + 180));
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc)
      for (int i : grid.At(row + dr, col + dc)) {
        double dLon = fixes[i].lon - lon;
        // Across the date line the plain difference is far too large: from 179.9 to -179.9 it is
        // -359.8, which becomes 0.2. The cosine then shrinks it to the scale of latitude, by half
        // at 60 degrees.
        if (dLon > 180) dLon -= 360;
        if (dLon < -180) dLon += 360;
        dLon *= cosLat;
        double dLat = fixes[i].lat - lat;
        double d2 = dLat * dLat + dLon * dLon;
        // The distance is tested first because looking through used is a linear search, needed
        // only for a fix that would win.
        if (d2 < bestD2 && std::find(used.begin(), used.end(), i) == used.end()) {
          bestD2 = d2;
          best = i;
        }
      }
  return best;
}

std::vector<OutLine> MakeAirways(WorldRng& rng, const std::vector<FixPoint>& fixes, int lineTarget,
                                 int* airways) {
  constexpr const char* kPrefixes[] = {"J", "V", "Q", "T", "A", "B", "G", "R", "L", "M",
                                       "N", "W", "Y", "UL", "UM", "UN"};
  // Names drawn as prefix and number; once a few draws find only names given,
  // the next of the longer names of a one-letter prefix and four digits.
  constexpr int kNameDraws = 256;
  // Counts the entries at the front of kPrefixes that have one letter, so new two-letter prefixes
  // belong at the end of that list.
  constexpr int kOneLetterPrefixes = 13;
  int longNames = 0;
  std::vector<OutLine> out;
  std::unordered_set<std::string> names;
  FixGrid grid(fixes);
  int attempts = 0;
  // The limit on attempts ends the loop where fixes lie too far apart: a start with no neighbour
  // in reach gives a path of one fix, which is dropped without adding a line.
  while (static_cast<int>(out.size()) < lineTarget && attempts < lineTarget * 4) {
    ++attempts;
    std::vector<int> path{rng.Range(0, static_cast<int>(fixes.size()) - 1)};
    double course = rng.Uniform(0, 360);
    int wanted = rng.Range(4, 40);
    while (static_cast<int>(path.size()) < wanted) {
      const FixPoint& at = fixes[path.back()];
      double lat = at.lat, lon = at.lon;
      course += rng.Gauss() * 8;
      StepAlong(lat, lon, course, rng.Uniform(25, 80));
      int next = NearestUnused(grid, fixes, lat, lon, path);
      if (next < 0) break;
      path.push_back(next);
    }
    if (path.size() < 2) continue;
    std::string name;
    bool named = false;
    for (int draw = 0; draw < kNameDraws && !named; ++draw) {
      name = Format("%s%d", kPrefixes[rng.Range(0, 15)], rng.Range(1, 999));
      named = names.insert(name).second;
    }
    if (!named) {
      if (longNames == kOneLetterPrefixes * 9000) break;  // more airways than names: the file ends here
      // Goes through the prefixes before raising the number: J1000, V1000 and on to Y1000, then
      // J1001, up to Y9999. Drawn names stop at 999, so the two kinds cannot meet.
      name = Format("%s%d", kPrefixes[longNames % kOneLetterPrefixes], 1000 + longNames / kOneLetterPrefixes);
      ++longNames;
      names.insert(name);
    }
    ++*airways;
    int seq = 1;
    for (int i : path) {
      // The last airway is cut short here, so the file never has more lines than asked for.
      if (static_cast<int>(out.size()) >= lineTarget) break;
      out.push_back({name, fixes[i].lat,
                     Format("%s %d %s %.6f %.6f", name.c_str(), seq++, fixes[i].ident.c_str(),
                            fixes[i].lat, fixes[i].lon)});
    }
  }
  return out;
}

// ---- the benchmark route -------------------------------------------------------------

struct WorldRoute {
  std::string origin, destination;
  std::vector<int> fixes;
};

// The airport whose reference point lies nearest (in degrees, roughly) to a position.
std::string NearestAirport(const std::vector<OutLine>& references, double lat, double lon) {
  std::string best;
  double bestD2 = 1e30;
  double cosLat = std::cos(lat * M_PI / 180.0);
  for (const OutLine& r : references) {
    double rLon = 0;
    // The longitude is not kept as a number, so it is read from the text: 4 characters of code and
    // 10 of latitude put it at column 14. The format in MakeAirports must keep those widths.
    std::sscanf(r.text.c_str() + 14, "%lf", &rLon);
    // remainder takes the short way round: 179 against -179 is a difference of 358, which becomes
    // -2.
    double dLon = std::remainder(rLon - lon, 360.0) * cosLat, dLat = r.lat - lat;
    double d2 = dLat * dLat + dLon * dLon;
    if (d2 < bestD2) {
      bestD2 = d2;
      best = r.key;
    }
  }
  return best;
}

// A chain of distinct fixes 25 to 80 nm apart on a gently turning course: the
// longest of a few tries, at most `wanted` long.
WorldRoute MakeRoute(WorldRng& rng, const std::vector<FixPoint>& fixes,
                     const std::vector<OutLine>& references, int wanted) {
  WorldRoute route;
  // With these ruled out, the first attempt gives a path of at least one fix, which the front()
  // and back() below depend on.
  if (fixes.empty() || references.empty() || wanted <= 0) return route;
  FixGrid grid(fixes);
  for (int attempt = 0; attempt < 60 && static_cast<int>(route.fixes.size()) < wanted; ++attempt) {
    std::vector<int> path{rng.Range(0, static_cast<int>(fixes.size()) - 1)};
    double course = rng.Uniform(0, 360);
    while (static_cast<int>(path.size()) < wanted) {
      const FixPoint& at = fixes[path.back()];
      course += rng.Gauss() * 5;
      const double step = rng.Uniform(25, 80);
      // Where no fix lies ahead, the route turns (up to a full circle) to find one.
      int next = -1;
      // Tries the course itself, then turns of 45 degrees up to 315 with the same step length. The
      // turn that finds a fix is kept, so the route goes on in the new direction.
      for (int turn = 0; turn < 8 && next < 0; ++turn) {
        double lat = at.lat, lon = at.lon;
        StepAlong(lat, lon, course + turn * 45, step);
        next = NearestUnused(grid, fixes, lat, lon, path);
        if (next >= 0) course += turn * 45;
      }
      if (next < 0) break;
      path.push_back(next);
    }
    if (path.size() > route.fixes.size()) route.fixes = path;
  }
  const FixPoint& first = fixes[route.fixes.front()];
  const FixPoint& last = fixes[route.fixes.back()];
  route.origin = NearestAirport(references, first.lat, first.lon);
  route.destination = NearestAirport(references, last.lat, last.lon);
  return route;
}

// "N47* 26.95'" / "W122* 18.47'": the flight plan's degrees and minutes.
std::string PlanAngle(double value, char positive, char negative) {
  // The letter carries the sign and the numbers come from the absolute value: -122.3078 gives W,
  // 122 degrees and 0.3078 * 60 = 18.47 minutes.
  double a = std::fabs(value);
  int degrees = static_cast<int>(a);
  return Format("%c%d* %.2f'", value < 0 ? negative : positive, degrees, (a - degrees) * 60.0);
}

std::string PlanPosition(double lat, double lon) {
  return PlanAngle(lat, 'N', 'S') + ", " + PlanAngle(lon, 'E', 'W');
}

std::vector<OutLine> CompanyRouteLines(const WorldRoute& route, const std::vector<FixPoint>& fixes) {
  std::vector<OutLine> out;
  // Key and latitude stay blank because these lines are never sorted: the file follows the order
  // of the route.
  out.push_back({"", 0, "h," + route.origin + "," + route.destination + ",,"});
  for (int i : route.fixes)
    out.push_back({"", 0, Format("w,%s,,0,%.6f,%.6f,0,0,0,0,0", fixes[i].ident.c_str(), fixes[i].lat, fixes[i].lon)});
  return out;
}

std::vector<OutLine> FlightPlanLines(const WorldRoute& route, const std::vector<FixPoint>& fixes,
                                     const std::vector<OutLine>& references) {
  auto airportPosition = [&](const std::string& icao) {
    for (const OutLine& r : references) {
      if (r.key != icao) continue;
      double lat = 0, lon = 0;
      // Starts after the four characters of code. Latitude and longitude may touch, but then the
      // longitude begins with a minus sign, which ends the first number; a positive one has a
      // blank before it.
      std::sscanf(r.text.c_str() + 4, "%lf%lf", &lat, &lon);
      return PlanPosition(lat, lon);
    }
    return PlanPosition(0, 0);
  };
  std::vector<OutLine> out;
  auto add = [&](std::string text) { out.push_back({"", 0, std::move(text)}); };
  add("[flightplan]");
  add("title=" + route.origin + " to " + route.destination);
  add("description=" + route.origin + ", " + route.destination);
  add("type=IFR");
  add("routetype=2");
  add("cruising_altitude=35000");
  add("departure_id=" + route.origin + ", " + airportPosition(route.origin) + ", +000100.00");
  add("destination_id=" + route.destination + ", " + airportPosition(route.destination) + ", +000100.00");
  int k = 0;
  for (int i : route.fixes)
    add(Format("waypoint.%d=", k++) + fixes[i].ident + ", I, " + PlanPosition(fixes[i].lat, fixes[i].lon) +
        ", +000000.00");
  return out;
}

}  // namespace

bool GenerateWorld(const std::filesystem::path& folder, const WorldOptions& options,
                   WorldSummary* summary, std::string* error) {
  WorldSummary s;
  WorldRng rng(options.seed);
  PlaceSampler places(rng);

  AirportFiles airports;
  if (!MakeAirports(rng, places, Scaled(options.airports, options.scale), &airports, error)) return false;
  if (options.airportOrder == AirportFileOrder::kKey)
    std::stable_sort(airports.runways.begin(), airports.runways.end(),
                     [](const OutLine& a, const OutLine& b) { return a.key < b.key; });
  else
    SortByLatitude(airports.runways);
  // References are sorted by latitude whichever order was chosen for the runway file.
  SortByLatitude(airports.references);
  std::vector<OutLine> navaids = MakeNavaids(rng, places, Scaled(options.navaids, options.scale));
  std::vector<FixPoint> fixes = MakeFixes(rng, places, Scaled(options.fixes, options.scale));
  std::vector<OutLine> airways =
      MakeAirways(rng, fixes, Scaled(options.airwaySegments, options.scale), &s.airways);

  WorldRoute route = MakeRoute(rng, fixes, airports.references, options.routeWaypoints);

  s.airports = static_cast<int>(airports.references.size());
  s.routeWaypoints = static_cast<int>(route.fixes.size());
  s.runwayLines = static_cast<int>(airports.runways.size());
  s.navaids = static_cast<int>(navaids.size());
  s.fixes = static_cast<int>(fixes.size());
  s.airwayLines = static_cast<int>(airways.size());

  // The first file that fails stops the chain; files written before it stay in the folder.
  bool ok = WriteFile(folder / "wpNavAPT.txt", airports.runways, &s.bytes, error) &&
            WriteFile(folder / "airports.dat", airports.references, &s.bytes, error) &&
            WriteFile(folder / "wpNavAID.txt", navaids, &s.bytes, error) &&
            WriteFile(folder / "wpNavFIX.txt", FixLines(fixes), &s.bytes, error) &&
            WriteFile(folder / "wpNavRTE.txt", airways, &s.bytes, error);
  // A wanted length of zero gives an empty route, and then neither plan file is written.
  if (ok && !route.fixes.empty()) {
    // Only the .pln file follows this option; the .rte file goes to FlightPlans under the output
    // folder in either case.
    const std::filesystem::path plans = options.flightPlanFolder.empty() ? folder : options.flightPlanFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder / "FlightPlans", ec);
    std::filesystem::create_directories(plans, ec);
    const std::string name = kWorldRouteName;
    ok = WriteFile(folder / "FlightPlans" / (name + ".rte"), CompanyRouteLines(route, fixes), &s.bytes, error) &&
         WriteFile(plans / (name + ".pln"), FlightPlanLines(route, fixes, airports.references), &s.bytes, error);
  }
  // Filled in even when a file could not be written, but left untouched when the airports ran out
  // of codes, as that returns earlier.
  if (summary) *summary = s;
  return ok;
}

}  // namespace worldgen

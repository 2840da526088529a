/*
 * Turns a requested face name and weight into a cairo font face with its cell-to-em ratio, and
 * keeps the result for later look-ups. A request is first mapped to a substitute family, then
 * sought through fontconfig, with the wine font files as a second source for Tahoma. The located
 * file is opened with FreeType and wrapped for cairo. If that yields no face, DejaVu Sans is
 * tried, and last cairo's built-in sans. Look-ups run under one lock, which also covers resolving
 * a new face.
 */
#include "host/gfx/font_catalog.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace gfx {

namespace {

constexpr const char* kDefaultFamily = "DejaVu Sans";
constexpr const char* kWineFontDir = "/usr/share/wine/fonts/";

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can give for Latin-1 bytes.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

struct Located {
  std::string file;
  int index = 0;
  bool needsBold = false;  // the file is a regular face: embolden it
};

// A font may list several family names, so each is compared, ignoring case, until one matches.
bool FamilyMatches(FcPattern* match, const std::string& wanted) {
  FcChar8* fam = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i) {
    if (Lower(reinterpret_cast<const char*>(fam)) == Lower(wanted)) return true;
  }
  return false;
}

// Ask fontconfig for exactly this family; nothing when it substitutes another.
std::optional<Located> FindWithFontconfig(const std::string& family, bool bold) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pat = FcPatternCreate();
  if (pat == nullptr) return std::nullopt;
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pat, FC_WIDTH, FC_WIDTH_NORMAL);
  // The substitutions add fallback families to the pattern, and FcFontMatch then returns its
  // nearest font even for an unknown name. Hence the result is checked against the family asked
  // for.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (match == nullptr) return std::nullopt;

  std::optional<Located> found;
  FcChar8* file = nullptr;
  if (FamilyMatches(match, family) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    Located loc;
    // The string belongs to the match pattern, so it is copied before that pattern is destroyed.
    loc.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &loc.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // Weight stays regular if the pattern gives none, so a bold request is then emboldened.
    loc.needsBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    found = loc;
  }
  FcPatternDestroy(match);
  return found;
}

// Tahoma comes with the wine fonts, which the system fontconfig does not index.
std::optional<Located> FindTahomaFile(bool bold) {
  const std::string bolder = std::string(kWineFontDir) + "tahomabd.ttf";
  const std::string regular = std::string(kWineFontDir) + "tahoma.ttf";
  auto exists = [](const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
  };
  if (bold && exists(bolder)) return Located{bolder, 0, false};
  if (exists(regular)) return Located{regular, 0, bold};
  return std::nullopt;
}

FT_Library FreeTypeLibrary() {
  // Initialised once; a failure is kept as null too, so later calls do not try again.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) return static_cast<FT_Library>(nullptr);
    return l;
  }();
  return lib;
}

// Only its address counts, as the key of the user data.
const cairo_user_data_key_t kFaceKey{};

cairo_font_face_t* FaceFromFile(const Located& loc) {
  FT_Library lib = FreeTypeLibrary();
  if (lib == nullptr) return nullptr;
  FT_Face ft = nullptr;
  if (FT_New_Face(lib, loc.file.c_str(), loc.index, &ft) != 0) return nullptr;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  // Once the user data is set, cairo closes the FreeType face when its own face goes. If either
  // step fails no destructor is registered, so the FreeType face is closed by hand, after the
  // cairo face that refers to it.
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
      cairo_font_face_set_user_data(face, &kFaceKey, ft, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); }) !=
          CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    FT_Done_Face(ft);
    return nullptr;
  }
  if (loc.needsBold) cairo_ft_font_face_set_synthesize(face, CAIRO_FT_SYNTHESIZE_BOLD);
  return face;
}

// Measured at 100 pixels an em without hinting, so rounding does not skew the ratio: ascent 90 and
// descent 22 give 1.12. An error or an implausible ratio gives 1.15.
double CellPerEm(cairo_font_face_t* face) {
  cairo_matrix_t size, ctm;
  cairo_matrix_init_scale(&size, 100.0, 100.0);
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &ctm, options);
  cairo_font_options_destroy(options);
  cairo_font_extents_t ext{};
  cairo_scaled_font_extents(scaled, &ext);
  const bool ok = cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS;
  cairo_scaled_font_destroy(scaled);
  const double cell = (ext.ascent + ext.descent) / 100.0;
  return ok && cell > 0.1 && cell < 10.0 ? cell : 1.15;
}

FontFace Resolve(std::string_view requested, bool bold) {
  const std::string mapped = MapFontFamily(requested);
  std::optional<Located> loc = FindWithFontconfig(mapped, bold);
  std::string used = mapped;
  if (!loc && mapped == "Tahoma") loc = FindTahomaFile(bold);
  cairo_font_face_t* face = loc ? FaceFromFile(*loc) : nullptr;
  // Also reached when a file was found but could not be opened.
  if (face == nullptr && mapped != kDefaultFamily) {
    used = kDefaultFamily;
    loc = FindWithFontconfig(kDefaultFamily, bold);
    face = loc ? FaceFromFile(*loc) : nullptr;
  }
  if (face == nullptr) {
    // No font files at all: cairo's own sans still draws something.
    used = "sans-serif";
    face = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
  return {face, CellPerEm(face), used};
}

}  // namespace

std::string MapFontFamily(std::string_view requested) {
  static const std::pair<const char*, const char*> kMap[] = {
      {"arial", "Liberation Sans"},
      {"arial narrow", "Liberation Sans Narrow"},
      {"lucida console", "DejaVu Sans Mono"},
      {"courier", "Liberation Mono"},
      {"courier new", "Liberation Mono"},
      {"tahoma", "Tahoma"},
  };
  // Table keys must be lower case to be found: "Courier New" becomes "courier new" and gives
  // Liberation Mono.
  const std::string key = Lower(requested);
  for (const auto& [from, to] : kMap)
    if (key == from) return to;
  return kDefaultFamily;
}

const FontFace& LookupFontFace(std::string_view requested, bool bold) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, bool>, std::unique_ptr<FontFace>> cache;
  std::lock_guard<std::mutex> lock(mutex);
  // Keyed by the requested name, not the mapped one, so "courier" and "courier new" get separate
  // entries.
  auto key = std::make_pair(Lower(requested), bold);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, std::make_unique<FontFace>(Resolve(requested, bold))).first;
  // Entries are never erased, so the reference stays good after the lock is released.
  return *it->second;
}

}  // namespace gfx

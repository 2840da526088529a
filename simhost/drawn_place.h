// What queries on a gauge's drawn primitives share: the colour, and a point the
// primitive is anchored at or passes through, with how near it must be.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gfx {
class RecordingCanvas;
struct Primitive;
}  // namespace gfx

namespace sim {

class Simulator;

struct DrawnPlace {
  std::optional<uint32_t> colour;  // 0xAARRGGBB
  std::optional<double> x, y;      // pixels
  double within = 3.0;             // pixels from (x, y)
};

// Takes the option at a[*i] when it is "colour 0xAARRGGBB", "POINTWORD X Y" or,
// after a point, "within D", and leaves *i on its last word; false when a[*i]
// is none of them (or its arguments are wrong).
bool TakeDrawnPlaceOption(const std::vector<std::string>& a, size_t* i, const std::string& pointWord,
                          DrawnPlace* place);

// Whether (px, py) lies within the place's distance of its point (any point
// when none is given).
bool NearDrawnPlace(const DrawnPlace& place, double px, double py);

// How many primitives of the gauge's last frame, on any of its elements'
// surfaces, match; 0 for a gauge that is not open.
int CountDrawnPrimitives(Simulator& sim, const std::string& gauge,
                         const std::function<bool(const gfx::Primitive&, const gfx::RecordingCanvas&)>& match);

// " in 0xAARRGGBB", then the point's words ("<pointWord> (x, y) within d px").
std::string DescribeDrawnPlace(const DrawnPlace& place, const std::string& pointWord);

}  // namespace sim

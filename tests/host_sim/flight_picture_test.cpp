// The flight picture drawn for a small made-up flight and read back from the
// recorded primitives as a person reads it: fixes where their positions say, the
// track inside the plan, constraint symbols where the profile's own axis labels
// put them, T/C and T/D marks; odd input drawn without a crash; the PNG file.
#include "simhost/flight_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "common/fmc/route_enums.h"
#include "host/gfx/recording_canvas.h"
#include "simhost/flight_picture_layout.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace colours = sim::picture_colours;
using gfx::Point;
using gfx::Primitive;
using gfx::PrimitiveKind;
using sim::FlightPictureInput;

// The size handed to both the layout and the drawing in these tests, and the size the PNG header
// must carry.
constexpr int kW = sim::kFlightPictureWidth, kH = sim::kFlightPictureHeight;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Inside(const gfx::Rect& r, Point p) {
  // The small slack keeps a point lying exactly on an edge inside despite rounding. A NaN
  // coordinate fails every comparison and so counts as outside.
  return p.x >= r.x - 1e-6 && p.x <= r.Right() + 1e-6 && p.y >= r.y - 1e-6 && p.y <= r.Bottom() + 1e-6;
}

// Flat-earth nm between two positions, good enough for made-up along-track distances.
double FlatNm(double lat1, double lon1, double lat2, double lon2) {
  // A degree of latitude is taken as 60 nm, and a degree of longitude is shortened by the cosine
  // of the middle latitude. ALPHA to BRAVO is 15 nm south and about 10.2 nm west, so about 18.1
  // nm.
  const double c = std::cos((lat1 + lat2) / 2 * std::numbers::pi / 180);
  return std::hypot((lat2 - lat1) * 60, (lon2 - lon1) * 60 * c);
}

// One row of the made-up route. For a window, altitude is the upper limit and altitudeAbove the
// lower; for the other kinds altitudeAbove is unused and stays 0. A speed of 0 means no speed
// constraint. MakeFlight gives a row that was not approached the distance -1.
struct FixSpec {
  const char* name;
  double lat, lon;
  int kind;
  int32_t altitude, altitudeAbove;
  float speed;
  bool approached;
};

// Out of a runway, over two climb constraints, a cruise at 15000, T/D at DELTA,
// a discontinuity the flight flew across, a window and an AT constraint; GOLF is
// past the end of the flight.
const FixSpec kFixes[] = {
    {"RW16L", 47.4638, -122.3081, sim::kPictureNoAltitude, 0, 0, 0, true},
    {"ALPHA", 47.30, -122.35, sim::kPictureAbove, 3000, 0, 0, true},
    {"BRAVO", 47.05, -122.60, sim::kPictureAt, 11000, 0, 250, true},
    {"CHRLY", 46.80, -122.85, sim::kPictureNoAltitude, 0, 0, 0, true},
    {"DELTA", 46.45, -122.90, sim::kPictureNoAltitude, 0, 0, 0, true},
    {"----", 0, 0, sim::kPictureNoAltitude, 0, 0, 0, false},
    {"ECHO", 46.10, -122.80, sim::kPictureWindow, 12000, 8000, 0, true},
    {"FOXTR", 45.80, -122.70, sim::kPictureBelow, 4000, 0, 0, true},
    {"GOLF", 45.70, -122.60, sim::kPictureAbove, 2000, 0, 0, false},
};

// Builds the flight in dependent steps: the route first, because its running distances place the
// top of descent and the end; then the track, sampled along those distances; then the marks, which
// look their positions up in the track. Other code here uses fixed route indexes (4 is DELTA, 6
// ECHO, 7 FOXTR), so adding or moving a row in kFixes means changing those too.
FlightPictureInput MakeFlight() {
  FlightPictureInput in;
  in.title = "KSEA-KPDX  RTE1";
  double along = 0;
  const FixSpec* last = nullptr;
  for (const FixSpec& f : kFixes) {
    // The distance starts at -1, which stands for never reached, and is replaced below only for
    // approached fixes.
    sim::FlightPictureFix fix{f.name, f.lat, f.lon, -1, f.kind, f.altitude, f.altitudeAbove, f.speed};
    if (f.approached) {
      // Measured from the last approached fix, not the previous row, so the leg from DELTA to ECHO
      // counts in full (about 21.4 nm) although the discontinuity row stands between them. FOXTR
      // ends up at about 107 nm.
      if (last) along += FlatNm(last->lat, last->lon, f.lat, f.lon);
      fix.alongNm = along;
      last = &f;
    }
    in.route.push_back(fix);
  }
  // The flown track: along the approached fixes every quarter mile.
  const double topOfClimb = 40, topOfDescent = in.route[4].alongNm, end = in.route[7].alongNm;
  // Three straight pieces: a climb from 430 to 15000 ft over 40 nm, a level cruise, and a descent
  // to 4000 ft at FOXTR. At 20 nm this gives 430 + 14570 / 2 = 7715 ft. Every return must be a
  // double, hence 15000.0, or the lambda's return type cannot be deduced.
  auto altitudeAt = [&](double s) {
    if (s < topOfClimb) return 430 + (15000 - 430) * s / topOfClimb;
    if (s < topOfDescent) return 15000.0;
    return 15000 - (15000 - 4000) * (s - topOfDescent) / (end - topOfDescent);
  };
  for (size_t i = 1; i < in.route.size(); ++i) {
    const sim::FlightPictureFix* from = &in.route[i - 1];
    // Steps back over the discontinuity row to DELTA. One step is enough because no two rows
    // without a distance stand side by side ahead of a reached fix, and the first row is always
    // reached.
    if (from->alongNm < 0) from = &in.route[i - 2];
    const sim::FlightPictureFix& to = in.route[i];
    if (to.alongNm < 0) continue;
    // The leg's end is left out, since the next leg starts with that same point; otherwise every
    // fix would give a doubled sample. The last sample therefore falls just short of FOXTR.
    for (double s = from->alongNm; s < to.alongNm; s += 0.25) {
      const double t = (s - from->alongNm) / (to.alongNm - from->alongNm);
      // Phase by distance: 0 for the first mile, 1 up to the top of climb at 40 nm, 2 up to DELTA,
      // 3 after it. All four occur, each as one unbroken run, which the plan test relies on.
      const int phase = s < 1 ? 0 : s < topOfClimb ? 1 : s < topOfDescent ? 2 : 3;
      in.track.push_back(
          {from->lat + t * (to.lat - from->lat), from->lon + t * (to.lon - from->lon), s, altitudeAt(s), phase});
    }
  }
  // The middle point puts ECHO at 10000 ft, within its window of 8000 to 12000.
  in.predictedPath = {{topOfDescent, 15000}, {in.route[6].alongNm, 10000}, {end, 4000}};
  // Finds the first sample at or past a distance. The result is dereferenced unchecked, so the
  // distance must not lie beyond the last sample; the three used here are about 38, 40 and 68 nm
  // of 107.
  auto sampleAt = [&](double s) {
    return *std::find_if(in.track.begin(), in.track.end(), [&](const auto& x) { return x.alongNm >= s; });
  };
  const sim::FlightPictureSample tcPredicted = sampleAt(topOfClimb - 2), tc = sampleAt(topOfClimb),
                                 td = sampleAt(topOfDescent + 1);
  // Predicted and flown marks are set apart on purpose, two miles for T/C and about one for T/D,
  // so that the marks test can look at one spot and find only the hollow or only the filled
  // symbol.
  in.marks = {
      {"T/C", tcPredicted.lat, tcPredicted.lon, topOfClimb - 2, 15000, true},
      {"T/C flown", tc.lat, tc.lon, topOfClimb, 15000, false},
      {"T/D", kFixes[4].lat, kFixes[4].lon, topOfDescent, 15000, true},
      {"T/D flown", td.lat, td.lon, td.alongNm, td.altitudeFt, false},
  };
  return in;
}

// Collects the lines and polylines drawn with a pen of this colour, in drawing order. The pointers
// refer to the canvas's own primitives, so the canvas must outlive the result and not be drawn on
// meanwhile.
std::vector<const Primitive*> Strokes(const gfx::RecordingCanvas& c, gfx::Argb colour) {
  std::vector<const Primitive*> out;
  for (const Primitive& p : c.Primitives())
    if ((p.kind == PrimitiveKind::kLine || p.kind == PrimitiveKind::kPolyline) && p.pen && p.pen->argb == colour)
      out.push_back(&p);
  return out;
}

// Fix names are written in both the plan and the profile, so the area decides which one is meant.
// Only the anchor has to lie in it, not the whole text; null means there is none.
const Primitive* TextIn(const gfx::RecordingCanvas& c, const std::string& text, const gfx::Rect& area) {
  for (const Primitive* p : c.FindTexts(text))
    if (Inside(area, p->anchor)) return p;
  return nullptr;
}

// A linear axis read back from two of its tick labels.
struct ReadAxis {
  // Two values with their pixel positions. At() runs a straight line through them, also beyond
  // both ends: with 0 at pixel 700 and 20000 at pixel 500, 5000 lands at 700 - 50 = 650. The two
  // values must differ.
  double v0 = 0, p0 = 0, v1 = 0, p1 = 0;
  double At(double v) const { return p0 + (v - v0) * (p1 - p0) / (v1 - v0); }
};

bool IsNumber(const std::string& s) {
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  // The whole text has to be consumed, so constraint labels such as 3000A or 250/11000 are not
  // mistaken for axis ticks.
  return !s.empty() && end == s.c_str() + s.size();
}

// The altitude labels stand left of the plot, right-aligned; the distance labels
// below it, centred. Each axis is read from its lowest and highest label.
void ReadProfileAxes(const gfx::RecordingCanvas& c, const gfx::Rect& plot, ReadAxis* x, ReadAxis* y) {
  // Pairs of value and pixel, value first, so that sorting them puts the lowest label in front and
  // the highest at the back.
  std::vector<std::pair<double, double>> alt, nm;
  for (const Primitive* t : c.Texts()) {
    if (!IsNumber(t->text)) continue;
    const double v = std::strtod(t->text.c_str(), nullptr);
    if (t->options.h == gfx::HAlign::kRight && t->anchor.x < plot.x && t->anchor.y >= plot.y - 1 &&
        t->anchor.y <= plot.Bottom() + 1)
      alt.emplace_back(v, t->anchor.y);
    // The strip of 10 pixels under the plot holds the distance labels; the fix names are looked
    // for further down.
    if (t->options.v == gfx::VAnchor::kTop && t->anchor.y > plot.Bottom() && t->anchor.y < plot.Bottom() + 10)
      nm.emplace_back(v, t->anchor.x);
  }
  // A fatal assertion leaves only this function, with the axes still unset. Callers therefore wrap
  // the call in ASSERT_NO_FATAL_FAILURE. Such assertions also need a void function, which is why
  // the axes come back through pointers.
  ASSERT_GE(alt.size(), 3u);
  ASSERT_GE(nm.size(), 3u);
  std::sort(alt.begin(), alt.end());
  std::sort(nm.begin(), nm.end());
  *y = {alt.front().first, alt.front().second, alt.back().first, alt.back().second};
  *x = {nm.front().first, nm.front().second, nm.back().first, nm.back().second};
  // The labelled ends are the plot's edges.
  EXPECT_NEAR(y->p0, plot.Bottom(), 0.5);
  // Pixels grow downwards, so the highest altitude belongs to the top edge.
  EXPECT_NEAR(y->p1, plot.y, 0.5);
  EXPECT_NEAR(x->p0, plot.x, 0.5);
  EXPECT_NEAR(x->p1, plot.Right(), 0.5);
}

class FlightPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { sim::DrawFlightPicture(canvas, in, kW, kH); }
  // Members are initialised in the order declared, so the input must stay above the layout made
  // from it. The layout is worked out apart from the drawing but from the same input and size;
  // tests use its rectangles to tell the plan from the profile.
  FlightPictureInput in = MakeFlight();
  gfx::RecordingCanvas canvas{kW, kH};
  sim::FlightPictureLayout layout = sim::LayOutFlightPicture(in, kW, kH);
};

// Takes the route's own vertices as the fixes' places, derives one scale from them, and then holds
// every fix, its name, its symbol and the scale bar to that scale.
TEST_F(FlightPictureTest, TheRouteJoinsItsFixesNorthUpAndBreaksAtTheDiscontinuity) {
  EXPECT_EQ(canvas.DroppedCalls(), 0);
  ASSERT_NE(canvas.FindText("KSEA-KPDX  RTE1"), nullptr);
  const auto route = Strokes(canvas, colours::kRoute);
  std::vector<const Primitive*> legs;
  for (const Primitive* p : route)
    if (p->points.size() >= 3 && Inside(layout.planArea, p->points[0])) legs.push_back(p);  // not the legend's
  ASSERT_EQ(legs.size(), 2u) << "the route stops at the discontinuity and starts again after it";
  ASSERT_EQ(legs[0]->points.size(), 5u);
  ASSERT_EQ(legs[1]->points.size(), 3u);
  std::map<std::string, Point> at;
  const char* order[] = {"RW16L", "ALPHA", "BRAVO", "CHRLY", "DELTA", "ECHO", "FOXTR", "GOLF"};
  // Five vertices belong to the leg before the discontinuity and three to the one after, so ECHO,
  // at index 5, is the second leg's first point.
  for (size_t i = 0; i < 8; ++i) at[order[i]] = i < 5 ? legs[0]->points[i] : legs[1]->points[i - 5];

  // Equirectangular: one scale both ways once east is shortened by cos(mid-latitude);
  // north up. The scale is taken from the north-south extent.
  const double midLat = (kFixes[0].lat + kFixes[8].lat) / 2;
  const double cosMid = std::cos(midLat * std::numbers::pi / 180);
  // RW16L and GOLF are the northernmost and southernmost fixes, 1.7638 degrees or about 105.8 nm
  // apart. Because y grows downwards the result is positive only with north up.
  const double pxPerNm = (at["GOLF"].y - at["RW16L"].y) / ((kFixes[0].lat - kFixes[8].lat) * 60);
  ASSERT_GT(pxPerNm, 0) << "north is up";
  for (const FixSpec& f : kFixes) {
    if (std::string(f.name) == "----") continue;
    SCOPED_TRACE(f.name);
    // Offsets are counted from RW16L. BRAVO lies 0.4138 degrees south and 0.2919 west, so about
    // 24.8 nm down and 12.0 nm left, each times the same scale.
    const Point expected{at["RW16L"].x + (f.lon - kFixes[0].lon) * 60 * cosMid * pxPerNm,
                         at["RW16L"].y - (f.lat - kFixes[0].lat) * 60 * pxPerNm};
    EXPECT_LT(Distance(at[f.name], expected), 0.5);
    // The name beside its fix, and the fix's symbol around it.
    const Primitive* name = TextIn(canvas, f.name, layout.planArea);
    ASSERT_NE(name, nullptr);
    EXPECT_GT(name->anchor.x, at[f.name].x);
    EXPECT_LT(Distance(name->anchor, at[f.name]), 12);
    EXPECT_EQ(name->colour, colours::kText);
    // The symbol is recognised by its pen colour and by a bounding box that holds the fix; its
    // shape is left open.
    bool symbol = false;
    for (const Primitive* p : canvas.OfKind(PrimitiveKind::kPolygon))
      symbol = symbol || (p->pen && p->pen->argb == colours::kFix && Inside(p->rect, at[f.name]));
    EXPECT_TRUE(symbol);
  }
  EXPECT_EQ(canvas.FindText("----"), nullptr);

  // Fitted with a margin: the north-south extent fills the plan but for its inset.
  const double inner = layout.planArea.h - (at["GOLF"].y - at["RW16L"].y);
  EXPECT_GT(inner, 20);
  EXPECT_LT(inner, 120);

  // The scale bar: its length is its label's distance at the route's scale.
  const Primitive* label = nullptr;
  for (const Primitive* t : canvas.Texts())
    if (t->text.size() > 3 && t->text.ends_with(" NM") && Inside(layout.planArea, t->anchor)) label = t;
  ASSERT_NE(label, nullptr);
  // strtod stops at the space, so a label such as "20 NM" gives 20.
  const double nm = std::strtod(label->text.c_str(), nullptr);
  const Primitive* bar = nullptr;
  for (const Primitive* p : Strokes(canvas, colours::kText))
    if (p->points.size() == 2 && p->points[0].y == p->points[1].y && std::fabs(p->points[0].y - label->anchor.y) < 12)
      bar = p;
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR(std::fabs(bar->points[1].x - bar->points[0].x), nm * pxPerNm, 0.5);
  EXPECT_NEAR((bar->points[0].x + bar->points[1].x) / 2, label->anchor.x, 0.5);
  EXPECT_NE(canvas.FindText("N"), nullptr);
}

TEST_F(FlightPictureTest, TheTrackStaysInThePlanColouredByPhaseInTheOrderFlown) {
  std::vector<gfx::Argb> runs;
  size_t points = 0;
  for (const Primitive& p : canvas.Primitives()) {
    // The track is picked out by its pen width, which a float holds exactly. The legend's swatches
    // are plain lines, not polylines, and so are not counted.
    if (p.kind != PrimitiveKind::kPolyline || !p.pen || p.pen->width != 2.5f) continue;
    for (const Point& q : p.points) EXPECT_TRUE(Inside(layout.planArea, q)) << q.x << "," << q.y;
    runs.push_back(p.pen->argb);
    points += p.points.size();
  }
  const std::vector<gfx::Argb> phases(std::begin(colours::kPhase), std::end(colours::kPhase));
  EXPECT_EQ(runs, phases);
  // Each run after the first begins with the point where the one before ended, so that no gap
  // shows at a colour change: four runs repeat three points.
  EXPECT_EQ(points, in.track.size() + 3) << "every sample, the runs joined";
  // The legend names every phase in its colour.
  for (int phase = 0; phase <= 3; ++phase) {
    const Primitive* name = TextIn(canvas, sim::PhaseName(phase), layout.planArea);
    ASSERT_NE(name, nullptr) << phase;
    bool swatch = false;
    for (const Primitive* p : Strokes(canvas, colours::kPhase[phase]))
      swatch = swatch || (p->kind == PrimitiveKind::kLine && std::fabs(p->points[0].y - name->anchor.y) < 0.5);
    EXPECT_TRUE(swatch) << phase;
  }
}

// Expected places come from the axes as labelled, not from the layout's own scaling, so a symbol
// and a tick label that disagree make the test fail.
TEST_F(FlightPictureTest, ConstraintSymbolsStandAtTheirFixAndAltitudeOnTheAxesDrawn) {
  ReadAxis x, y;
  ASSERT_NO_FATAL_FAILURE(ReadProfileAxes(canvas, layout.profilePlot, &x, &y));
  EXPECT_EQ(y.v0, 0);
  ASSERT_NE(canvas.FindText("ALTITUDE FT"), nullptr);
  ASSERT_NE(canvas.FindText("NM"), nullptr);
  struct Case {
    const char* fix;
    double altitude;
    int wedge;  // +1 under the bar (at or above), -1 over it (at or below), 0 none
    const char* label;
  };
  const Case cases[] = {
      {"ALPHA", 3000, +1, "3000A"}, {"BRAVO", 11000, 0, "250/11000"}, {"ECHO", 12000, -1, "12000B"},
      {"ECHO", 8000, +1, "8000A"},  {"FOXTR", 4000, -1, "4000B"},
  };
  std::vector<const Primitive*> bars;
  // The constraint bars are told from other strokes of that colour by their width and by being
  // level. ECHO's window counts twice, once for each limit.
  for (const Primitive* p : Strokes(canvas, colours::kConstraint))
    if (p->pen->width == 2.0f && p->points[0].y == p->points[1].y) bars.push_back(p);
  EXPECT_EQ(bars.size(), std::size(cases)) << "GOLF was never reached: no symbol";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto fix = std::find_if(in.route.begin(), in.route.end(), [&](const auto& f) { return f.name == c.fix; });
    const Point expected{x.At(fix->alongNm), y.At(c.altitude)};
    const Primitive* bar = nullptr;
    for (const Primitive* b : bars)
      if (Distance({(b->points[0].x + b->points[1].x) / 2, b->points[0].y}, expected) < 1.0) bar = b;
    ASSERT_NE(bar, nullptr) << "expected at " << expected.x << "," << expected.y;
    int wedges = 0;
    for (const Primitive* p : canvas.OfKind(PrimitiveKind::kPolygon)) {
      // A wedge is matched to its fix by its first point, which has to stand at the fix's
      // distance. Both of ECHO's wedges pass this, and the height checks below tell them apart.
      if (!p->brush || p->brush->argb != colours::kConstraint || std::fabs(p->points[0].x - expected.x) > 0.5) continue;
      const double top = p->rect.y, bottom = p->rect.Bottom();
      // At or above: the wedge starts within 3 pixels below the bar. At or below is the mirror
      // case, ending within 3 pixels above it.
      if (c.wedge > 0 && top > expected.y && top < expected.y + 3) ++wedges;
      if (c.wedge < 0 && bottom < expected.y && bottom > expected.y - 3) ++wedges;
    }
    EXPECT_EQ(wedges, c.wedge != 0 ? 1 : 0);
    const Primitive* label = canvas.FindText(c.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->colour, colours::kConstraint);
    EXPECT_NEAR(label->anchor.y, expected.y, 0.5);
    EXPECT_GT(label->anchor.x, expected.x);
    EXPECT_LT(label->anchor.x, expected.x + 20);
  }
  // Fix names along the bottom under their distance; GOLF (never reached) not there.
  const gfx::Rect below = gfx::Rect::FromLTRB(layout.profileArea.x, layout.profilePlot.Bottom() + 10,
                                              layout.profileArea.Right(), layout.profileArea.Bottom());
  // The area checked begins 10 pixels under the plot, past the tick labels, so it cannot pick up a
  // name in the plan.
  for (const auto& f : in.route) {
    if (f.name == "----") continue;
    const Primitive* name = TextIn(canvas, f.name, below);
    if (f.alongNm < 0) {
      EXPECT_EQ(name, nullptr) << f.name;
      continue;
    }
    ASSERT_NE(name, nullptr) << f.name;
    EXPECT_NEAR(name->anchor.x, x.At(f.alongNm), 0.5) << f.name;
  }
}

TEST_F(FlightPictureTest, TopOfClimbAndDescentMarksPredictedHollowFlownFilled) {
  ReadAxis x, y;
  ASSERT_NO_FATAL_FAILURE(ReadProfileAxes(canvas, layout.profilePlot, &x, &y));
  // The plan's T/D stands on DELTA, the route's vertex there.
  const Point delta = Strokes(canvas, colours::kRoute)[0]->points[4];
  for (const sim::FlightPictureMark& m : in.marks) {
    SCOPED_TRACE(m.label);
    const Point profile{x.At(m.alongNm), y.At(m.altitudeFt)};
    const auto texts = canvas.FindTexts(m.label);
    // Counting two for "T/C" while "T/C flown" is also drawn needs FindTexts to match whole texts,
    // not parts of them.
    EXPECT_EQ(texts.size(), 2u) << "one in each view";
    // In the plan only the predicted T/D's place is known here: it stands on DELTA.
    for (const Point at : {profile, m.label == "T/D" ? delta : Point{-1, -1}}) {
      // The point -1, -1 stands for a place not known here and is skipped.
      if (at.x < 0) continue;
      bool hollow = false, filled = false;
      for (const Primitive* e : canvas.OfKind(PrimitiveKind::kEllipse)) {
        if (Distance(e->rect.Center(), at) > 0.5) continue;
        // The mode is checked first, so the pen is read only for stroked ellipses and the brush
        // only for filled ones.
        hollow = hollow || (e->mode == gfx::PaintMode::kStroke && e->pen->argb == colours::kMark);
        filled = filled || (e->mode == gfx::PaintMode::kFill && e->brush->argb == colours::kMark);
      }
      EXPECT_EQ(hollow, m.predicted) << at.x << "," << at.y;
      EXPECT_EQ(filled, !m.predicted) << at.x << "," << at.y;
    }
  }
  // The predicted path, dashed, through its points on the profile's axes.
  const auto path = Strokes(canvas, colours::kPredictedPath);
  const Primitive* dashed = nullptr;
  for (const Primitive* p : path)
    if (!p->pen->dashes.empty() && Inside(layout.profilePlot, p->points[0])) dashed = p;
  ASSERT_NE(dashed, nullptr);
  ASSERT_NE(canvas.FindText("PREDICTED PATH"), nullptr);
  // One vertex for each predicted point, none dropped or added, so that the two lists can be
  // compared index by index.
  ASSERT_EQ(dashed->points.size(), in.predictedPath.size());
  for (size_t i = 0; i < in.predictedPath.size(); ++i)
    EXPECT_LT(Distance(dashed->points[i], {x.At(in.predictedPath[i].alongNm), y.At(in.predictedPath[i].altitudeFt)}),
              0.5);
}

TEST(FlightPictureOddInput, DrawsFramesAndNeverABadNumber) {
  struct Case {
    const char* what;
    FlightPictureInput in;
    int width, height;
    // Whether the input leaves anything to show in the plan and in the profile; if not, that view
    // must say so.
    bool positions, altitudes;
  };
  FlightPictureInput nan = MakeFlight();
  for (auto& s : nan.track) s.lat = s.lon = s.alongNm = s.altitudeFt = kNaN;
  for (auto& f : nan.route) f.lat = f.lon = f.alongNm = kNaN;
  for (auto& p : nan.predictedPath) p.alongNm = kNaN;
  for (auto& m : nan.marks) {
    m.lat = m.alongNm = kNaN;
    m.lon = m.altitudeFt = std::numeric_limits<double>::infinity();
  }
  // The indexes need a long enough track: quarter-mile steps over 107 nm give about 430 samples.
  // Shortening the flight below 400 samples would make these writes run past the end.
  FlightPictureInput somePoorValues = MakeFlight();
  somePoorValues.track[100].altitudeFt = kNaN;
  somePoorValues.track[200].lat = 1e300;
  somePoorValues.track[300].alongNm = -1e300;
  somePoorValues.track[400].vnavPhase = 77;
  somePoorValues.route[2].altitude = 2000000000;
  somePoorValues.route[3].altitudeKind = 99;
  // Position, distance and altitude all have no extent here, so a scale found by dividing by the
  // extent would have nothing to divide by.
  FlightPictureInput onePlace;
  for (int i = 0; i < 5; ++i) onePlace.track.push_back({47.0, -122.0, 3.0, 1000.0, 1});
  onePlace.route.push_back({"HERE", 47.0, -122.0, 3.0, sim::kPictureAt, 1000});
  const Case cases[] = {
      {"nothing at all", {}, kW, kH, false, false},
      {"one sample", {"ONE", {}, {{47.0, -122.0, 0.0, 0.0, 0}}, {}, {}}, kW, kH, true, true},
      {"hardly moved",
       {"", {}, {{47.0, -122.0, 0.0, 400.0, 1}, {47.0, -122.0, 1e-4, 400.001, 1}}, {}, {}},
       kW,
       kH,
       true,
       true},
      {"all at one place", onePlace, kW, kH, true, true},
      {"only a discontinuity", {"", {{"----"}}, {}, {}, {}}, kW, kH, false, false},
      {"every value NaN", nan, kW, kH, false, false},
      {"a few bad values", somePoorValues, kW, kH, true, true},
      {"a canvas of no size", MakeFlight(), 0, -5, true, true},
      {"across the date line", {"", {{"W", 10.0, 179.9}, {"E", 10.0, -179.9}}, {}, {}, {}}, kW, kH, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recording canvas is kept at least one pixel each way, while the drawing is still given
    // the raw size, here 0 by -5.
    gfx::RecordingCanvas canvas(std::max(c.width, 1), std::max(c.height, 1));
    sim::DrawFlightPicture(canvas, c.in, c.width, c.height);
    EXPECT_EQ(canvas.DroppedCalls(), 0);
    EXPECT_NE(canvas.FindText("PLAN VIEW   TRUE NORTH UP"), nullptr);
    EXPECT_NE(canvas.FindText("VERTICAL PROFILE"), nullptr);
    // Both sides are booleans: the notice must be missing exactly when there are positions, and
    // present when there are none.
    EXPECT_EQ(canvas.FindText("NO POSITION TO SHOW") == nullptr, c.positions);
    EXPECT_EQ(canvas.FindText("NO ALTITUDE TO SHOW") == nullptr, c.altitudes);
    // Axes of a sensible length: no tick label in powers of ten.
    for (const Primitive* t : canvas.Texts()) EXPECT_EQ(t->text.find("e-"), std::string::npos) << t->text;
    // Everything on the picture (a canvas smaller than the least size is drawn at that size).
    const double w = std::max(c.width, 320), h = std::max(c.height, 320);
    for (const Primitive& p : canvas.Primitives())
      for (const Point& q : p.points) EXPECT_TRUE(q.x >= 0 && q.x <= w && q.y >= 0 && q.y <= h) << q.x << "," << q.y;
  }
}

TEST(FlightPictureConstraints, LabelsSayTheSpeedAndTheKind) {
  const struct {
    int kind;
    int32_t altitude, altitudeAbove;
    float speed;
    std::vector<std::string> labels;
  } cases[] = {
      {sim::kPictureAt, 5000, 0, 250, {"250/5000"}},
      {sim::kPictureAbove, 9000, 0, 0.78f, {"M0.78/9000A"}},
      {sim::kPictureBelow, 7000, 0, 0, {"7000B"}},
      {sim::kPictureWindow, 9000, 7000, 240, {"240/9000B", "7000A"}},
      {sim::kPictureAt, 6000, 0, 1e30f, {"6000"}},  // a speed beyond reason is left out
      {sim::kPictureNoAltitude, 6000, 0, 250, {}},
      {sim::kPictureAt, 2000000000, 0, 250, {}},  // an altitude beyond reason is left out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.altitude);
    FlightPictureInput in;
    // The constraint sits on the second fix, 30 nm along; the first has none, so every label in
    // the constraint colour comes from the case. A window puts the speed on its upper label only,
    // and a speed of 0.78 is written as a Mach number.
    in.route = {{"ONE", 47.0, -122.0, 0.0}, {"TWO", 46.5, -122.0, 30.0, c.kind, c.altitude, c.altitudeAbove, c.speed}};
    in.track = {{47.0, -122.0, 0.0, 400.0, 1}, {46.5, -122.0, 30.0, 3000.0, 1}};
    gfx::RecordingCanvas canvas(kW, kH);
    sim::DrawFlightPicture(canvas, in, kW, kH);
    std::vector<std::string> labels;
    for (const Primitive* t : canvas.Texts())
      if (t->colour == colours::kConstraint) labels.push_back(t->text);
    // The whole list is compared, so an extra label or another order fails too.
    EXPECT_EQ(labels, c.labels);
  }
}

TEST(FlightPictureOddInput, TheDateLineDoesNotSpreadTheRouteRoundTheGlobe) {
  const FlightPictureInput in{"", {{"W", 10.0, 179.9}, {"E", 10.0, -179.9}}, {}, {}, {}};
  gfx::RecordingCanvas canvas(kW, kH);
  sim::DrawFlightPicture(canvas, in, kW, kH);
  const auto route = Strokes(canvas, colours::kRoute);
  ASSERT_FALSE(route.empty());
  const auto& pts = route[0]->points;
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_GT(pts[1].x, pts[0].x) << "E lies 0.2 degrees east of W, not 359.8 west";
  const Primitive* label = nullptr;
  for (const Primitive* t : canvas.Texts())
    if (t->text.ends_with(" NM")) label = t;
  ASSERT_NE(label, nullptr);
  // The two fixes are 0.2 degrees apart at latitude 10, about 11.8 nm. Taken the long way round it
  // would be over 21000 nm, and the bar's distance would grow with it.
  EXPECT_LT(std::strtod(label->text.c_str(), nullptr), 12);
}

TEST(FlightPictureConstraints, RouteLegFieldsReadAsPictureKinds) {
  // Flags mark an altitude or speed as predicted and not required, and such a value must not
  // appear as a constraint. The rows set flags both in the low bits and shifted up by 16.
  const struct {
    uint32_t flags;
    int32_t kind;
    float speed;
    int pictureKind;
    float pictureSpeed;
  } cases[] = {
      {0, ALT_AT, 250, sim::kPictureAt, 250},
      {0, ALT_ABOVE, 0, sim::kPictureAbove, 0},
      {0, ALT_BELOW, 0, sim::kPictureBelow, 0},
      {0, ALT_WINDOW, 0, sim::kPictureWindow, 0},
      {NO_CONSTRAINT, ALT_AT, 280, sim::kPictureNoAltitude, 0},            // both predictions
      {NO_SPEED_CONSTRAINT << 16, ALT_ABOVE, 310, sim::kPictureAbove, 0},  // predicted speed
      {NO_ALT_CONSTRAINT, ALT_AT, 240, sim::kPictureNoAltitude, 240},      // predicted altitude
      {0, 7, 0, sim::kPictureNoAltitude, 0},                               // unknown kind
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sim::FlightPictureAltitudeKindOf(c.flags, c.kind), c.pictureKind) << c.flags << " " << c.kind;
    EXPECT_EQ(sim::FlightPictureSpeedConstraintOf(c.flags, c.speed), c.pictureSpeed) << c.flags;
  }
}

// The file: PNG signature and header of the picture's size, and a picture of the
// made-up flight kept in the tests' out folder for people to look at.
TEST(FlightPictureFile, WritesAWholePng) {
  const avtest::TempFolder dir("flight-picture");
  std::string error;
  ASSERT_TRUE(sim::WriteFlightPicture(MakeFlight(), dir / "flight.png", &error)) << error;
  const std::string bytes = avtest::ReadFileBytes(dir / "flight.png");
  // The signature takes 8 bytes, the first chunk's length and name 8 more, then width and height 4
  // each: 24 bytes are read below.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  // PNG stores numbers with the high byte first: 00 00 05 78 reads as 5 * 256 + 120 = 1400. Each
  // char goes through uint8_t because a signed char of 0x80 or more would be negative.
  auto be32 = [&](size_t at) {
    return (uint32_t{static_cast<uint8_t>(bytes[at])} << 24) | (uint32_t{static_cast<uint8_t>(bytes[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(bytes[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(bytes[at + 3])};
  };
  EXPECT_EQ(be32(16), static_cast<uint32_t>(kW));
  EXPECT_EQ(be32(20), static_cast<uint32_t>(kH));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1) << "no temporary left";

  // Outside the temporary folder, so this picture remains after the test.
  const fs::path out = AV_FLIGHT_PICTURE_OUT_DIR;
  fs::create_directories(out);
  ASSERT_TRUE(sim::WriteFlightPicture(MakeFlight(), out / "flight_picture.png", &error)) << error;
}

TEST(FlightPictureFile, AnUnwritablePlaceFailsWithAReasonAndLeavesNoFile) {
  const avtest::TempFolder dir("flight-picture");
  // A folder already holding the file's name, so that the target's own folder exists and only
  // putting the file there can fail.
  fs::create_directories(dir / "taken.png");
  const struct {
    const char* what;
    fs::path png;
  } cases[] = {
      {"a folder that does not exist", dir / "missing" / "flight.png"},
      {"a folder where the file should go", dir / "taken.png"},
      {"no name", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(sim::WriteFlightPicture(MakeFlight(), c.png, &error));
    EXPECT_FALSE(error.empty());
    // With an empty path there is no name to look for, and searching for an empty text would match
    // any message.
    if (!c.png.empty()) {
      EXPECT_NE(error.find(c.png.string()), std::string::npos) << error;
    }
  }
  // Only the folder made above is there: no picture and no half-written part.
  std::vector<std::string> left;
  // The search goes into subfolders, so a part left inside taken.png would be found as well.
  for (const auto& e : fs::recursive_directory_iterator(dir.Path())) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"taken.png"});
}

}  // namespace

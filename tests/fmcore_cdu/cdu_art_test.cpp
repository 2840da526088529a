// The CDU's bitmaps: the committed files are what tools/cduart draws, and what
// it draws sits where the module takes clicks and shows lamps, so that a click
// on a drawn key hits that key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "cdu_art.h"
#include "cdu_harness.h"
#include "host/gfx/image.h"
#include "host/sim/cdu_commands.h"
#include "keypad_layout.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// The tests find the art in the source tree, not in a build folder, so they check the files as
// committed.
fs::path ArtFolder() { return avtest::SourceDir() / "data" / "gauges" / "fmcore"; }

// Binary mode keeps PNG bytes unaltered. A file that cannot be opened gives an empty string, so
// the failure shows in the caller's comparison or decode.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The channel is widened to int so that the difference of two channels can go negative before
// std::abs takes its size.
int Channel(gfx::Argb c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

TEST(CduArt, TheGeneratorMakesEveryCommittedFile) {
  const std::vector<cduart::ArtFile> files = cduart::DrawCduArt();
  // Comparing whole sets works in both directions: a committed file the generator no longer draws
  // fails just as a drawn file that was not committed does. resources.txt is put in by hand
  // because the list of drawn files does not supply it here.
  std::set<std::string> made{"resources.txt"}, committed;
  for (const auto& f : files) made.insert(f.file);
  for (const auto& e : fs::directory_iterator(ArtFolder()))
    if (e.path().filename() != "README.md") committed.insert(e.path().filename().string());
  EXPECT_EQ(made, committed);
  EXPECT_EQ(ReadFile(ArtFolder() / "resources.txt"), cduart::ResourcesList(files));

  // Same pixels, but for a few text edges should another cairo smooth them otherwise.
  for (const auto& f : files) {
    const std::string bytes = ReadFile(ArtFolder() / f.file);
    std::string error;
    const auto png = gfx::DecodePng({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, f.file, &error);
    ASSERT_TRUE(png) << error;
    // Both pictures are read at the same x and y below, so unequal sizes must end the test first.
    ASSERT_EQ(png->Width(), f.picture->Width()) << f.file;
    ASSERT_EQ(png->Height(), f.picture->Height()) << f.file;
    int differing = 0;
    for (int y = 0; y < png->Height(); ++y) {
      for (int x = 0; x < png->Width(); ++x) {
        const gfx::Argb a = png->Pixel(x, y), b = f.picture->Pixel(x, y);
        // The break leaves only the channel loop, so a pixel counts once however many of its four
        // channels are off by more than 16.
        for (int shift : {0, 8, 16, 24})
          if (std::abs(Channel(a, shift) - Channel(b, shift)) > 16) {
            ++differing;
            break;
          }
      }
    }
    // Half a percent of the pixels may differ: 100 of the 20000 in a 200 by 100 picture. The
    // division drops the remainder, so a picture under 200 pixels allows none.
    EXPECT_LE(differing, png->Width() * png->Height() / 200) << f.file << ": run tools/cduart again";
  }
}

class CduArtOnTheModule : public ::testing::Test {
 protected:
  CduHarness cdu;
};

// The rectangle table is walked in step with KeypadKeys(), so the two must list the keys in the
// same order: one parent, a child for each key, then the end mark.
TEST_F(CduArtOnTheModule, KeysAreDrawnOnTheKeyPadsMouseRectangles) {
  const MOUSERECT* rect = cdu.Sim().FindGauge("KEYPAD")->header.mouse_rect;
  ASSERT_EQ(rect->rect_type, MOUSE_RECT_PARENT);
  ++rect;
  for (const cduart::KeyArt& key : cduart::KeypadKeys()) {
    ASSERT_EQ(rect->rect_type, MOUSE_RECT_CHILD) << key.name;
    const PIXBOX& b = rect->relative_box;
    EXPECT_EQ((std::vector<int>{b.x, b.y, b.width, b.height}), (std::vector<int>{key.x, key.y, key.w, key.h}))
        << key.name;
    // The point scenarios and tests click for this key lies on the drawn key.
    const auto point = sim::CduKeypadPoint(key.name);
    ASSERT_TRUE(point) << key.name;
    // The right and bottom edges are outside the key: x 10 with width 20 covers 10 to 29.
    EXPECT_TRUE(point->first >= key.x && point->first < key.x + key.w && point->second >= key.y &&
                point->second < key.y + key.h)
        << key.name;
    ++rect;
  }
  // Reaching the end mark here shows that the module has no click rectangle beyond the drawn keys.
  EXPECT_EQ(rect->rect_type, MOUSE_RECT_END_PARENT);
}

TEST_F(CduArtOnTheModule, LampsAreDrawnWhereTheirOverlaysSit) {
  const sim::GaugeInstance* keypad = cdu.Sim().FindGauge("KEYPAD");
  for (const cduart::LampArt& lamp : cduart::KeypadLamps()) {
    const ELEMENT_HEADER* element = nullptr;
    // The search runs to the end, so of two elements with one resource id the last would be
    // compared.
    for (const ELEMENT_HEADER& e : keypad->elements)
      if (e.resource_id == lamp.resourceId) element = &e;
    ASSERT_NE(element, nullptr) << lamp.file;
    EXPECT_EQ((std::vector<int>{element->x, element->y, element->width, element->height}),
              (std::vector<int>{lamp.x, lamp.y, lamp.w, lamp.h}))
        << lamp.file;
  }
}

TEST_F(CduArtOnTheModule, EveryImageElementOfTheCduHasItsBitmap) {
  for (const char* gauge : {"CDU", "KEYPAD"}) {
    for (const ELEMENT_HEADER& e : cdu.Sim().FindGauge(gauge)->elements) {
      const gfx::Image* bitmap = cdu.Sim().Bitmap("fmcore", e.resource_id);
      ASSERT_NE(bitmap, nullptr) << gauge << " " << e.resource_id;
      EXPECT_EQ(bitmap->Width(), e.width);
      EXPECT_EQ(bitmap->Height(), e.height);
    }
  }
  // The screen is expected to be the CDU gauge's first element; at() throws if the gauge has none.
  const ELEMENT_HEADER& screen = cdu.Sim().FindGauge("CDU")->elements.at(0);
  EXPECT_EQ(screen.width, cduart::kScreenWidth);
  EXPECT_EQ(screen.height, cduart::kScreenHeight);
}

}  // namespace

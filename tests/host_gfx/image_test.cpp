// Pictures: PNG bytes decoded (or refused), and drawn by both canvases.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "host/gfx/cairo_canvas.h"
#include "host/gfx/image.h"
#include "host/gfx/recording_canvas.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace gfx {
namespace {

const Argb kImageBlack = MakeArgb(0, 0, 0);
const Argb kImageRed = MakeArgb(255, 0, 0);
const Argb kBlue = MakeArgb(0, 0, 255);

// A 6 x 4 picture: red left half, half-transparent blue right half.
std::vector<uint8_t> SamplePng() {
  // Draws the picture, writes it as a PNG file and reads the bytes back, so the decoder is tested
  // on what the canvas itself writes.
  CairoCanvas c(6, 4);
  c.FillRect({0, 0, 3, 4}, Brush{kImageRed});
  c.FillRect({3, 0, 3, 4}, Brush{MakeArgb(0, 0, 255, 128)});
  const avtest::TempFolder out("host_gfx_image");
  // EXPECT and not ASSERT, since a fatal gtest check cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(c.WritePng((out / "sample.png").string()));
  const std::string png = avtest::ReadFileBytes(out / "sample.png");
  return {png.begin(), png.end()};
}

TEST(DecodePng, ReadsSizeColoursAndAlpha) {
  std::string error;
  const auto image = DecodePng(SamplePng(), "sample", &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->Width(), 6);
  EXPECT_EQ(image->Height(), 4);
  EXPECT_EQ(image->Name(), "sample");
  EXPECT_EQ(image->Pixel(1, 1), kImageRed);
  EXPECT_EQ(AlphaOf(image->Pixel(4, 2)), 128);
  // Blue is read back as 255, not 128: a pixel gives its plain colour beside its alpha, not the
  // colour multiplied by it.
  EXPECT_EQ(BlueOf(image->Pixel(4, 2)), 255);
  // A place outside the 6 x 4 picture reads as 0.
  EXPECT_EQ(image->Pixel(9, 9), 0u);
}

TEST(DecodePng, RefusesWhatIsNoPictureOrTooLarge) {
  const std::vector<uint8_t> good = SamplePng();
  std::vector<uint8_t> huge = good;  // the header says 5000 pixels wide
  // Bytes 16 to 19 of a PNG hold the width, highest byte first: 0x1388 is 5000. The header's
  // checksum is left as it was, so the expected message requires the size to be judged before a
  // checksum failure is reported.
  huge[16] = 0, huge[17] = 0, huge[18] = 0x13, huge[19] = 0x88;
  std::vector<uint8_t> empty = good;  // 0 pixels wide
  empty[16] = empty[17] = empty[18] = empty[19] = 0;
  std::vector<uint8_t> damaged = good;  // image data spoilt: its checksum no longer holds
  // Starts past the 33 bytes of signature and header and stops short of the 12-byte end chunk, so
  // size and ending stay readable.
  for (size_t i = 45; i < damaged.size() - 20; ++i) damaged[i] ^= 0x5A;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    // Null where the wording is left open: then the test asks only for a refusal with some
    // message.
    const char* error;
  } cases[] = {
      {"nothing", {}, "x is no PNG picture"},
      {"text", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}, "x is no PNG picture"},
      {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 40), nullptr},
      {"too wide", huge, "x is 5000 x 4 pixels, larger than 4096 on a side"},
      {"no width", empty, "x is 0 x 4 pixels, larger than 4096 on a side"},
      {"damaged", damaged, nullptr},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodePng(c.bytes, "x", &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    if (c.error) {
      EXPECT_EQ(error, c.error) << c.what;
    }
  }
}

TEST(DrawImage, CairoBlendsThePictureThroughTransformAndClip) {
  std::string error;
  const auto image = DecodePng(SamplePng(), "sample", &error);
  ASSERT_TRUE(image) << error;
  CairoCanvas canvas(20, 20);
  canvas.Clear(kImageBlack);
  // The clip is set after the move and moves with it: it covers columns 10 to 19 and rows 0 and 1
  // of the canvas.
  canvas.Translate(10, 0);
  canvas.ClipRect({0, 0, 10, 2});  // the picture's top two rows only
  canvas.DrawImage(*image, {0, 0});
  EXPECT_EQ(canvas.Pixel(11, 1), kImageRed);
  // Canvas column 14 is picture column 4, in the blue half: 255 at alpha 128 over black leaves
  // 128.
  EXPECT_EQ(canvas.Pixel(14, 1), MakeArgb(0, 0, 128));  // half blue over black
  EXPECT_EQ(canvas.Pixel(11, 3), kImageBlack);               // clipped
  EXPECT_EQ(canvas.Pixel(1, 1), kImageBlack);                // left of the translated picture
  const Image copy = canvas.ToImage("copy");
  EXPECT_EQ(copy.Pixel(11, 1), kImageRed);
  EXPECT_EQ(copy.Pixel(14, 1), MakeArgb(0, 0, 128));
}

TEST(DrawImage, RecordingKeepsNameAndPlaceAndDropsBadPlaces) {
  Image picture(30, 10, "fmcore:0x6102");
  picture.SetPixel(0, 0, kBlue);
  EXPECT_EQ(picture.Pixel(0, 0), kBlue);
  RecordingCanvas canvas(100, 100);
  canvas.Translate(5, 7);
  canvas.DrawImage(picture, {5, 10});
  // A place that is not a number must be left out of the record and counted as dropped, which the
  // size of 1 and the count at the end both show.
  canvas.DrawImage(picture, {std::numeric_limits<double>::quiet_NaN(), 0});
  ASSERT_EQ(canvas.Images().size(), 1u);
  const Primitive& p = *canvas.Images()[0];
  EXPECT_EQ(p.text, "fmcore:0x6102");
  // The record holds canvas coordinates: (5, 10) moved by (5, 7) is (10, 17), while the size stays
  // 30 x 10.
  EXPECT_EQ(p.anchor, (Point{10, 17}));
  EXPECT_EQ(p.rect, (Rect{10, 17, 30, 10}));
  EXPECT_EQ(canvas.DroppedCalls(), 1);
}

}  // namespace
}  // namespace gfx

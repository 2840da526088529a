#include <gtest/gtest.h>

#include <QWidget>

#include "setupdesk/ui/region_data.h"
#include "setupdesk/ui/window_shape.h"
#include "ui_test_support.h"

namespace setupdesk::ui {
namespace {

void SetU32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
}

const std::vector<RegionRect> kTwoRects{{0, 0, 100, 10}, {5, 10, 95, 60}};

TEST(RegionData, RoundTripKeepsRectanglesAndBounds) {
  const std::string bytes = EncodeRegionData(kTwoRects);
  ASSERT_EQ(bytes.size(), kRegionHeaderSize + 2 * kRegionRectSize);
  EXPECT_EQ(ParseRegionData(bytes, 100, 60), kTwoRects);
  // The bounds follow size, type, count and rectangle bytes: 0, 0, 100, 60.
  EXPECT_EQ(static_cast<unsigned char>(bytes[12]), 32);
  EXPECT_EQ(static_cast<unsigned char>(bytes[24]), 100);
  EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 60);
}

struct BadRegion {
  const char* name;
  std::function<void(std::string&)> spoil;
  int width = 100;
  int height = 60;
};

class RegionDataRejects : public ::testing::TestWithParam<BadRegion> {};

TEST_P(RegionDataRejects, MalformedBytes) {
  std::string bytes = EncodeRegionData(kTwoRects);
  GetParam().spoil(bytes);
  EXPECT_FALSE(ParseRegionData(bytes, GetParam().width, GetParam().height).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegionDataRejects,
    ::testing::Values(BadRegion{"Empty", [](std::string& b) { b.clear(); }},
                      BadRegion{"ShortHeader", [](std::string& b) { b.resize(20); }},
                      BadRegion{"HeaderSize", [](std::string& b) { SetU32(b, 0, 40); }},
                      BadRegion{"NotRectangles", [](std::string& b) { SetU32(b, 4, 2); }},
                      BadRegion{"CountPastEnd", [](std::string& b) { SetU32(b, 8, 3); }},
                      BadRegion{"HugeCount", [](std::string& b) { SetU32(b, 8, 0xffffffffu); }},
                      BadRegion{"Truncated", [](std::string& b) { b.pop_back(); }},
                      BadRegion{"TrailingBytes", [](std::string& b) { b += "xxxx"; }},
                      BadRegion{"WrongRectBytes", [](std::string& b) { SetU32(b, 12, 16); }},
                      BadRegion{"RectOutsideForm", [](std::string&) {}, 90, 60},
                      BadRegion{"RectBelowForm", [](std::string&) {}, 100, 59},
                      BadRegion{"NegativeLeft", [](std::string& b) { SetU32(b, 32, 0xfffffffbu); }},
                      BadRegion{"EmptyRect", [](std::string& b) { SetU32(b, 40, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegionData, KeyColourScanClosesRunsAtRowEnd) {
  // Key colour on the right half of row 0 and the left half of row 1: a run must
  // not carry over the row's end.
  QImage picture(4, 2, QImage::Format_RGB32);
  picture.fill(Qt::white);
  picture.setPixel(2, 0, qRgb(0, 0, 0));
  picture.setPixel(3, 0, qRgb(0, 0, 0));
  picture.setPixel(0, 1, qRgb(0, 0, 0));
  const QRegion region = RegionFromKeyColour(picture, qRgb(0, 0, 0));
  EXPECT_EQ(region, QRegion(0, 0, 2, 1) + QRegion(1, 1, 3, 1));
}

class ShapedForm : public ::testing::Test {
 protected:
  ShapedForm() { form_.resize(100, 60); }
  std::filesystem::path File() const { return tree_.Program() / "Region.dat"; }
  test::ProgramTree tree_;
  QWidget form_;
  clsTransForm shape_;
};

TEST_F(ShapedForm, AValidFileShapesTheForm) {
  test::WriteFileBytes(File(), EncodeRegionData(kTwoRects));
  ASSERT_TRUE(shape_.ShapeMe(&form_, qRgb(0, 0, 0), true, QString::fromStdString(File().string())));
  EXPECT_TRUE(form_.mask().contains(QPoint(50, 5)));
  EXPECT_FALSE(form_.mask().contains(QPoint(2, 30)));
  EXPECT_EQ(shape_.Region(), ToRegion(kTwoRects));
}

TEST_F(ShapedForm, ABadOrMissingFileLeavesTheFormUnshaped) {
  std::string truncated = EncodeRegionData(kTwoRects);
  truncated.resize(truncated.size() - 3);
  const std::string* files[] = {&truncated, nullptr};  // a short file, then none at all
  for (const std::string* bytes : files) {
    std::filesystem::remove(File());
    if (bytes) test::WriteFileBytes(File(), *bytes);
    form_.setMask(QRegion(0, 0, 10, 10));
    EXPECT_FALSE(shape_.ShapeMe(&form_, qRgb(0, 0, 0), true, QString::fromStdString(File().string())));
    EXPECT_TRUE(form_.mask().isEmpty());
    EXPECT_TRUE(shape_.Region().isEmpty());
  }
}

TEST_F(ShapedForm, SaveWritesWhatLoadReads) {
  QImage picture(100, 60, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (int x = 0; x < 10; ++x) picture.setPixel(x, 0, qRgb(0, 0, 0));
  const QString file = QString::fromStdString(File().string());
  ASSERT_TRUE(shape_.ShapeMe(&form_, qRgb(0, 0, 0), false, file, picture));
  clsTransForm other;
  other.PrepareForm(&form_);
  ASSERT_TRUE(other.LoadRegionDataFromFile(file));
  EXPECT_EQ(other.Region(), shape_.Region());
  EXPECT_FALSE(other.Region().contains(QPoint(3, 0)));
}

}  // namespace
}  // namespace setupdesk::ui

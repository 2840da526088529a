/*
 * Checks the media files against the code that makes and reads them: the set of names, the picture
 * sizes, the window shapes and the cursor's hot spot. It also covers the lookup from a message
 * kind to its sound and picture, and the conversion of line breaks for display. The file tests
 * read the source folder directly and start no program, so a change to a picture shows up here
 * without a window.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "media_set.h"
#include "setupdesk/ui/media_files.h"
#include "setupdesk/ui/message_kinds.h"
#include "setupdesk/ui/region_data.h"
#include "setupdesk/ui/window_shape.h"
#include "ui_test_support.h"

namespace setupdesk::ui {
namespace {

namespace fs = std::filesystem;

TEST(MediaSet, TheGeneratorMakesEveryCommittedFile) {
  // Text is drawn by the fonts of the machine, so the names are compared, not the bytes.
  std::vector<mediagen::MediaFile> files;
  QString error;
  ASSERT_TRUE(mediagen::BuildMediaSet(files, error)) << error.toStdString();
  // The two sets must be equal, so the test fails both for a generated file that is not committed
  // and for a committed one the generator does not make. Any stray entry in the folder counts as
  // well.
  std::set<std::string> made, committed;
  for (const auto& f : files) made.insert(f.name);
  for (const auto& e : fs::directory_iterator(test::SourcePath("data/setupdesk/Media"))) {
    committed.insert(e.path().filename().string());
  }
  EXPECT_EQ(made, committed);
}

TEST(MediaSet, RegionFilesMatchTheirPictures) {
  const fs::path media = test::SourcePath("data/setupdesk/Media");
  const std::pair<const char*, const char*> pairs[] = {{"Background.bmp", "MainRegion.dat"},
                                                       {"Info_Dialog.bmp", "MessageRegion.dat"}};
  for (const auto& [picture, region] : pairs) {
    const QImage image(QString::fromStdString((media / picture).string()));
    ASSERT_FALSE(image.isNull()) << picture;
    const auto rects = ParseRegionData(test::ReadFileBytes(media / region), image.width(), image.height());
    ASSERT_TRUE(rects.has_value()) << region;
    const QRegion fromFile = ToRegion(*rects);
    // The stored region must equal the one built from the picture with black as the key colour, so
    // changing the outline in only one of the two files fails here.
    EXPECT_TRUE(fromFile == RegionFromKeyColour(image, qRgb(0, 0, 0))) << region;
    EXPECT_FALSE(fromFile.contains(QPoint(0, image.height() - 1))) << region;  // a rounded corner
    EXPECT_TRUE(fromFile.contains(QPoint(image.width() / 2, image.height() / 2))) << region;
  }
}

TEST(MediaSet, HoldsEveryPictureTheProgramNames) {
  const fs::path media = test::SourcePath("data/setupdesk/Media");
  struct Picture {
    const char* name;
    int width, height;
  };
  // Button pictures are strips of four frames, hence 180 = 4 * 45 for the large and 168 = 4 * 42
  // for the small ones. A file that cannot be loaded gives a null image of size 0 by 0, so the
  // size check catches that too.
  const Picture pictures[] = {
      {"Background.bmp", 800, 600}, {"SeatMap.bmp", 738, 143},        {"CargoLayout.bmp", 738, 143},
      {"Info_Dialog.bmp", 440, 190}, {"Error_Dialog.bmp", 440, 190},  {"Progress_Dialog.bmp", 440, 190},
      {"Reset.bmp", 155, 180},      {"Save.bmp", 155, 180},           {"Exit.bmp", 155, 180},
      {"Cargo.bmp", 155, 180},      {"Passenger.bmp", 155, 180},      {"OK.bmp", 155, 180},
      {"Empty.bmp", 42, 168},       {"Random.bmp", 42, 168},          {"Full.bmp", 42, 168},
      {"minus.bmp", 42, 168},       {"plus.bmp", 42, 168},            {"Seat_0_0.bmp", 10, 10},
      {"Seat_3_1.bmp", 10, 10}};
  for (const Picture& p : pictures) {
    const QImage image(QString::fromStdString((media / p.name).string()));
    EXPECT_EQ(image.size(), QSize(p.width, p.height)) << p.name;
  }
  const auto cursor = LoadCursorFile(QString::fromStdString((media / "HMOVE.cur").string()));
  ASSERT_TRUE(cursor.has_value());
  EXPECT_EQ(cursor->hotSpot(), QPoint(16, 16));
}

TEST(CursorHotspot, ReadsTheEntryAndRejectsOtherFiles) {
  const std::string cursor = test::ReadFileBytes(test::SourcePath("data/setupdesk/Media/HMOVE.cur"));
  EXPECT_EQ(CursorHotspot(cursor), QPoint(16, 16));
  std::string icon = cursor;
  // In the cursor format the type is stored at byte 2, where 1 marks an icon and 2 a cursor.
  icon[2] = 1;  // an icon, not a cursor
  std::string outside = cursor;
  // Bytes 10 and 11 of the file hold the horizontal hot spot of the first entry and bytes 12 and
  // 13 the vertical one, so the piece of 12 bytes tried below ends before the hot spot is
  // complete.
  outside[10] = 40;  // hot spot beyond the 32-pixel picture
  for (const std::string& bad : {icon, outside, cursor.substr(0, 12), std::string()}) {
    EXPECT_FALSE(CursorHotspot(bad).has_value());
  }
}

TEST(MessageKinds, SoundAndPictureByKind) {
  struct Case {
    const char* kind;
    const char* sound;
    const char* picture;
  };
  // Neither column identifies a kind alone: "warn" and "stop" share a picture and differ in sound,
  // while "info" and "progress" share a sound and differ in picture.
  const Case cases[] = {{"info", "SystemNotification", "Info_Dialog.bmp"},
                        {"warn", "SystemExclamation", "Error_Dialog.bmp"},
                        {"stop", "SystemAsterisk", "Error_Dialog.bmp"},
                        {"progress", "SystemNotification", "Progress_Dialog.bmp"}};
  for (const Case& c : cases) {
    const auto media = MessageKindFor(c.kind);
    ASSERT_TRUE(media.has_value()) << c.kind;
    EXPECT_EQ(media->soundAlias, c.sound);
    EXPECT_EQ(media->picture, c.picture);
  }
  // Kinds are matched exactly and with their case. "error" is no kind, although a picture carries
  // that word in its name.
  for (const char* other : {"Info", "", "error"}) EXPECT_FALSE(MessageKindFor(other).has_value()) << other;
}

TEST(MessageText, CarriageReturnsBreakLines) {
  // Each lone carriage return becomes a line break of its own, so two of them leave an empty line.
  // A carriage return followed by a line feed counts as one break, not two.
  EXPECT_EQ(DisplayText("a\r\rb"), "a\n\nb");
  EXPECT_EQ(DisplayText("a\r\nb"), "a\nb");
  EXPECT_EQ(DisplayText("plain"), "plain");
}

}  // namespace
}  // namespace setupdesk::ui

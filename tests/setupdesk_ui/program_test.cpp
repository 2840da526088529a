/*
 * Runs the whole program on sample trees and checks what it leaves on disk, on screen and in the
 * log of desktop calls, from start-up problems through saving and resetting to exit. Where a
 * command brings up a waiting message, its confirmation is queued first, since the command does
 * not return until the dialog is closed. The dialog keeps its texts after it is hidden, so its
 * title is read afterwards to tell which message came. Saved files are compared byte for byte with
 * the golden files of the core tests.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "setupdesk/core/command_messages.h"
#include "setupdesk/ui/main_form.h"
#include "setupdesk/ui/message_form.h"
#include "ui_test_support.h"

namespace setupdesk::ui {
namespace {

namespace fs = std::filesystem;

TEST(Program, ExitEndsItWhileTheDialogIsHidden) {
  test::ProgramTree tree;
  auto log = std::make_shared<test::DesktopLog>();
  LoadingProgram program(tree.Program(), false, test::RecordingPlatform(log));
  program.Main();
  const std::string seatingBefore = test::ReadFileBytes(tree.Program() / "Seating.cfg");
  // Showing and confirming a message first leaves the dialog loaded but hidden, so the exit has a
  // second form to clean up that is not on screen.
  test::ConfirmNextModal(program);
  program.ShowMessage("info", "Title", "Text", true);
  ASSERT_TRUE(program.MessageFormLoaded());
  ASSERT_FALSE(program.MessageForm()->isVisible());

  frm_Main* form = program.MainForm();
  test::Click(form->btn_Full);  // a change that exit must not save
  test::Click(form->btn_Exit);
  // The platform only records the exit and the process goes on, which lets the forms be inspected
  // afterwards.
  EXPECT_EQ(log->exits, std::vector<int>{0});
  for (QWidget* f : {static_cast<QWidget*>(form), static_cast<QWidget*>(program.MessageForm())}) {
    // Exit must end the event handling and the tooltip of every button on both forms, and also
    // take the shape off the main window.
    for (ImageButton* b : f->findChildren<ImageButton*>()) {
      EXPECT_FALSE(b->subclassed()) << b->objectName().toStdString();
      EXPECT_EQ(b->tooltipObject(), nullptr) << b->objectName().toStdString();
    }
  }
  EXPECT_TRUE(form->mask().isEmpty());
  EXPECT_EQ(test::ReadFileBytes(tree.Program() / "Seating.cfg"), seatingBefore);
}

TEST(Program, AnUnwritableFolderWarnsOnceAndStillOpens) {
  test::ProgramTree tree;
  test::WriteFileBytes(tree.Root() / "file", "x");
  auto log = std::make_shared<test::DesktopLog>();
  // The program folder is an ordinary file here, so nothing can be read or written below it.
  LoadingProgram program(tree.Root() / "file", false, test::RecordingPlatform(log));
  test::ConfirmNextModal(program);  // the files it needs are not there either
  program.Main();
  // The folder warning comes once, in a system box, while the missing files are reported in the
  // program's own dialog.
  EXPECT_EQ(log->boxes, std::vector<QString>{QString::fromUtf8(kFolderNotWritableText)});
  EXPECT_EQ(program.MessageForm()->lbl_Title->text(), QStringLiteral("Configuration Problem"));
  EXPECT_TRUE(program.MainForm()->isVisible());
  // No media there: the form is unshaped and still shows its labels.
  EXPECT_TRUE(program.MainForm()->mask().isEmpty());
  EXPECT_EQ(program.MainForm()->lbl_dow->text(), QStringLiteral("192000 lbs (87091 kgs)"));
}

TEST(Program, ABrokenRegionFileLeavesTheWindowUnshaped) {
  const std::string good = test::ReadFileBytes(test::SourcePath("data/setupdesk/Media/MainRegion.dat"));
  // The first case is cut 7 bytes short and the last is empty. The middle one keeps the right
  // length but not the content, so a check of the size alone would let it through.
  const std::string cases[] = {good.substr(0, good.size() - 7), std::string(good.size(), '\xff'), std::string()};
  for (const std::string& bytes : cases) {
    test::ProgramTree tree;
    test::WriteFileBytes(tree.Program() / "Media/MainRegion.dat", bytes);
    LoadingProgram program(tree.Program(), false, test::RecordingPlatform(std::make_shared<test::DesktopLog>()));
    program.Main();
    EXPECT_TRUE(program.MainForm()->isVisible());
    EXPECT_TRUE(program.MainForm()->mask().isEmpty());
  }
}

// One run of the save test. sibling decides both whether the tree has the sibling folder and which
// build the program acts as, and configuration is the index chosen in the list.
struct SaveCase {
  bool sibling;
  int configuration;
};

class SaveFromTheWindow : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveFromTheWindow, WritesTheCoresGoldenFiles) {
  const auto [sibling, configuration] = GetParam();
  test::ProgramTree tree(sibling);
  auto log = std::make_shared<test::DesktopLog>();
  LoadingProgram program(tree.Program(), sibling, test::RecordingPlatform(log));
  program.Main();
  frm_Main* form = program.MainForm();
  emit form->lst_Configuration->activated(configuration);
  QString confirmation;
  test::ConfirmNextModal(program);
  // The pointer is put on the button before the click, and after a successful save the button is
  // back at "highlight".
  test::Enter(form->btn_Save);
  test::Click(form->btn_Save);
  confirmation = program.MessageForm()->lbl_Title->text();
  EXPECT_EQ(confirmation, QStringLiteral("Settings Saved"));
  // Saving plays two sounds, one for the progress note and one for the confirmation, and both
  // kinds use the same alias.
  EXPECT_EQ(log->sounds, (std::vector<std::string>{"SystemNotification", "SystemNotification"}));
  EXPECT_EQ(form->btn_Save->state(), QStringLiteral("highlight"));

  // The folder name joins the build and the configuration, for example "plainbuild_config2".
  // Saving through the window must give the same bytes as the core does there.
  const fs::path golden = test::SourcePath("tests/setupdesk_core/golden") /
                          ((sibling ? "siblingbuild_config" : "plainbuild_config") + std::to_string(configuration));
  EXPECT_EQ(test::ReadFileBytes(tree.Program() / "Aircraft.cfg"), test::ReadFileBytes(golden / "Aircraft.cfg"));
  if (sibling) {
    EXPECT_EQ(test::ReadFileBytes(tree.Sibling() / "Aircraft.cfg"),
              test::ReadFileBytes(golden / "MRVN_B763_Aircraft.cfg"));
    EXPECT_EQ(test::ReadFileBytes(tree.Sibling() / "767LoadSheet.txt"),
              test::ReadFileBytes(golden / "767LoadSheet.txt"));
    // The sibling build writes the load sheet into the sibling folder only, and the plain build
    // must not create that folder at all.
    EXPECT_FALSE(fs::exists(tree.Program() / "767LoadSheet.txt"));
  } else {
    EXPECT_EQ(test::ReadFileBytes(tree.Program() / "767LoadSheet.txt"),
              test::ReadFileBytes(golden / "767LoadSheet.txt"));
    EXPECT_FALSE(fs::exists(tree.Sibling()));
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, SaveFromTheWindow,
                         ::testing::Values(SaveCase{false, 0}, SaveCase{false, 1}, SaveCase{false, 2},
                                           SaveCase{true, 0}, SaveCase{true, 1}, SaveCase{true, 2}),
                         [](const auto& info) {
                           // Test names must be unique and free of spaces and punctuation. These
                           // join build and index, for example "SetupdeskwConfig1".
                           return std::string(info.param.sibling ? "Setupdeskw" : "Setupdesk") + "Config" +
                                  std::to_string(info.param.configuration);
                         });

TEST(Program, AFailedSaveWarnsInsteadOfConfirming) {
  // The sibling build without its sibling folder cannot write the load sheet.
  test::ProgramTree tree(false);
  auto log = std::make_shared<test::DesktopLog>();
  // The flag says sibling build while the tree was made without the sibling folder, and that
  // mismatch is what makes the save fail.
  LoadingProgram program(tree.Program(), true, test::RecordingPlatform(log));
  test::ConfirmNextModal(program);  // the start-up warning about the missing sibling file
  program.Main();
  EXPECT_EQ(program.MessageForm()->lbl_Title->text(), QStringLiteral("Configuration Problem"));
  // The confirmation queued earlier went to the start-up warning, so the save needs one of its
  // own.
  test::ConfirmNextModal(program);
  test::Click(program.MainForm()->btn_Save);
  EXPECT_EQ(program.MessageForm()->lbl_Title->text(), QStringLiteral("Settings Not Saved"));
  // Only the last sound is compared, because the start-up warning has already added to the log.
  EXPECT_EQ(log->sounds.back(), "SystemExclamation");
  // A failed save counts as a failed press, which clears the button's tracking.
  EXPECT_FALSE(program.MainForm()->btn_Save->tracking());
}

TEST(Program, ResetRestoresTheDefaultsOnScreen) {
  test::ProgramTree tree;
  auto log = std::make_shared<test::DesktopLog>();
  LoadingProgram program(tree.Program(), false, test::RecordingPlatform(log));
  program.Main();
  frm_Main* form = program.MainForm();
  // The empty configuration is chosen first so that the reset has something to undo: it disables
  // the random button, sets the fuel to 50000 and leaves no passengers.
  emit form->lst_Configuration->activated(0);
  test::ConfirmNextModal(program);
  test::Click(form->btn_Reset);
  EXPECT_EQ(program.MessageForm()->lbl_Title->text(), QStringLiteral("Defaults Saved"));
  EXPECT_EQ(form->lst_Configuration->currentIndex(), 2);
  EXPECT_EQ(form->btn_Random->state(), QStringLiteral("enabled"));
  EXPECT_EQ(form->FuelProgress->value(), 125000);
  EXPECT_NE(form->lbl_paxcrew->text(), QStringLiteral("0 lbs (0 kgs)"));
}

}  // namespace
}  // namespace setupdesk::ui

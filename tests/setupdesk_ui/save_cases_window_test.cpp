// The save cases of the core, driven as the user drives them: the program starts in
// the damaged folder (and warns), the user presses "full", then SAVE or RESET and
// reads the message; every file is compared byte for byte.
#include <gtest/gtest.h>

#include <map>

#include "setupdesk/ui/main_form.h"
#include "setupdesk/ui/message_form.h"
#include "tests/setupdesk_core/disk_full_store.h"
#include "tests/setupdesk_core/save_expectations.h"
#include "ui_test_support.h"

namespace setupdesk::ui {
namespace {

namespace fs = std::filesystem;
using FolderCase = savecheck::SaveCase;

// Every file of the tree but the media, by where it is found.
std::map<std::string, std::string> TreeFiles(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path().filename() == "Media") {
      it.disable_recursion_pending();
    } else if (it->is_regular_file()) {
      files[it->path().lexically_relative(root).string()] = test::ReadFileBytes(it->path());
    }
  }
  return files;
}

bool Shows(const QLabel* label, const char* text) { return label->text().contains(QString::fromUtf8(text)); }

enum class WindowCommand { Save, Reset };

class SaveCasesInTheWindow : public ::testing::TestWithParam<std::tuple<FolderCase, WindowCommand>> {};

// Damaged folders used to end in "Settings Saved" / "Defaults Saved" with files
// damaged or made up; now the start warns and the save writes right or nothing.
TEST_P(SaveCasesInTheWindow, ShowTheOutcomeAndKeepEveryFileRight) {
  const auto& [c, command] = GetParam();
  const bool reset = command == WindowCommand::Reset;
  test::ProgramTree tree(true);
  c.arrange(tree.Program(), tree.Sibling());
  const auto before = TreeFiles(tree.Root());

  auto log = std::make_shared<test::DesktopLog>();
  LoadingProgram program(tree.Program(), c.sibling, test::RecordingPlatform(log));
  // Refusals that come from the files' contents are told at start already.
  const bool startWarning = c.reason && !std::string(c.reason).ends_with("read-only.");
  if (startWarning) test::ConfirmNextModal(program);
  program.Main();
  frm_Main* form = program.MainForm();
  ASSERT_TRUE(form->isVisible());
  if (startWarning) {
    EXPECT_EQ(program.MessageForm()->lbl_Title->text(), QStringLiteral("Configuration Problem"));
    EXPECT_TRUE(Shows(program.MessageForm()->lbl_Message, c.reason))
        << program.MessageForm()->lbl_Message->text().toStdString();
  } else {
    EXPECT_FALSE(program.MessageFormLoaded());
  }
  if (std::string(c.press) == "full") test::Click(form->btn_Full);

  test::ConfirmNextModal(program);
  test::Click(reset ? form->btn_Reset : form->btn_Save);
  const QLabel* title = program.MessageForm()->lbl_Title;
  const QLabel* text = program.MessageForm()->lbl_Message;
  const auto after = TreeFiles(tree.Root());

  if (c.reason) {
    EXPECT_EQ(title->text(), reset ? QStringLiteral("Defaults Not Saved") : QStringLiteral("Settings Not Saved"));
    EXPECT_TRUE(Shows(text, c.reason)) << text->text().toStdString();
    EXPECT_EQ(log->sounds.back(), "SystemExclamation");
    EXPECT_EQ(after, before);
    return;
  }
  EXPECT_EQ(title->text(), reset ? QStringLiteral("Defaults Saved") : QStringLiteral("Settings Saved"));
  const std::string sheet = c.sibling ? "MRVN_B763/767LoadSheet.txt" : "prog/767LoadSheet.txt";
  auto expectedNames = before;
  expectedNames[sheet];
  ASSERT_EQ(after.size(), expectedNames.size());
  for (const auto& [name, bytes] : after) ASSERT_TRUE(expectedNames.count(name)) << "created " << name;
  for (const auto& [name, bytes] : before) {
    if (name.ends_with("Aircraft.cfg") && name != "MRVN_B763/Aircraft.cfg") {
      savecheck::ExpectOnlyDocumentedKeysChanged(bytes, after.at(name), savecheck::DocumentedAircraftKey, name);
    } else if (name.ends_with("Seating.cfg")) {
      savecheck::ExpectOnlyDocumentedKeysChanged(bytes, after.at(name), savecheck::DocumentedSeatingKey, name);
    } else {
      EXPECT_EQ(after.at(name), bytes) << name;
    }
  }
  EXPECT_TRUE(fs::is_symlink(tree.Program() / "Aircraft.cfg") == fs::exists(tree.Root() / "shared"));
  savecheck::ExpectLoadSheetMatchesAircraftCfg(after.at(sheet), after.at("prog/Aircraft.cfg"));
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveCasesInTheWindow,
                         ::testing::Combine(::testing::ValuesIn(savecheck::SaveCases()),
                                            ::testing::Values(WindowCommand::Save, WindowCommand::Reset)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == WindowCommand::Reset ? "Reset" : "Save");
                         });

// A disk that filled up on one file of the save used to leave the other files
// replaced behind the warning; now the user is told and every file is as it was.
TEST(SaveOnAFullDiskInTheWindow, WarnsAndChangesNoFile) {
  for (const char* failing : {"Seating.cfg", "Aircraft.cfg", "767LoadSheet.txt"}) {
    for (WindowCommand command : {WindowCommand::Save, WindowCommand::Reset}) {
      const bool reset = command == WindowCommand::Reset;
      SCOPED_TRACE(std::string(failing) + (reset ? " reset" : " save"));
      test::ProgramTree tree(false);
      test::WriteFileBytes(tree.Program() / "767LoadSheet.txt", "load sheet of the last save\r\n");
      setupdesk::test::DiskFullOn disk(failing);
      auto log = std::make_shared<test::DesktopLog>();
      ProgramPlatform platform = test::RecordingPlatform(log);
      platform.files = &disk;
      LoadingProgram program(tree.Program(), false, platform);
      program.Main();
      frm_Main* form = program.MainForm();
      ASSERT_FALSE(program.MessageFormLoaded());  // nothing wrong at start
      test::Click(form->btn_Full);
      const auto before = TreeFiles(tree.Root());

      test::ConfirmNextModal(program);
      test::Click(reset ? form->btn_Reset : form->btn_Save);
      const QLabel* title = program.MessageForm()->lbl_Title;
      const QLabel* text = program.MessageForm()->lbl_Message;
      EXPECT_EQ(title->text(), reset ? QStringLiteral("Defaults Not Saved") : QStringLiteral("Settings Not Saved"));
      EXPECT_TRUE(Shows(text, (std::string(failing) + " could not be written").c_str()))
          << text->text().toStdString();
      EXPECT_TRUE(Shows(text, "no file was changed")) << text->text().toStdString();
      EXPECT_EQ(log->sounds.back(), "SystemExclamation");
      const auto after = TreeFiles(tree.Root());
      for (const auto& [name, bytes] : after) {
        ASSERT_TRUE(before.count(name)) << "left behind: " << name;
        EXPECT_TRUE(bytes == before.at(name)) << "changed: " << name;
      }
      EXPECT_EQ(after.size(), before.size());
    }
  }
}

}  // namespace
}  // namespace setupdesk::ui

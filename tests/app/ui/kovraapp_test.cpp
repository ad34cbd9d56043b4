// The program's start: a new project in the main window, then the last project
// and the one named on the command line.
#include "app/ui/kovraapp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include "app/shell/helptopic.h"
#include "app/ui/frmhelp.h"
#include "tests/app/ui/uifakes.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

class ProgramStart : public ::testing::Test {
protected:
  ProgramStart() {
    QDir(home.path()).mkpath("Documents");
    project = home.filePath("Documents/first project.KVN").toStdString();
    QFile::copy(KOVRA_TEST_DATA "/engine/lc1-development.kvn", QString::fromStdString(project));
  }

  StartupInputs Inputs(std::vector<std::string> arguments) const {
    StartupInputs inputs;
    inputs.executablePath = QCoreApplication::applicationFilePath().toStdString();
    inputs.arguments = std::move(arguments);
    const std::string base = home.path().toStdString();
    test::WriteQuietStartSettings(base + "/Documents");
    inputs.folderBases = FolderBases{base + "/Documents", base + "/Desktop", base};
    inputs.defaultProportionalFont = "DejaVu Sans";
    return inputs;
  }

  QTemporaryDir home;
  std::string project;
};

TEST_F(ProgramStart, StartsWithANewUntitledProject) {
  KovraApp program;
  program.Start(Inputs({}));
  EXPECT_EQ(program.Services().FileName(), "Untitled");
  EXPECT_TRUE(program.Services().ProjectEmpty());
  EXPECT_TRUE(program.Window().isVisible());
  EXPECT_EQ(program.Window().windowTitle().toStdString(), "KOVRA-NEMBA: Untitled");
}

// A path with blanks arrives split into arguments and quoted; the quotes go.
TEST_F(ProgramStart, OpensTheProjectNamedOnTheCommandLine) {
  const std::string folder = home.path().toStdString() + "/Documents/";
  KovraApp program;
  program.Start(Inputs({"\"" + folder + "first", "project.KVN\""}));
  EXPECT_EQ(program.Services().FileName(), project);
  EXPECT_FALSE(program.Services().ProjectEmpty());
  EXPECT_EQ(program.Services().ProjParms().DepthCover, 500);
}

TEST_F(ProgramStart, ReopensTheLastProjectWhenAskedTo) {
  {
    KovraApp first;
    first.Start(Inputs({project}));
    ASSERT_EQ(first.Services().FileName(), project);
    StartupEnvironment& env = first.Environment();
    env.settings.settings.LoadLastInputFile = 1;
    env.Store().SaveDefaultSettings(env.settings, SettingsSection::kAll);
  }
  KovraApp second;
  second.Start(Inputs({}));
  EXPECT_EQ(second.Services().FileName(), project);
  EXPECT_EQ(second.Window().findChild<QAction*>("mnuFileArray_1")->text().toStdString(), project);
}

class StartupDisclaimer : public ProgramStart {
protected:
  std::string IniPath() const {
    return home.path().toStdString() + "/Documents/MyHalvestrom/KOVRA-NEMBA.INI";
  }
  // The settings file of a user who has not yet ticked the disclaimer's box.
  std::string AskingSettings() {
    test::WriteQuietStartSettings(home.path().toStdString() + "/Documents");
    std::string text = test::ReadFile(IniPath());
    text.replace(text.find("ShowDisclaim=0"), 14, "ShowDisclaim=1");
    test::WriteFile(IniPath(), text);
    return text;
  }
};

TEST_F(StartupDisclaimer, DecliningEndsTheStartAndLeavesTheSettingsAsTheyWere) {
  const std::string before = AskingSettings();
  test::ModalAnswerer answerer([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Disclaimer for UI_TESTS");
    dialog->findChild<QCheckBox*>("chkShow")->setChecked(true);
    dialog->findChild<QPushButton*>("cmdNoAccept")->click();
  });
  KovraApp program;
  EXPECT_FALSE(program.Start(Inputs({})));
  EXPECT_TRUE(answerer.Answered());
  EXPECT_FALSE(program.Window().isVisible());
  EXPECT_EQ(test::ReadFile(IniPath()), before);
}

TEST_F(StartupDisclaimer, AcceptingWithTheBoxTickedIsRemembered) {
  AskingSettings();
  test::ModalAnswerer answerer([](QWidget* dialog) {
    dialog->findChild<QCheckBox*>("chkShow")->setChecked(true);
    dialog->findChild<QPushButton*>("Command1")->click();
  });
  KovraApp program;
  EXPECT_TRUE(program.Start(Inputs({})));
  EXPECT_TRUE(program.Window().isVisible());
  EXPECT_NE(test::ReadFile(IniPath()).find("ShowDisclaim=0"), std::string::npos);
}

// The Help menu's contents, a window's help context and F1 all open the one help window.
TEST_F(ProgramStart, HelpOpensThePageOfEachContext) {
  KovraApp program;
  ASSERT_TRUE(program.Start(Inputs({})));
  program.Window().Commands().HelpItem(0);
  frmHelp* help = OpenHelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->Browser()->source().toString().endsWith("/help/contents.html"));
  EXPECT_FALSE(help->Browser()->toPlainText().isEmpty());

  ShowHelpTopic(2202);
  EXPECT_EQ(OpenHelpWindow(), help);
  EXPECT_TRUE(help->Browser()->source().toString().endsWith("/help/parameters-defaults.html"));

  QWidget form;
  form.setProperty("helpContext", 4500);
  auto* field = new QLineEdit(&form);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(field, &f1);
  EXPECT_TRUE(help->Browser()->source().toString().endsWith("/help/unit-converter.html"));
  help->close();
}
// The update dialog from the Help menu: its opt-out box is stored when it closes.
TEST_F(ProgramStart, UpdateDialogStoresTheOptOut) {
  KovraApp program;
  ASSERT_TRUE(program.Start(Inputs({})));
  program.Environment().settings.settings.RemindAnnualUpdates = 1;
  test::ModalAnswerer answerer([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Program Updates for UI_TESTS");
    EXPECT_FALSE(dialog->findChild<QPushButton*>("cmdInstall")->isEnabled());
    dialog->findChild<QCheckBox*>("chkShow")->setChecked(true);
    dialog->findChild<QPushButton*>("Command1")->click();
  });
  program.Window().Commands().HelpItem(8);
  EXPECT_TRUE(answerer.Answered());
  EXPECT_EQ(program.Environment().settings.settings.RemindAnnualUpdates, 0);
  EXPECT_NE(test::ReadFile(home.path().toStdString() + "/Documents/MyHalvestrom/KOVRA-NEMBA.INI")
                .find("RemindAnnualUpdates=0"),
            std::string::npos);
}

// Declining the disclaimer from the Help menu closes the program the normal way.
TEST_F(ProgramStart, DecliningTheDisclaimerFromTheMenuClosesTheWindow) {
  KovraApp program;
  ASSERT_TRUE(program.Start(Inputs({})));
  ASSERT_TRUE(program.Window().isVisible());
  test::ModalAnswerer answerer(
      [](QWidget* dialog) { dialog->findChild<QPushButton*>("cmdNoAccept")->click(); });
  program.Window().Commands().HelpItem(6);
  EXPECT_TRUE(answerer.Answered());
  EXPECT_FALSE(program.Window().isVisible());
}
}  // namespace
}  // namespace kovra

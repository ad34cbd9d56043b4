// The program's start: a new project in the main window, then the last project
// and the one named on the command line.
#include "app/ui/kovraapp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "tests/app/ui/uifakes.h"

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

}  // namespace
}  // namespace kovra

// The program's start: a new project in the main window, then the last project
// and the one named on the command line.
#include "app/ui/kovraapp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "app/ui/frmkovraparm.h"
#include "app/ui/mainmenus.h"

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

frmKOVRAParm* OpenForm() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<frmKOVRAParm*>(top); form && form->isVisible()) return form;
  return nullptr;
}

// The parameter form the program opens sits over a disabled main window whose
// close box does nothing, so an edit still open in the form cannot be lost;
// the form's OK stores it and gives the main window back without ending anything.
TEST_F(ProgramStart, TheMainWindowWaitsForTheParameterForm) {
  KovraApp program;
  program.Start(Inputs({project}));
  if (!OpenForm()) program.Window().Commands().EditItem(EditItem::kParameters);
  QPointer<frmKOVRAParm> form = OpenForm();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(program.Window().isEnabled());
  ASSERT_NE(form->windowHandle(), nullptr);
  EXPECT_EQ(form->windowHandle()->transientParent(), program.Window().windowHandle());

  auto* height = form->findChild<QLineEdit*>("txtEntryHeight");
  ASSERT_NE(height, nullptr);
  height->setText("9");
  emit height->textEdited("9");
  program.Window().close();  // no question may appear: none is answered here
  EXPECT_TRUE(program.Window().isVisible());
  EXPECT_TRUE(form->isVisible());

  form->accept();
  EXPECT_TRUE(program.Window().isEnabled());
  EXPECT_TRUE(program.Window().isVisible());
  EXPECT_EQ(program.Services().ProjParms().EntryHeight, 9);
  EXPECT_FALSE(program.Services().ProjectSaved());
  EXPECT_EQ(program.Window().windowTitle().toStdString().back(), '*') << "the caption marks the change";
}

}  // namespace
}  // namespace kovra

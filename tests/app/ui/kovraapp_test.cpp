// The program's start: a new project in the main window, then the last project
// and the one named on the command line.
#include "app/ui/kovraapp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "app/engine/planrun.h"
#include "app/shell/helpmap.h"
#include "app/shell/helptopic.h"
#include "app/ui/frmgraph.h"
#include "app/ui/frmhelp.h"
#include "app/ui/frmkovraparm.h"
#include "app/ui/frmpicture.h"
#include "app/ui/helpbutton.h"
#include "app/uicore/mainmenus.h"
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

// The program opens plan windows over their owner and closes an open one with itself.
TEST_F(ProgramStart, OpensThePlanWindowOverItsOwner) {
  auto program = std::make_unique<KovraApp>();
  program->Start(Inputs({project}));
  OpenPlanWindow(PlanRunOf(program->Services().ProjParms(), 0, {}), PlanCaller::kParameterForm,
                 &program->Window());
  const auto windows = QApplication::topLevelWidgets();
  const auto found = std::find_if(windows.begin(), windows.end(), [](QWidget* w) {
    return w->objectName() == "frmPicture" && w->isVisible();
  });
  ASSERT_NE(found, windows.end());
  QPointer<QWidget> plan = *found;
  EXPECT_FALSE(program->Window().isEnabled());
  program.reset();
  EXPECT_TRUE(plan.isNull());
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

// Every window a menu row can name has its opener in the program's one map,
// and the window it opens sets its own help topic, one the help map knows with
// a page of its own.
TEST_F(ProgramStart, EveryWindowIdOpensAWindowWithAHelpTopicOfItsOwn) {
  KovraApp program;
  ASSERT_TRUE(program.Start(Inputs({})));
  if (QPointer<frmKOVRAParm> form = OpenForm()) form->reject();  // the input screen on load
  for (int index = 0; index < static_cast<int>(WindowId::kCount); ++index) {
    const auto id = static_cast<WindowId>(index);
    SCOPED_TRACE(WindowName(id));
    // Asked before opening: without an opener the window would say "not
    // available" in a modal box, and the test would wait on it.
    ASSERT_TRUE(program.Window().HasOpener(id)) << "no opener";
    program.Window().OpenWindow(id, Opening::kOverOwner);
    QPointer<QDialog> window = program.Window().OpenedWindow(id);
    ASSERT_NE(window, nullptr);
    const std::optional<HelpTopic> topic = HelpTopicOf(*window);
    ASSERT_TRUE(topic);
    EXPECT_TRUE(HelpTopicOfNumber(static_cast<int>(*topic)));
    EXPECT_TRUE(HasOwnHelpPage(topic));
    window->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(program.Window().isEnabled());
  }
}

// Each window opens as its menu row says and as nothing else decides: modally,
// the command waiting until it closes, or over its owner, the owner disabled
// and the window itself not modal.
TEST_F(ProgramStart, EveryWindowOpensAsItsMenuRowSays) {
  KovraApp program;
  ASSERT_TRUE(program.Start(Inputs({project})));  // a saved project, as the conversion needs
  if (QPointer<frmKOVRAParm> form = OpenForm()) form->reject();
  for (const MenuTable* table : MainMenus::All()) {
    for (const MenuItem& row : table->items) {
      if (row.kind != MenuItem::Kind::kWindow) continue;
      SCOPED_TRACE(WindowName(row.window));
      ASSERT_TRUE(program.Window().HasOpener(row.window));
      if (row.opening == Opening::kOverOwner) {
        program.Window().Commands().Open(row.window);
        QPointer<QDialog> window = program.Window().OpenedWindow(row.window);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowModality(), Qt::NonModal);
        EXPECT_FALSE(program.Window().isEnabled());
        window->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        continue;
      }
      bool modal = false;
      test::ModalAnswerer answer([&](QWidget* window) {
        modal = window == QApplication::activeModalWidget() && window->windowModality() != Qt::NonModal;
        if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
      });
      program.Window().Commands().Open(row.window);
      EXPECT_TRUE(answer.Answered());
      EXPECT_TRUE(modal);
      EXPECT_EQ(program.Window().OpenedWindow(row.window), nullptr) << "closed when the command returns";
    }
  }
  EXPECT_TRUE(program.Window().isEnabled());
}

// A window never decides its own modality: its opener does.
TEST(WindowModality, NoWindowSetsItsOwnModality) {
  const QDir folder(QStringLiteral(KOVRA_TEST_DATA "/../../app/ui"));
  ASSERT_TRUE(folder.exists());
  for (const QString& name : folder.entryList({"*.cpp", "*.h"}, QDir::Files)) {
    if (name.startsWith("windowopeners.") || name.startsWith("ownedwindow.")) continue;
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_FALSE(text.contains("setModal(") || text.contains("setWindowModality(")) << name.toStdString();
  }
}

// The parameter form the program opens sits over a disabled main window whose
// close box does nothing, so an edit still open in the form cannot be lost;
// the form's OK stores it and gives the main window back without ending anything.
TEST_F(ProgramStart, TheMainWindowWaitsForTheParameterForm) {
  KovraApp program;
  program.Start(Inputs({project}));
  if (!OpenForm()) program.Window().Commands().Open(WindowId::kParameters);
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

namespace kovra {
namespace {

frmGraph* OpenGraphWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* graph = qobject_cast<frmGraph*>(widget); graph && graph->isVisible()) return graph;
  return nullptr;
}

std::string ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST_F(ProgramStart, AGraphOfTheOpenProjectOpensOverTheMainWindowAndItsOptionsAreStored) {
  KovraApp program;
  program.Start(Inputs({project}));
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget != &program.Window() && widget->isVisible()) widget->close();  // the input screen on load
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(program.Window().isEnabled());

  program.Window().Item(MainMenus::CalcGraf(), GraphKind::kDepthCover)->trigger();
  frmGraph* graph = OpenGraphWindow();
  ASSERT_NE(graph, nullptr);
  EXPECT_FALSE(program.Window().isEnabled());
  EXPECT_EQ(graph->Curves().size(), 1u) << "a development-only project: the development curve";
  EXPECT_EQ(graph->Curves()[0].points.size(), 26u);

  test::ModalAnswerer answer([](QWidget* dialog) {
    dialog->findChild<QRadioButton*>("Option1_1")->click();
    dialog->findChild<QLineEdit*>("Text1")->setText("Panel A");
    dialog->findChild<QPushButton*>("Command2")->click();
  });
  graph->Run(GraphWindowCommand::kOptions);
  ASSERT_TRUE(answer.Answered());
  EXPECT_EQ(graph->Chart()->title(), "Panel A");
  const std::string ini = ReadAll(QDir(home.path()).filePath("Documents/MyHalvestrom/KOVRA-NEMBA.INI"));
  EXPECT_NE(ini.find("GraphTitle=Panel A"), std::string::npos) << ini;
  EXPECT_NE(ini.find("GraphSetParams=1"), std::string::npos);

  graph->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(OpenGraphWindow(), nullptr);
  EXPECT_TRUE(program.Window().isEnabled());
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
  program.Window().Commands().Run(Command::kHelpContents);
  frmHelp* help = OpenHelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->Browser()->source().toString().endsWith("/help/contents.html"));
  EXPECT_FALSE(help->Browser()->toPlainText().isEmpty());

  ShowHelpTopic(HelpTopic::kParametersDefaults);
  EXPECT_EQ(OpenHelpWindow(), help);
  EXPECT_TRUE(help->Browser()->source().toString().endsWith("/help/parameters-defaults.html"));

  QWidget form;
  SetHelpTopic(form, HelpTopic::kUnitConverter);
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
  program.Window().Commands().Open(WindowId::kUpdates);
  EXPECT_TRUE(answerer.Answered());
  EXPECT_EQ(program.Environment().settings.settings.RemindAnnualUpdates, 0);
  EXPECT_NE(test::ReadFile(home.path().toStdString() + "/Documents/MyHalvestrom/KOVRA-NEMBA.INI")
                .find("RemindAnnualUpdates=0"),
            std::string::npos);
}

// The program ends with its main window: the help window left open closes with
// it, by the close box (the window manager's close, Alt+F4) or File > Exit, so
// that no window is left to keep the program running.
TEST_F(ProgramStart, ClosingTheMainWindowEndsTheProgramWithHelpOpen) {
  for (const bool byMenu : {false, true}) {
    KovraApp program;
    ASSERT_TRUE(program.Start(Inputs({})));
    program.Window().Commands().Run(Command::kHelpContents);
    QPointer<frmHelp> help = OpenHelpWindow();
    ASSERT_TRUE(help && help->isVisible());
    if (byMenu)
      program.Window().Action(Command::kExit)->trigger();
    else
      program.Window().windowHandle()->close();
    EXPECT_FALSE(program.Window().isVisible()) << byMenu;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(help.isNull()) << byMenu;
    for (QWidget* top : QApplication::topLevelWidgets())
      EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString() << " outlives the main window";
  }
}

// Read again from the Help menu, the disclaimer closes with Escape or its close
// box like any window; the program goes on.
TEST_F(ProgramStart, TheDisclaimerReadAgainClosesWithEscape) {
  KovraApp program;
  ASSERT_TRUE(program.Start(Inputs({})));
  test::ModalAnswerer answerer([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  program.Window().Commands().Open(WindowId::kDisclaimer);
  EXPECT_TRUE(answerer.Answered());
  EXPECT_TRUE(program.Window().isVisible());
}

// After File Conversion the converted project's main window has the keyboard again:
// Ctrl+S at once saves the converted project under its new name.
TEST_F(ProgramStart, TheMainWindowTakesTheKeyboardBackAfterFileConversion) {
  KovraApp program;
  ASSERT_TRUE(program.Start(Inputs({project})));
  if (QPointer<frmKOVRAParm> form = OpenForm()) form->accept();  // the opened project's form
  ASSERT_TRUE(program.Window().isEnabled());
  std::unique_ptr<test::ModalAnswerer> completed;
  test::ModalAnswerer answerer([&completed](QWidget* dialog) {
    completed = std::make_unique<test::ModalAnswerer>(
        [](QWidget* message) { QTest::keyClick(message, Qt::Key_Return); });
    dialog->findChild<QPushButton*>("Command2")->click();
  });
  program.Window().OpenWindow(WindowId::kConversion, Opening::kModal);
  ASSERT_TRUE(answerer.Answered());
  ASSERT_TRUE(completed && completed->Answered());
  ASSERT_FALSE(program.Services().ProjectSaved());
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &program.Window());

  // Typed into whichever window has the keyboard, as a user would.
  ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
  QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(program.Services().ProjectSaved());
  EXPECT_TRUE(QFile::exists(QString::fromStdString(program.Services().FileName())))
      << program.Services().FileName();
}

// The About box keeps the credits' indents, and each credit stays on its indented
// line even where the screen (800 pixels wide here) makes the box narrow.
TEST_F(ProgramStart, TheAboutBoxKeepsEachCreditOnItsIndentedLine) {
  KovraApp program;
  ASSERT_TRUE(program.Start(Inputs({})));
  QString text;
  int rows = 0;
  test::ModalAnswerer answerer([&](QWidget* box) {
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    text = label->text();
    const QRect laidOut = label->fontMetrics().boundingRect(
        QRect(0, 0, label->contentsRect().width(), 100000), Qt::TextWordWrap, text);
    rows = laidOut.height() / label->fontMetrics().lineSpacing();
    QTest::keyClick(box, Qt::Key_Escape);
  });
  program.Window().Commands().Run(Command::kAbout);
  ASSERT_TRUE(answerer.Answered());
  EXPECT_NE(answerer.Title().find("About"), std::string::npos) << answerer.Title();
  const QStringList lines = text.split('\n');
  const auto indented = std::count_if(lines.begin(), lines.end(),
                                      [](const QString& line) { return line.startsWith(QChar(0xA0)); });
  EXPECT_GE(indented, 3) << text.toStdString();
  EXPECT_EQ(rows, lines.size()) << "a line of the box breaks: " << text.toStdString();
}

// Declining the disclaimer from the Help menu closes the program the normal way.
TEST_F(ProgramStart, DecliningTheDisclaimerFromTheMenuClosesTheWindow) {
  KovraApp program;
  ASSERT_TRUE(program.Start(Inputs({})));
  ASSERT_TRUE(program.Window().isVisible());
  test::ModalAnswerer answerer(
      [](QWidget* dialog) { dialog->findChild<QPushButton*>("cmdNoAccept")->click(); });
  program.Window().Commands().Open(WindowId::kDisclaimer);
  EXPECT_TRUE(answerer.Answered());
  EXPECT_FALSE(program.Window().isVisible());
}

// A window the program opened over another, and that other window.
struct OverOwner {
  QWidget* window = nullptr;
  QWidget* owner = nullptr;
};

QWidget* VisibleWindowNamed(const char* objectName) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == objectName && top->isVisible()) return top;
  return nullptr;
}

// The project's input screen, open on load, goes: the command comes from the main window.
frmMain& MainWindowInUse(KovraApp& program) {
  if (QPointer<frmKOVRAParm> form = OpenForm()) form->reject();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return program.Window();
}

OverOwner ResultsOverTheMainWindow(KovraApp& program) {
  frmMain& main = MainWindowInUse(program);
  main.Action(Command::kStabilityFactors)->trigger();
  return {main.ResultsWindow(), &main};
}

OverOwner ResultsOverTheForm(KovraApp& program) {
  frmKOVRAParm* form = OpenForm();
  if (!form) return {};
  form->findChild<QPushButton*>("cmdResults")->click();
  return {program.Window().ResultsWindow(), form};
}

OverOwner PlanOverTheResults(KovraApp& program) {
  QWidget* results = ResultsOverTheMainWindow(program).window;
  if (!results) return {};
  results->findChild<QPushButton*>("Command9")->click();
  return {VisibleWindowNamed("frmPicture"), results};
}

OverOwner PlanOverTheForm(KovraApp&) {
  frmKOVRAParm* form = OpenForm();
  if (!form) return {};
  form->findChild<QPushButton*>("cmdView")->click();
  return {VisibleWindowNamed("frmPicture"), form};
}

OverOwner GraphOverTheMainWindow(KovraApp& program) {
  frmMain& main = MainWindowInUse(program);
  main.Item(MainMenus::CalcGraf(), GraphKind::kDepthCover)->trigger();
  return {OpenGraphWindow(), &main};
}

struct InFrontCase {
  const char* name;
  OverOwner (*open)(KovraApp&);
};

void PrintTo(const InFrontCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowsInFront : public ProgramStart, public ::testing::WithParamInterface<InFrontCase> {};

// The results, plan and graph windows are transient for the window they stand
// over, whichever window asked for them, and of the dialog kind that X11 window
// managers keep over that window: a click on the greyed window under them
// leaves them in front. Their close box gives that window back.
TEST_P(WindowsInFront, EachStandsOverTheWindowThatAskedForIt) {
  KovraApp program;
  ASSERT_TRUE(program.Start(Inputs({project})));
  const OverOwner opened = GetParam().open(program);
  ASSERT_NE(opened.window, nullptr);
  ASSERT_NE(opened.owner, nullptr);
  QPointer<QWidget> window = opened.window;
  EXPECT_FALSE(opened.owner->isEnabled());
  ASSERT_NE(window->windowHandle(), nullptr);
  ASSERT_NE(opened.owner->windowHandle(), nullptr);
  EXPECT_EQ(window->windowHandle()->transientParent(), opened.owner->windowHandle());
  EXPECT_EQ(window->windowHandle()->type(), Qt::Dialog);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint) << "it still maximises";

  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(opened.owner->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(ResultsPlanAndGraph, WindowsInFront,
                         ::testing::Values(InFrontCase{"ResultsOverTheMainWindow", ResultsOverTheMainWindow},
                                           InFrontCase{"ResultsOverTheForm", ResultsOverTheForm},
                                           InFrontCase{"PlanOverTheResults", PlanOverTheResults},
                                           InFrontCase{"PlanOverTheForm", PlanOverTheForm},
                                           InFrontCase{"GraphOverTheMainWindow", GraphOverTheMainWindow}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kovra

// The plan window and its two openers: the parameter form's View Plan (window or
// small plan) and the results window's View Plan.
#include "app/ui/frmpicture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/engine/plandrawing.h"
#include "app/engine/planrun.h"
#include "app/platform/qtplansurface.h"
#include "app/platform/reportprinter.h"
#include "app/shell/settings.h"
#include "app/ui/frmkovraparm.h"
#include "app/ui/frmrestxtplt.h"
#include "app/ui/plancanvas.h"
#include "tests/app/ui/uifakes.h"
#include "tests/support/recordingpresenter.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

int DarkPixels(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  return dark;
}

PlanRun TraditionalRun(int model = 0) {
  ProjectParms p = test::WorkedExampleTwoSideGobs();
  p.OverburdenModel = static_cast<std::int16_t>(model);
  PlanRun run = PlanRunOf(p, 0, ProgramOptions{});
  run.HasStrength = true;
  run.HasCapacity = model != 1;
  for (int i = 1; i <= 4; ++i) {
    run.Strength[i] = 1200 + i;
    run.Capacity[i] = 3000 + i;
  }
  return run;
}

class PlanWindowTest : public ::testing::Test {
protected:
  PlanWindowTest() : messages(presenter) {}
  ~PlanWindowTest() override {
    delete window.data();
    SetPlanWindowHandler({});
  }
  void Open(const PlanRun& run, PlanCaller caller) {
    window = frmPicture::Open(run, caller, Services(), printer, PlanPlotOptions{}, {}, &owner);
  }

  WindowServices Services() { return {messages, presenter, reportPrinter, clipboard}; }

  test::RecordingPresenter presenter;
  Messages messages;
  test::FakePrinter reportPrinter;
  test::FakeClipboard clipboard;
  test::RecordingPicturePrinter printer;
  QWidget owner;
  QPointer<frmPicture> window;
};

TEST_F(PlanWindowTest, FromTheParameterFormShowsDimensionsWithTheKindsDisabled) {
  owner.show();
  Open(PlanRunOf(test::WorkedExamplePanel(), 0, {}), PlanCaller::kParameterForm);
  EXPECT_EQ(window->windowTitle(), "View Plan");
  EXPECT_FALSE(owner.isEnabled());
  EXPECT_TRUE(window->Canvas()->HasPlan());
  EXPECT_EQ(window->Canvas()->View().Kind, PlanKind::kDimensions);
  for (int index = 0; index < 3; ++index) {
    EXPECT_FALSE(window->KindAction(index)->isEnabled()) << index;
    EXPECT_FALSE(window->KindAction(index)->isChecked()) << index;
  }
  window->close();
  QApplication::processEvents();
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(owner.isEnabled());
}

TEST_F(PlanWindowTest, FromTheResultsTheKindSwitchRedrawsWithoutRecomputing) {
  Open(TraditionalRun(), PlanCaller::kResults);
  EXPECT_TRUE(window->KindAction(0)->isChecked());
  EXPECT_TRUE(window->KindAction(2)->isVisible());
  const int computed = window->Canvas()->GeometryComputations();
  window->KindAction(2)->trigger();
  EXPECT_EQ(window->Canvas()->View().Kind, PlanKind::kCapacity);
  EXPECT_TRUE(window->KindAction(2)->isChecked());
  EXPECT_FALSE(window->KindAction(0)->isChecked());
  window->KindAction(1)->trigger();
  EXPECT_EQ(window->Canvas()->View().Kind, PlanKind::kStrength);
  EXPECT_EQ(window->Canvas()->GeometryComputations(), computed);
}

TEST_F(PlanWindowTest, LaminatedOnlyRunOffersNoLoadBearingCapacity) {
  Open(TraditionalRun(1), PlanCaller::kResults);
  EXPECT_FALSE(window->KindAction(2)->isVisible());
  EXPECT_TRUE(window->KindAction(1)->isEnabled());
}

TEST_F(PlanWindowTest, FontStepsByMenuAndMouse) {
  Open(TraditionalRun(), PlanCaller::kResults);
  const double start = window->FontSize();
  window->IncreaseFontSize();
  EXPECT_DOUBLE_EQ(window->FontSize(), start + 1);
  QTest::mouseClick(window->Canvas(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(window->FontSize(), start + 2);
  QTest::mouseClick(window->Canvas(), Qt::RightButton);
  EXPECT_DOUBLE_EQ(window->FontSize(), start + 1);
  for (int i = 0; i < 100; ++i) window->DecreaseFontSize();
  EXPECT_DOUBLE_EQ(window->FontSize(), 4);  // no smaller size: silently stays
  EXPECT_TRUE(presenter.boxes.empty());
}

// Past the size at which the plan's texts stand clear of each other and of the
// drawing they grow no more: Increase Font Size greys there, the mouse does
// nothing either, and a step down or a larger window gives it back.
TEST_F(PlanWindowTest, IncreaseFontSizeGreysWhereThePlanTextsCanGrowNoMore) {
  Open(TraditionalRun(), PlanCaller::kResults);
  // A moment after it is shown, a new window is placed on its screen once more
  // (once the desktop has framed it). The sizes below pass the test screen's, so
  // they must come after that, or a slow run sees the plan shrunk under it. A
  // window too large for the screen shows when that placement has come.
  const QRect area = window->screen()->availableGeometry();
  window->resize(area.size() * 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return area.contains(window->frameGeometry()); }, 10000))
      << "the opening placement never came";
  const auto fitTo = [this](QSize screen) {
    window->resize(frmPicture::RestoredSize(screen));
    QApplication::processEvents();
  };
  fitTo(QSize(1280, 900));
  QAction* increase = window->IncreaseFontAction();
  ASSERT_TRUE(increase->isEnabled()) << "the default font can grow";
  while (increase->isEnabled() && window->FontSize() < 72) increase->trigger();
  ASSERT_FALSE(increase->isEnabled());
  const double stopped = window->FontSize();
  EXPECT_LT(stopped, 72) << "texts that fill the plan long before the largest step";
  EXPECT_FALSE(window->Canvas()->TextCanGrow());
  QTest::mouseClick(window->Canvas(), Qt::LeftButton);
  EXPECT_EQ(window->FontSize(), stopped);

  fitTo(QSize(800, 600));
  EXPECT_FALSE(increase->isEnabled());
  fitTo(QSize(1920, 1600));
  EXPECT_TRUE(increase->isEnabled()) << "a larger plan has room for larger texts";
  fitTo(QSize(1280, 900));
  EXPECT_FALSE(increase->isEnabled());
  window->DecreaseFontSize();
  EXPECT_TRUE(increase->isEnabled());
}

// Each sentence of the title at the font the plan is drawn at, measured as the
// window draws it, fits the picture's width with the drawing's margin.
void ExpectTitleFits(const PlanCanvas& canvas) {
  QImage probe(1, 1, QImage::Format_RGB32);
  probe.setDotsPerMeterX(qRound(canvas.logicalDpiX() / 0.0254));
  probe.setDotsPerMeterY(qRound(canvas.logicalDpiY() / 0.0254));
  QPainter painter(&probe);
  QFont font = canvas.font();
  font.setPointSizeF(canvas.DrawnTextSize());
  painter.setFont(font);
  const PlanGeometry& g = canvas.Geometry();
  const QtPlanSurface measure(painter, SquareIn(QRectF(canvas.rect())), g.PlanPanelWidth, g.PlanPanelLength);
  const std::string title = PlanTitle(canvas.View());
  const std::size_t split = title.rfind(".  ");
  ASSERT_NE(split, std::string::npos);
  for (const std::string& sentence : {title.substr(0, split + 1), title.substr(split + 3)})
    EXPECT_LE(measure.TextWidth(sentence, 0), g.PlanPanelWidth - 20) << sentence;
}

// At the largest font step the title keeps its units, in every kind and size:
// it shrinks to the window rather than run past its edge.
TEST_F(PlanWindowTest, AtTheLargestFontTheTitleStaysWithinTheWindow) {
  struct Panel {
    const char* name;
    ProjectParms parms;
    int units;
  };
  const Panel panels[] = {
      {"worked example", test::WorkedExamplePanel(), 0},
      {"two side gobs", test::WorkedExampleTwoSideGobs(), 0},
      {"sample", test::SamplePanel(), 0},
      {"retreat two side gobs", test::RetreatTwoSideGobsExample(), 0},
      {"metric retreat", test::MetricRetreatExample(), 1},
  };
  for (const auto& [name, panel, units] : panels) {
    PlanRun run = PlanRunOf(panel, units, ProgramOptions{});
    run.HasStrength = run.HasCapacity = true;
    Open(run, PlanCaller::kResults);
    for (const QSize screen : {QSize(1280, 900), QSize(800, 600)}) {
      window->resize(frmPicture::RestoredSize(screen));
      QApplication::processEvents();
      for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(screen.width()) + " kind " +
                     std::to_string(kind));
        window->KindAction(kind)->trigger();
        while (window->IncreaseFontAction()->isEnabled()) window->IncreaseFontSize();
        ExpectTitleFits(*window->Canvas());
      }
    }
    delete window.data();
  }
}

// Decrease Font Size greys at the smallest step as Increase does at its cap.
TEST_F(PlanWindowTest, DecreaseFontSizeGreysAtTheSmallestStep) {
  Open(TraditionalRun(), PlanCaller::kResults);
  EXPECT_TRUE(window->DecreaseFontAction()->isEnabled());
  while (window->FontSize() > 4) window->DecreaseFontSize();
  EXPECT_FALSE(window->DecreaseFontAction()->isEnabled());
  window->IncreaseFontSize();
  EXPECT_TRUE(window->DecreaseFontAction()->isEnabled());
}

TEST_F(PlanWindowTest, EveryMenuItemHasAKeyLetterOfItsOwn) {
  Open(TraditionalRun(), PlanCaller::kResults);
  EXPECT_EQ(test::MenuKeyProblems(*window), std::vector<std::string>{});
}

TEST_F(PlanWindowTest, CopyPutsExactlyTheClientAreaOnTheClipboard) {
  Open(TraditionalRun(), PlanCaller::kResults);
  QApplication::clipboard()->clear();
  window->CopyPicture();
  const QImage copied = QApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), window->Canvas()->size() * window->Canvas()->devicePixelRatio());
  EXPECT_GT(DarkPixels(copied), 100);
}

TEST_F(PlanWindowTest, PrintDrawsThePlanOnThePage) {
  Open(TraditionalRun(), PlanCaller::kResults);
  window->PrintPicture();
  EXPECT_EQ(printer.nPrinted, 1);
  EXPECT_GT(DarkPixels(printer.page), 100);
}

// The plan prints as the report does: the printer dialog at every printout,
// over the plan window (not the disabled window under it); a file of its own
// named after the project in the user's documents; a file already there is
// replaced only after the printer dialog's one question; and the user is told
// where it went.
TEST_F(PlanWindowTest, PrintAsksEveryTimeAndReplacesAFileAfterOneQuestion) {
  QTemporaryDir documents;
  const std::string folder = documents.path().toStdString();
  const std::string proposed = folder + "/panel 7-plan.pdf";
  window = frmPicture::Open(
      TraditionalRun(), PlanCaller::kResults, Services(), printer, PlanPlotOptions{},
      [&folder] { return PrintFileProposal(Printout::kPlan, "/data/panel 7.KVN", folder); }, &owner);
  printer.toFile = true;

  window->PrintPicture();  // a new file: no question
  EXPECT_EQ(printer.nPrinted, 1);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(proposed)));
  EXPECT_EQ(printer.nReplaceQuestions, 0);
  EXPECT_EQ(presenter.Prompts(), std::vector<std::string>{"The plan was printed to the file: " + proposed});

  printer.replace = false;  // the same file again: asked once, and the user says no
  window->PrintPicture();
  EXPECT_EQ(printer.nPrinted, 1) << "a file was replaced against the answer";
  EXPECT_EQ(printer.nReplaceQuestions, 1);
  EXPECT_EQ(presenter.boxes.size(), 1u) << "a question of the program's own besides the dialog's";

  printer.replace = true;
  window->PrintPicture();
  EXPECT_EQ(printer.nPrinted, 2);
  EXPECT_EQ(printer.nReplaceQuestions, 2);
  EXPECT_EQ(presenter.Prompts(),
            std::vector<std::string>(2, "The plan was printed to the file: " + proposed));

  printer.choose = false;  // the printer dialog cancelled: nothing at all
  window->PrintPicture();
  EXPECT_EQ(printer.nPrinted, 2);
  EXPECT_EQ(presenter.boxes.size(), 2u);

  EXPECT_EQ(printer.proposals, std::vector<std::string>(4, proposed))
      << "the printer dialog at every printout";
  for (QWidget* parent : printer.parents) EXPECT_EQ(parent, window.data());
}

// The plan refuses what the model refuses, with the model's message.
TEST_F(PlanWindowTest, InvalidPanelShowsTheMessageAndAnEmptyWindow) {
  ProjectParms p = test::WorkedExamplePanel();
  p.XcutAngle = 0;
  Open(PlanRunOf(p, 0, {}), PlanCaller::kParameterForm);
  EXPECT_EQ(presenter.Prompts(), std::vector<std::string>{"Invalid crosscut angle"});
  EXPECT_FALSE(window->Canvas()->HasPlan());
}

TEST(PlanWindowSize, MaximisedBecomesNinetyPercentOfTheScreenHigh) {
  EXPECT_EQ(frmPicture::RestoredSize(QSize(1280, 1000)), QSize(866, 900));
  EXPECT_EQ(frmPicture::RestoredSize(QSize(800, 600)), QSize(506, 540));
}

// The openers ask the registered handler; these tests record what it was asked.
struct OpenRequest {
  PlanRun run;
  PlanCaller caller;
  QWidget* owner;
};

class PlanOpenersTest : public ::testing::Test {
protected:
  PlanOpenersTest() {
    state.ProjParms = test::SamplePanel();
    SetPlanWindowHandler({.options = [this] { return options; },
                          .open =
                              [this](const PlanRun& run, PlanCaller caller, QWidget* owner) {
                                request = OpenRequest{run, caller, owner};
                              }});
  }
  ~PlanOpenersTest() override { SetPlanWindowHandler({}); }

  test::RecordingPresenter presenter;
  Messages messages{presenter};
  ProjectState state;
  ProgramOptions options;
  std::optional<OpenRequest> request;
};

TEST_F(PlanOpenersTest, ParameterFormOpensThePlanWindowOfItsFields) {
  frmKOVRAParm dialog(state, messages, ParameterFormOptions{}, ResultsCommand{});
  dialog.show();
  dialog.findChild<QPushButton*>("cmdView")->click();
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->caller, PlanCaller::kParameterForm);
  EXPECT_EQ(request->owner, &dialog);
  EXPECT_EQ(request->run.CalcParms, state.CalcParms);
  EXPECT_EQ(request->run.CalcParms.NumberEntries, 4);
  EXPECT_FALSE(request->run.HasStrength);
}

TEST_F(PlanOpenersTest, ParameterFormDrawsTheSmallPlanWithoutTheWindow) {
  options.ViewChildWindow = 0;
  frmKOVRAParm dialog(state, messages, ParameterFormOptions{}, ResultsCommand{});
  dialog.show();
  auto* picture = dialog.findChild<PlanCanvas*>("Picture1");
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->HasPlan());
  dialog.findChild<QPushButton*>("cmdView")->click();
  EXPECT_FALSE(request.has_value());
  EXPECT_TRUE(dialog.isEnabled());
  EXPECT_TRUE(picture->HasPlan());
  EXPECT_EQ(picture->View().Target, PlanTarget::kFormPicture);
  EXPECT_TRUE(presenter.boxes.empty());
  const QImage drawn = picture->grab().toImage();
  EXPECT_GT(DarkPixels(drawn), 50);
}

TEST_F(PlanOpenersTest, ResultsWindowOpensThePlanOfItsOwnRun) {
  test::FakePrinter printer;
  test::FakeClipboard clipboard;
  ReportPages pages = test::SamplePages();
  pages.Plan = TraditionalRun();
  QPointer<frmResTxtPlt> results =
      frmResTxtPlt::Open(pages, {messages, presenter, printer, clipboard}, nullptr);
  results->findChild<QPushButton*>("Command9")->click();
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->caller, PlanCaller::kResults);
  EXPECT_EQ(request->owner, results.data());
  EXPECT_EQ(request->run.CalcParms, pages.Plan.CalcParms);
  EXPECT_DOUBLE_EQ(request->run.Capacity[2], 3002);
  delete results.data();
}

}  // namespace
}  // namespace kovra

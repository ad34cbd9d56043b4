// The graph window: curves and styles, Point ID, print, copy, spreadsheet export read back, options.
#include "app/ui/frmgraph.h"

#include <gtest/gtest.h>
#include <unzip.h>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QValueAxis>

#include "app/engine/graphformat.h"
#include "app/shell/settings.h"
#include "app/ui/frmgraphopt.h"
#include "tests/app/ui/uifakes.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

// One member of an .xlsx (a zip) as text.
std::string ZipMember(const fs::path& zip, const char* member) {
  unzFile file = unzOpen64(zip.c_str());
  if (!file) return {};
  std::string text;
  // A member missing from the archive leaves the text empty; the archive is still closed below
  // either way.
  if (unzLocateFile(file, member, 0) == UNZ_OK && unzOpenCurrentFile(file) == UNZ_OK) {
    char buffer[4096];
    // Reads 4096 bytes at a time until unzReadCurrentFile returns 0 at the end of the member or a
    // negative code on an error. Either one stops the loop, so a failed read keeps whatever was
    // read before it.
    for (int n; (n = unzReadCurrentFile(file, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    unzCloseCurrentFile(file);
  }
  unzClose(file);
  return text;
}

// The text of cell `ref` ("B1") of the first sheet: a shared string or the number as written.
std::string Cell(const fs::path& xlsx, const std::string& ref) {
  // Reads the whole sheet again on every call and finds cells by plain string search, not by
  // parsing the XML. It depends on the writer putting `r` as the first attribute of each `<c>`
  // element.
  const std::string sheet = ZipMember(xlsx, "xl/worksheets/sheet1.xml");
  // The closing quote is part of the search, so looking for "B1" cannot match the start of "B10".
  const std::size_t at = sheet.find("<c r=\"" + ref + "\"");
  if (at == std::string::npos) return "<none>";
  // Cuts the cell off at its own closing tag, so the `<v>` search below cannot reach into the next
  // cell.
  const std::size_t end = sheet.find("</c>", at);
  const std::string cell = sheet.substr(at, end - at);
  const std::size_t v = cell.find("<v>");
  // The text between `<v>` and `</v>`. For `<v>500</v>` this is "500".
  const std::string value = cell.substr(v + 3, cell.find("</v>") - v - 3);
  // Without the shared-string type the value is the number exactly as the writer spelled it, which
  // is what the tests compare against.
  if (cell.find("t=\"s\"") == std::string::npos) return value;
  // Shared string number `value`.
  const std::string strings = ZipMember(xlsx, "xl/sharedStrings.xml");
  std::size_t pos = 0;
  // Steps past value+1 `<t>` tags. Index 0 runs the loop once and lands after the first tag; index
  // 2 runs it three times. This assumes each shared string holds a single `<t>`.
  for (int i = 0; i <= std::stoi(value); ++i) pos = strings.find("<t>", pos) + 3;
  return strings.substr(pos, strings.find("</t>", pos) - pos);
}

// Records every request the window makes and answers each one with the preset `answer`. An empty
// `answer` acts as a cancelled dialog.
class ScriptedDialogs : public FileDialogs {
public:
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override {
    requests.push_back(request);
    return answer;
  }
  std::optional<std::string> answer;
  std::vector<FileDialogRequest> requests;
};

// Row i has x = 300 + 100·i followed by four values that start at 2.0, 1.8, 1.6 and 1.4 and each
// fall by 0.1 per row. Row 2 is therefore {500, 1.8, 1.6, 1.4, 1.2}. Every row carries five
// floats; `columns` only tells the window how many of them to use.
GraphData Table(int columns, int nPoints) {
  GraphData data;
  data.Columns = columns;
  for (int i = 0; i < nPoints; ++i) {
    const float x = 300.0f + 100.0f * static_cast<float>(i);
    data.Rows.push_back({x, 2.0f - 0.1f * i, 1.8f - 0.1f * i, 1.6f - 0.1f * i, 1.4f - 0.1f * i});
  }
  return data;
}

class GraphWindowTest : public ::testing::Test {
protected:
  // This default title is the one the chart shows and the one the options dialog's default choice
  // restores.
  GraphWindowTest() {
    settings_.graphDefaults.GraphTitle = "KOVRA-NEMBA - Nembaform";
    InitGraphDefaults(settings_.graph);
  }
  // The save callback counts into saves_. The opener records each path and keeps its failure
  // callback, so a test can report a desktop failure later. The project path "/data/panel 7.KVN"
  // is the source of the proposed names "panel 7-graph.pdf" and "panel 7.xlsx", and the scratch
  // folder acts as the user's documents folder.
  std::unique_ptr<frmGraph> Open(int kind, int columns, const ProjectParms& record, const GraphData& data) {
    auto window = std::make_unique<frmGraph>(
        WindowServices{out_.messages, out_.presenter, reportPrinter_, clipboard_}, settings_, dialogs_,
        &printer_, units_, [this] { ++saves_; },
        [this](const fs::path& p, OpenFailed failed) {
          opened_.push_back(p);
          openFailed_ = std::move(failed);
        },
        [] { return std::string("/data/panel 7.KVN"); }, scratch_.Path().string());
    window->GraphInit(kind, columns, record);
    window->DrawCurve(data);
    // Shows the window at a fixed size and processes events, so the chart is laid out before tests
    // read pixel positions or grab it.
    window->resize(800, 600);
    window->show();
    QApplication::processEvents();
    return window;
  }
  QLabel* Label(frmGraph& w, const char* name) { return w.findChild<QLabel*>(name); }

  test::ScratchFolder scratch_;
  test::RecordingMessages out_;
  AppSettings settings_;
  ScriptedDialogs dialogs_;
  test::RecordingPicturePrinter printer_;
  test::FakePrinter reportPrinter_;
  test::FakeClipboard clipboard_;
  // Counts calls of the save callback given to both the window and the options dialog; it stays 0
  // when nothing was committed.
  int saves_ = 0;
  // The project's unit choice, handed to the window at Open, so it has to be set before Open. With
  // 1 the axis titles end in "(m)".
  int units_ = 0;
  std::vector<fs::path> opened_;
  OpenFailed openFailed_;  // how the desktop's opener reports back
  // A record with a retreat, so both the development and the retreat curves are drawn.
  ProjectParms retreat_ = test::WorkedExampleTwoSideGobs();
};

TEST_F(GraphWindowTest, DrawsEachCurveInItsColourWithTitlesInTheProjectsUnits) {
  units_ = 1;
  auto w = Open(GraphKind::kFirstBarrierWidth, 4, retreat_, Table(4, 6));
  EXPECT_EQ(w->windowTitle(), "Graph");
  ASSERT_EQ(w->Curves().size(), 4u);
  QChart* chart = w->Chart();
  EXPECT_EQ(chart->title(), "KOVRA-NEMBA - Nembaform");
  EXPECT_EQ(chart->titleFont().pointSize(), 15);
  const auto axes = chart->axes();
  auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).at(0));
  auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).at(0));
  EXPECT_EQ(x->titleText(), "Width of First Barrier (m)");
  EXPECT_EQ(y->titleText(), "Barrier Stability Factor");
  EXPECT_EQ(x->titleFont().pointSize(), 10);
  // Expected pen colours of the line curves, in series order.
  const QColor expected[] = {QColor(0, 0, 255), QColor(205, 92, 92), QColor(0, 0, 0), QColor(0, 100, 0)};
  int line = 0;
  for (QAbstractSeries* series : chart->series()) {
    // Only the line series are checked. The symbol series drawn beside them are skipped, and
    // `line` counts the curves.
    if (auto* l = qobject_cast<QLineSeries*>(series); l && !qobject_cast<QScatterSeries*>(series)) {
      EXPECT_EQ(l->pen().color(), expected[line]);
      EXPECT_EQ(l->pen().width(), 3);
      EXPECT_EQ(l->count(), 6);
      // CurveNames is offset by one, so the first curve takes entry 1.
      EXPECT_EQ(l->name(), QString::fromUtf8(CurveNames[static_cast<std::size_t>(line + 1)].data()));
      ++line;
    }
  }
  EXPECT_EQ(line, 4);
  const int minimum = w->minimumWidth();
  EXPECT_EQ(minimum, w->minimumHeight());
  // The minimum is 4000 twips at 1440 per inch. At 96 dpi that is 4000·96/1440 = 266 pixels, with
  // ±1 for rounding.
  EXPECT_NEAR(minimum, 4000 * w->logicalDpiX() / 1440, 1);
}

TEST_F(GraphWindowTest, WithoutARetreatOnlyTheDevelopmentCurvesShow) {
  // Without a retreat only the development curves are drawn. Two columns give a single curve on
  // column 1; four columns add the laminated development curve on column 3.
  ProjectParms development = test::WorkedExamplePanel();
  auto traditional = Open(GraphKind::kDepthCover, 2, development, Table(2, 5));
  ASSERT_EQ(traditional->Curves().size(), 1u);
  EXPECT_EQ(traditional->Curves()[0].column, 1);
  auto laminated = Open(GraphKind::kDepthCover, 4, development, Table(4, 5));
  ASSERT_EQ(laminated->Curves().size(), 2u);
  EXPECT_EQ(laminated->Curves()[1].column, 3);
}

TEST_F(GraphWindowTest, GraphStyleAndGridFollowTheSettings) {
  settings_.graph.GraphUnits = 0;
  auto w = Open(GraphKind::kDepthCover, 2, retreat_, Table(2, 5));
  // Settings changed after Open take effect only when ApplySettings re-reads them.
  settings_.graph.GraphStyle = 2;  // symbols only
  settings_.graph.GridStyle = 1;
  settings_.graph.SymbolSize = 9;
  settings_.graph.CurveLegend = 0;
  w->ApplySettings();
  auto* x = qobject_cast<QValueAxis*>(w->Chart()->axes(Qt::Horizontal).at(0));
  auto* y = qobject_cast<QValueAxis*>(w->Chart()->axes(Qt::Vertical).at(0));
  EXPECT_TRUE(y->isGridLineVisible());
  EXPECT_FALSE(x->isGridLineVisible());
  EXPECT_FALSE(w->Chart()->legend()->isVisible());
  // Symbols only: a series is visible exactly when it is a scatter series.
  for (QAbstractSeries* series : w->Chart()->series())
    EXPECT_EQ(series->isVisible(), qobject_cast<QScatterSeries*>(series) != nullptr);
  // The read-back on deactivation keeps what the chart shows.
  settings_.graph.GridStyle = 0;
  settings_.graph.SymbolSize = 5;
  // ReadBack copies what the chart shows into the settings, overwriting the 0 and 5 written just
  // above.
  w->ReadBack();
  EXPECT_EQ(settings_.graph.GridStyle, 1);
  EXPECT_EQ(settings_.graph.SymbolSize, 9);
  EXPECT_EQ(settings_.graph.CurveLegend, 0);
}

TEST_F(GraphWindowTest, PointIdNamesAPointWithinThreePixels) {
  auto w = Open(GraphKind::kDepthCover, 2, retreat_, Table(2, 5));
  // Tolerance is three pixels on each axis. Four pixels to the right misses, three hits, and four
  // pixels down misses again.
  const QPoint at = w->PointPosition(1, 2);  // retreat curve, x 500, y 1.6
  QWidget* viewport = w->ChartView()->viewport();
  EXPECT_FALSE(w->IdentifyPoint(at + QPoint(4, 0)));
  EXPECT_EQ(Label(*w, "lblX")->text(), "");
  EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(w->IdentifyPoint(at + QPoint(3, 0)));
  EXPECT_EQ(Label(*w, "lblX")->text(), "500.00");
  EXPECT_EQ(Label(*w, "lblSF")->text(), "1.60");
  EXPECT_EQ(Label(*w, "lblCurve")->text(), "Retreat (KOVRA)");
  EXPECT_EQ(viewport->cursor().shape(), Qt::CrossCursor);
  EXPECT_FALSE(w->IdentifyPoint(at + QPoint(0, 4)));
  // A miss clears neither label, but it does restore the arrow cursor.
  EXPECT_EQ(Label(*w, "lblX")->text(), "500.00") << "labels stay";
  EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
  // The Point ID frame follows its menu item.
  w->Run(GraphWindowCommand::kPointId);
  EXPECT_TRUE(w->findChild<QGroupBox*>("Frame1")->isHidden());
  w->Run(GraphWindowCommand::kPointId);
  EXPECT_FALSE(w->findChild<QGroupBox*>("Frame1")->isHidden());
}

TEST_F(GraphWindowTest, ExportOfATraditionalGraphWritesTwoCurves) {
  // Two curves export as two column pairs, each an X-coord column followed by the values. Three
  // points fill rows 2 to 4 under the header, so row 5 is empty.
  auto w = Open(GraphKind::kDepthCover, 2, retreat_, Table(2, 3));
  const fs::path file = scratch_.Path() / "traditional.xlsx";
  dialogs_.answer = file.string();
  w->Run(GraphWindowCommand::kExport);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(Cell(file, "A1"), "X-coord");
  EXPECT_EQ(Cell(file, "B1"), "Development (KOVRA)");
  EXPECT_EQ(Cell(file, "C1"), "X-coord");
  EXPECT_EQ(Cell(file, "D1"), "Retreat (KOVRA)");
  EXPECT_EQ(Cell(file, "E1"), "<none>");
  // A4 is data row 2, whose x is 300 + 2·100 = 500.
  EXPECT_EQ(Cell(file, "A4"), "500");
  // The value the graph shows (the single 1.8f), not its binary expansion 1.799999952316284.
  EXPECT_EQ(Cell(file, "D2"), "1.8");
  EXPECT_EQ(Cell(file, "A5"), "<none>");
  // The written file is handed to the desktop opener exactly once.
  EXPECT_EQ(opened_, std::vector<fs::path>{file});
  ASSERT_EQ(out_.presenter.boxes.size(), 1u);
  EXPECT_EQ(out_.presenter.boxes[0].prompt, "Exported 2 Curves to the file: " + file.string());
}

// The note says where the curves went; when the desktop then cannot open the
// file, a message says so, naming the file and the desktop's reason, even
// after the graph window has closed.
TEST_F(GraphWindowTest, ExportSaysWhereItWroteAndWhenTheDesktopCouldNotOpenIt) {
  auto w = Open(GraphKind::kDepthCover, 2, retreat_, Table(2, 3));
  const fs::path file = scratch_.Path() / "curves.xlsx";
  dialogs_.answer = file.string();
  w->Run(GraphWindowCommand::kExport);
  ASSERT_TRUE(openFailed_);
  // The window is destroyed before the failure is reported, so the warning cannot depend on the
  // window still being alive.
  w.reset();
  openFailed_("xdg-open: no method available for opening '" + file.string() + "'");
  ASSERT_EQ(out_.presenter.boxes.size(), 2u);
  EXPECT_EQ(out_.presenter.boxes[0].prompt, "Exported 2 Curves to the file: " + file.string());
  EXPECT_EQ(out_.presenter.boxes[1].prompt,
            "The spreadsheet program could not open the file: " + file.string() +
                "\r\nxdg-open: no method available for opening '" + file.string() + "'");
  // The style is a bit set, so only the warning flag is tested.
  EXPECT_EQ(out_.presenter.boxes[1].style & MsgStyle::kWarning, MsgStyle::kWarning);
}

TEST_F(GraphWindowTest, ExportOfAComparisonGraphWritesFourCurvesInEightColumns) {
  // With AskOfficeInstall at 0, the export first asks whether a spreadsheet program is installed.
  // The queued Yes lets it go on.
  settings_.options.AskOfficeInstall = 0;
  out_.presenter.answers.push_back(MsgResult::kYes);
  auto w = Open(GraphKind::kFirstBarrierWidth, 4, retreat_, Table(4, 6));
  const fs::path file = scratch_.Path() / "comparison.xlsx";
  dialogs_.answer = file.string();
  w->Run(GraphWindowCommand::kExport);
  ASSERT_EQ(out_.presenter.boxes.size(), 2u);
  EXPECT_NE(out_.presenter.boxes[0].prompt.find("spreadsheet program is installed"), std::string::npos);
  EXPECT_EQ(out_.presenter.boxes[1].prompt, "Exported 4 Curves to the file: " + file.string());
  // Four curves take eight columns, and each curve's values follow its own X-coord column.
  for (const char* ref : {"A1", "C1", "E1", "G1"}) EXPECT_EQ(Cell(file, ref), "X-coord") << ref;
  EXPECT_EQ(Cell(file, "B1"), "Development (KOVRA)");
  EXPECT_EQ(Cell(file, "D1"), "Retreat (KOVRA)");
  EXPECT_EQ(Cell(file, "F1"), "Development (KOVRA-NEMBA)");
  EXPECT_EQ(Cell(file, "H1"), "Retreat (KOVRA-NEMBA)");
  // A2 and B2 are the first row of Table: x 300 and the value 2.0, written as "2".
  EXPECT_EQ(Cell(file, "A2"), "300");
  EXPECT_EQ(Cell(file, "B2"), "2");
  EXPECT_EQ(Cell(file, "H7"), "0.9");  // the single 1.4f - 0.5f as the graph shows it
}

TEST_F(GraphWindowTest, ExportAnsweredNoOrCancelledWritesNothing) {
  settings_.options.AskOfficeInstall = 0;
  // The No answers the installation question, so the export stops before it asks for a file.
  out_.presenter.answers.push_back(MsgResult::kNo);
  auto w = Open(GraphKind::kDepthCover, 2, retreat_, Table(2, 3));
  dialogs_.answer = (scratch_.Path() / "no.xlsx").string();
  w->Run(GraphWindowCommand::kExport);
  EXPECT_TRUE(dialogs_.requests.empty());
  // With the question turned off, the export goes straight to the file dialog, and the empty
  // answer cancels it. Neither path writes or opens a file.
  settings_.options.AskOfficeInstall = 1;
  dialogs_.answer.reset();
  w->Run(GraphWindowCommand::kExport);
  EXPECT_EQ(dialogs_.requests.size(), 1u);
  EXPECT_FALSE(fs::exists(scratch_.Path() / "no.xlsx"));
  EXPECT_TRUE(opened_.empty());
}

// Print and export propose a file named after the project in the user's documents.
TEST_F(GraphWindowTest, PrintWritesTheChartAndLogsIt) {
  auto w = Open(GraphKind::kDepthCover, 2, retreat_, Table(2, 3));
  // A cancelled printer choice prints nothing and logs nothing.
  printer_.choose = false;
  w->Run(GraphWindowCommand::kPrint);
  EXPECT_EQ(out_.messages.HistoryText().find("Printing Graph"), std::string::npos);
  printer_.choose = true;
  printer_.toFile = true;
  w->Run(GraphWindowCommand::kPrint);
  EXPECT_NE(out_.messages.HistoryText().find("Printing Graph"), std::string::npos);
  // The PDF name comes from the project path's stem plus "-graph", placed in the documents folder.
  const fs::path printed = scratch_.Path() / "panel 7-graph.pdf";
  ASSERT_TRUE(fs::exists(printed));
  EXPECT_EQ(out_.presenter.Prompts().back(), "The graph was printed to the file: " + printed.string());
  // Both prints asked for a printer; the second was parented on the graph window.
  ASSERT_EQ(printer_.parents.size(), 2u);
  EXPECT_EQ(printer_.parents[1], w.get());
  // Counts dark pixels on the printed page image, to show the chart was actually drawn and not
  // just a blank page.
  int dark = 0;
  for (int y = 0; y < printer_.page.height(); ++y)
    for (int x = 0; x < printer_.page.width(); ++x) dark += qGray(printer_.page.pixel(x, y)) < 128;
  EXPECT_GT(dark, 100) << "the chart is on the page";

  dialogs_.answer.reset();
  w->Run(GraphWindowCommand::kExport);
  ASSERT_EQ(dialogs_.requests.size(), 1u);
  EXPECT_EQ(dialogs_.requests[0].FileName, "panel 7.xlsx");
  EXPECT_EQ(dialogs_.requests[0].InitialFolder, scratch_.Path().string());
}

// Each menu item keeps its caption and name and runs the command its row
// names, wherever the row stands.
TEST_F(GraphWindowTest, EachMenuItemRunsTheCommandOfItsRow) {
  auto w = Open(GraphKind::kDepthCover, 2, retreat_, Table(2, 3));
  w->show();
  using C = GraphWindowCommand;
  // Each row ties a command to its action's object name and its caption, mnemonic and trailing
  // space included.
  const struct {
    C command;
    const char* name;
    const char* caption;
  } rows[] = {{C::kPrint, "GraphFileItem_0", "&Print"},
              {C::kExport, "GraphFileItem_2", "&Export to Spreadsheet"},
              {C::kExit, "GraphFileItem_4", "E&xit"},
              {C::kCopy, "GraphEditItem_0", "&Copy "},
              {C::kPointId, "GraphOptionsItem_0", "&Point ID"},
              {C::kOptions, "GraphOptionsItem_1", "Basic &Options"}};
  for (const auto& row : rows) {
    QAction* action = w->Action(row.command);
    ASSERT_NE(action, nullptr) << row.name;
    EXPECT_EQ(w->findChild<QAction*>(row.name), action) << row.name;
    EXPECT_EQ(action->text().toStdString(), row.caption) << row.name;
  }

  // With the printer choice cancelled, Print only asks for a printer and records that single
  // request.
  printer_.choose = false;
  w->Action(C::kPrint)->trigger();
  EXPECT_EQ(printer_.parents.size(), 1u) << "Print asks for the printer";
  const fs::path file = scratch_.Path() / "by menu.xlsx";
  dialogs_.answer = file.string();
  w->Action(C::kExport)->trigger();
  EXPECT_TRUE(fs::exists(file));
  // Copy is checked on the system clipboard, so it is cleared first to keep an earlier picture
  // from passing the check.
  QGuiApplication::clipboard()->clear();
  w->Action(C::kCopy)->trigger();
  EXPECT_FALSE(QGuiApplication::clipboard()->pixmap().isNull());
  w->Action(C::kPointId)->trigger();
  EXPECT_TRUE(w->findChild<QGroupBox*>("Frame1")->isHidden());
  // Rejects the options dialog as soon as it opens, so the modal call returns and the test can go
  // on.
  test::ModalAnswerer answer([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
  w->Action(C::kOptions)->trigger();
  EXPECT_TRUE(answer.Answered()) << "Basic Options opens the options dialog";
  w->Action(C::kExit)->trigger();
  EXPECT_FALSE(w->isVisible());
}

TEST_F(GraphWindowTest, EveryMenuItemHasAKeyLetterOfItsOwn) {
  auto w = Open(GraphKind::kDepthCover, 2, retreat_, Table(2, 3));
  // An empty list means no two items under one menu share a key letter.
  EXPECT_EQ(test::MenuKeyProblems(*w), std::vector<std::string>{});
}

TEST_F(GraphWindowTest, CopyPutsThePictureOfTheChartOnTheClipboard) {
  auto w = Open(GraphKind::kDepthCover, 2, retreat_, Table(2, 3));
  QGuiApplication::clipboard()->clear();
  w->Run(GraphWindowCommand::kCopy);
  const QPixmap copied = QGuiApplication::clipboard()->pixmap();
  // The copied picture is the size of a grab of the chart view, not of the whole window.
  EXPECT_EQ(copied.size(), w->ChartView()->grab().size());
}

// ---------------------------------------------------------------- options dialog

class GraphOptionsTest : public GraphWindowTest {
protected:
  // Binds the dialog to the live graph settings and their defaults. OK counts a save in saves_.
  GraphOptionsContext Context(int kind) {
    return GraphOptionsContext{settings_.graph, settings_.graphDefaults, kind, units_, [this] { ++saves_; }};
  }
  static QLineEdit* Box(QDialog& d, const QString& name) { return d.findChild<QLineEdit*>(name); }
};

TEST_F(GraphOptionsTest, LastUsedOpensTheGraphsOwnTitlesAndCancelChangesNothing) {
  // GraphSetParams 1 is the last-used choice: the title box can be edited and shows the stored
  // title.
  SetGraphAxisTitles(settings_.graph, settings_.graphDefaults, 0);
  settings_.graph.GraphSetParams = 1;
  settings_.graph.GraphTitle = "My panel";
  settings_.graph.GridStyle = 1;
  const GraphSettings before = settings_.graph;
  frmGraphOpt dialog(Context(GraphKind::kFirstBarrierWidth));
  EXPECT_EQ(dialog.windowTitle(), "Graph Parameters and Options");
  EXPECT_TRUE(dialog.findChild<QRadioButton*>("Option1_1")->isChecked());
  EXPECT_TRUE(Box(dialog, "Text1")->isEnabled());
  EXPECT_EQ(Box(dialog, "Text1")->text(), "My panel");
  // Among the x-title boxes, only the one for this graph's kind is enabled.
  for (int k = 0; k <= 6; ++k) EXPECT_EQ(Box(dialog, QString("Text2_%1").arg(k))->isEnabled(), k == 4) << k;
  EXPECT_FALSE(Box(dialog, "Text3_0")->isEnabled());
  EXPECT_TRUE(Box(dialog, "Text3_1")->isEnabled());
  Box(dialog, "Text1")->setText("Changed");
  dialog.findChild<QComboBox*>("Combo1")->setCurrentIndex(3);
  // Cancel leaves the settings and the save count as they were, even after edits in the dialog.
  dialog.findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(settings_.graph.GraphTitle, before.GraphTitle);
  EXPECT_EQ(settings_.graph.GridStyle, 1);
  EXPECT_EQ(saves_, 0);
}

TEST_F(GraphOptionsTest, DefaultOptionResetsTheCopyAndLocksAllButTheYTitle) {
  SetGraphAxisTitles(settings_.graph, settings_.graphDefaults, 0);
  // GraphSetParams 0 is the default choice. The dialog shows the default title and locks it; the
  // y-title box stays open.
  settings_.graph.GraphSetParams = 0;
  settings_.graph.GraphTitle = "My panel";
  settings_.graph.GraphStyle = 1;
  settings_.graph.GridStyle = 2;
  frmGraphOpt dialog(Context(GraphKind::kDepthCover));
  EXPECT_EQ(Box(dialog, "Text1")->text(), "KOVRA-NEMBA - Nembaform");
  EXPECT_FALSE(Box(dialog, "Text1")->isEnabled());
  EXPECT_TRUE(Box(dialog, "Text3_0")->isEnabled());
  EXPECT_FALSE(Box(dialog, "Text3_1")->isEnabled());
  EXPECT_FALSE(dialog.findChild<QComboBox*>("Combo1")->isEnabled());
  // The grid combo is locked but keeps the stored GridStyle 2 selected.
  EXPECT_EQ(dialog.findChild<QComboBox*>("Combo1")->currentIndex(), 2) << "the grid is not reset";
  // The style combo index is the stored style minus one, so index 2 here is stored as style 3 on
  // OK.
  EXPECT_EQ(dialog.findChild<QComboBox*>("Combo2")->currentIndex(), 2);
  EXPECT_EQ(settings_.graph.GraphTitle, "My panel") << "only OK changes the settings";
  // Calls OK's handler directly. Only this call commits the defaults to the settings and saves
  // them once.
  dialog.Command2_Click();
  EXPECT_EQ(settings_.graph.GraphTitle, "KOVRA-NEMBA - Nembaform");
  EXPECT_EQ(settings_.graph.GraphStyle, 3);
  EXPECT_EQ(settings_.graph.GridStyle, 2);
  EXPECT_EQ(saves_, 1);
}

TEST_F(GraphOptionsTest, SymbolSizeShowsOnlyWithSymbolsAndOkStoresEverything) {
  SetGraphAxisTitles(settings_.graph, settings_.graphDefaults, 0);
  settings_.graph.GraphSetParams = 1;
  frmGraphOpt dialog(Context(GraphKind::kDepthCover));
  auto* style = dialog.findChild<QComboBox*>("Combo2");
  auto* scroll = dialog.findChild<QScrollBar*>("HScroll1");
  // Index 0 hides the symbol-size scroll bar and its label; index 1 shows them.
  style->setCurrentIndex(0);
  EXPECT_TRUE(scroll->isHidden());
  EXPECT_TRUE(dialog.findChild<QLabel*>("Label1")->isHidden());
  style->setCurrentIndex(1);
  EXPECT_FALSE(scroll->isHidden());
  EXPECT_EQ(scroll->minimum(), 3);
  EXPECT_EQ(scroll->maximum(), 20);
  // The scroll value is mirrored into the txtSS box as it changes.
  scroll->setValue(14);
  EXPECT_EQ(Box(dialog, "txtSS")->text(), "14");
  dialog.findChild<QCheckBox*>("Check1")->setChecked(false);
  Box(dialog, "Text2_1")->setText("Cover");
  // OK stores every control: index 1 as GraphStyle 2, size 14, the legend turned off, and the
  // edited x title for this kind.
  dialog.findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(settings_.graph.GraphStyle, 2);
  EXPECT_EQ(settings_.graph.SymbolSize, 14);
  EXPECT_EQ(settings_.graph.CurveLegend, 0);
  EXPECT_EQ(settings_.graph.XAxisTitle[1], "Cover");
  EXPECT_EQ(settings_.graph.GraphSetParams, 1);
  EXPECT_EQ(saves_, 1);
}

TEST_F(GraphOptionsTest, TheWindowsOptionsApplyOnCloseAndHelpKeepsTheCurves) {
  auto w = Open(GraphKind::kDepthCover, 2, retreat_, Table(2, 4));
  settings_.graph.GraphSetParams = 1;
  settings_.graph.GridStyle = 1;
  w->ApplySettings();
  // Help runs and Cancel closes the dialog, so neither can change the curves or the grid.
  test::ModalAnswerer answer([](QWidget* dialog) {
    dialog->findChild<QPushButton*>("Command3")->click();  // Help
    dialog->findChild<QPushButton*>("Command1")->click();  // Cancel
  });
  w->Run(GraphWindowCommand::kOptions);
  EXPECT_TRUE(answer.Answered());
  EXPECT_EQ(w->Curves().size(), 2u);
  // Two curves make four series, a line and a symbol series for each.
  EXPECT_EQ(w->Chart()->series().size(), 4);
  auto* y = qobject_cast<QValueAxis*>(w->Chart()->axes(Qt::Vertical).at(0));
  auto* x = qobject_cast<QValueAxis*>(w->Chart()->axes(Qt::Horizontal).at(0));
  EXPECT_TRUE(y->isGridLineVisible());
  EXPECT_FALSE(x->isGridLineVisible()) << "horizontal lines only, after the dialog was cancelled";

  // OK with a new title and another grid choice; the window applies them once the dialog has
  // closed.
  test::ModalAnswerer ok([](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("Text1")->setText("Panel 7");
    dialog->findChild<QComboBox*>("Combo1")->setCurrentIndex(3);
    dialog->findChild<QPushButton*>("Command2")->click();
  });
  w->Run(GraphWindowCommand::kOptions);
  EXPECT_EQ(w->Chart()->title(), "Panel 7");
  EXPECT_TRUE(x->isGridLineVisible());
}

}  // namespace
}  // namespace kovra

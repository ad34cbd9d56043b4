// The graph window on Qt Charts.
#include "app/ui/frmgraph.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>
#include <limits>

#include "app/engine/graphformat.h"
#include "app/platform/reportprinter.h"
#include "app/platform/xlsxworkbook.h"
#include "app/project/busyguard.h"
#include "app/shell/numberformat.h"
#include "app/ui/frmgraphopt.h"
#include "app/ui/helpbutton.h"
#include "app/ui/waitcursor.h"

namespace kovra {

namespace {

// Largest distance, in chart pixels, between the mouse and a point's drawn position for
// IdentifyPoint to report that point: 2.5 or 3.0 is reported, 3.1 is not.
constexpr double kPointIdPixels = 3;
// The window's minimum width and height in twips; at 96 dpi, 4000 * 96 / 1440 = 266.67, which
// rounds to 267 pixels.
constexpr int kMinimumTwips = 4000;
constexpr int kTwipsPerInch = 1440;
// Point sizes of the chart header font and of both axis title fonts, and the pen width of every
// curve line.
constexpr int kHeaderPoints = 15;
constexpr int kAxisTitlePoints = 10;
constexpr int kLineWidth = 3;
// Fraction of the data span added at each end of an axis by Extent; it is applied before
// applyNiceNumbers rounds the range.
constexpr double kAxisMargin = 0.03;
// The symbol size setting counts in half pixels of the marker's diameter.
constexpr double kMarkerPerSymbolSize = 2;
// Asked before an export only while the AskOfficeInstall option is 0; any answer but Yes cancels
// the export.
constexpr const char* kSpreadsheetQuestion =
    "This option will only work if a spreadsheet program is installed on this computer. Proceed?";

// The column must be a valid index into SeriesColors. One color serves a curve's line, its
// symbols' fill and their border.
QColor CurveColor(int column) {
  const RgbColor& rgb = SeriesColors[static_cast<std::size_t>(column)];
  return QColor(rgb.red, rgb.green, rgb.blue);
}

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// Looks the name up by table column and trims the surrounding blanks. The result names both series
// of a curve, and so its legend entry, and fills the Point ID curve label.
QString CurveName(int column) {
  const std::string_view name = CurveNames[static_cast<std::size_t>(column)];
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).trimmed();
}

// Takes the font by value, so the chart's own font is left unchanged and the copy keeps every
// attribute but the size.
QFont SizedFont(QFont font, int points) {
  font.setPointSize(points);
  return font;
}

// The range of one axis over every shown point, widened when all points share one value.
std::pair<double, double> Extent(const std::vector<GraphCurve>& curves, bool xAxis) {
  // Starting at +inf and -inf lets the first point set both bounds.
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (const GraphCurve& curve : curves)
    for (const auto& [x, y] : curve.points) {
      const double value = xAxis ? x : y;
      low = std::min(low, value);
      high = std::max(high, value);
    }
  // When there are no points, low is still +inf and high -inf, so the test fails and the axis
  // falls back to 0..1.
  if (!(low <= high)) return {0, 1};
  if (low == high) {
    // Adds 10% of the magnitude on each side, so y values all at 2.5 give 2.25..2.75. A shared
    // value of 0 would give zero width that way, so 0 gives -1..1 instead.
    const double margin = low == 0 ? 1 : std::abs(low) * 0.1;
    return {low - margin, high + margin};
  }
  // A little room, so that the symbols of the first and last points are not cut by the plot's edge.
  const double margin = (high - low) * kAxisMargin;
  // For example, points from 0 to 100 give -3..103.
  return {low - margin, high + margin};
}

}  // namespace

// Builds the chart, its two shared value axes, the Point ID frame and the menus. The chart holds
// no series until DrawCurve.
frmGraph::frmGraph(const WindowServices& services, AppSettings& settings, FileDialogs& dialogs,
                   PicturePrinter* printer, int units, std::function<void()> saveGraphSettings,
                   SpreadsheetOpener openSpreadsheet, std::function<std::string()> projectFile,
                   std::string documentsFolder, QWidget* parent)
    : QMainWindow(parent), deps_{services.messages,          settings, dialogs, std::move(saveGraphSettings),
                                 std::move(openSpreadsheet), printer,  units,   std::move(projectFile),
                                 std::move(documentsFolder)} {
  setObjectName("frmGraph");
  setWindowTitle("Graph");
  SetHelpTopic(*this, HelpTopic::kGraph);
  // The chart is handed to the view, which owns it from then on; the axes and series added later
  // belong to the chart.
  auto* chart = new QChart;
  chart->setObjectName("graph1");
  view_ = new QChartView(chart);
  view_->setObjectName("graph1View");
  view_->setRenderHint(QPainter::Antialiasing);
  // Mouse tracking makes the viewport send MouseMove without a button held. The filter passes each
  // move to eventFilter, and from there to IdentifyPoint.
  view_->viewport()->setMouseTracking(true);
  view_->viewport()->installEventFilter(this);
  axisX_ = new QValueAxis;
  axisY_ = new QValueAxis;
  // Tick values as they are ("400", "1.5"), without padding decimals.
  axisX_->setLabelFormat("%g");
  axisY_->setLabelFormat("%g");
  // Both axes are added to the chart once. Every series DrawCurve creates attaches to these same
  // two axes, so the ranges set on them apply to all curves.
  chart->addAxis(axisX_, Qt::AlignBottom);
  chart->addAxis(axisY_, Qt::AlignLeft);
  chart->setTitleFont(SizedFont(chart->titleFont(), kHeaderPoints));
  axisX_->setTitleFont(SizedFont(axisX_->titleFont(), kAxisTitlePoints));
  axisY_->setTitleFont(SizedFont(axisY_->titleFont(), kAxisTitlePoints));

  pointFrame_ = new QGroupBox("Point ID");
  pointFrame_->setObjectName("Frame1");
  auto* frameLayout = new QHBoxLayout(pointFrame_);
  // Adds a caption label and then an empty value label with the given object name. It returns the
  // value label, which IdentifyPoint fills.
  const auto addValue = [&](const char* caption, const char* name) {
    frameLayout->addWidget(new QLabel(caption));
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setMinimumWidth(60);
    frameLayout->addWidget(label);
    return label;
  };
  lblX_ = addValue("X-coord:", "lblX");
  lblSF_ = addValue("Stability Fact:", "lblSF");
  lblCurve_ = addValue("Curve:", "lblCurve");
  lblCurve_->setMinimumWidth(180);
  frameLayout->addStretch(1);

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  // Stretch factor 1 gives the chart all spare height, while the Point ID frame keeps its natural
  // height.
  layout->addWidget(view_, 1);
  layout->addWidget(pointFrame_);
  setCentralWidget(central);
  // Must follow the creation of pointFrame_, because the Point ID action's toggled handler shows
  // and hides that frame.
  BuildMenus();

  const int minimumPx = static_cast<int>(std::lround(kMinimumTwips * logicalDpiX() / double(kTwipsPerInch)));
  setMinimumSize(minimumPx, minimumPx);
  resize(760, 560);
}

namespace {

// A row whose caption is "-" becomes a separator. Its default command is never used, because
// BuildMenus skips separators before storing or connecting anything.
struct GraphMenuRow {
  const char* caption;  // "-" for a separator
  GraphWindowCommand command = GraphWindowCommand::kExit;
};

struct GraphMenu {
  const char* heading;
  const char* arrayName;
  std::vector<GraphMenuRow> rows;
};

// Built once, on the first call, and shared by every window.
const std::vector<GraphMenu>& GraphMenus() {
  static const std::vector<GraphMenu> menus{
      {"&File",
       "GraphFileItem",
       {{"&Print", GraphWindowCommand::kPrint},
        {"-"},
        {"&Export to Spreadsheet", GraphWindowCommand::kExport},
        {"-"},
        {"E&xit", GraphWindowCommand::kExit}}},
      {"&Edit", "GraphEditItem", {{"&Copy ", GraphWindowCommand::kCopy}}},
      {"&Options",
       "GraphOptionsItem",
       {{"&Point ID", GraphWindowCommand::kPointId}, {"Basic &Options", GraphWindowCommand::kOptions}}},
  };
  return menus;
}

}  // namespace

// Object names join the array name and the row's position, with separators counted. That makes
// "E&xit" GraphFileItem_4 and "&Export to Spreadsheet" GraphFileItem_2.
void frmGraph::BuildMenus() {
  for (const GraphMenu& table : GraphMenus()) {
    QMenu* menu = menuBar()->addMenu(table.heading);
    for (std::size_t index = 0; index < table.rows.size(); ++index) {
      const GraphMenuRow& row = table.rows[index];
      const bool separator = QString(row.caption) == "-";
      QAction* action = separator ? menu->addSeparator() : menu->addAction(row.caption);
      action->setObjectName(QString("%1_%2").arg(table.arrayName).arg(index));
      if (separator) continue;
      // Only real items are stored, in menu order; Action searches this list.
      actions_.emplace_back(row.command, action);
      // The Point ID item moves its own check mark: the frame follows the mark however it moved.
      if (row.command == GraphWindowCommand::kPointId) continue;
      connect(action, &QAction::triggered, this, [this, command = row.command] { Run(command); });
    }
  }
  // Never null here, since the Options table contains a kPointId row.
  pointIdItem_ = Action(GraphWindowCommand::kPointId);
  pointIdItem_->setCheckable(true);
  pointIdItem_->setChecked(true);
  // Both a click on the item and Run's toggle() emit toggled, so the frame's visibility always
  // matches the check mark. The mark starts checked and the frame starts shown.
  connect(pointIdItem_, &QAction::toggled, this, [this](bool checked) { pointFrame_->setVisible(checked); });
}

// Linear search that returns the first action with that command, or nullptr when none has it.
QAction* frmGraph::Action(GraphWindowCommand command) const {
  for (const auto& [rowCommand, action] : actions_)
    if (rowCommand == command) return action;
  return nullptr;
}

QChart* frmGraph::Chart() const {
  return view_->chart();
}

// kind_ must be set first, because ApplySettings indexes the axis titles by it.
// PrepareGraphSettings runs before ApplySettings so the titles exist. columns_ decides the curves
// the next DrawCurve builds; before any DrawCurve, curves_ is empty and no curve is styled.
void frmGraph::GraphInit(int kind, int columns, const ProjectParms& calcParms) {
  kind_ = kind;
  PrepareGraphSettings(deps_.settings.graph, deps_.settings.graphDefaults, kind, deps_.units);
  columns_ = GraphCurveColumns(columns, calcParms);
  ApplySettings();
}

void frmGraph::DrawCurve(const GraphData& data) {
  // removeAllSeries deletes the old series, so the stored pointers to them are dropped at once.
  Chart()->removeAllSeries();
  lines_.clear();
  symbols_.clear();
  // curves_, lines_ and symbols_ stay parallel: entry s of each belongs to the same curve.
  // ApplyCurveStyle, IdentifyPoint and PointPosition rely on that.
  curves_ = MakeGraphCurves(data, columns_);
  for (const GraphCurve& curve : curves_) {
    auto* line = new QLineSeries;
    auto* symbols = new QScatterSeries;
    for (const auto& [x, y] : curve.points) {
      line->append(x, y);
      symbols->append(x, y);
    }
    const QString name = CurveName(curve.column);
    line->setName(name);
    symbols->setName(name);
    // Each curve is drawn twice from the same points: as a line and as scatter symbols. A series
    // must be in the chart before it can attach to the chart's axes.
    for (QXYSeries* series : {static_cast<QXYSeries*>(line), static_cast<QXYSeries*>(symbols)}) {
      Chart()->addSeries(series);
      series->attachAxis(axisX_);
      series->attachAxis(axisY_);
    }
    lines_.push_back(line);
    symbols_.push_back(symbols);
  }
  const auto [xLow, xHigh] = Extent(curves_, true);
  const auto [yLow, yHigh] = Extent(curves_, false);
  axisX_->setRange(xLow, xHigh);
  axisY_->setRange(yLow, yHigh);
  // May widen the ranges outward to round tick values.
  axisX_->applyNiceNumbers();
  axisY_->applyNiceNumbers();
  // Runs last because the styles need the new series in lines_ and symbols_, and their legend
  // markers exist only after addSeries.
  ApplySettings();
}

// The X title is chosen by kind_ and the Y title by YAxisTitleIndex(kind_). The legend is shown
// only for CurveLegend == 1; any other value hides it.
void frmGraph::ApplySettings() {
  const GraphSettings& graph = deps_.settings.graph;
  Chart()->setTitle(Text(graph.GraphTitle));
  axisX_->setTitleText(Text(graph.XAxisTitle[static_cast<std::size_t>(kind_)]));
  axisY_->setTitleText(Text(graph.YAxisTitle[static_cast<std::size_t>(YAxisTitleIndex(kind_))]));
  // Horizontal grid lines belong to the Y axis and vertical ones to the X axis.
  axisY_->setGridLineVisible(HorizontalGrid(graph.GridStyle));
  axisX_->setGridLineVisible(VerticalGrid(graph.GridStyle));
  Chart()->legend()->setVisible(graph.CurveLegend == 1);
  for (std::size_t s = 0; s < curves_.size(); ++s) ApplyCurveStyle(s);
}

// s indexes the three parallel vectors; GraphStyle decides whether the line, the symbols or both
// are visible.
void frmGraph::ApplyCurveStyle(std::size_t s) {
  const GraphSettings& graph = deps_.settings.graph;
  const QColor color = CurveColor(curves_[s].column);
  const bool lines = GraphLinesShown(graph.GraphStyle);
  lines_[s]->setPen(QPen(color, kLineWidth));
  lines_[s]->setVisible(lines);
  QScatterSeries* symbols = symbols_[s];
  symbols->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  // For example, a SymbolSize of 5 gives a 10 pixel circle.
  symbols->setMarkerSize(graph.SymbolSize * kMarkerPerSymbolSize);
  symbols->setColor(color);
  symbols->setBorderColor(color);
  symbols->setVisible(GraphSymbolsShown(graph.GraphStyle));
  // One legend entry per curve: its line, or its symbol where no line is drawn.
  for (QLegendMarker* marker : Chart()->legend()->markers(lines_[s])) marker->setVisible(lines);
  for (QLegendMarker* marker : Chart()->legend()->markers(symbols)) marker->setVisible(!lines);
}

// Reverses ApplySettings for what the chart holds; GraphStyle is not read back. SymbolSize comes
// from the first curve, since all curves share it, and stays untouched when no curve is drawn.
// GridStyle adds 1 for horizontal and 2 for vertical lines, so both give 3, matching the options
// dialog's "Horizontal & Vertical" item.
void frmGraph::ReadBack() {
  GraphSettings& graph = deps_.settings.graph;
  if (!symbols_.empty())
    graph.SymbolSize = static_cast<int>(std::lround(symbols_.front()->markerSize() / kMarkerPerSymbolSize));
  graph.CurveLegend = Chart()->legend()->isVisible() ? 1 : 0;
  graph.GraphTitle = Chart()->title().toStdString();
  graph.XAxisTitle[static_cast<std::size_t>(kind_)] = axisX_->titleText().toStdString();
  graph.YAxisTitle[static_cast<std::size_t>(YAxisTitleIndex(kind_))] = axisY_->titleText().toStdString();
  graph.GridStyle = (axisY_->isGridLineVisible() ? 1 : 0) + (axisX_->isGridLineVisible() ? 2 : 0);
}

void frmGraph::changeEvent(QEvent* event) {
  // While the options dialog is open it owns the settings: the focus moving as it closes must not
  // read the chart's old state back over what the dialog stored.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !optionsOpen_) ReadBack();
  QMainWindow::changeEvent(event);
}

// The result of IdentifyPoint is ignored. The base filter's answer lets the viewport still handle
// the move.
bool frmGraph::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::MouseMove)
    IdentifyPoint(static_cast<QMouseEvent*>(event)->position().toPoint());
  return QMainWindow::eventFilter(watched, event);
}

// s and index must be in range; they are not checked. The value is mapped through the line series'
// axes to chart coordinates, then to the scene, then to the view.
QPoint frmGraph::PointPosition(int s, int index) const {
  const auto& [x, y] = curves_[static_cast<std::size_t>(s)].points[static_cast<std::size_t>(index)];
  const QPointF inChart = Chart()->mapToPosition(QPointF(x, y), lines_[static_cast<std::size_t>(s)]);
  return view_->mapFromScene(Chart()->mapToScene(inChart));
}

// Maps the viewport position through the scene into chart coordinates. Only positions inside the
// plot area are searched, and the nearest point over all curves is kept. The strict comparison
// keeps the first of equal distances, so an earlier curve wins a tie. When nothing is near, only
// the cursor is reset and the labels keep their last values.
bool frmGraph::IdentifyPoint(const QPoint& viewportPos) {
  const QPointF inChart = Chart()->mapFromScene(view_->mapToScene(viewportPos));
  double best = std::numeric_limits<double>::infinity();
  std::size_t bestCurve = 0, bestPoint = 0;
  if (Chart()->plotArea().contains(inChart)) {
    for (std::size_t s = 0; s < curves_.size(); ++s)
      for (std::size_t p = 0; p < curves_[s].points.size(); ++p) {
        const auto& [x, y] = curves_[s].points[p];
        const QPointF at = Chart()->mapToPosition(QPointF(x, y), lines_[s]);
        const double distance = std::hypot(at.x() - inChart.x(), at.y() - inChart.y());
        if (distance < best) {
          best = distance;
          bestCurve = s;
          bestPoint = p;
        }
      }
  }
  // Also catches best still at infinity, when the mouse is outside the plot area or there are no
  // points.
  if (!(best <= kPointIdPixels)) {
    view_->viewport()->unsetCursor();
    return false;
  }
  const auto& [x, y] = curves_[bestCurve].points[bestPoint];
  lblSF_->setText(Text(FormatNumber(y, "##0.00")));
  lblX_->setText(Text(FormatNumber(x, "##0.00")));
  lblCurve_->setText(CurveName(curves_[bestCurve].column));
  view_->viewport()->setCursor(Qt::CrossCursor);
  return true;
}

void frmGraph::Run(GraphWindowCommand command) {
  switch (command) {
    case GraphWindowCommand::kPrint:
      PrintGraph();
      break;
    case GraphWindowCommand::kExport:
      ExportToExcel();
      break;
    case GraphWindowCommand::kExit:
      close();
      break;
    case GraphWindowCommand::kCopy:
      // Copies the view as it is on screen, at the widget's current size.
      QGuiApplication::clipboard()->setPixmap(view_->grab());
      break;
    case GraphWindowCommand::kPointId:
      // Flips the check; the toggled handler from BuildMenus then shows or hides the frame.
      pointIdItem_->toggle();
      break;
    case GraphWindowCommand::kOptions:
      ShowOptions();
      break;
  }
}

// Without a printer nothing happens. The history line is written from the paint callback, so it is
// added only when that callback runs.
void frmGraph::PrintGraph() {
  if (!deps_.printer) return;
  const PicturePrintJob job{deps_.messages, Printout::kGraph,
                            PrintFileProposal(Printout::kGraph, ProjectFile(), deps_.documentsFolder)};
  PrintPictureAsked(*deps_.printer, job, this, [this](QPainter& painter, const QRectF& page) {
    deps_.messages.AddHistoryLine("Printing Graph");
    PaintChart(painter, page);
  });
}

// If the painter cannot begin on the printer, nothing is printed and no message is shown. The
// whole painter viewport serves as the page.
void frmGraph::PrintTo(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  PaintChart(painter, painter.viewport());
}

// Scales the view's size to fit the page while keeping its proportions, and places it at the
// page's top-left corner. A 760x500 view on a 1000x1000 page is drawn at 1000x657.9.
void frmGraph::PaintChart(QPainter& painter, const QRectF& page) {
  QSizeF size = view_->size();
  size.scale(page.size(), Qt::KeepAspectRatio);
  const QRectF target(page.x(), page.y(), size.width(), size.height());
  view_->render(&painter, target, view_->viewport()->rect());
}

// Gives an empty name when no callback was given.
std::string frmGraph::ProjectFile() const {
  return deps_.projectFile ? deps_.projectFile() : std::string();
}

void frmGraph::ExportToExcel() {
  if (deps_.settings.options.AskOfficeInstall == 0 &&
      deps_.messages.ShowMessage(kSpreadsheetQuestion, MsgStyle::kYesNo) != MsgResult::kYes)
    return;
  // Named after the project in the user's documents, as a printout to a file is.
  FileDialogRequest request;
  request.Kind = FileDialogKind::kSaveAs;
  request.Title = "Export to Spreadsheet";
  request.InitialFolder = deps_.documentsFolder;
  // The proposed name is the project file's stem with ".xlsx" added.
  request.FileName = ProjectFileStem(ProjectFile()) + ".xlsx";
  request.Filters = {{"Spreadsheet Files", "*.xlsx"}};
  request.DefaultSuffix = "xlsx";
  request.ConfirmOverwrite = true;
  const std::optional<std::string> path = deps_.dialogs.ChooseFile(request);
  // No path means the user cancelled the file dialog.
  if (!path) return;
  bool written = false;
  {
    // The block ends the wait cursor and the busy guard before any message below is shown.
    WaitCursor pointer;
    BusyGuard busy(pointer);
    written = ExportTo(*path);
  }
  // On failure ExportTo has already shown the error.
  if (!written) return;
  if (deps_.openSpreadsheet) {
    // The desktop answers later, perhaps after this window has closed: the program's messages outlive it.
    deps_.openSpreadsheet(*path, [&messages = deps_.messages, file = *path](const std::string& reason) {
      messages.ShowMessage(SpreadsheetNotOpenedText(file, reason), MsgStyle::kWarning);
    });
  }
  // Shown right after the opener is asked, without waiting for its answer.
  deps_.messages.ShowMessage(ExportedCurvesText(static_cast<int>(curves_.size()), *path));
}

bool frmGraph::ExportTo(const std::filesystem::path& path) {
  // A returned error is shown as a stop message, and the caller is told that nothing was written.
  if (const auto error = WriteXlsxWorkbook(path, GraphSheetCells(curves_))) {
    deps_.messages.ShowMessage(*error, MsgStyle::kStop);
    return false;
  }
  return true;
}

void frmGraph::ShowOptions() {
  // Stores the chart's current state first, so the dialog starts from what is shown.
  ReadBack();
  // Stops changeEvent's ReadBack while the dialog has the focus. The dialog is destroyed before
  // the flag clears.
  optionsOpen_ = true;
  {
    frmGraphOpt dialog(GraphOptionsContext{deps_.settings.graph, deps_.settings.graphDefaults, kind_,
                                           deps_.units, deps_.saveGraphSettings},
                       this);
    dialog.exec();
  }
  optionsOpen_ = false;
  // Applied after both OK and Cancel: after Cancel the settings are unchanged, so the chart keeps
  // its look.
  ApplySettings();
}

}  // namespace kovra

// The graph window: the curves of one parametric graph run on a chart, with point identification, print,
// copy, spreadsheet export and the graph options.
#pragma once

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "app/engine/graphdata.h"
#include "app/engine/graphsheet.h"
#include "app/platform/desktopopener.h"
#include "app/platform/pictureprinter.h"
#include "app/project/filedialogs.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"
#include "app/ui/windowservices.h"

class QAction;
class QChart;
class QChartView;
class QGroupBox;
class QLabel;
class QLineSeries;
class QPainter;
class QPrinter;
class QScatterSeries;
class QValueAxis;

namespace kovra {

// Opens a written spreadsheet; `failed` hears later when the desktop could not.
using SpreadsheetOpener = std::function<void(const std::filesystem::path&, OpenFailed failed)>;

// What the graph window's menu items run; each item names its command.
enum class GraphWindowCommand { kPrint, kExport, kExit, kCopy, kPointId, kOptions };

// Caption "Graph". Menus: File ("&Print", "&Export to Spreadsheet", "E&xit"),
// Edit ("&Copy "), Options ("&Point ID", "Basic &Options"); actions are named
// after their array and place ("GraphFileItem_2" and so on). Whenever the window stops being the
// active one, the chart's titles, grid, legend and symbol size are read back
// into the graph settings.
class frmGraph : public QMainWindow {
  Q_OBJECT
public:
  // `settings`: the graph section, its defaults and the AskOfficeInstall
  // option; `dialogs` ask for the export file; `printer` prints as the plan
  // prints (none: Print does nothing); `units` is the project's unit system,
  // for the axis titles. `saveGraphSettings` writes the graph section of the
  // settings file (the options dialog's OK); `openSpreadsheet` opens a written
  // spreadsheet with the desktop's program (DesktopOpener::Open) and calls back
  // when it could not. An export or a printout to a file
  // is proposed in `documentsFolder`, named after `projectFile`.
  frmGraph(const WindowServices& services, AppSettings& settings, FileDialogs& dialogs,
           PicturePrinter* printer, int units, std::function<void()> saveGraphSettings,
           SpreadsheetOpener openSpreadsheet, std::function<std::string()> projectFile,
           std::string documentsFolder, QWidget* parent = nullptr);

  // Settings for `kind` (rebuilt when the titles are missing or in other
  // units), then titles, grid and header; the curves shown follow the table's
  // columns and the layout of `calcParms`.
  void GraphInit(int kind, int columns, const ProjectParms& calcParms);
  // Loads the table's curves into the chart with the current styles.
  void DrawCurve(const GraphData& data);
  // Applies the graph settings to the chart: header, titles, grid, legend, styles.
  void ApplySettings();
  // The chart's state back into the graph settings.
  void ReadBack();

  void Run(GraphWindowCommand command);
  QAction* Action(GraphWindowCommand command) const;

  // Point identification at a position of the chart view (its viewport):
  // true when a point lies within 3 pixels; the Point ID labels then show it.
  bool IdentifyPoint(const QPoint& viewportPos);
  void PrintTo(QPrinter& printer);
  // The chart as large as `page` allows, in the proportions it has on screen.
  void PaintChart(QPainter& painter, const QRectF& page);
  // Writes the shown curves; false (after a message) when the file cannot be written.
  bool ExportTo(const std::filesystem::path& path);

  QChartView* ChartView() const { return view_; }
  QChart* Chart() const;
  const std::vector<GraphCurve>& Curves() const { return curves_; }
  // Where point `index` of shown curve `s` (from 0) lies in the view's viewport.
  QPoint PointPosition(int s, int index) const;

protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildMenus();
  void PrintGraph();
  void ApplyCurveStyle(std::size_t s);
  void ExportToExcel();
  std::string ProjectFile() const;
  void ShowOptions();

  // The services and the constructor's parameters.
  struct Deps {
    Messages& messages;
    AppSettings& settings;
    FileDialogs& dialogs;
    std::function<void()> saveGraphSettings;
    SpreadsheetOpener openSpreadsheet;
    PicturePrinter* printer;
    int units;
    std::function<std::string()> projectFile;
    std::string documentsFolder;
  };
  Deps deps_;
  int kind_ = 0;
  bool optionsOpen_ = false;
  QChartView* view_;
  QValueAxis* axisX_;
  QValueAxis* axisY_;
  QGroupBox* pointFrame_;
  QLabel* lblX_;
  QLabel* lblSF_;
  QLabel* lblCurve_;
  QAction* pointIdItem_ = nullptr;
  std::vector<std::pair<GraphWindowCommand, QAction*>> actions_;
  std::vector<int> columns_;  // the table columns of the shown curves
  std::vector<GraphCurve> curves_;
  std::vector<QLineSeries*> lines_;
  std::vector<QScatterSeries*> symbols_;
};

}  // namespace kovra

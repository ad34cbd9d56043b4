// The Graph items of the Output menu: the progress window of the run and the
// graph window over the window that asked for it. What runs is decided in
// app/uicore's GraphRun.
#pragma once

#include <QPointer>
#include <filesystem>
#include <functional>
#include <string>

#include "app/platform/pictureprinter.h"
#include "app/project/filedialogs.h"
#include "app/ui/frmgraph.h"
#include "app/ui/ownedwindow.h"
#include "app/ui/windowservices.h"
#include "app/uicore/graphrun.h"

class QWidget;

namespace kovra {

class frmMain;

struct GraphCommandDeps {
  GraphRunDeps run;
  WindowServices services;
  // The graph window's own parameters (see frmGraph).
  AppSettings& settings;
  FileDialogs& dialogs;
  PicturePrinter* printer = nullptr;
  std::function<void()> saveGraphSettings;
  std::function<std::string()> projectFile;
  std::string documentsFolder;
  // While laminated steps run, closing this window stops them first; null for none.
  frmMain* mainWindow = nullptr;
};

class GraphCommand {
public:
  explicit GraphCommand(GraphCommandDeps deps);
  ~GraphCommand();

  // Runs graph `kind` and opens its window over `owner`. While the laminated
  // steps run, the progress window stands over `owner` (which takes no
  // command), and a second request is refused; closing the main window
  // (GraphCommandDeps::mainWindow) stops the steps first.
  void Run(int kind, QWidget* owner);

  bool Running() const { return run_.Running(); }
  frmGraph* Window() const { return window_.Get(); }

private:
  class OwnerView;

  GraphCommandDeps deps_;
  GraphRun run_;
  WindowHolder<frmGraph> window_;
};

}  // namespace kovra

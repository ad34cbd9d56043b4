// The main window of the program.
#include "app/ui/mainwindow.h"

namespace kovra {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMain");
  setWindowTitle("KOVRA-NEMBA");
  resize(900, 640);
}

}  // namespace kovra

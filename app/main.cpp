// KOVRA-NEMBA: pillar design for room-and-pillar coal mine panels.
#include <QApplication>

#include "app/ui/mainwindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kovra::MainWindow window;
  window.show();
  return app.exec();
}

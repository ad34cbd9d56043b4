// KOVRA-NEMBA: pillar design for room-and-pillar coal mine panels.
#include <QApplication>
#include <QStringList>
#include <string>
#include <vector>

#include "app/shell/startupenvironment.h"
#include "app/ui/kovraapp.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kovra::ForceDotDecimal();
  std::vector<std::string> arguments;
  const QStringList all = QCoreApplication::arguments();
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());

  kovra::KovraApp program;
  // Declining the disclaimer ends the program before its window is shown.
  if (!program.Start(QCoreApplication::applicationFilePath().toStdString(), arguments)) return 0;
  return app.exec();
}

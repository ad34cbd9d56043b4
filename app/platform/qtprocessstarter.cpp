// Starts a program detached from this one.
#include "app/platform/qtprocessstarter.h"

#include <QProcess>
#include <QStringList>

namespace kovra {

bool QtProcessStarter::StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  if (program.empty()) return false;
  QStringList args;
  for (const std::string& argument : arguments) args << QString::fromStdString(argument);
  return QProcess::startDetached(QString::fromStdString(program), args);
}

}  // namespace kovra

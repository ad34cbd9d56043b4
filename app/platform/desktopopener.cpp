// The desktop's opener as a child process whose end is watched.
#include "app/platform/desktopopener.h"

#include <QCoreApplication>
#include <QProcess>
#include <memory>
#include <vector>

namespace kovra {

namespace {

// Only the last line matters; the program may stand in for the opened one and write for hours.
constexpr qsizetype kLastLineMax = 500;

QString LastLine(const QByteArray& text) {
  const QList<QByteArray> lines = text.trimmed().split('\n');
  return QString::fromLocal8Bit(lines.isEmpty() ? QByteArray() : lines.last().trimmed()).left(kLastLineMax);
}

// A child process owned by the application, not by a window (closing a window
// must not end the program it started), whose failure is told to `failed`.
QProcess* WatchedProcess(const QString& program, const OpenFailed& failed) {
  auto* process = new QProcess(QCoreApplication::instance());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardInputFile(QProcess::nullDevice());
  auto lastLine = std::make_shared<QString>();
  QObject::connect(process, &QProcess::readyReadStandardError, process, [process, lastLine] {
    const QString line = LastLine(process->readAllStandardError());
    if (!line.isEmpty()) *lastLine = line;
  });
  QObject::connect(process, &QProcess::finished, process,
                   [process, failed, lastLine, program](int exitCode, QProcess::ExitStatus status) {
                     const QString rest = LastLine(process->readAllStandardError());
                     if (!rest.isEmpty()) *lastLine = rest;
                     if (status == QProcess::CrashExit)
                       failed(("The program " + program + " stopped unexpectedly.").toStdString());
                     else if (exitCode != 0)
                       failed(lastLine->isEmpty() ? ("The program " + program + " ended with code " +
                                                     QString::number(exitCode) + ".")
                                                        .toStdString()
                                                  : lastLine->toStdString());
                     process->deleteLater();
                   });
  return process;
}

// What still runs when the program quits: a viewer the user still reads must
// not end with the program, and a QProcess ends its process when deleted, so
// these are let go, never deleted, and kept here where they stay reachable.
std::vector<QProcess*>& LeftRunning() {
  static std::vector<QProcess*> processes;
  return processes;
}

void LeaveRunningAtQuit(QProcess* process) {
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, process, [process] {
    if (process->state() == QProcess::NotRunning) return;
    process->disconnect();
    process->setParent(nullptr);
    LeftRunning().push_back(process);
  });
}

}  // namespace

void DesktopOpener::Open(const std::string& path, OpenFailed failed) const {
  const QString program = QString::fromStdString(program_);
  QProcess* process = WatchedProcess(program, failed);
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, failed, program](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;  // a crash ends in finished()
                     failed(("The program " + program + " could not be started.").toStdString());
                     process->deleteLater();
                   });
  process->start(program, {QString::fromStdString(path)});
}

bool StartWatched(const std::string& program, const std::vector<std::string>& arguments, OpenFailed failed) {
  // Only until the program runs (or could not): never until it ends.
  constexpr int kStartWaitMs = 10000;
  if (program.empty()) return false;
  QStringList args;
  for (const std::string& argument : arguments) args << QString::fromStdString(argument);
  QProcess* process = WatchedProcess(QString::fromStdString(program), failed);
  process->start(QString::fromStdString(program), args);
  if (!process->waitForStarted(kStartWaitMs)) {
    delete process;
    return false;
  }
  LeaveRunningAtQuit(process);
  return true;
}

}  // namespace kovra

// The desktop's opener as a child process whose end is watched.
#include "app/platform/desktopopener.h"

#include <QCoreApplication>
#include <QProcess>
#include <memory>

namespace kovra {

namespace {

// Only the last line matters; the program may stand in for the opened one and write for hours.
constexpr qsizetype kLastLineMax = 500;

QString LastLine(const QByteArray& text) {
  const QList<QByteArray> lines = text.trimmed().split('\n');
  return QString::fromLocal8Bit(lines.isEmpty() ? QByteArray() : lines.last().trimmed()).left(kLastLineMax);
}

}  // namespace

void DesktopOpener::Open(const std::string& path, OpenFailed failed) const {
  // Owned by the application, not by a window: closing the window must not end the program it started.
  auto* process = new QProcess(QCoreApplication::instance());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardInputFile(QProcess::nullDevice());
  auto lastLine = std::make_shared<QString>();
  QObject::connect(process, &QProcess::readyReadStandardError, process, [process, lastLine] {
    const QString line = LastLine(process->readAllStandardError());
    if (!line.isEmpty()) *lastLine = line;
  });
  const QString program = QString::fromStdString(program_);
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, failed, program](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;  // a crash ends in finished()
                     failed(("The program " + program + " could not be started.").toStdString());
                     process->deleteLater();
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
  process->start(program, {QString::fromStdString(path)});
}

}  // namespace kovra

// Runs a helper program with QProcess inside a local event loop.
#include "app/platform/qtprocessrunner.h"

#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>

namespace kovra {

namespace {

QStringList ToQStringList(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  return list;
}

}  // namespace

ProcessOutcome QtProcessRunner::Run(const std::filesystem::path& program,
                                    const std::vector<std::string>& arguments,
                                    const std::function<bool()>& cancelRequested) {
  ProcessOutcome outcome;
  QProcess process;
  process.setProgram(QString::fromStdString(program.string()));
  process.setArguments(ToQStringList(arguments));
  // The library's progress lines are not shown; left unread they would fill the pipe.
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted(-1)) {
    outcome.status = ProcessOutcome::Status::kFailedToStart;
    outcome.startError = process.errorString().toStdString();
    return outcome;
  }

  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  bool cancelled = false;
  QTimer poll;
  poll.setInterval(cancelPollMs_);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!cancelled && cancelRequested && cancelRequested()) {
      cancelled = true;
      process.kill();
    }
  });
  if (cancelRequested) poll.start();
  // finished is only emitted from the event loop, so it cannot have been missed before exec.
  if (process.state() != QProcess::NotRunning)
    loop.exec(cancelRequested ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  poll.stop();
  process.waitForFinished(-1);

  outcome.standardError = process.readAllStandardError().toStdString();
  outcome.exitCode = process.exitCode();
  if (cancelled)
    outcome.status = ProcessOutcome::Status::kCancelled;
  else if (process.exitStatus() == QProcess::CrashExit)
    outcome.status = ProcessOutcome::Status::kCrashed;
  else
    outcome.status = ProcessOutcome::Status::kExited;
  return outcome;
}

}  // namespace kovra

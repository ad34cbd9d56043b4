// Runs a helper program with QProcess inside a local event loop.
#include "app/platform/qtprocessrunner.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <csignal>

#include "app/engine/runlock.h"

namespace kovra {

namespace {

// The exit code of a child that could not be tied to this process: it never ran the program.
constexpr int kChildSetupFailed = 127;

QStringList ToQStringList(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  return list;
}

}  // namespace

ProcessOutcome QtProcessRunner::Run(const std::filesystem::path& program,
                                    const std::vector<std::string>& arguments,
                                    const std::function<bool()>& cancelRequested) {
  return Start(program, arguments, -1, cancelRequested);
}

ProcessOutcome QtProcessRunner::RunHoldingLock(const std::filesystem::path& program,
                                               const std::vector<std::string>& arguments, const RunLock& lock,
                                               const std::function<bool()>& cancelRequested) {
  return Start(program, arguments, lock.Descriptor(), cancelRequested);
}

ProcessOutcome QtProcessRunner::Start(const std::filesystem::path& program,
                                      const std::vector<std::string>& arguments, int lockDescriptor,
                                      const std::function<bool()>& cancelRequested) {
  ProcessOutcome outcome;
  QProcess process;
  process.setProgram(QString::fromStdString(program.string()));
  process.setArguments(ToQStringList(arguments));
  // The library's progress lines are not shown; left unread they would fill the pipe.
  process.setStandardOutputFile(QProcess::nullDevice());
  // Runs in the child between fork and exec, so only async-signal-safe calls.
  // The death signal survives the exec; the parent check closes the gap of a
  // parent that died before the signal was asked for. The lock's descriptor is
  // closed on exec everywhere else; here the child's own copy is kept across it.
  const pid_t parent = ::getpid();
  process.setChildProcessModifier([parent, lockDescriptor] {
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(kChildSetupFailed);
    if (lockDescriptor >= 0 && ::fcntl(lockDescriptor, F_SETFD, 0) != 0) ::_exit(kChildSetupFailed);
  });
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

// Waiting for the programs a test started through QProcess: the watched
// starters end and delete their processes from the event loop, so a test
// pumps it until none is left before it looks at what was told.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace kovra::test {

// True once every QProcess under the application has ended and been deleted;
// false after a generous minute.
inline bool StartedProgramsEnded() {
  QElapsedTimer timer;
  timer.start();
  while (!QCoreApplication::instance()->findChildren<QProcess*>().isEmpty() && timer.elapsed() < 60000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty();
}

}  // namespace kovra::test

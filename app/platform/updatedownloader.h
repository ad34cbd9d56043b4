// The one downloader of the program update (the version file and the setup
// program), on QNetworkAccessManager. It never blocks: results arrive through
// callbacks from the event loop. A transfer counts only when the address is
// trusted (https, or http to a loopback host), the answer's status is 200, it
// ended normally and its body is exactly as long as its Content-Length says
// (an answer without one, chunked or ended by closing, counts as whole: the
// size limit and the setup program's digest guard it).
//
// Each transfer has its limits (TransferLimits): an answer whose stated length
// or whose bytes pass the size limit, or that is still running at the
// deadline, is stopped at once and nothing of it is kept. The identity
// encoding is asked for, so the length and the limit count the very bytes
// that are stored; an answer encoded anyway is refused.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "app/shell/updaterules.h"

class QNetworkReply;
class QSaveFile;

namespace kovra {

struct DownloadResult {
  bool ok = false;
  QByteArray data;  // FetchToMemory only
  QString error;    // why it failed
};

class UpdateDownloader : public QObject {
public:
  using Done = std::function<void(const DownloadResult&)>;
  using Progress = std::function<void(qint64 received, qint64 total)>;

  explicit UpdateDownloader(QObject* parent = nullptr);
  ~UpdateDownloader() override;

  // Fetches a small file into memory.
  void FetchToMemory(const QUrl& url, TransferLimits limits, Done done);
  // Fetches into `path`, which is replaced only when the whole body arrived.
  void FetchToFile(const QUrl& url, const QString& path, TransferLimits limits, Progress progress, Done done);
  // Stops the transfer under way; its callback is not called.
  void Abort();
  bool Busy() const { return !reply_.isNull(); }

  static constexpr qint64 kBlockBytes = 16384;
  // Without a byte for this long the transfer fails.
  static constexpr int kTransferTimeoutMs = 30000;

private:
  void Start(const QUrl& url, TransferLimits limits, Done done);
  void CheckHeaders();
  void ReadBlocks();
  void Finish();
  void Fail(const QString& error);

  QNetworkAccessManager manager_;
  QTimer deadline_;
  QPointer<QNetworkReply> reply_;
  std::unique_ptr<QSaveFile> file_;
  QByteArray data_;
  qint64 maxBytes_ = 0;
  qint64 received_ = 0;
  bool failed_ = false;
  bool finishing_ = false;
  QString error_;
  Progress progress_;
  Done done_;
};

}  // namespace kovra

// The one downloader of the program update.
#include "app/platform/updatedownloader.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include "app/shell/updaterules.h"

namespace kovra {

namespace {

QString StatusProblem(int status) {
  const QString text = QString("The server answered with status %1").arg(status);
  // Redirects are never followed (the answer must be the file itself): a bare 302 would read like a fault.
  return status >= 300 && status < 400 ? text + ", a redirect, which is not followed" : text;
}

// Said in place of the network's own "Connection closed", which names no fault of the file.
QString ShortFileProblem(qint64 announced, qint64 received) {
  return QString("The file ended before its announced length of %1 bytes (%2 bytes arrived)")
      .arg(announced)
      .arg(received);
}

}  // namespace

UpdateDownloader::UpdateDownloader(QObject* parent) : QObject(parent) {
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] {
    Fail(QString("The transfer did not end within %1 seconds").arg(deadline_.interval() / 1000));
  });
}

UpdateDownloader::~UpdateDownloader() {
  Abort();
}

void UpdateDownloader::FetchToMemory(const QUrl& url, TransferLimits limits, Done done) {
  Abort();
  Start(url, limits, std::move(done));
}

void UpdateDownloader::FetchToFile(const QUrl& url, const QString& path, TransferLimits limits,
                                   Progress progress, Done done) {
  Abort();
  file_ = std::make_unique<QSaveFile>(path);
  progress_ = std::move(progress);
  if (!file_->open(QIODevice::WriteOnly)) {
    const QString error = "Cannot write " + path + ": " + file_->errorString();
    file_.reset();
    progress_ = nullptr;
    done(DownloadResult{false, {}, error});
    return;
  }
  Start(url, limits, std::move(done));
}

void UpdateDownloader::Start(const QUrl& url, TransferLimits limits, Done done) {
  data_.clear();
  received_ = 0;
  maxBytes_ = limits.maxBytes;
  failed_ = false;
  error_.clear();
  if (!IsTrustedUpdateUrl(url)) {
    if (file_) file_->cancelWriting();
    file_.reset();
    progress_ = nullptr;
    done(DownloadResult{false, {}, "Refused address (https only): " + url.toString()});
    return;
  }
  done_ = std::move(done);
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  // A redirect is not followed: the answer must be the file itself (status 200).
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setHeader(QNetworkRequest::UserAgentHeader, QCoreApplication::applicationName());
  // The bytes as stored on the server: Content-Length and the size limit then
  // count what is kept (a compressed answer's length is not its text's).
  request.setRawHeader("Accept-Encoding", "identity");
  request.setTransferTimeout(kTransferTimeoutMs);
  QNetworkReply* reply = manager_.get(request);
  reply->setReadBufferSize(kBlockBytes);
  reply_ = reply;
  deadline_.start(limits.deadlineMs);
  connect(reply, &QNetworkReply::metaDataChanged, this, [this] { CheckHeaders(); });
  connect(reply, &QNetworkReply::readyRead, this, [this] { ReadBlocks(); });
  connect(reply, &QNetworkReply::finished, this, [this] { Finish(); });
}

// Refuses an answer by its headers, before any of its body is read.
void UpdateDownloader::CheckHeaders() {
  if (!reply_ || failed_) return;
  const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid() && status.toInt() != 200) {
    // An error page is neither stored nor read to its end.
    Fail(StatusProblem(status.toInt()));
    return;
  }
  const QByteArray encoding = reply_->rawHeader("Content-Encoding").trimmed().toLower();
  if (!encoding.isEmpty() && encoding != "identity") {
    Fail("The server sent an encoded answer (" + QString::fromLatin1(encoding) + ") that was not asked for");
    return;
  }
  const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
  if (length.isValid() && length.toLongLong() > maxBytes_) {
    Fail(QString("The file is larger than the %1 bytes allowed").arg(maxBytes_));
    return;
  }
  // Qt drops what it holds back for a throttled reply when the connection
  // breaks off, so a file cut short would seem shorter than what arrived. A body
  // of an announced length within the limit is all Qt ever takes, so it may be
  // read freely; one of unknown length stays throttled, which stops it near the limit.
  if (status.isValid() && length.isValid() && !reply_->hasRawHeader("Transfer-Encoding") &&
      reply_->readBufferSize() != 0)
    reply_->setReadBufferSize(0);
}

void UpdateDownloader::ReadBlocks() {
  CheckHeaders();
  if (!reply_ || failed_) return;
  while (reply_->bytesAvailable() > 0) {
    const QByteArray block = reply_->read(kBlockBytes);
    if (block.isEmpty()) break;
    if (received_ + block.size() > maxBytes_) {
      Fail(QString("The file is larger than the %1 bytes allowed").arg(maxBytes_));
      return;
    }
    received_ += block.size();
    if (file_) {
      if (file_->write(block) != block.size()) {
        Fail("Cannot write " + file_->fileName() + ": " + file_->errorString());
        return;
      }
    } else {
      data_.append(block);
    }
  }
  if (progress_) progress_(received_, reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong());
}

void UpdateDownloader::Fail(const QString& error) {
  failed_ = true;
  error_ = error;
  // finished() follows and reports the failure (unless it is being handled
  // now). The abort waits for the event loop: the reply may be inside its own
  // signal (metaDataChanged), where aborting trips it up; until then nothing
  // more is read from it.
  if (reply_ && !finishing_)
    QMetaObject::invokeMethod(reply_.data(), &QNetworkReply::abort, Qt::QueuedConnection);
}

void UpdateDownloader::Finish() {
  if (!reply_ || finishing_) return;
  finishing_ = true;
  ReadBlocks();
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  finishing_ = false;
  deadline_.stop();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  const bool endedShort =
      length.isValid() && received_ < length.toLongLong() &&
      (reply->error() == QNetworkReply::NoError || reply->error() == QNetworkReply::RemoteHostClosedError);
  DownloadResult result;
  if (failed_)
    result.error = error_;
  else if (status == 200 && endedShort)
    result.error = ShortFileProblem(length.toLongLong(), received_);
  else if (reply->error() != QNetworkReply::NoError)
    result.error = reply->errorString();
  else if (status != 200)
    result.error = StatusProblem(status);
  else if (length.isValid() && length.toLongLong() != received_)
    result.error = "The transfer was incomplete";
  else
    result.ok = true;
  reply->deleteLater();

  if (file_) {
    if (result.ok && !file_->commit()) {
      result.ok = false;
      result.error = "Cannot write " + file_->fileName() + ": " + file_->errorString();
    }
    if (!result.ok) file_->cancelWriting();
    file_.reset();
  }
  if (result.ok) result.data = std::move(data_);
  data_.clear();
  progress_ = nullptr;
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(result);
}

void UpdateDownloader::Abort() {
  deadline_.stop();
  if (QNetworkReply* reply = reply_) {
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
  if (file_) {
    file_->cancelWriting();
    file_.reset();
  }
  done_ = nullptr;
  progress_ = nullptr;
}

}  // namespace kovra

// The one downloader of the program update.
#include "app/platform/updatedownloader.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include "app/shell/updaterules.h"

namespace kovra {

UpdateDownloader::UpdateDownloader(QObject* parent) : QObject(parent) {}

UpdateDownloader::~UpdateDownloader() {
  Abort();
}

void UpdateDownloader::FetchToMemory(const QUrl& url, qint64 maxBytes, Done done) {
  Abort();
  maxBytes_ = maxBytes;
  Start(url, std::move(done));
}

void UpdateDownloader::FetchToFile(const QUrl& url, const QString& path, Progress progress, Done done) {
  Abort();
  file_ = std::make_unique<QSaveFile>(path);
  progress_ = std::move(progress);
  if (!file_->open(QIODevice::WriteOnly)) {
    const QString error = "Cannot write " + path + ": " + file_->errorString();
    file_.reset();
    done(DownloadResult{false, {}, error});
    return;
  }
  Start(url, std::move(done));
}

void UpdateDownloader::Start(const QUrl& url, Done done) {
  data_.clear();
  received_ = 0;
  failed_ = false;
  error_.clear();
  if (!IsTrustedUpdateUrl(url)) {
    if (file_) file_->cancelWriting();
    file_.reset();
    done(DownloadResult{false, {}, "Refused address (https only): " + url.toString()});
    return;
  }
  done_ = std::move(done);
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  // A redirect is not followed: the answer must be the file itself (status 200).
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setHeader(QNetworkRequest::UserAgentHeader, QCoreApplication::applicationName());
  request.setTransferTimeout(kTransferTimeoutMs);
  QNetworkReply* reply = manager_.get(request);
  reply->setReadBufferSize(kBlockBytes);
  reply_ = reply;
  connect(reply, &QNetworkReply::readyRead, this, [this] { ReadBlocks(); });
  connect(reply, &QNetworkReply::finished, this, [this] { Finish(); });
}

void UpdateDownloader::ReadBlocks() {
  if (!reply_ || failed_) return;
  const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid() && status.toInt() != 200) {
    // An error page is neither stored nor read to its end.
    Fail(QString("The server answered with status %1").arg(status.toInt()));
    return;
  }
  while (reply_->bytesAvailable() > 0) {
    const QByteArray block = reply_->read(kBlockBytes);
    if (block.isEmpty()) break;
    received_ += block.size();
    if (file_) {
      if (file_->write(block) != block.size()) {
        Fail("Cannot write " + file_->fileName() + ": " + file_->errorString());
        return;
      }
    } else {
      if (received_ > maxBytes_) {
        Fail("The file is larger than expected");
        return;
      }
      data_.append(block);
    }
  }
  if (progress_) progress_(received_, reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong());
}

void UpdateDownloader::Fail(const QString& error) {
  failed_ = true;
  error_ = error;
  // finished() follows and reports the failure (unless it is being handled now).
  if (reply_ && !finishing_) reply_->abort();
}

void UpdateDownloader::Finish() {
  if (!reply_ || finishing_) return;
  finishing_ = true;
  ReadBlocks();
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  finishing_ = false;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  DownloadResult result;
  if (failed_)
    result.error = error_;
  else if (reply->error() != QNetworkReply::NoError)
    result.error = reply->errorString();
  else if (status != 200)
    result.error = QString("The server answered with status %1").arg(status);
  else if (!length.isValid() || length.toLongLong() != received_)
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

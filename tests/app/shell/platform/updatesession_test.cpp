// The update check and download against a loopback web server the test runs.
#include "app/platform/updatesession.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>

#include "tests/support/recordingmessages.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

// Answers GET requests from a table of raw answers by path; counts requests.
class LoopbackServer {
public:
  // Listens on the loopback address at a port the system picks. Each time newConnection fires,
  // every waiting connection is taken; its socket calls Answer whenever data arrives and deletes
  // itself once disconnected.
  LoopbackServer() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  // This is the URL the session gets as its folder, so the paths in the tables must begin with
  // /up/ to be found.
  std::string Folder() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/up/"; }

  // A 200 answer with the body and its true length.
  void Serve(const std::string& path, const QByteArray& body) {
    // Builds a complete response: status line, true length and close header, then the body after
    // the blank line.
    answers_[path] = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                     "\r\nConnection: close\r\n\r\n" + body;
  }
  // Sent byte for byte, so a test can give wrong lengths, odd statuses or no body at all.
  void ServeRaw(const std::string& path, const QByteArray& raw) { answers_[path] = raw; }
  // Headers, then the body one byte every `everyMs`.
  void Trickle(const std::string& path, const QByteArray& headers, const QByteArray& body, int everyMs) {
    trickles_[path] = {headers, body, everyMs};
  }
  // Headers, then blocks of 'x' for as long as the client reads, up to `capBytes`.
  void Endless(const std::string& path, const QByteArray& headers, qint64 capBytes) {
    endless_[path] = {headers, capBytes};
  }
  // The body gzip-compressed when the request allows it, else as it is.
  void ServeGzipWhenAsked(const std::string& path, const QByteArray& body, const QByteArray& gzipped) {
    gzip_[path] = {body, gzipped};
  }
  // Counts request heads that arrived complete, whichever table answered them.
  int requests = 0;
  QByteArray lastRequest;

private:
  struct TrickleAnswer {
    QByteArray headers, body;
    int everyMs;
  };
  struct EndlessAnswer {
    QByteArray headers;
    qint64 capBytes;
  };

  // Data may arrive in pieces, so it is gathered per socket until the blank line that ends the
  // headers is in; only then is the request counted and answered. The path is the second
  // space-separated word of the request line, e.g. "/up/x" from "GET /up/x HTTP/1.1". Tables are
  // tried in order: trickle, endless, gzip, plain. A path in two tables is answered by the earlier
  // one, and any other path gets a 404.
  void Answer(QTcpSocket* socket) {
    QByteArray& request = pending_[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n")) return;
    ++requests;
    lastRequest = request;
    const QByteArray path = request.split(' ').value(1);
    // The pending entry is erased once the request is complete, so a later read on this socket
    // starts a new request.
    pending_.erase(socket);
    if (const auto t = trickles_.find(path.toStdString()); t != trickles_.end()) {
      socket->write(t->second.headers);
      // Parented to the socket, the timer is deleted along with it.
      auto* timer = new QTimer(socket);
      // The count lives in a shared pointer because the lambda is copied into the connection and
      // must keep a single count across timeouts.
      auto sent = std::make_shared<qsizetype>(0);
      const QByteArray body = t->second.body;
      QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body] {
        if (*sent >= body.size()) {
          timer->stop();
          socket->disconnectFromHost();
          return;
        }
        // One byte per tick. A 95-byte version line at 200 ms per byte takes about 19 seconds, so
        // data keeps coming long after a 2-second deadline.
        socket->write(body.mid((*sent)++, 1));
      });
      timer->start(t->second.everyMs);
      return;
    }
    if (const auto e = endless_.find(path.toStdString()); e != endless_.end()) {
      socket->write(e->second.headers);
      auto sent = std::make_shared<qint64>(0);
      const qint64 cap = e->second.capBytes;
      // Tops up the socket's queue with 64 KiB blocks while fewer than 256 KiB wait to be sent,
      // the cap is not reached and the client is still connected. bytesWritten calls it again as
      // the client reads, so only about as much is produced as the client takes.
      auto more = [socket, sent, cap] {
        while (socket->bytesToWrite() < 256 * 1024 && *sent < cap &&
               socket->state() == QAbstractSocket::ConnectedState) {
          socket->write(QByteArray(64 * 1024, 'x'));
          *sent += 64 * 1024;
        }
      };
      QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
      // The first call fills the queue; later calls come from bytesWritten.
      more();
      return;
    }
    if (const auto g = gzip_.find(path.toStdString()); g != gzip_.end()) {
      // Headers are compared in lower case. A request that asks for identity gets the plain body
      // and no Content-Encoding header.
      const bool gzip = request.toLower().contains("accept-encoding: gzip") ||
                        request.toLower().contains("accept-encoding: gzip, deflate");
      const QByteArray& body = gzip ? g->second.second : g->second.first;
      socket->write("HTTP/1.1 200 OK\r\n" + QByteArray(gzip ? "Content-Encoding: gzip\r\n" : "") +
                    "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                    body);
      socket->disconnectFromHost();
      return;
    }
    // Paths found in no table get a 404 with the 9-byte body "not found".
    const auto found = answers_.find(path.toStdString());
    socket->write(found != answers_.end() ? found->second
                                          : QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n"
                                                       "Connection: close\r\n\r\nnot found"));
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  std::map<std::string, QByteArray> answers_;
  std::map<std::string, TrickleAnswer> trickles_;
  std::map<std::string, EndlessAnswer> endless_;
  std::map<std::string, std::pair<QByteArray, QByteArray>> gzip_;
  // Holds each socket's partial request text until its headers are complete.
  std::map<QTcpSocket*, QByteArray> pending_;
};

// The session and the server both run on this thread's event loop, so waiting means processing
// events in 20 ms slices. It stops when done is true or ms pass (10 s by default). done is asked
// once more at the end, so the result is its final state.
bool WaitUntil(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// Keeps what the session last set on its view. mostBytes holds the largest byte count ever
// reported, so a test can see whether progress passed a limit even after the view was reset.
class RecordingView : public UpdateView {
public:
  void SetLastVersionText(const std::string& text) override { lastVersion = text; }
  void SetDownloadEnabled(bool enabled) override { download = enabled; }
  void SetInstallEnabled(bool enabled) override { install = enabled; }
  void SetBusy(bool on) override { busy = on; }
  void SetProgress(int value, qint64 count) override {
    percent = value;
    bytes = count;
    mostBytes = std::max(mostBytes, count);
  }
  std::string lastVersion;
  bool download = false;
  bool install = false;
  bool busy = false;
  int percent = 0;
  qint64 bytes = 0;
  qint64 mostBytes = 0;
};

// A shell script header plus 40000 filler bytes, 40021 bytes in all. Most tests publish its
// SHA-256 through VersionLine.
const QByteArray kSetup = QByteArray("#!/bin/sh\necho setup\n") + QByteArray(40000, 'x');

class UpdateCheck : public ::testing::Test {
protected:
  // The downloads folder lies inside the scratch folder and is not created here; one test checks
  // that it is still missing after failed checks only.
  UpdateCheck() : downloads(QString::fromStdString((folder.Path() / "Downloads").string())) {}

  // An empty folderUrl means the loopback server's folder, and the current version 1,1,5 appears
  // as 1.1.05 in the texts. startProgram only records the program and folder and reports success,
  // and closeProgram only counts, so no process is started or ended. The limits come from the
  // fixture members, so a test changes them before calling Session.
  std::unique_ptr<UpdateSession> Session(std::string folderUrl = "") {
    auto session = std::make_unique<UpdateSession>(
        UpdateSessionDeps{.messages = rec.messages,
                          .presenter = rec.presenter,
                          .folderUrl = folderUrl.empty() ? server.Folder() : folderUrl,
                          .productShortName = "KOVRA-NEMBA",
                          .appTitle = "KOVRA-NEMBA",
                          .downloadsFolder = downloads,
                          .current = {1, 1, 5},
                          .startProgram =
                              [this](const QString& program, const QString& folder) {
                                started.push_back(program);
                                startFolder = folder;
                                return true;
                              },
                          .closeProgram = [this] { ++closed; },
                          .versionLimits = versionLimits,
                          .setupLimits = setupLimits},
        view);
    return session;
  }
  void ServeVersion(const std::string& line) {
    server.Serve("/up/kovranemba_version.txt", QByteArray::fromStdString(line));
  }
  // Builds a version file line: version, setup file name on the server, and the lowercase hex
  // SHA-256 of body, ended by CRLF. With a 6-character version and the 64-character digest, the
  // line is 95 bytes.
  std::string VersionLine(const std::string& version, const QByteArray& body) {
    return version + ",KOVRA-NEMBA-setup.run," +
           QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex().toStdString() + "\r\n";
  }
  bool Settled(UpdateSession& session) {
    return WaitUntil([&] { return !session.Busy(); });
  }
  // The saved name puts the server version into the setup name: for 1.1.06 the file ends in
  // -1.1.06-setup.run inside the downloads folder.
  QString Expected() const { return QDir(downloads).filePath("KOVRA-NEMBA-1.1.06-setup.run"); }

  test::ScratchFolder folder;
  QString downloads;
  LoopbackServer server;
  test::RecordingMessages rec;
  RecordingView view;
  std::vector<QString> started;
  QString startFolder;
  int closed = 0;
  TransferLimits versionLimits = kVersionFileLimits;
  TransferLimits setupLimits = kSetupFileLimits;
};

// With equal versions, the server version is shown, one up-to-date box appears, and download stays
// disabled.
TEST_F(UpdateCheck, UpToDate) {
  ServeVersion(VersionLine("1.1.05", kSetup));
  auto session = Session();
  session->Check();
  ASSERT_TRUE(Settled(*session));
  EXPECT_EQ(view.lastVersion, "Server Version: 1.1.05 / Current Version: 1.1.05");
  EXPECT_EQ(rec.presenter.Prompts(), std::vector<std::string>{"Program is up to date"});
  EXPECT_FALSE(view.download);
}

// A newer version: asked, downloaded under the name built from the version,
// checked, and started only after the install question was answered OK.
TEST_F(UpdateCheck, NewerVersionIsDownloadedCheckedAndStartedAfterConfirmation) {
  ServeVersion(VersionLine("1.1.06", kSetup));
  server.Serve("/up/KOVRA-NEMBA-setup.run", kSetup);
  auto session = Session();
  // Yes answers the download question that Check raises for a newer version.
  rec.presenter.answers = {MsgResult::kYes};
  session->Check();
  // The install control being enabled marks the end of a download whose digest matched.
  ASSERT_TRUE(WaitUntil([&] { return view.install; }));
  EXPECT_EQ(view.lastVersion, "Server Version: 1.1.06 / Current Version: 1.1.05");
  EXPECT_EQ(session->SetupPath(), Expected());
  EXPECT_EQ(view.percent, 100);
  EXPECT_EQ(view.bytes, kSetup.size());
  EXPECT_EQ(rec.presenter.boxes.back().prompt, "Download completed. Program at: " + Expected().toStdString());
  EXPECT_TRUE(started.empty());

  // Cancel on the install question starts nothing. OK starts the saved file from the downloads
  // folder, marks it executable and closes the program once.
  rec.presenter.answers = {MsgResult::kCancel};
  session->Install();
  EXPECT_TRUE(started.empty());
  rec.presenter.answers = {MsgResult::kOk};
  session->Install();
  EXPECT_EQ(started, std::vector<QString>{Expected()});
  EXPECT_EQ(startFolder, downloads);
  EXPECT_TRUE(QFileInfo(Expected()).isExecutable());
  EXPECT_EQ(closed, 1);
}

TEST_F(UpdateCheck, WrongDigestStartsNothingAndKeepsNoFile) {
  // The published digest belongs to another text, so the downloaded setup cannot match it.
  ServeVersion(VersionLine("1.1.06", "another file"));
  server.Serve("/up/KOVRA-NEMBA-setup.run", kSetup);
  auto session = Session();
  session->SetAutoMode(true);  // no question stands between download and install
  rec.presenter.answer = MsgResult::kOk;
  session->Check();
  ASSERT_TRUE(WaitUntil([&] { return rec.presenter.boxes.size() >= 1 && !session->Busy(); }));
  // The mismatch is reported, the file is removed and install stays disabled. Install afterwards
  // finds no file and starts nothing.
  EXPECT_NE(rec.presenter.boxes.back().prompt.find("does not match the checksum"), std::string::npos);
  EXPECT_FALSE(QFile::exists(Expected()));
  EXPECT_FALSE(view.install);
  session->Install();
  EXPECT_EQ(rec.presenter.boxes.back().prompt, "Update file: " + Expected().toStdString() + " not found");
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(closed, 0);

  // A file swapped after a good download is refused too.
  ServeVersion(VersionLine("1.1.06", kSetup));
  session->SetAutoMode(false);
  rec.presenter.answers = {MsgResult::kYes};
  session->Check();
  ASSERT_TRUE(WaitUntil([&] { return view.install; }));
  // The file on disk is replaced after a good download; Install checks it again and refuses to
  // start it.
  test::WriteFile(Expected().toStdString(), "#!/bin/sh\nrm -rf ~\n");
  session->Install();
  EXPECT_NE(rec.presenter.boxes.back().prompt.find("It was not started."), std::string::npos);
  EXPECT_TRUE(started.empty());
}

// A failed check says why under "Internet Connection Failed", as the setup download does.
TEST_F(UpdateCheck, BadAnswersAreNeitherComparedNorSaved) {
  // Each raw answer ends the check in one of two ways. Either an invalid-version box appears (box
  // set), or a transfer failure is shown in the view under "Internet Connection Failed" with no
  // box (box null).
  struct Case {
    const char* name;
    QByteArray raw;      // the version file's answer
    const char* box;     // a version file that arrived but is no version file
    std::string reason;  // a transfer that failed: why, under "Internet Connection Failed"
  };
  const QByteArray good = QByteArray::fromStdString(VersionLine("1.1.06", kSetup));
  // One byte over kMaxVersionFileBytes, which the expected reason gives as 4096.
  const QByteArray oversize = QByteArray(kMaxVersionFileBytes + 1, '1');
  const std::vector<Case> cases{
      {"malformed", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\n1106",
       kInvalidVersionText, ""},
      {"a path as version", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\nConnection: close\r\n\r\n../x,a,bb",
       kInvalidVersionText, ""},
      {"short body, then closed",
       "HTTP/1.1 200 OK\r\nContent-Length: 500\r\nConnection: close\r\n\r\n" + good, nullptr,
       "The file ended before its announced length of 500 bytes (" + std::to_string(good.size()) +
           " bytes arrived)"},
      {"no body, then closed", "HTTP/1.1 200 OK\r\nContent-Length: 71\r\n\r\n", nullptr,
       "The file ended before its announced length of 71 bytes (0 bytes arrived)"},
      {"not 200",
       "HTTP/1.1 500 Server Error\r\nContent-Length: " + QByteArray::number(good.size()) +
           "\r\nConnection: close\r\n\r\n" + good,
       nullptr, "The server answered with status 500"},
      {"redirect", "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/x\r\nContent-Length: 0\r\n\r\n",
       nullptr, "The server answered with status 302, a redirect, which is not followed"},
      {"encoded though not asked",
       "HTTP/1.1 200 OK\r\nContent-Encoding: br\r\nContent-Length: " + QByteArray::number(good.size()) +
           "\r\nConnection: close\r\n\r\n" + good,
       nullptr, "The server sent an encoded answer (br) that was not asked for"},
      {"over its size, said in advance",
       "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(oversize.size()) +
           "\r\nConnection: close\r\n\r\n" + oversize,
       nullptr, "The file is larger than the 4096 bytes allowed"},
      {"over its size, found while read", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + oversize, nullptr,
       "The file is larger than the 4096 bytes allowed"},
  };
  // The view and the boxes are reset and a fresh session is made for each case, so no result
  // carries over from the previous one.
  for (const Case& c : cases) {
    server.ServeRaw("/up/kovranemba_version.txt", c.raw);
    rec.presenter.boxes.clear();
    view = RecordingView();
    auto session = Session();
    session->Check();
    ASSERT_TRUE(Settled(*session)) << c.name;
    if (c.box) {
      EXPECT_EQ(rec.presenter.Prompts(), std::vector<std::string>{c.box}) << c.name;
    } else {
      EXPECT_EQ(view.lastVersion, "Internet Connection Failed\n" + c.reason) << c.name;
      EXPECT_TRUE(rec.presenter.boxes.empty()) << c.name;
    }
    // Neither kind of failure enables download or leaves a setup path.
    EXPECT_FALSE(view.download) << c.name;
    EXPECT_TRUE(session->SetupPath().isEmpty()) << c.name;
  }
  // No case gets as far as saving, so the downloads folder is never created.
  EXPECT_FALSE(QDir(downloads).exists());
}

// A plain-http address to a host other than loopback is refused before any request is made, and
// the view names the address.
TEST_F(UpdateCheck, PlainHttpToAnotherHostIsRefusedWithoutAConnection) {
  ServeVersion(VersionLine("1.1.06", kSetup));
  auto session = Session("http://kovra-nemba.example.org/up/");
  session->Check();
  ASSERT_TRUE(Settled(*session));
  EXPECT_EQ(view.lastVersion, "Update address refused (https only): http://kovra-nemba.example.org/up/");
  EXPECT_EQ(server.requests, 0);
}

// An answer of unknown or unlimited length: the setup download stops as soon
// as its bytes pass the limit, and neither the file nor a temporary stays.
TEST_F(UpdateCheck, ASetupDownloadPastItsLimitIsStoppedAndKeepsNothing) {
  // 256 KiB and a 60-second deadline, so the byte limit, not the time, must end these downloads.
  setupLimits = {256 * 1024, 60 * 1000};
  const qint64 cap = 64LL * 1024 * 1024;  // the server gives up here; the client must stop long before
  struct Case {
    const char* name;
    QByteArray headers;
  };
  // The three cases: no length; one chunk announced as 0x100000 bytes (1 MiB); or a Content-Length
  // one byte over 262144.
  const std::vector<Case> cases{
      {"no length", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"},
      {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n100000\r\n"},
      {"a length over the limit", "HTTP/1.1 200 OK\r\nContent-Length: 262145\r\nConnection: close\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServeVersion(VersionLine("1.1.06", kSetup));
    server.Endless("/up/KOVRA-NEMBA-setup.run", c.headers, cap);
    view = RecordingView();
    auto session = Session();
    rec.presenter.boxes.clear();
    rec.presenter.answers = {MsgResult::kYes};
    session->Check();
    // Two boxes are expected: the download question, then the failure.
    ASSERT_TRUE(WaitUntil([&] { return rec.presenter.boxes.size() >= 2 && !session->Busy(); }));
    const std::string failure = rec.presenter.boxes.back().prompt;
    // rfind at position 0 only matches a prefix.
    EXPECT_EQ(failure.rfind("Download failed: ", 0), 0u) << failure;
    EXPECT_NE(failure.find("larger than the 262144 bytes allowed"), std::string::npos) << failure;
    // Progress never reports more bytes than the limit allows.
    EXPECT_LE(view.mostBytes, setupLimits.maxBytes);
    EXPECT_FALSE(view.install);
    // Hidden files are listed too, so a leftover temporary file would show.
    EXPECT_TRUE(QDir(downloads).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(downloads).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
  }
}

// A server that sends a byte now and then is never idle: the deadline ends it.
TEST_F(UpdateCheck, ATricklingVersionFileEndsAtTheDeadline) {
  // A 2000 ms deadline. At one byte per 200 ms, the 95-byte line needs about 19 s, so the
  // deadline, not a pause in the data, ends the transfer.
  versionLimits = {kMaxVersionFileBytes, 2000};
  server.Trickle("/up/kovranemba_version.txt", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n",
                 QByteArray::fromStdString(VersionLine("1.1.06", kSetup)), 200);
  auto session = Session();
  session->Check();
  ASSERT_TRUE(Settled(*session));
  EXPECT_EQ(view.lastVersion, "Internet Connection Failed\nThe transfer did not end within 2 seconds");
  EXPECT_TRUE(session->SetupPath().isEmpty());
}

// Answers that ended normally count whole without a Content-Length, and the
// version file is asked for unencoded (a server compressing .txt by itself
// would send a length that is not the text's).
TEST_F(UpdateCheck, AnswersWithoutALengthOrThatCouldBeCompressedAreRead) {
  // The line carries the same version, so a fully read answer shows up to date.
  const QByteArray line = QByteArray::fromStdString(VersionLine("1.1.05", kSetup));
  // The line is split into a 10-byte chunk (size "a") and an 85-byte chunk (size "55"), followed
  // by the zero-size last chunk.
  const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                             QByteArray::number(10, 16) + "\r\n" + line.left(10) + "\r\n" +
                             QByteArray::number(line.size() - 10, 16) + "\r\n" + line.mid(10) +
                             "\r\n0\r\n\r\n";
  // The second answer has no length and ends when the connection closes; it counts as whole
  // because it closed normally.
  for (const QByteArray& raw : {chunked, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + line}) {
    server.ServeRaw("/up/kovranemba_version.txt", raw);
    rec.presenter.boxes.clear();
    view = RecordingView();
    auto session = Session();
    session->Check();
    ASSERT_TRUE(Settled(*session));
    EXPECT_EQ(view.lastVersion, "Server Version: 1.1.05 / Current Version: 1.1.05")
        << raw.left(60).toStdString();
  }

  // "1.1.05,KOVRA-NEMBA-setup.run,000...0\r\n" and its gzip form.
  const QByteArray plain = "1.1.05,KOVRA-NEMBA-setup.run," + QByteArray(64, '0') + "\r\n";
  const QByteArray gzipped = QByteArray::fromHex(
      "1f8b080000000000020333d433d43330d5f1f60f0b72d4f573f57572d42d4e2d292dd02b2acdd331"
      "a010f07201007fe733fb5f000000");
  // The gzip form goes only to a request that accepts gzip. The session's request must ask for
  // identity, and so it gets the plain line.
  server.ServeGzipWhenAsked("/up/kovranemba_version.txt", plain, gzipped);
  view = RecordingView();
  auto session = Session();
  session->Check();
  ASSERT_TRUE(Settled(*session));
  EXPECT_EQ(view.lastVersion, "Server Version: 1.1.05 / Current Version: 1.1.05");
  EXPECT_TRUE(server.lastRequest.toLower().contains("accept-encoding: identity"));
}

// A setup program cut short says how much of it arrived, to the last byte,
// also when the connection closes while blocks of it still wait to be read
// (before, the count fell short by up to a block in most runs).
TEST_F(UpdateCheck, AFailedSetupDownloadKeepsNothing) {
  // 200000 bytes, so blocks can still be unread when the connection closes.
  const QByteArray large = QByteArray("#!/bin/sh\n") + QByteArray(200000 - 10, 'x');
  for (const QByteArray& body : {kSetup, large}) {
    SCOPED_TRACE(body.size());
    ServeVersion(VersionLine("1.1.06", body));
    // The announced length is 100000 bytes more than what is sent, so the closed connection leaves
    // the file short.
    const qint64 announced = body.size() + 100000;
    server.ServeRaw("/up/KOVRA-NEMBA-setup.run",
                    "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(announced) +
                        "\r\nConnection: close\r\n\r\n" + body);
    view = RecordingView();
    rec.presenter.boxes.clear();
    auto session = Session();
    rec.presenter.answers = {MsgResult::kYes};
    session->Check();
    ASSERT_TRUE(WaitUntil([&] { return rec.presenter.boxes.size() >= 2 && !session->Busy(); }));
    // Both lengths are given exactly; for kSetup that is 140021 announced and 40021 arrived.
    EXPECT_EQ(rec.presenter.boxes.back().prompt,
              "Download failed: The file ended before its announced length of " + std::to_string(announced) +
                  " bytes (" + std::to_string(body.size()) + " bytes arrived)");
    // Neither the setup file nor a temporary file remains.
    EXPECT_FALSE(QFile::exists(Expected()));
    EXPECT_TRUE(QDir(downloads).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(view.install);
  }
}

// Reuses the fixture's server and recorders. accepted counts calls of the callback that runs when
// the offer is accepted.
class StartupCheck : public UpdateCheck {
protected:
  StartupUpdateCheck Check() {
    return StartupUpdateCheck(rec.messages, rec.presenter, "KOVRA-NEMBA", {1, 1, 5}, [this] { ++accepted; });
  }
  int accepted = 0;
};

TEST_F(StartupCheck, NewerVersionIsOfferedAndYesOpensTheUpdate) {
  ServeVersion(VersionLine("1.1.06", kSetup));
  StartupUpdateCheck check = Check();
  rec.presenter.answers = {MsgResult::kYes};
  // A second argument of 1 lets the check run; 0 makes no request at all.
  check.Run(server.Folder(), 1);
  ASSERT_TRUE(WaitUntil([&] { return accepted == 1; }));
  EXPECT_NE(rec.messages.HistoryText().find("Server/Current: 1.1.06/1.1.05"), std::string::npos);
  EXPECT_EQ(rec.presenter.boxes.at(0).prompt.rfind("A new KOVRA-NEMBA version is available. \r\n\r\n", 0),
            0u);
}

// Opting out, a 404 and a non-version answer are all silent: no box, no history line, no accept.
// Only the last two reach the server.
TEST_F(StartupCheck, OptOutAndFailuresAreSilent) {
  ServeVersion(VersionLine("1.1.06", kSetup));
  {
    StartupUpdateCheck check = Check();
    check.Run(server.Folder(), 0);
    EXPECT_FALSE(check.Busy());
  }
  EXPECT_EQ(server.requests, 0);

  server.ServeRaw("/up/kovranemba_version.txt", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
  StartupUpdateCheck check = Check();
  check.Run(server.Folder(), 1);
  ASSERT_TRUE(WaitUntil([&] { return !check.Busy(); }));
  // The same check object runs a second time once its first run is over.
  ServeVersion("<!DOCTYPE html>");
  check.Run(server.Folder(), 1);
  ASSERT_TRUE(WaitUntil([&] { return !check.Busy(); }));
  EXPECT_EQ(server.requests, 2);
  EXPECT_TRUE(rec.presenter.boxes.empty());
  EXPECT_TRUE(rec.messages.HistoryText().empty());
  EXPECT_EQ(accepted, 0);
}

}  // namespace
}  // namespace kovra

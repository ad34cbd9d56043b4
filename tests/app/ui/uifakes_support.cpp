// Recording stand-ins of the services the main window and results window use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "tests/app/ui/uifakes.h"
#include "tests/support/testfiles.h"

namespace kovra::test {

bool FakeMainServices::FileMenuSaveCommand(bool saveAs) {
  Log(std::string("FileMenuSaveCommand ") + (saveAs ? "1" : "0"));
  return true;
}

bool FakeMainServices::OpenRecentFile(int index) {
  fileName = recent.at(index - 1);
  Log("OpenRecentFile " + fileName);
  saved = true;
  empty = false;
  return true;
}

bool FakeMainServices::FileMenuSave(bool saveAs) {
  Log(std::string("FileMenuSave ") + (saveAs ? "1" : "0"));
  if (saveResult) saved = true;
  return saveResult;
}

void FakeMainServices::RunTraditionalReports() {
  Log("RunTraditionalReports");
  pages = SamplePages(pages.PopWarnings);
}

LaminatedOutcome FakeMainServices::RunLaminatedReports() {
  Log("RunLaminatedReports");
  if (laminatedOutcome == LaminatedOutcome::kDone) {
    pages = SamplePages();
    for (int page = 1; page <= 5; ++page) pages.OutBuf[page] = "laminated page " + std::to_string(page);
  }
  return laminatedOutcome;
}

void FakeMainServices::LoadOutBuf0() {
  Log("LoadOutBuf0");
  pages.OutBuf[0] = "input echo of depth " + std::to_string(calcParms.DepthCover) + "\r\n";
}

bool FakeMainServices::Called(const std::string& entry) const {
  return std::find(calls.begin(), calls.end(), entry) != calls.end();
}

ReportPages SamplePages(const std::string& warnings) {
  ReportPages pages;
  for (int page = 0; page <= 5; ++page)
    pages.OutBuf[page] =
        "page " + std::to_string(page) + " line 1\r\npage " + std::to_string(page) + " line 2\r\n";
  pages.LastOutPage = 5;
  pages.PopWarnings = warnings;
  return pages;
}

namespace {
constexpr int kPollMs = 10;
}

ModalAnswerer::ModalAnswerer(std::function<void(QWidget*)> answer, int timeoutMs)
    : answer_(std::move(answer)), remainingPolls_(timeoutMs / kPollMs) {
  QTimer::singleShot(kPollMs, context_.get(), [this] { Poll(); });
}

ModalAnswerer::~ModalAnswerer() {
  EXPECT_TRUE(answered_) << "the expected modal dialog never appeared";
}

void ModalAnswerer::Poll() {
  if (answered_) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal->isVisible()) {
    answered_ = true;
    title_ = modal->windowTitle().toStdString();
    answer_(modal);
    return;
  }
  if (--remainingPolls_ > 0) QTimer::singleShot(kPollMs, context_.get(), [this] { Poll(); });
}

void WriteQuietStartSettings(const std::string& documentsFolder) {
  const std::string root = documentsFolder + "/MyHalvestrom/";
  if (std::filesystem::exists(root + "KOVRA-NEMBA.INI")) return;  // a later start keeps what the first stored
  std::filesystem::create_directories(root + "KOVRA-NEMBA");
  std::string text = ReadFile(std::filesystem::path(KOVRA_TEST_DATA) / "shell" / "fresh.ini");
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"@DATA@", root + "KOVRA-NEMBA/"},
                                 {"ShowDisclaim=1", "ShowDisclaim=0"},
                                 {"RemindAnnualUpdates=1", "RemindAnnualUpdates=0"}})
    text.replace(text.find(from), from.size(), to);
  // The fonts the tests start the program with (the file names another).
  for (std::size_t at; (at = text.find("Liberation Sans")) != std::string::npos;)
    text.replace(at, 15, "DejaVu Sans");
  WriteFile(root + "KOVRA-NEMBA.INI", text);
}

}  // namespace kovra::test

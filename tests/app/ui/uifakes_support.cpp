// Recording stand-ins of the services the main window and results window use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "tests/app/ui/uifakes.h"
#include "tests/support/testfiles.h"

namespace kovra::test {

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

// Recording stand-ins of the services the main window and results window use.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <set>

#include "tests/app/ui/uifakes.h"
#include "tests/support/testfiles.h"

namespace kovra::test {

namespace {
// With the default 5000 ms timeout this gives 5000 / 10 = 500 looks for a modal dialog.
constexpr int kPollMs = 10;
}

// The first look is only queued, so looks happen only while an event loop runs, such as a modal
// dialog's exec. The answerer therefore has to exist before the call that opens the dialog. Timers
// tied to `context_` are dropped when the answerer is destroyed.
ModalAnswerer::ModalAnswerer(std::function<void(QWidget*)> answer, int timeoutMs)
    : answer_(std::move(answer)), remainingPolls_(timeoutMs / kPollMs) {
  QTimer::singleShot(kPollMs, context_.get(), [this] { Poll(); });
}

ModalAnswerer::~ModalAnswerer() {
  EXPECT_TRUE(answered_) << "the expected modal dialog never appeared";
}

// Answers a visible modal widget at most once, then stops; otherwise it re-arms until the count is
// spent. The 500th look leaves 0 and queues no more, and a timeout under 10 ms allows a single
// look.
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

// A lone '&' at the end never counts, and '&&' is a literal ampersand skipped whole: "Save &&
// &quit" gives 'Q', and "&a&b" gives none.
QChar KeyLetter(const QString& caption) {
  QChar found;
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    if (!found.isNull()) return QChar();
    found = caption[i + 1].toUpper();
  }
  return found;
}

// Each list, either the bar's headings or one QMenu's items (submenus included), is checked on its
// own. The first item with a letter keeps it, and each later item with the same letter is
// reported.
std::vector<std::string> MenuKeyProblems(const QWidget& window) {
  std::vector<std::pair<std::string, QList<QAction*>>> menus;
  if (const QMenuBar* bar = window.findChild<QMenuBar*>()) menus.emplace_back("menu bar", bar->actions());
  for (const QMenu* menu : window.findChildren<QMenu*>())
    menus.emplace_back(menu->title().toStdString(), menu->actions());
  std::vector<std::string> problems;
  for (const auto& [name, actions] : menus) {
    std::set<QChar> used;
    for (const QAction* action : actions) {
      if (action->isSeparator()) continue;
      const QChar key = KeyLetter(action->text());
      if (key.isNull())
        problems.push_back(name + ": \"" + action->text().toStdString() + "\" has no key letter");
      else if (!used.insert(key).second)
        problems.push_back(name + ": \"" + action->text().toStdString() + "\" shares its key letter");
    }
  }
  return problems;
}

void WriteQuietStartSettings(const std::string& documentsFolder) {
  const std::string root = documentsFolder + "/MyHalvestrom/";
  if (std::filesystem::exists(root + "KOVRA-NEMBA.INI")) return;  // a later start keeps what the first stored
  std::filesystem::create_directories(root + "KOVRA-NEMBA");
  std::string text = ReadFile(std::filesystem::path(KOVRA_TEST_DATA) / "shell" / "fresh.ini");
  // Only the first occurrence of each marker is replaced, and each must be in the template: a
  // missing one makes find return npos and replace throw.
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

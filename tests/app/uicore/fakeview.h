// A main window that records what the commands change and open on it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/uicore/mainview.h"

namespace kovra::test {

class FakeView : public MainView {
public:
  // Counts itself open while it lives; its Cancel is the view's cancelRun.
  class FakeRunProgress : public RunProgress {
  public:
    // runProgressOpen rises when the object is built and falls when it is destroyed, so a test can
    // check that every progress window handed out has been released.
    explicit FakeRunProgress(FakeView& view) : view_(view) { ++view_.runProgressOpen; }
    ~FakeRunProgress() override { --view_.runProgressOpen; }
    // The flag is read at each query, so a test that sets cancelRun while a run is going has it
    // seen at the next check.
    bool CancelRequested() override { return view_.cancelRun; }

  private:
    // Held by reference, so a progress object must not outlive the view that made it.
    FakeView& view_;
  };

  void SetGraphItemEnabled(int kind, bool enabled) override { graphEnabled[kind] = enabled; }
  void SetCommandEnabled(Command command, bool enabled) override { commandEnabled[command] = enabled; }
  void SetCommandCaption(Command command, const std::string& caption) override {
    commandCaption[command] = caption;
  }
  bool HistoryVisible() const override { return historyVisible; }
  void SetHistoryVisible(bool visible) override { historyVisible = visible; }
  void RefreshCaption() override { ++captionRefreshes; }
  void RefreshRecentMenu() override { ++recentRefreshes; }
  // Counts nesting depth: +1 for each busy call and -1 for each not-busy call, so balanced calls
  // return it to 0, which the command tests expect after a run.
  void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
  // The window's name goes into `opened`, in the same list as the other openings. The id and
  // opening mode go into `windows` so that tests can check modal against over-owner.
  void OpenWindow(WindowId window, Opening opening) override {
    opened.emplace_back(WindowName(window));
    windows.emplace_back(window, opening);
  }
  // The origin picks between two names in `opened`, and the pages are kept so tests can read what
  // was shown.
  void OpenResults(const ReportPages& shown, ResultsOrigin origin) override {
    opened.push_back(origin == ResultsOrigin::kMainWindow ? "results" : "results over form");
    resultsPages = shown;
  }
  void OpenPreview(const std::string& page0) override { opened.push_back("preview:" + page0); }
  std::unique_ptr<RunProgress> OpenRunProgress(ResultsOrigin origin) override {
    runProgressOrigins.push_back(origin);
    return std::make_unique<FakeRunProgress>(*this);
  }
  // Recorded as "help " followed by the command's integer value, the same text the command tests
  // build with their Help helper.
  void OpenHelpItem(Command command) override {
    opened.push_back("help " + std::to_string(static_cast<int>(command)));
  }
  void CloseWindow() override { opened.push_back("close"); }
  bool Blocked() const override { return blocked; }

  std::map<int, bool> graphEnabled;
  std::map<Command, bool> commandEnabled;
  std::map<Command, std::string> commandCaption;
  bool historyVisible = true;
  int captionRefreshes = 0;
  int recentRefreshes = 0;
  int busyDepth = 0;
  bool blocked = false;
  std::vector<std::string> opened;
  std::vector<std::pair<WindowId, Opening>> windows;  // what OpenWindow was asked for
  ReportPages resultsPages;
  std::vector<ResultsOrigin> runProgressOrigins;  // every run window opened, by its origin
  int runProgressOpen = 0;                        // run windows open now
  bool cancelRun = false;                         // what their Cancel answers
};

}  // namespace kovra::test

// A main window that records what the commands change and open on it.
#pragma once

#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/uicore/mainview.h"

namespace kovra::test {

class FakeView : public MainView {
public:
  static std::string WindowName(WindowId window) {
    static const char* const kNames[] = {"description", "parameters",     "conversion",   "settings",
                                         "options",     "unit converter", "file browser", "resource files",
                                         "disclaimer",  "updates"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(WindowId::kCount));
    const int index = static_cast<int>(window);
    return index >= 0 && index < static_cast<int>(WindowId::kCount) ? kNames[index] : "no window";
  }

  void SetGraphItemEnabled(int index, bool enabled) override { graphEnabled[index] = enabled; }
  void SetUtilItemEnabled(int index, bool enabled) override { utilEnabled[index] = enabled; }
  void SetUtilItemCaption(int index, const std::string& caption) override { utilCaption[index] = caption; }
  bool HistoryVisible() const override { return historyVisible; }
  void SetHistoryVisible(bool visible) override { historyVisible = visible; }
  void RefreshCaption() override { ++captionRefreshes; }
  void RefreshRecentMenu() override { ++recentRefreshes; }
  void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
  void OpenWindow(WindowId window, Opening opening) override {
    opened.push_back(WindowName(window));
    windows.emplace_back(window, opening);
  }
  void OpenResults(const ReportPages& shown, ResultsOrigin origin) override {
    opened.push_back(origin == ResultsOrigin::kMainWindow ? "results" : "results over form");
    resultsPages = shown;
  }
  void OpenPreview(const std::string& page0) override { opened.push_back("preview:" + page0); }
  void OpenHelpItem(int index) override { opened.push_back("help " + std::to_string(index)); }
  void CloseWindow() override { opened.push_back("close"); }
  bool Blocked() const override { return blocked; }

  std::map<int, bool> graphEnabled;
  std::map<int, bool> utilEnabled;
  std::map<int, std::string> utilCaption;
  bool historyVisible = true;
  int captionRefreshes = 0;
  int recentRefreshes = 0;
  int busyDepth = 0;
  bool blocked = false;
  std::vector<std::string> opened;
  std::vector<std::pair<WindowId, Opening>> windows;  // what OpenWindow was asked for
  ReportPages resultsPages;
};

}  // namespace kovra::test

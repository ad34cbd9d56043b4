// A main window that records what the commands change and open on it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/uicore/mainview.h"

namespace kovra::test {

class FakeView : public MainView {
public:
  void SetGraphItemEnabled(int index, bool enabled) override { graphEnabled[index] = enabled; }
  void SetUtilItemEnabled(int index, bool enabled) override { utilEnabled[index] = enabled; }
  void SetUtilItemCaption(int index, const std::string& caption) override { utilCaption[index] = caption; }
  bool HistoryVisible() const override { return historyVisible; }
  void SetHistoryVisible(bool visible) override { historyVisible = visible; }
  void RefreshCaption() override { ++captionRefreshes; }
  void RefreshRecentMenu() override { ++recentRefreshes; }
  void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
  void OpenDescription() override { opened.push_back("description"); }
  void OpenParameterForm() override { opened.push_back("parameters"); }
  void OpenResults(const ReportPages& shown, ResultsOrigin origin) override {
    opened.push_back(origin == ResultsOrigin::kMainWindow ? "results" : "results over form");
    resultsPages = shown;
  }
  void OpenPreview(const std::string& page0) override { opened.push_back("preview:" + page0); }
  void OpenConversion() override { opened.push_back("conversion"); }
  void OpenTool(ToolWindow tool) override {
    opened.push_back("tool" + std::to_string(static_cast<int>(tool)));
  }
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
  ReportPages resultsPages;
};

}  // namespace kovra::test

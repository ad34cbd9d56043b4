// The project, engine and settings of the main window's commands with scripted
// answers; every call is logged. Header-only: the window tests use it too.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/uicore/mainservices.h"

namespace kovra::test {

// Six distinct report pages with CR LF line ends.
inline ReportPages SamplePages(const std::string& warnings = "") {
  ReportPages pages;
  for (int page = 0; page <= 5; ++page)
    pages.OutBuf[page] =
        "page " + std::to_string(page) + " line 1\r\npage " + std::to_string(page) + " line 2\r\n";
  pages.LastOutPage = 5;
  pages.PopWarnings = warnings;
  return pages;
}

class FakeMainServices : public MainServices {
public:
  const ProjectParms& ProjParms() const override { return projParms; }
  ProjectParms& CalcParms() override { return calcParms; }
  bool ProjectSaved() const override { return saved; }
  bool ProjectEmpty() const override { return empty; }
  std::string FileName() const override { return fileName; }

  bool FileMenuNew() override { return Logged("FileMenuNew", true); }
  bool FileMenuOpen() override { return Logged("FileMenuOpen", true); }
  bool FileMenuSaveCommand(bool saveAs) override {
    return Logged(std::string("FileMenuSaveCommand ") + (saveAs ? "1" : "0"), true);
  }
  bool FileMenuImport() override { return Logged("FileMenuImport", true); }
  bool OpenRecentFile(int index) override {
    fileName = recent.at(index - 1);
    saved = true;
    empty = false;
    return Logged("OpenRecentFile " + fileName, true);
  }
  bool FileMenuSave(bool saveAs) override {
    if (saveResult) saved = true;
    return Logged(std::string("FileMenuSave ") + (saveAs ? "1" : "0"), saveResult);
  }

  std::vector<std::string> RecentFileCaptions() const override { return recent; }
  void AddRecentFile() override { Log("AddRecentFile " + fileName); }
  void SaveRecentFileSection() override { Log("SaveRecentFileSection"); }

  bool PrepareModelInputs() override { return Logged("PrepareModelInputs", prepareResult); }
  bool LaminatedAvailable() const override { return laminatedAvailable; }
  std::string LaminatedUnavailableText() const override { return "host missing"; }
  void RunTraditionalReports() override {
    Log("RunTraditionalReports");
    if (duringRun) duringRun();
    pages = SamplePages(pages.PopWarnings);
  }
  // A cancel asked for while "the host runs" stops the run as the real one does;
  // the host has ended before a failure is said.
  LaminatedOutcome RunLaminatedReports(LaminatedReportKind kind, const LaminatedRunWatch& watch) override {
    Log("RunLaminatedReports");
    laminatedKinds.push_back(kind);
    if (duringRun) duringRun();
    const bool cancelled = !hostEndsFirst && watch.cancelRequested && watch.cancelRequested();
    if (watch.hostEnded) watch.hostEnded();
    if (afterHost) afterHost();
    if (cancelled) return LaminatedOutcome::kCancelled;
    if (laminatedOutcome == LaminatedOutcome::kDone) {
      pages = SamplePages();
      for (int page = 1; page <= 5; ++page) pages.OutBuf[page] = "laminated page " + std::to_string(page);
    }
    return laminatedOutcome;
  }
  void LoadOutBuf0() override {
    Log("LoadOutBuf0");
    pages.OutBuf[0] = "input echo of depth " + std::to_string(calcParms.DepthCover) + "\r\n";
  }
  void SetLastOutPage(int page) override { pages.LastOutPage = page; }
  ReportPages Pages() const override { return pages; }

  MainWindowSettings Settings() const override { return settings; }
  std::string VersionString() const override { return "6.0.03"; }
  void RestoreDecimalSeparator() override { Log("RestoreDecimalSeparator"); }

  void Log(const std::string& entry) { calls.push_back(entry); }
  bool Called(const std::string& entry) const {
    return std::find(calls.begin(), calls.end(), entry) != calls.end();
  }

  ProjectParms projParms;
  ProjectParms calcParms;
  bool saved = true;
  bool empty = false;
  std::string fileName = "Untitled";
  bool saveResult = true;
  bool prepareResult = true;
  bool laminatedAvailable = true;
  LaminatedOutcome laminatedOutcome = LaminatedOutcome::kDone;
  std::vector<LaminatedReportKind> laminatedKinds;  // of every laminated run
  std::function<void()> duringRun;                  // called inside every model run
  std::function<void()> afterHost;                  // called once a laminated run's host has ended
  bool hostEndsFirst = false;  // the host ends by itself before the runner asks about a cancel
  std::vector<std::string> recent;
  MainWindowSettings settings{.DisplayHistoryWin = 1};
  ReportPages pages;
  std::vector<std::string> calls;

private:
  bool Logged(const std::string& entry, bool result) {
    Log(entry);
    return result;
  }
};

}  // namespace kovra::test

// kovra-report PROJECTFILE: runs the traditional model on a project file and prints its report pages.
//
// Output on standard output: for N = 0..5 a line "=== page N ===" followed by
// page N exactly as the program holds it (CR LF line ends), then a line
// "=== warnings ===" followed by the warnings text. The marker lines end with LF.
// Exit codes: 0 report printed; 1 the file could not be read or the model
// refused its inputs (the message goes to standard error); 2 wrong usage.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "app/engine/reportpages.h"
#include "app/engine/traditionalmodel.h"
#include "app/engine/traditionalreport.h"
#include "app/project/projectfile.h"
#include "app/project/projectstate.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"

namespace {

// Message boxes become lines on standard error.
class StderrPresenter : public kovra::MessagePresenter {
public:
  int Present(const std::string& prompt, int, const std::string&) override {
    std::cerr << prompt << '\n';
    return kovra::MsgResult::kOk;
  }
};

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool LoadProject(const std::string& path, kovra::ProjectState& project) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    std::cerr << "Cannot read file: " << path << '\n';
    return false;
  }
  const kovra::ProjectReadResult read = kovra::ReadProjectFile(text, 0);
  if (!read.Document) {
    std::cerr << "Invalid file format: " << path << " (line " << read.Error.Line << ": " << read.Error.Reason
              << ")\n";
    return false;
  }
  const kovra::ProjectDocument& doc = *read.Document;
  project.FileName = path;
  project.Units = doc.Units;
  project.ProjectTitle = doc.ProjectTitle;
  project.ProjectDescription = doc.ProjectDescription;
  project.FileVersion = doc.FileVersion;
  project.ProjParms = doc.Parms;
  project.CalcParms = doc.Parms;
  project.ProjectEmpty = false;
  project.ProjectHasData = true;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kovra-report PROJECTFILE\n";
    return 2;
  }
  kovra::ProjectState project;
  if (!LoadProject(argv[1], project)) return 1;
  StderrPresenter presenter;
  kovra::Messages messages(presenter);
  kovra::TraditionalModel model;
  kovra::ReportPages pages;
  const kovra::ProgramOptions options;
  if (!kovra::MakeTraditionalReport(model, pages, project, options, messages)) return 1;
  std::cout << kovra::ReportListing(pages);
  return std::cout.good() ? 0 : 1;
}

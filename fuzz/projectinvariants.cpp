// Save-and-reopen and finite-report invariants of accepted project documents.
#include "fuzz/projectinvariants.h"

#include <cctype>
#include <string>

#include "app/engine/reportpages.h"
#include "app/engine/traditionalmodel.h"
#include "app/engine/traditionalreport.h"
#include "app/project/projectstate.h"
#include "app/project/textencoding.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"
#include "fuzz/fuzzsupport.h"
#include "fuzz/silentpresenter.h"

namespace fuzzsupport {
namespace {

// A word (a run of letters) that a number printed as text gives when it is not finite.
bool HasNonFiniteWord(const std::string& text) {
  std::string word;
  // The loop runs one past the end with a space as sentinel so a word that ends the text is still
  // checked; "x=NaN;" gives "nan" at the semicolon and returns true, while "Nanometer" gives
  // "nanometer" and does not match.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
    if (std::isalpha(c)) {
      word += static_cast<char>(std::tolower(c));
      continue;
    }
    // Whole words only, case folded: "-inf", "INF" and "1.#IND" all match.
    if (word == "inf" || word == "infinity" || word == "nan" || word == "ind") return true;
    word.clear();
  }
  return false;
}

}  // namespace

void RequireAcceptedDocumentHolds(const kovra::ProjectReadResult& read) {
  if (!read.Document) return;
  RequireSavesAndReopens(*read.Document);
  RequireFiniteReport(*read.Document);
}

void RequireSavesAndReopens(const kovra::ProjectDocument& document) {
  const std::string written = kovra::WriteProjectFile(document);
  // The text goes through the file encoding and back first, so a loss in encoding shows up apart
  // from a loss in reading.
  const std::string bytes = kovra::EncodeProjectText(written);
  Require(kovra::DecodeProjectText(bytes) == written, "saved text reopens as the text written", written);
  const kovra::ProjectReadResult reopened = kovra::ReadProjectFile(kovra::DecodeProjectText(bytes), 0);
  Require(reopened.Document.has_value(), "an accepted file saves and reopens", reopened.Error.Reason);
  // Only saved texts are compared, so a document field that writing drops is not checked here.
  Require(kovra::WriteProjectFile(*reopened.Document) == written, "a reopened file saves unchanged", written);
}

void RequireFiniteReport(const kovra::ProjectDocument& document) {
  kovra::ProjectState project;
  project.FileName = "fuzz.KVN";
  project.Units = document.Units;
  // User text could hold the very words looked for; the pages get a neutral title.
  project.ProjectTitle = "Fuzz";
  project.ProjectDescription.clear();
  project.FileVersion = document.FileVersion;
  // Both parameter sets start from the file's parameters, so the report computes from what was
  // read.
  project.ProjParms = project.CalcParms = document.Parms;
  project.ProjectEmpty = false;
  project.ProjectHasData = true;
  SilentPresenter presenter;
  kovra::Messages messages(presenter);
  kovra::TraditionalModel model;
  kovra::ReportPages pages;
  const kovra::ProgramOptions options;
  // A report that refuses its inputs ends the check with nothing required.
  if (!kovra::MakeTraditionalReport(model, pages, project, options, messages)) return;
  // Every page is searched as one listing.
  const std::string listing = kovra::ReportListing(pages);
  Require(!HasNonFiniteWord(listing), "no non-finite number on a report page", listing);
}

}  // namespace fuzzsupport

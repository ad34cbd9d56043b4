// Shared fixtures of the project file tests: the sample panel and file access.
#pragma once

#include <string>

#include "app/project/projectfile.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra::test {

inline std::string ProjectDataPath(const std::string& name) {
  return std::string(KOVRA_TEST_DATA) + "/project/" + name;
}

inline std::string ReadFixture(const std::string& name) {
  return ReadFile(ProjectDataPath(name));
}

// The sample document of the fixtures sample_60x.KVN, as the newest tag holds it.
inline ProjectDocument SampleDocument() {
  ProjectDocument d;
  d.Units = 0;
  d.ProjectTitle = "Sample Mine";
  d.ProjectDescription = "Panel 3 North\r\n";
  d.Parms = SamplePanel();
  return d;
}

}  // namespace kovra::test

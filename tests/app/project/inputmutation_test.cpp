// Damaged project and sibling files: every mutation of a valid fixture is read or refused with a
// reason, and whatever is read is written and read back unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/project/projectfile.h"
#include "app/project/zundafile.h"
#include "tests/app/project/projectfiletestdata.h"
#include "tests/support/inputmutator.h"

namespace kovra {
namespace {

constexpr int kMutationsPerFixture = 500;
constexpr std::int16_t kSpare = 7;

// The reader returned: either a document or a line and a reason.
void ExpectAnswered(const ProjectReadResult& result, const std::string& input) {
  if (result.Document) return;
  EXPECT_FALSE(result.Error.Reason.empty()) << "refused without a reason:\n" << input;
  EXPECT_GE(result.Error.Line, 1) << input;
}

// The description without its blanks and line breaks: the writer reflows it to 60 columns.
std::string DescriptionWords(const std::string& description) {
  std::string words;
  for (char c : description)
    if (c != ' ' && c != '\r' && c != '\n') words += c;
  return words;
}

// An accepted document survives the writer: nothing read is lost on the next save.
void ExpectRoundTrip(const ProjectDocument& read, const std::string& input) {
  const ProjectReadResult again = ReadProjectFile(WriteProjectFile(read), kSpare);
  ASSERT_TRUE(again.Document) << again.Error.Reason << "\nwritten from:\n" << input;
  EXPECT_EQ(DescriptionWords(again.Document->ProjectDescription), DescriptionWords(read.ProjectDescription))
      << input;
  ProjectDocument first = read, second = *again.Document;
  first.ProjectDescription = second.ProjectDescription = "";
  EXPECT_EQ(WriteProjectFile(second), WriteProjectFile(first)) << input;
}

class ProjectFileMutation : public testing::TestWithParam<const char*> {};

TEST_P(ProjectFileMutation, EveryMutationIsReadOrRefused) {
  const std::string fixture = test::ReadFixture(GetParam());
  ASSERT_FALSE(fixture.empty());
  kvnm::test::InputMutator mutator(0x4B564E00u + static_cast<std::uint32_t>(fixture.size()));
  for (int k = 0; k < kMutationsPerFixture; ++k) {
    const std::string input = mutator.Mutate(fixture);
    const ProjectReadResult project = ReadProjectFile(input, kSpare);
    ExpectAnswered(project, input);
    if (project.Document) ExpectRoundTrip(*project.Document, input);
    const ProjectReadResult zunda = ReadZundaFile(input, kSpare);
    ExpectAnswered(zunda, input);
    if (zunda.Document) ExpectRoundTrip(*zunda.Document, input);
    if (HasFailure()) FAIL() << "mutation " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ProjectFileMutation,
                         testing::Values("sample_500.KVN", "sample_501.KVN", "sample_601.KVN",
                                         "sample_602.KVN", "sample_603.KVN", "new_english_603.KVN",
                                         "zunda_sample.ZND"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace kovra

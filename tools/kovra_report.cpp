// kovra-report [--model traditional|laminated|both] PROJECTFILE: runs a project file's model and prints its
// report pages.
//
// --model laminated runs the laminated model through kovra-nemba-run (found
// beside this program) and prints the laminated pages; --model both runs the
// laminated and the traditional model and prints the comparison pages. The
// case file and the library's files go to a new folder of the run's own in the
// program's private temporary folder, so that runs started together never see
// each other's files. The folder is removed when the report ends, also when
// SIGINT, SIGTERM or SIGHUP stop the run (the exit code is then 128 + the
// signal's number); --keep-run-files keeps it and names it on standard error.
// A failed run says on standard error what its ".OUT" reports said. Folders
// left by runs that were killed outright, or stopped while their folder was
// being removed, are removed by the next laminated run; kept ones stay.
// Without --model the traditional model runs.
// Output on standard output: for N = 0..5 a line "=== page N ===" followed by
// page N exactly as the program holds it (CR LF line ends), then a line
// "=== warnings ===" followed by the warnings text. The marker lines end with LF.
// Exit codes: 0 report printed; 1 the file could not be read, the model
// refused its inputs or the laminated run failed (the message goes to standard
// error); 2 wrong usage.
#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <clocale>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "app/engine/inputechoreport.h"
#include "app/engine/laminatedreport.h"
#include "app/engine/modelsetup.h"
#include "app/engine/nembapaths.h"
#include "app/engine/reportpages.h"
#include "app/engine/traditionalmodel.h"
#include "app/engine/traditionalreport.h"
#include "app/project/projectfile.h"
#include "app/project/projectfileio.h"
#include "app/project/projectstate.h"
#include "app/shell/filehelpers.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"
#include "tools/reportrunfolder.h"

namespace {

// Message boxes become lines on standard error.
class StderrPresenter : public kovra::MessagePresenter {
public:
  int Present(const std::string& prompt, int, const std::string&) override {
    if (!kovra::StopRequested()) std::cerr << prompt << '\n';
    return kovra::MsgResult::kOk;
  }
};

bool LoadProject(const std::string& path, kovra::ProjectState& project) {
  // The program's own reading path: the same byte-order-mark and Windows-1252 decoding.
  const kovra::TextReadResult text = kovra::ReadProjectText(path);
  if (!text.Text) {
    std::cerr << "Cannot read file: " << path << '\n';
    return false;
  }
  const kovra::ProjectReadResult read = kovra::ReadProjectFile(*text.Text, 0);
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

// --- Laminated and comparison reports -------------------------------------

// Runs the host and waits: there is no window to keep painted.
class BlockingProcessRunner : public kovra::ProcessRunner {
public:
  kovra::ProcessOutcome Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                            const std::function<bool()>&) override {
    kovra::ProcessOutcome outcome;
    QProcess process;
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    process.setStandardOutputFile(QProcess::nullDevice());
    // A host whose report was killed outright would go on writing into a folder nobody removes.
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(127);
    });
    process.start(QString::fromStdString(program.string()), list);
    if (!process.waitForStarted(-1)) {
      outcome.startError = process.errorString().toStdString();
      return outcome;
    }
    kovra::SetRunningHost(static_cast<pid_t>(process.processId()));
    process.waitForFinished(-1);
    kovra::SetRunningHost(0);
    outcome.standardError = process.readAllStandardError().toStdString();
    outcome.exitCode = process.exitCode();
    outcome.status = process.exitStatus() == QProcess::CrashExit ? kovra::ProcessOutcome::Status::kCrashed
                                                                 : kovra::ProcessOutcome::Status::kExited;
    return outcome;
  }
};

bool MakeLaminatedReport(kovra::LaminatedReportKind kind, kovra::TraditionalModel& model,
                         kovra::ReportPages& pages, const kovra::ProjectState& project,
                         const kovra::ProgramOptions& options, kovra::Messages& messages, bool keepRunFiles) {
  if (!kovra::PrepareModelInputs(model, project.CalcParms, project.Units, options.OutputStrGradUnits,
                                 messages))
    return false;
  const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
  kovra::InstallStopHandlers();
  const kovra::ReportRunFolder folder(
      kovra::TempFolderPath(std::filesystem::absolute(project.FileName).parent_path().string() + "/"),
      keepRunFiles);
  if (!folder.Made()) {
    std::cerr << folder.Problem() << '\n';
    return false;
  }
  // Straight into the run's own folder: it holds nothing else.
  const kovra::NembaRunSetup setup{programFolder / kovra::kNembaHostName, folder.Path(),
                                   kovra::NembaFolderOption::kProductTemp, keepRunFiles};
  BlockingProcessRunner runner;
  kovra::NembaResults results;
  const bool made =
      kovra::MakeLaminatedReport(kind, runner, setup, model, pages, results, project, options, messages);
  if (keepRunFiles) std::cerr << "The run's files are kept in: " << folder.Path().string() << '\n';
  if (!made) {
    if (!keepRunFiles && !kovra::StopRequested())
      std::cerr << "The run's files are removed; --keep-run-files keeps them.\n";
    return false;
  }
  kovra::LoadOutBuf0(pages, project, options);
  return true;
}

// The values of the project's overburden model.
enum class ModelChoice { kTraditional = 0, kLaminated = 1, kBoth = 2, kInvalid = -1 };

ModelChoice ParseModel(const std::string& text) {
  if (text == "traditional") return ModelChoice::kTraditional;
  if (text == "laminated") return ModelChoice::kLaminated;
  if (text == "both") return ModelChoice::kBoth;
  return ModelChoice::kInvalid;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Qt takes the desktop's locale; numbers in files and pages never do.
  std::setlocale(LC_NUMERIC, "C");
  constexpr const char* kUsage =
      "usage: kovra-report [--model traditional|laminated|both] [--keep-run-files] PROJECTFILE\n"
      "Runs the project file's model and prints its report pages on standard output.\n";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  std::optional<ModelChoice> choice;
  bool keepRunFiles = false;
  int fileArgument = 1;
  for (; fileArgument < argc - 1; ++fileArgument) {
    const std::string option = argv[fileArgument];
    if (option == "--model" && !choice && fileArgument + 1 < argc - 1) {
      choice = ParseModel(argv[++fileArgument]);
    } else if (option == "--keep-run-files" && !keepRunFiles) {
      keepRunFiles = true;
    } else {
      break;
    }
  }
  // An unknown option is a usage error, never a file that cannot be read.
  const bool option = argc == fileArgument + 1 && argv[fileArgument][0] == '-';
  if (argc != fileArgument + 1 || choice == ModelChoice::kInvalid || option) {
    std::cerr << kUsage;
    return 2;
  }
  kovra::ProjectState project;
  if (!LoadProject(argv[fileArgument], project)) return 1;
  // A chosen model stands for the project's own, so page 0 names the model that ran.
  if (choice) project.CalcParms.OverburdenModel = static_cast<std::int16_t>(*choice);
  const ModelChoice model = choice.value_or(ModelChoice::kTraditional);
  StderrPresenter presenter;
  kovra::Messages messages(presenter);
  kovra::TraditionalModel traditional;
  kovra::ReportPages pages;
  const kovra::ProgramOptions options;
  const bool made =
      model == ModelChoice::kTraditional
          ? kovra::MakeTraditionalReport(traditional, pages, project, options, messages)
          : MakeLaminatedReport(model == ModelChoice::kBoth ? kovra::LaminatedReportKind::kComparison
                                                            : kovra::LaminatedReportKind::kLaminated,
                                traditional, pages, project, options, messages, keepRunFiles);
  if (!made) {
    kovra::EndStopHandling();
    return 1;
  }
  std::cout << kovra::ReportListing(pages);
  std::cout.flush();
  const int status = std::cout.good() ? 0 : 1;
  kovra::EndStopHandling();
  return status;
}

// Registers the program's project files with the desktop, for the current
// user only: a shared-MIME-info package that names the project extension and
// a desktop entry that opens such a file with this program. The extension is
// always the program's own, whatever the settings say, so that one "Yes"
// cannot take over another program's files.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kovra {

class Messages;

inline constexpr const char* kProjectMimeType = "application/x-kovra-nemba-project";
inline constexpr const char* kMimePackageFile = "mime/packages/kovra-nemba.xml";
inline constexpr const char* kDesktopEntryFile = "applications/kovra-nemba.desktop";

// The MIME package naming "*.ext" (matched without regard to case).
std::string MimePackageXml(const std::string& extension);
// The desktop entry; the executable's absolute path is quoted in Exec.
std::string DesktopEntry(const std::string& executablePath);
// One argument of a desktop entry's Exec key, quoted and escaped as the
// Desktop Entry rules ask (inside quotes: " ` $ \ escaped, % doubled).
std::string QuoteExecArgument(const std::string& argument);

// Writes both files under `dataHome` (the user's XDG data folder). Returns ""
// or the reason it failed; a program path holding a control character writes
// nothing.
std::string WriteAssociationFiles(const std::string& dataHome, const std::string& executablePath,
                                  const std::string& extension);

// Runs a desktop tool with its arguments (no shell); true when it succeeded.
using ToolRunner = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;

struct AssociationRequest {
  std::string dataHome;        // the user's XDG data folder
  std::string executablePath;  // absolute
  std::string appFolder;       // for the history line
  std::string programName;     // for the history line
  std::string extension;       // the program's own project extension
  ToolRunner runTool;          // refreshes the desktop's MIME and application caches
};

// Asks, writes the association, refreshes the desktop's caches and confirms,
// or reports what failed. True when the association was written.
bool AssociateProjectExtension(Messages& messages, const AssociationRequest& request);

}  // namespace kovra

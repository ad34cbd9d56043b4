// Registers the program's project files with the desktop, for the current user.
#include "app/shell/fileassociation.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "app/shell/messages.h"

namespace kovra {

namespace {

std::string Lower(std::string text) {
  // The cast to unsigned char keeps bytes above 127 valid input for std::tolower; non-letters pass
  // through unchanged, so "ZND" becomes "znd".
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string XmlEscaped(const std::string& text) {
  // Going through QString turns &, <, > and the double quote into entities, so the extension
  // cannot end the glob pattern's attribute value.
  return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

// Writes the file atomically; "" or the reason.
std::string WriteFile(const QString& path, const std::string& content) {
  // mkpath creates every missing folder on the way; QSaveFile writes to a temporary file that
  // commit() puts in place, so a failed write leaves any earlier file untouched.
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    return "Cannot create the folder of " + path.toStdString();
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(content.data(), static_cast<qint64>(content.size())) !=
          static_cast<qint64>(content.size()) ||
      !file.commit())
    return "Cannot write " + path.toStdString() + ": " + file.errorString().toStdString();
  return "";
}

}  // namespace

std::string MimePackageXml(const std::string& extension) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"" +
         std::string(kProjectMimeType) +
         "\">\n"
         "    <comment>KOVRA-NEMBA project</comment>\n"
         "    <glob pattern=\"*." +
         XmlEscaped(Lower(extension)) +
         "\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

std::string QuoteExecArgument(const std::string& argument) {
  // Inside double quotes the Exec key reserves ", `, $ and \, which get a backslash; % starts a
  // field code such as the %f added after the path, so it is doubled.
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  // The key's value is itself a string value: its backslashes are escaped once more.
  std::string value;
  // Example: the path /a$b%c becomes "/a\$b%%c" in the first pass and "/a\\$b%%c" here, since the
  // first pass's backslash is doubled.
  for (char c : quoted) {
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

std::string DesktopEntry(const std::string& executablePath) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=KOVRA-NEMBA\n"
         "Comment=Pillar design for room-and-pillar coal mine panels\n"
         "Exec=" +
         QuoteExecArgument(executablePath) +
         " %f\n"
         "MimeType=" +
         std::string(kProjectMimeType) +
         ";\n"
         "Terminal=false\n"
         "NoDisplay=true\n";
}

std::string WriteAssociationFiles(const std::string& dataHome, const std::string& executablePath,
                                  const std::string& extension) {
  // Refuses before anything is written, so no folder or file is created for an empty data folder
  // or a relative program path.
  if (dataHome.empty() || !QFileInfo(QString::fromStdString(executablePath)).isAbsolute())
    return "No user data folder or no absolute program path";
  // A line break would end the Exec line and let the rest of the path write
  // keys of its own into the desktop entry; no quoting can carry it.
  const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
  if (std::any_of(executablePath.begin(), executablePath.end(), control))
    return "The program path holds a line break or another control character";
  const QDir home(QString::fromStdString(dataHome));
  // The desktop entry is written only after the MIME package succeeded; the first error is
  // returned and the remaining write is skipped.
  std::string error = WriteFile(home.filePath(kMimePackageFile), MimePackageXml(extension));
  if (error.empty()) error = WriteFile(home.filePath(kDesktopEntryFile), DesktopEntry(executablePath));
  return error;
}

bool AssociateProjectExtension(Messages& messages, const AssociationRequest& request) {
  const std::string& ext = request.extension;
  // Any answer but Yes leaves the desktop untouched and returns false.
  if (messages.ShowMessage("This operation may break an existing association of file extension " + ext +
                               " with other programs on this computer. Proceed?",
                           MsgStyle::kYesNo) != MsgResult::kYes)
    return false;
  std::string error = WriteAssociationFiles(request.dataHome, request.executablePath, ext);
  const QDir home(QString::fromStdString(request.dataHome));
  const std::vector<std::pair<std::string, std::vector<std::string>>> tools{
      {"update-mime-database", {home.filePath("mime").toStdString()}},
      {"update-desktop-database", {home.filePath("applications").toStdString()}},
      {"xdg-mime", {"default", "kovra-nemba.desktop", kProjectMimeType}}};
  // The tools run in this order and stop at the first failure; an error from writing the files
  // means none runs, and without a runTool callback each one is skipped as if it had succeeded.
  for (const auto& [program, arguments] : tools) {
    if (!error.empty()) break;
    if (request.runTool && !request.runTool(program, arguments))
      error = "The desktop tool " + program + " failed";
  }
  if (!error.empty()) {
    // The message names the extension, the program path and the reason from WriteFile or from the
    // failing tool.
    messages.ShowMessage("The " + ext + " file extension could not be associated to " +
                             request.executablePath + "\r\n\r\n" + error,
                         MsgStyle::kStop);
    return false;
  }
  messages.ShowMessage(
      "The " + ext + " file extensions has been associated to " + request.executablePath +
      "\r\n\r\nNote: if order for this function to be successfully completed the user needs to "
      "have write access to the desktop's MIME database and application entries (" +
      home.filePath("mime").toStdString() + " and " + home.filePath("applications").toStdString() + ")");
  // The history line is added only on success, after the final message.
  messages.AddHistoryLine(request.appFolder + " " + request.programName + " " + ext);
  return true;
}

}  // namespace kovra

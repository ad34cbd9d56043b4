// Window placement, captions and option-button arrays.
#include "app/shell/windowlayout.h"

#include "app/shell/messages.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {
// A long name becomes 10 + 3 + 37 = 50 characters, which is below the 51-character limit that
// triggers shortening.
constexpr int kLongNameLength = 51;
constexpr int kNameHead = 10;
constexpr int kNameTail = 37;
// It is subtracted before halving, so the top lands half of it above the centred position: a form
// 9000 high with a picture 3000 high gives top 2500 instead of 3000.
constexpr int kPictureLift = 1000;
}  // namespace

std::string MainCaption(const std::string& tag, const std::string& fileName, bool projectSaved) {
  std::string name = fileName;
  if (TextLength(fileName) >= kLongNameLength)
    name = TextLeft(fileName, kNameHead) + "..." + TextRight(fileName, kNameTail);
  return tag + ": " + name + (projectSaved ? "" : "*");
}

Position CenterForm(int screenWidth, int screenHeight, int formWidth, int formHeight) {
  // The halves are integer halves. A form wider than the screen, for example 1000 on 800, gives
  // left -100, which the check below turns into 0.
  Position p{(screenWidth - formWidth) / 2, (screenHeight - formHeight) / 2};
  if (p.top + formHeight > screenHeight || p.top < 0) p.top = 0;
  if (p.left + formWidth > screenWidth || p.left < 0) p.left = 0;
  return p;
}

Position PicturePosition(int formWidth, int formHeight, int pictureWidth, int pictureHeight) {
  return {(formWidth - pictureWidth) / 2, (formHeight - pictureHeight - kPictureLift) / 2};
}

Box HistoryBoxArea(int formWidth, int formHeight, int boxHeight) {
  return {0, formHeight - boxHeight, formWidth, boxHeight};
}

Position VersionLabelPosition(int formWidth, int labelWidth, bool toolbarVisible, int toolbarHeight) {
  return {formWidth - labelWidth, toolbarVisible ? toolbarHeight : 0};
}

std::string VersionLabelCaption() {
  return VersionString(true) + " ";
}

int GetArrayIndex(const std::vector<bool>& selected, int lowerBound) {
  // Scanning down from the top end makes the highest selected button win when more than one is
  // set.
  for (int i = static_cast<int>(selected.size()) - 1; i >= 0; --i)
    if (selected[static_cast<std::size_t>(i)]) return lowerBound + i;
  return lowerBound;
}

bool SetArrayIndex(std::vector<bool>& selected, int index, Messages& messages, int lowerBound) {
  const int offset = index - lowerBound;
  // With lowerBound 1 and three buttons, index 4 gives offset 3 and is refused before any button
  // changes.
  if (offset < 0 || offset >= static_cast<int>(selected.size())) {
    messages.ShowMessage("Internal Error: SetArrayIndex. Check input/form data.", MsgStyle::kOk,
                         messages.Titles.MsgTitleRangeError);
    return false;
  }
  for (std::size_t i = 0; i < selected.size(); ++i) selected[i] = static_cast<int>(i) == offset;
  return true;
}

}  // namespace kovra

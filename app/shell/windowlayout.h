// The arithmetic of window placement and captions, kept apart from the
// widgets so it can be checked without a screen. Lengths are in whatever unit
// the caller uses throughout (pixels or twips).
#pragma once

#include <string>
#include <vector>

namespace kovra {

class Messages;

struct Position {
  int left;
  int top;
};

// The main window's caption: TAG ": " NAME and "*" when the project has unsaved
// changes; a name of 51 characters or more shows its first 10 characters, "..."
// and its last 37.
std::string MainCaption(const std::string& tag, const std::string& fileName, bool projectSaved);

// Centres a form on the screen; an edge that would leave the screen puts the
// form at 0 on that axis.
Position CenterForm(int screenWidth, int screenHeight, int formWidth, int formHeight);

// The picture in the middle of the main window, 1000 units above the centre.
Position PicturePosition(int formWidth, int formHeight, int pictureWidth, int pictureHeight);

// The history box along the bottom of the main window: 1200 twips high.
constexpr int kHistoryBoxHeightTwips = 1200;
struct Box {
  int left;
  int top;
  int width;
  int height;
};
Box HistoryBoxArea(int formWidth, int formHeight, int boxHeight = kHistoryBoxHeightTwips);

// The version label at the right end of the toolbar row (its width measured
// before its new caption), below the toolbar when that is shown.
Position VersionLabelPosition(int formWidth, int labelWidth, bool toolbarVisible, int toolbarHeight);
// The label's caption: the dotted version and one blank.
std::string VersionLabelCaption();

// The selected button of an option-button array whose first index is
// `lowerBound`: the highest selected index, or the lower bound when none is.
int GetArrayIndex(const std::vector<bool>& selected, int lowerBound = 0);
// Selects exactly the button `index`; an index outside the array shows
// "Internal Error: SetArrayIndex. Check input/form data." and changes nothing.
bool SetArrayIndex(std::vector<bool>& selected, int index, Messages& messages, int lowerBound = 0);

}  // namespace kovra

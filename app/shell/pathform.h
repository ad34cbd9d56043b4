// The folder dialog's rules without widgets: its preset folders, the folder a
// preset or a drive shows, and the folder handed back.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kovra {

// The presets, by index: 0 "User home" (the product data folder),
// 1 "Application " (the program folder), 2 "Current" (the folder handed in),
// 3 "User temporary" (the product's Temp folder).
struct FolderPresets {
  std::array<std::string, 4> folders;
};

inline constexpr std::array<std::string_view, 4> kFolderPresetCaptions{"User home", "Application ", "Current",
                                                                       "User temporary"};
inline constexpr int kCurrentFolderPreset = 2;

// Told when a drive chosen in the drive list cannot be read.
inline constexpr const char* kUnreadableDriveText =
    "The system is unable to read the selected drive. Make sure the medium is inserted and the disk is "
    "formatted and free of errors";

// The folder the lists show for a wanted one: the folder itself, or, when it
// does not exist, the nearest folder above it that does; "" when none does.
std::string FolderShownFor(std::string_view wanted);

// The folder handed back by OK: the folder list's path with one "/" at its end
// (the root "/" stays as it is).
std::string ChosenFolder(std::string_view listPath);

}  // namespace kovra

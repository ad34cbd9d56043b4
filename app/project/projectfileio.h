// Reading a project file from disk and saving one without ever leaving it half written.
#pragma once

#include <optional>
#include <string>

#include "app/shell/apperror.h"

namespace kovra {

struct TextReadResult {
  std::optional<std::string> Text;  // UTF-8, set on success
  AppError Error;                   // set otherwise
};

// The whole file as UTF-8 text (see textencoding.h).
TextReadResult ReadProjectText(const std::string& path);

// Writes the text to a temporary file in the target's folder, flushes it to disk
// and renames it over the target, so the target is either the old file or the
// whole new one, then flushes the folder (SaveFileReplacing, which also clears
// the temporaries an interrupted save of the same target left, and only those).
// An existing target keeps its permissions. nullopt on success.
std::optional<AppError> SaveProjectText(const std::string& path, const std::string& utf8Text);

}  // namespace kovra

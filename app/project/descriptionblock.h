// The project description block of project and sibling files, and its reflow to 60 columns.
//
// In a file the description sits between a line "##StartDesc##" and a line
// "##EndDesc##", one description line per file line. In memory the description
// is one string, lines joined by CR LF.
#pragma once

#include <optional>
#include <string>

namespace kovra {

class ItemReader;

inline constexpr const char* kDescriptionStart = "##StartDesc##";
inline constexpr const char* kDescriptionEnd = "##EndDesc##";

// The description as it is saved: blank lines dropped, lines of 61 or more
// characters (after trimming) broken by WrapLine (app/shell/texthelpers.h), no line break after the last
// line.
std::string WrapProjectDescription(const std::string& description);

// Appends the block (both markers and the lines of an already wrapped description)
// with CR LF line ends. An empty description gives one empty line. A line equal
// to the end marker gets a trailing blank, so it cannot end the block.
void WriteDescriptionBlock(std::string& out, const std::string& wrappedDescription);

// Reads the block from the reader's next line: an optional start marker, then
// lines up to the end marker, which is consumed. Lines blank after trimming are
// dropped; every kept line is followed by CR LF. nullopt when the text ends
// before the end marker.
std::optional<std::string> ReadProjectDescription(ItemReader& reader);

}  // namespace kovra

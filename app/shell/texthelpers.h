// Fixed-width text for the report pages, word wrapping, dot-decimal numbers for
// files and the program's version text.
//
// Lengths are counted in characters (UTF-8 code points), never bytes; a line
// break is CR LF. "Blank" means the space character only: tabs and line ends
// are text like any other.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kovra {

constexpr const char* kLineBreak = "\r\n";

// Width below or at which ShortenText leaves a text alone; reports wrap at 70.
constexpr int kShortenTextMinWidth = 20;
constexpr int kReportWrapWidth = 70;
// WrapLine breaks description lines into pieces of at most 60 characters, at the
// last blank between positions 40 and 60.
constexpr int kDescriptionWrapWidth = 60;
constexpr int kDescriptionWrapLowest = 40;

// Number of characters of a UTF-8 text.
int TextLength(std::string_view text);

// The first / last `count` characters of a UTF-8 text (all of it when shorter).
std::string TextLeft(std::string_view text, int count);
std::string TextRight(std::string_view text, int count);

// Leading and trailing blanks (spaces only) removed.
std::string TrimBlanks(std::string_view text);
// Leading and trailing spaces and tabs removed, as profile files and
// project-file items are read; a view into `text`.
std::string_view TrimSpacesAndTabs(std::string_view text);

// The lines of a text whose lines end in LF or CR LF, without their ends. A
// last line without an end counts; an empty text has no lines. A lone CR
// inside a line is text.
std::vector<std::string> TextLines(std::string_view text);

// Padding never cuts: a text already `width` long or longer comes back unchanged.
std::string PadLeft(std::string_view text, int width);   // blanks in front
std::string PadRight(std::string_view text, int width);  // blanks after
std::string PadDots(std::string_view label, int width);  // "." characters after
std::string PadVar(std::string_view text, int width);    // as PadLeft
std::string PadVar(double value, int width);             // general format, then as PadLeft

// Word wrap into lines of at most `width` characters, each ended by CR LF. A
// line is broken at its last blank within the width; the next line starts with
// the rest, blanks trimmed. A remainder with no blank within the width becomes
// "..." and its last width - 3 characters, and ends the text (long words lose
// their front and whatever follows is kept only within that tail). With width
// 20 or less the text comes back unchanged with no line break added; an empty
// text gives a single CR LF.
std::string ShortenText(std::string_view text, int width);

// Breaks a description line into pieces of at most 60 characters joined by
// CR LF (none after the last). A piece ends at the last blank between positions
// 40 and 60 (the blank stays at its end), or after 60 characters when there is
// none; a shorter remainder holding a blank between 40 and 59 is broken again.
void WrapLine(std::string& line);

// The general number format with "." as the decimal mark, for files.
std::string ToDotDecimal(double value);
std::string ToDotDecimalSingle(float value);
// A text with its first "," replaced by ".".
std::string ToDotDecimal(std::string_view text);

struct ProgramVersion {
  int versionMajor;
  int versionMinor;
  int revision;
};
inline constexpr ProgramVersion kProgramVersion{1, 1, 5};

// "1.1.05" dotted, "1105" undotted: the revision has at least two digits.
std::string VersionString(bool dotted, const ProgramVersion& version = kProgramVersion);

float MaxSingle(float a, float b);
bool ValuesDiffer(double a, double b);

}  // namespace kovra

// Reads a project-style text file item by item and line by line.
//
// The project and sibling files mix two kinds of read: an item (text up to the
// next comma or the line end, leading and trailing blanks dropped) and a whole
// line (commas, quotes and blanks kept). Lines may end with CR LF or LF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovra {

class ItemReader {
public:
  explicit ItemReader(std::string_view text);

  // The next item; nullopt at the end of the text.
  std::optional<std::string> ReadItem();
  // The rest of the current line (the whole line when no item of it was read);
  // nullopt at the end of the text.
  std::optional<std::string> ReadLine();

  // Typed items. Each fails (nullopt) at the end of the text or when the item is
  // not wholly a finite number with "." as decimal mark; decimals must not exceed
  // kLargestSavedDouble, integers must be whole and inside the 16-bit range.
  std::optional<double> ReadDouble();
  std::optional<float> ReadSingle();
  std::optional<std::int16_t> ReadInteger();

  bool AtEnd() const { return line_ >= lines_.size(); }
  // 1-based number of the line the next read starts on (or the last line + 1 at the end).
  int LineNumber() const { return static_cast<int>(line_) + 1; }

private:
  std::vector<std::string> lines_;
  std::size_t line_ = 0;
  std::size_t column_ = 0;
};

// The largest magnitude a decimal item may have: the largest double whose general
// form (15 significant digits, as files are written) reads back as a finite number.
inline constexpr double kLargestSavedDouble = 1.79769313486231e308;

// Parses a whole item as a finite number; nullopt when anything else is in it.
std::optional<double> ParseItemNumber(std::string_view item);

// Reads typed items into record fields and keeps the first failure: after one
// failed read every later read fails too, so a reader can run straight through
// its field list and look at Ok() once.
class FieldReader {
public:
  explicit FieldReader(ItemReader& reader) : reader_(reader) {}

  bool Double(double& field, const char* name);
  bool Single(float& field, const char* name);
  bool Integer(std::int16_t& field, const char* name);
  // Records a failure found by the caller on the line just read.
  bool Fail(const std::string& reason);

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  int ErrorLine() const { return errorLine_; }

private:
  template <class T>
  bool Read(T& field, const char* name, std::optional<T> (ItemReader::*read)());

  ItemReader& reader_;
  std::string error_;
  int errorLine_ = 0;
  int lastLine_ = 0;
};

}  // namespace kovra

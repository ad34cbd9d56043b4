// Item and line reading of project-style text files.
#include "app/project/itemreader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/shell/texthelpers.h"

namespace kovra {

// The text is split into lines once; line_ and column_ then mark where the next read starts.
ItemReader::ItemReader(std::string_view text) : lines_(TextLines(text)) {}

std::optional<std::string> ItemReader::ReadItem() {
  if (line_ >= lines_.size()) return std::nullopt;
  const std::string_view rest = std::string_view(lines_[line_]).substr(column_);
  const std::size_t comma = rest.find(',');
  std::string item(TrimSpacesAndTabs(rest.substr(0, comma)));
  // No comma left: the item is the rest of the line and reading moves to the next line, so an
  // empty line yields one empty item.
  if (comma == std::string_view::npos) {
    ++line_;
    column_ = 0;
  } else {
    // The next item starts just past the comma; a trailing comma gives one more empty item before
    // the line is left.
    column_ += comma + 1;
  }
  return item;
}

std::optional<std::string> ItemReader::ReadLine() {
  if (line_ >= lines_.size()) return std::nullopt;
  // The unread tail is returned untrimmed, and the line is consumed even when the tail is empty.
  std::string rest = lines_[line_].substr(column_);
  ++line_;
  column_ = 0;
  return rest;
}

std::optional<double> ParseItemNumber(std::string_view item) {
  item = TrimSpacesAndTabs(item);
  // from_chars refuses a leading plus, so one is dropped here; a second one, as in "++1", is
  // refused.
  if (!item.empty() && item.front() == '+') item.remove_prefix(1);
  if (item.empty() || item.front() == '+') return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
  // Trailing text such as "1.5x" leaves end short of the item's end and is refused.
  if (error != std::errc() || end != item.data() + item.size() || !std::isfinite(value)) return std::nullopt;
  // from_chars also takes "inf"/"nan" spellings, which a finite check has refused above.
  return value;
}

std::optional<double> ItemReader::ReadDouble() {
  const auto item = ReadItem();
  if (!item) return std::nullopt;
  const auto value = ParseItemNumber(*item);
  // Saving writes 15 significant digits; a value beyond the largest whose 15 digits
  // stay finite (1.797...e308 becomes 1.79769313486232E+308) could never be reopened.
  if (value && std::fabs(*value) > kLargestSavedDouble) return std::nullopt;
  return value;
}

std::optional<float> ItemReader::ReadSingle() {
  const auto value = ReadDouble();
  // Values beyond the float range are refused instead of being turned into infinity.
  if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*value);
}

std::optional<std::int16_t> ItemReader::ReadInteger() {
  const auto value = ReadDouble();
  // "3.0" passes as 3; "3.5" and 40000 are refused.
  if (!value || *value != std::trunc(*value) || *value < std::numeric_limits<std::int16_t>::min() ||
      *value > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(*value);
}

template <class T>
bool FieldReader::Read(T& field, const char* name, std::optional<T> (ItemReader::*read)()) {
  if (!Ok()) return false;
  // Taken before the read, so a failure can tell a missing item at the end of the text from a
  // malformed one.
  const bool atEnd = reader_.AtEnd();
  // The line the item starts on, which Fail also reports for a check made by the caller.
  lastLine_ = reader_.LineNumber();
  const std::optional<T> value = (reader_.*read)();
  if (!value) {
    errorLine_ = lastLine_;
    error_ = std::string(name) + (atEnd ? ": missing, the file ends early" : ": not a valid number");
    return false;
  }
  field = *value;
  return true;
}

bool FieldReader::Double(double& field, const char* name) {
  return Read(field, name, &ItemReader::ReadDouble);
}

bool FieldReader::Single(float& field, const char* name) {
  return Read(field, name, &ItemReader::ReadSingle);
}

bool FieldReader::Integer(std::int16_t& field, const char* name) {
  return Read(field, name, &ItemReader::ReadInteger);
}

bool FieldReader::Fail(const std::string& reason) {
  // Only the first failure is kept; a later Fail leaves it as it stands.
  if (!Ok()) return false;
  errorLine_ = lastLine_;
  error_ = reason;
  return false;
}

}  // namespace kovra

// Font lookup by family name.
#include "app/shell/fontchoice.h"

#include <algorithm>
#include <cctype>

namespace kovra {

namespace {
// Case is folded byte by byte through unsigned char, so std::tolower never gets a negative value.
// Names of different byte length never match, so "arial" equals "ARIAL" but not "Arial " with a
// trailing blank.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

// A linear scan that returns the first match. If the list holds two spellings of one family, such
// as {"arial", "Arial"}, looking up "ARIAL" gives 0.
int FontInstalled(const std::string& name, const std::vector<std::string>& families) {
  for (std::size_t i = 0; i < families.size(); ++i)
    if (SameName(name, families[i])) return static_cast<int>(i);
  return -1;
}

std::string ChooseFont(const std::vector<std::string>& candidates, const std::vector<std::string>& families,
                       const std::string& systemFont) {
  for (const std::string& candidate : candidates) {
    const int index = FontInstalled(candidate, families);
    // The device's spelling is returned, not the candidate's. Candidates are tried in list order,
    // so the list order is the priority. An empty candidate or family list falls through to
    // systemFont.
    if (index >= 0) return families[static_cast<std::size_t>(index)];
  }
  return systemFont;
}

}  // namespace kovra

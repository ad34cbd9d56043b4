// Font lookup through Qt's font database.
#include "app/platform/qtfontcatalog.h"

#include <QFontDatabase>
#include <QStringList>
#include <vector>

#include "app/shell/fontchoice.h"

namespace kovra {

namespace {
// Picks the default proportional and fixed fonts. Each function lists the installed families from
// Qt's font database and passes them to ChooseFont with its candidate list. Qt's matching system
// font is the last resort.
std::vector<std::string> Families() {
  std::vector<std::string> families;
  for (const QString& family : QFontDatabase::families()) families.push_back(family.toStdString());
  return families;
}
}  // namespace

std::string DefaultProportionalFont() {
  return ChooseFont(kProportionalFontCandidates, Families(),
                    QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString());
}

std::string DefaultFixedFont() {
  return ChooseFont(kFixedFontCandidates, Families(),
                    QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toStdString());
}

}  // namespace kovra

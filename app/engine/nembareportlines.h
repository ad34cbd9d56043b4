// Line pieces shared by the stability-factor pages: traditional, laminated and comparison.
#pragma once

#include "app/engine/reportpages.h"
#include "app/project/projectparms.h"

namespace kovra {

// Widths of a stability-factor line: dotted label, then the value.
constexpr int kSFLabelWidth = 45;
constexpr int kSFValueWidth = 6;

// Pass 1 (development) always; pass 2 (retreat) only with an active gob extent.
bool PassPrinted(const ProjectParms& calcParms, int pass);

// The side-gob note under a pass's AMZ line, for page loading conditions 3 and 4.
void LoadingNoteLine(PageText& page, int m, int pass);

// Empties page 5 and the warnings text, which only a traditional report fills.
void ClearTraditionalOnlyPages(ReportPages& pages);

}  // namespace kovra

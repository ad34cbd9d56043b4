// What the laminated model's grid can hold: the narrowest entries and pillars that stay whole
// at the element its grid search chose (common/gridsizesearch.h). The library refuses a case
// below these sizes before it builds the model; the program refuses the same record before
// the run. Both read the case's values in feet, as the library parses them.
#pragma once

namespace kvnm {

// The grid search never takes an element larger than this (ft).
inline constexpr double kLargestSearchedElementFt = 10.0;
// A development panel with square crosscuts is gridded in elements of exactly this (ft).
inline constexpr double kSquareDevelopmentElementFt = 1.0;

// The crosscut's opening measured along the entries (ft), as the case parser derives it.
double CrosscutSpanFt(double entryWidthFt, double phiDeg);

// The pillar's length square to the crosscuts (ft): rib length times sin(phi).
double PillarLengthAcrossCrosscutsFt(double pillarRibLengthFt, double phiDeg);

// The shortest length square to the crosscuts that a band of elements of `elementFt`
// holds as one piece around its middle: the element's reach across a band at phi,
// elementFt (sin(phi) + cos(phi)). A shorter pillar falls apart into elements that
// touch only at their corners, and its values are read from an open element.
double ShortestPillarAcrossCrosscutsFt(double phiDeg, double elementFt);

// Entries and pillars (centre distance less entry width) narrower than one element
// vanish from the grid or merge with their neighbours.
bool NarrowerThanElement(double widthFt, double elementFt);

}  // namespace kvnm

// The check report of a case: record inputs, extents, grid size and material calibration.
#include "lib/builder/checkreport.h"

#include <cstdio>

#include "common/numbertext.h"
#include "lib/builder/ckovradat.h"
#include "lib/builder/materialmodels.h"
#include "lib/builder/panelmodelstages.h"
#include "lib/solver/ownedfile.h"

namespace nemba {
namespace {

using kvnm::FormatC;

// Split into two literals only to keep source lines short; they join into one rule line that
// frames the extent comparison table above its header row and below its last row.
const char* const kTableRule =
    "--------------------------------------------------------------------------------------------------------"
    "-----------"
    "\n";
// A shorter rule that frames the five-column pillar area table in GridAndElementSize.
const char* const kAreaRule =
    "-------------------------------------------------------------------------------------\n";

// Maps the loading condition 1..4 to its description line. Any other value gives an empty string,
// so the report keeps the "Loading Condition" line and adds no description; for example, LCOND 5
// prints only "=  5".
const char* LoadingConditionDescription(int lcond) {
  switch (lcond) {
    case 1:
      return "    Description                =  Development Load (no nearby gob)\n";
    case 2:
      return "    Description                =  One active retreat section\n";
    case 3:
      return "    Description                =  One active section & one side gob\n";
    case 4:
      return "    Description                =  One active section & two side gobs\n";
    default:
      return "";
  }
}

// Echoes the parsed case inputs in a fixed order, with labels padded so the values line up after
// "=  ". Nothing here is computed; every value is read from k as ReadRecord left it.
std::string CaseParameters(const CKOVRADat& k) {
  std::string t = "- CASE PARAMETERS FROM KOVRA FILE\n\n *Coal Mine Basic Information:\n";
  t += FormatC("    Sort                       =  %d\n", k.Sort);
  t += FormatC("    State                      =  %s\n", k.StateName.c_str());
  t += FormatC("    Mine                       =  %d\n", k.MineNumber);
  t += FormatC("    Region Name                =  %s\n", k.RegionName.c_str());
  t += FormatC("    Number of Case             =  %d\n\n", k.CaseNumber);
  t += " *Project Parameters --- Standard Information:\n\n  Panel Specification:\n";
  t += FormatC("    Entry Height               =  %f\n", k.HHCapRk);
  t += FormatC("    Depth of Cover             =  %f\n", k.H);
  t += FormatC("    Crosscut Angle             =  %f\n", k.PHI);
  t += FormatC("    Entry Width                =  %f\n", k.WE);
  t += FormatC("    Crosscut Spacing           =  %f\n", k.XC);
  t += FormatC("    Number of Entries          =  %d\n\n", k.NE);
  t += "  Center-to-Center Entry Spacing:\n";
  // All nine spacings ECTR[1..9] are always listed, whatever NE is; with NE = 3 the lines for
  // entries 4..9 still appear with whatever values those slots hold.
  for (int e = 1; e <= 9; ++e) t += FormatC("    %d Entry Spacing (c-to-c)   =  %f\n", e, k.ECTR[e]);
  t += "\n";
  t += " *Project Parameters --- Retreat:\n\n";
  t += FormatC("  Loading Condition            =  %d\n", k.LCOND);
  t += LoadingConditionDescription(k.LCOND);
  t += "\n";
  t += "  Active Gob Parameters:\n";
  // The gob arrays (GEXT, AbutAngle, WBAR, DSLB) are indexed by gob number: 2 for the active gob,
  // 3 for the first side gob and 4 for the second. Slot 1 is not printed.
  t += FormatC("    Front Gob Extent           =  %f\n", k.GEXT[2]);
  t += FormatC("    Abutment angle             =  %f\n\n", k.AbutAngle[2]);
  t += "  First Side Gob Parameters:\n";
  t += FormatC("    1st Side Gob Extent        =  %f\n", k.GEXT[3]);
  t += FormatC("    Abutment angle             =  %f\n", k.AbutAngle[3]);
  t += FormatC("    1st Barrier Pillar Width   =  %f\n", k.WBAR[3]);
  t += FormatC("    1st Slab Cut Depth         =  %f\n\n", k.DSLB[3]);
  t += "  Second Side Gob Parameters:\n";
  t += FormatC("    2nd Side Gob Extent        =  %f\n", k.GEXT[4]);
  t += FormatC("    Abutment angle             =  %f\n", k.AbutAngle[4]);
  t += FormatC("    2nd Barrier Pillar Width   =  %f\n", k.WBAR[4]);
  t += FormatC("    2nd Slab Cut Depth         =  %f\n\n", k.DSLB[4]);
  t += "  Bleeder Pillars:\n";
  // r runs 1..4, so rows[r - 1] pairs BP[1]/BPWidth[1] with 'A' through BP[4] with 'D'. The
  // array's closing NUL is never read.
  const char rows[] = "ABCD";
  for (int r = 1; r <= 4; ++r) {
    t += FormatC("    Row %c                      =  %d\n", rows[r - 1], k.BP[r]);
    t += FormatC("    Row %c width                =  %f\n", rows[r - 1], k.BPWidth[r]);
  }
  t += "\n";
  t += " *Project other details:\n\n  Geology Information:\n";
  t += FormatC("    W2                         =  %f\n", k.W2);
  t += FormatC("    Weight                     =  %f\n", k.Weight);
  t += FormatC("    CMRR Rating                =  %f\n", k.CMRR);
  t += FormatC("    Seam Strength              =  %f\n", k.StrengthOfSeam);
  t += FormatC("    Hardgrove Index            =  %f\n", k.HardgroveIndex);
  t += FormatC("    Roof Strength Rating       =  %f\n", k.RoofStrengthRating);
  t += FormatC("    Thickness of Caprock       =  %f\n", k.CaprockThickness);
  t += FormatC("    In Situ Coal Strength      =  %f\n", k.CoalStrength);
  t += FormatC("    Overburden Unit Weight     =  %f\n", k.UnitWeight);
  t += FormatC("    Breadth of AMZ             =  %f\n", k.AMZBreadth);
  t += "  Success & Fail:\n";
  t += FormatC("    Success                    =  %d\n", k.Success);
  // FailType uses two decimals, unlike the six of the other %f fields here.
  t += FormatC("    Fail Type                  =  %.2f\n\n", k.FailType);
  return t;
}

// layout may be null. The four gob-dimension lines then print 0.0 instead of reading through it;
// every other value comes from g or k.
std::string GridSizeRange(const CKOVRADat& k, const GridSizeData& g, const PanelLayout* layout) {
  std::string t = "- GRID SIZE RANGE BASED ON MODEL WIDTH & LENGTH\n\n *Radius of Influence\n\n";
  t += "   Parameters for Radius of Influence:\n";
  t += FormatC("    Lamination Thickness                          =  %f\n", g.LayerThickness);
  t += FormatC("    Yield zone                                    =  %f\n", g.YieldZoneWidth);
  // Poisson's ratio is the literal 0.25 here and twice more in MaterialCalibration, not a field,
  // so changing it means editing all three lines.
  t += FormatC("    Poisson's Ratio of Laminations                =  %f\n", 0.25);
  t += FormatC("    Abutment Load Extent                          =  %f\n", g.AbutmentLoadExtent);
  t += FormatC("    Distance Factor                               =  %f\n", g.DistanceFactor);
  t += FormatC("    Angle of Draw                                 =  %f\n", g.AngleOfDraw);
  t += FormatC("    Gob Extent                                    =  %f\n", g.CalibGobExtent);
  t += FormatC("    Edge Pillar Extent                            =  %f\n\n", g.EdgePillarExtent);
  t += " *Model Width Information\n\n   First Side Items:\n";
  // The side arrays use the same indices as WBAR: 3 for the first side and 4 for the second. The
  // second-side block lists them in reverse order, from the panel outward.
  t += FormatC("    Width of Edge Barrier Pillar, 1st Side        =  %f\n", g.EdgeBarrierWidth[3]);
  t += FormatC("    Width of Side Gob, 1st Side                   =  %f\n", g.SideGobWidth[3]);
  t += FormatC("    Width of Edge Barrier and Gob, 1st Side       =  %f\n", g.EdgeAndGobWidth[3]);
  t += FormatC("    Width of Side Bleeder Pillar Column, 1st Side =  %f\n", g.SideBleederWidth[3]);
  t += FormatC("    Barrier Pillar Width, 1st Side                =  %f\n\n", k.WBAR[3]);
  t += "   Extraction Panel:\n";
  t += FormatC("    Width of Extraction Panel                     =  %f\n\n", g.PanelModelWidth);
  t += "   Second Side Items:\n";
  t += FormatC("    Barrier Pillar Width, 2nd Side                =  %f\n", k.WBAR[4]);
  t += FormatC("    Width of Side Bleeder Pillar Column, 2nd Side =  %f\n", g.SideBleederWidth[4]);
  t += FormatC("    Width of Edge Barrier and Gob, 2nd Side       =  %f\n", g.EdgeAndGobWidth[4]);
  t += FormatC("    Width of Side Gob, 2nd Side                   =  %f\n", g.SideGobWidth[4]);
  t += FormatC("    Width of Edge Barrier Pillar, 2nd Side        =  %f\n\n", g.EdgeBarrierWidth[4]);
  t += "   Total Width:\n";
  t += FormatC("    Total Model Width                             =  %f\n", g.ModelWidth);
  t += FormatC("    Total Model Width / 1000                      =  %f\n\n", g.ModelWidthPerMille);
  t += " *Model Length Information\n\n   Top, Centre and Bottom:\n";
  t += FormatC("    Length of Top Edge Barrier Pillar             =  %f\n", g.TopEdgeLength);
  t += FormatC("    Length of Central Area                        =  %f\n", g.CentralLength);
  t += FormatC("    Length of Bottom Pillars                      =  %f\n\n", g.BottomLength);
  t += "   Total Length:\n";
  t += FormatC("    Total Model Length                            =  %f\n", g.ModelLength);
  t += FormatC("    Total Model Length / 1000                     =  %f\n\n", g.ModelLengthPerMille);
  t += " *Remnant Pillar Length \n\n   Gob Dimension:\n";
  // The remnant pillar block is the only part that depends on the layout stage; without a layout
  // all four values print as zero.
  t += FormatC("    HCRIT ( H * TAN(BETA) )                       =  %f\n", layout ? layout->HCRIT : 0.0);
  t += FormatC("    Half Panel Width ( WT / 2 )                   =  %f\n",
               layout ? layout->HalfPanelWidth : 0.0);
  t += FormatC("    Half Active Gob Extent ( GEXT2 / 2 )          =  %f\n",
               layout ? layout->HalfGobExtent : 0.0);
  t += FormatC("    Min Gob Dimension                             =  %f\n\n",
               layout ? layout->MinGobDimension : 0.0);
  t += " *Size Range for Grid Size Calculation\n\n";
  t += FormatC("    Lower Size Limit                              =  %f\n", g.GridLowerLimit);
  t += FormatC("    Upper Size Limit                              =  %f\n\n", g.GridUpperLimit);
  // Fixed text; it is not derived from GridUpperLimit, so it does not change when that limit
  // differs.
  t += "    Note: Default Upper Size Limit is 10.0 ft / 3.05 m.\n\n";
  return t;
}

// Lays out the item table by index into k.GridItemSize and the g arrays: 1..9 are the pillar
// widths, 10 the entry width and 11 the pillar length. Rows 10 and 11 are printed first.
std::string GridAndElementSize(const CKOVRADat& k, const GridSizeData& g) {
  std::string t = "- GRID/ELEMENT SIZE AND DIFFERENCE CALCULATION:\n\n *Grid/Element Size:\n\n";
  // Only a zero flag prints NO; any nonzero value prints YES.
  t += k.UserGridFlag == 0 ? "    Grid Size Defined by User                     =  NO\n"
                           : "    Grid Size Defined by User                     =  YES\n";
  t += FormatC("    Final Grid Size                               =  %f\n\n", k.GridSize);
  t += " *Extent Comparison Between Original and Model:\n\n";
  t += kTableRule;
  t += "|           Item             |  Original Size |   Model Size   |  Grid Amount   |   Difference   |   "
       "  Diff %     "
       "|\n";
  // The label doubles as the format string and carries the five %12f conversions, filled from the
  // same item index across the original size, model size, grid count, difference and percent
  // arrays.
  auto itemRow = [&](const char* label, int item) {
    return FormatC(label, k.GridItemSize[item], g.ModelItemSize[item], g.GridCount[item], g.ItemDiff[item],
                   g.ItemDiffPercent[item]);
  };
  t += itemRow("|        Entry Width         |  %12f  |  %12f  |  %12f  |  %12f  |  %12f  |\n", 10);
  t += itemRow("|   Pillar Length (r-to-r)   |  %12f  |  %12f  |  %12f  |  %12f  |  %12f  |\n", 11);
  // The pillar width rows take the pillar number as an extra %d ahead of the same five values, so
  // they cannot go through itemRow.
  for (int i = 1; i <= 9; ++i) {
    t += FormatC("|   %d Pillar Width (r-to-r)  |  %12f  |  %12f  |  %12f  |  %12f  |  %12f  |\n", i,
                 k.GridItemSize[i], g.ModelItemSize[i], g.GridCount[i], g.ItemDiff[i], g.ItemDiffPercent[i]);
  }
  t += kTableRule;
  t += "\n";
  t += " *Area Comparison Between Original and Model:\n\n";
  t += kAreaRule;
  t += "|     Item      |  Original Size |     New Area   |    Area Diff   |   Area Diff %  |\n";
  // Compares the true and the model area of each of the nine pillars, indexed 1..9 like the width
  // rows above.
  for (int i = 1; i <= 9; ++i) {
    t += FormatC("|  No.%d Pillar  |  %12f  |  %12f  |  %12f  |  %12f  |\n", i, g.TruePillarArea[i],
                 g.ModelPillarArea[i], g.AreaDiff[i], g.AreaDiffPercent[i]);
  }
  t += kAreaRule;
  t += "\n";
  t += " *Summary for the Best Grid Size\n\n";
  t += FormatC("    Final Grid Size                         =  %f\n", k.GridSize);
  t += FormatC("    Max Absolute Difference Percentage      =  %f\n", g.MaxAbsDiffPercent);
  t += FormatC("    Average Absolute Difference Percentage  =  %f\n", g.AvgAbsDiffPercent);
  t += FormatC("    Total Absolute Difference Percentage    =  %f\n\n", g.TotalAbsDiffPercent);
  // The note and both equations are fixed explanatory text; the averages and totals printed above
  // are read from g, not computed here.
  t += "    Note: Average Absolute Difference Percentage and Total Absolute Difference Percentage are "
       "calculated as "
       "following respectively.\n\n";
  t += "    Equation:\n";
  t += "    Ave. Absolute Difference Percentage = (Entry Amount / Pillar Amount) * Entry Abs Diff Percent + "
       "Pillar "
       "Length Abs Diff Percent + Sum(Each Pillar Width Abs Diff Percent / Pillar Amount)\n";
  t += "    Total Absolute Difference Percentage = Entry Amount * Entry Abs Diff Percent + Pillar Amount * "
       "Pillar "
       "Length Abs Diff Percent + Sum(Each Pillar Width Abs Diff Percent)\n";
  t += "\n";
  t += " *Summary for the Grid System\n\n";
  t += FormatC("    Final Grid Size                         =  %f\n", k.GridSize);
  // nx and ny are printed as they stand in k when the report is built.
  t += FormatC("    Total Elements in X Axis                =  %d\n", k.nx);
  t += FormatC("    Total Elements in Y Axis                =  %d\n\n", k.ny);
  return t;
}

// Reports the inputs and results of the material calibration, taken from k, the grid data g and
// the MaterialModels stage record m.
std::string MaterialCalibration(const CKOVRADat& k, const GridSizeData& g, const MaterialModels& m) {
  std::string t =
      "====================================== Overburden and In-seam Material Calibration "
      "======================================\n\n";
  t += "- UNIT SYSTEM USED IN CALIBRATION\n\n";
  // The unit system is the literal 0, described by the fixed "ft lb psi pcf" line; no field of the
  // case selects it.
  t += FormatC("    The units system is: %d\n", 0);
  t += "    This means that the parameter values were listed as units of: \n    - ft lb psi pcf\n\n";
  t += " *Lamination Thickness Calibration:\n\n  Rock Mass Parameters:\n";
  t += FormatC("    Poisson's Ratio                         =  %f\n", 0.25);
  t += FormatC("    Elastic Modulus                         =  %f\n", m.RockModulus);
  t += FormatC("    Vertical Stress Gradient                =  %f\n", k.UnitWeight);
  t += "  Seam Parameters:\n";
  t += FormatC("    Elastic Modulus                         =  %f\n", m.CoalModulus);
  t += FormatC("    Seam Thickness                          =  %f\n", k.HHCapRk);
  t += FormatC("    Seam Depth                              =  %f\n", k.H);
  t += FormatC("    Width of Gob                            =  %f\n", g.CalibGobWidth);
  t += FormatC("    In-Situ Coal Strength                   =  %f\n", k.CoalStrength);
  t += "  Abutment Extent Parameters:\n";
  t += FormatC("    Extent of Abutment Load                 =  %f\n", k.AbutmentExtent);
  t += FormatC("    Portion of Load Within Given Extent     =  %f\n", m.SummaryLoadPortion);
  t += "  Yield Zone Parameters:\n";
  t += FormatC("    Percentage of the Overburden Load       =  %f\n", g.LoadFraction);
  t += FormatC("    Width of Yield Zone                     =  %f\n", g.YieldZoneWidth);
  t += FormatC("    Lamination Thickness                    =  %f\n", g.LayerThickness);
  t += "\n";
  t += " *Elastic-Plastic for Coal:\n\n  Geometry Parameters:\n";
  t += FormatC("    Extraction Thickness                    =  %f\n", m.ExtractionHeight);
  t += FormatC("    Element Width                           =  %.2f\n", k.GridSize);
  t += "  Coal Properties:\n";
  t += FormatC("    Coal Modulus                            =  %f\n", m.CoalModulus);
  t += FormatC("    Plastic Modulus                         =  %f\n", m.PlasticModulus);
  t += FormatC("    Coal Strength                           =  %f\n", k.CoalStrength);
  t += "  Yield Zone Definition:\n";
  // The integer subtraction happens before the multiply by 0.5, so an odd count gives a whole
  // number and an even one a half: nMaterials 7 prints 3.000000, and 6 prints 2.500000.
  t += FormatC("    Number of Yield Zones per Set           =  %f\n", (m.nMaterials - 1) * 0.5);
  // Cast to double because the %f conversion takes a double; an int passed there would not be read
  // as one.
  t += FormatC("    Total Number of Materials Required      =  %f\n", static_cast<double>(m.nMaterials));
  t += "\n";
  t += " *Strain-Hardening for Gob:\n\n  Geometry and Overburden Parameters:\n";
  t += FormatC("    Elastic Modulus of Rock Mass            =  %f\n", m.RockModulus);
  t += FormatC("    Poisson's Ratio of Rock Mass            =  %f\n", 0.25);
  t += FormatC("    Lamination (Layer) Thickness            =  %f\n", g.LayerThickness);
  t += FormatC("    Vertical Stress Gradient                =  %f\n", k.UnitWeight);
  t += FormatC("    Seam Thickness                          =  %f\n", m.ExtractionHeight);
  t += FormatC("    Overburden Depth                        =  %f\n", m.SeamDepth);
  t += "  Coal Properties:\n";
  t += FormatC("    Coal Modulus                            =  %f\n", m.CoalModulus);
  t += FormatC("    Plastic Modulus                         =  %f\n", m.PlasticModulus);
  t += FormatC("    Coal Strength                           =  %f\n", m.CoalStrength);
  t += "  Gob Default Parameters:\n";
  t += FormatC("    Initial Gob Modulus                     =  %f\n", m.GobInitialModulus);
  t += FormatC("    Upper Limit Stress for Gob              =  %f\n", m.GobUpperStress);
  t += FormatC("    Gob Height Factor                       =  %f\n", m.GobHeightFactor);
  t += "  Gob Input Parameters:\n";
  // The count of three is fixed text and matches the three iterations of the loop below.
  t += "    Number of Gob Materials to be Defined   =  3\n";
  const char* const heads[] = {"      1st Gob Material (Active Gob)\n",
                               "      2nd Gob Material (1st Side Gob)\n",
                               "      3rd Gob Material (2nd Side Gob)\n"};
  // Two index bases share this loop. kGob (1..3) picks the heading and GobLoadFraction, while gob
  // = kGob + 1 (2..4) picks the per-gob arrays GobMaterialWidth, AbutAngle and GobFinalModulus.
  for (int kGob = 1; kGob <= 3; ++kGob) {
    const int gob = kGob + 1;
    // A zero material width falls back to the calibration gob width. For example,
    // GobMaterialWidth[3] == 0.0 prints CalibGobWidth under "2nd Gob Material (1st Side Gob)".
    const double width = g.GobMaterialWidth[gob] == 0.0 ? g.CalibGobWidth : g.GobMaterialWidth[gob];
    t += heads[kGob - 1];
    t += FormatC("        Width of Gob Area                   =  %f\n", width);
    t += FormatC("        Abutment angle                      =  %f\n", k.AbutAngle[gob]);
    t += FormatC("        Percent of Overburden Load on Gob   =  %f\n", m.GobLoadFraction[kGob]);
    t += FormatC("        Final Modulus for Gob               =  %f\n\n", m.GobFinalModulus[gob]);
  }
  t += "\n";
  return t;
}

}  // namespace

// Builds the banner and the case-path header, then the four sections in a fixed order. The "- UNIT
// SYSTEM USED IN ORIGINAL" heading appended right after the path is the marker WriteCheckReport
// searches for, so renaming it here changes where that split falls.
std::string FormatCheckReport(CKOVRADat& k) {
  PanelModel& panel = k.stageData.Get<PanelModel>();
  const MaterialModels& m = k.stageData.Get<MaterialModels>();
  std::string t =
      "====================================== KOVRA INPUT DATA ======================================\n\n";
  t += "- TEMPORARY FILE TO CHECK PARAMETERS FROM KOVRA INPUT FILE :\n  ";
  t += k.casePath.string();
  t += "\n\n";
  t += "- UNIT SYSTEM USED IN ORIGINAL KOVRA INPUT FILE\n\n";
  t += FormatC("    The units system is: %d\n", 0);
  t += "    This means that the parameter values were listed in this output as consistent units of: \n";
  t += "    - ft lb psi\n\n";
  t += CaseParameters(k);
  // The layout is passed as a raw pointer that may be null; GridSizeRange handles that case
  // itself.
  t += GridSizeRange(k, panel.grid, panel.layout.get());
  t += GridAndElementSize(k, panel.grid);
  t += MaterialCalibration(k, panel.grid, m);
  return t;
}

// Formats the whole text before opening the file, then opens the report path with "w", which
// empties anything already in it, including messages WriteErrorToOut put there earlier.
int WriteCheckReport(CKOVRADat& kovra) {
  const std::string text = FormatCheckReport(kovra);
  // Updated before the open, so currentOutputPath names the report even when the open fails.
  kovra.currentOutputPath = kovra.CaseFile(kvnm::CaseFolderFile::kReport);
  OwnedFile file(std::fopen(kovra.currentOutputPath.c_str(), "w"));
  // On failure the message goes through WriteErrorToOut, which targets this same report path.
  if (!file) {
    kovra.WriteErrorToOut("Error in Opening TXT File - KOVRA_PI1d\n");
    return 1;
  }
  // The header lines up to the case file path are the checked write.
  const std::size_t headerEnd = text.find("- UNIT SYSTEM USED IN ORIGINAL");
  if (std::fwrite(text.data(), 1, headerEnd, file.get()) != headerEnd) {
    // Closes the report before WriteErrorToOut opens the same path for its message.
    file.reset();
    kovra.WriteErrorToOut("Trouble in Printing TXT File - KOVRA_PI2d\n");
    return 2;
  }
  // The byte count of this write is not compared, so only the header write can produce result 2.
  std::fwrite(text.data() + headerEnd, 1, text.size() - headerEnd, file.get());
  return 0;
}

}  // namespace nemba

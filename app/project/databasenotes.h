// Notes on inputs that differ from what the case-history data base was analysed
// with. The parameter form shows them as warnings while the fields are edited;
// the stability-factor page lists them among its advisory notes.
// Two blanks follow each full stop.
#pragma once

namespace kovra {

// The breadth of the AMZ was not worked out automatically.
inline constexpr const char* kAutoAMZNote =
    "The KOVRA case history data base was analyzed with the breadth of the Active Mining Zone (AMZ) "
    "calculated automatically (AMZ = 5 times the square root of the depth of cover).  Stability Factors "
    "(SF) obtained with a different AMZ may not be comparable to the suggested SF values obtained from "
    "VARNOS's analysis of the data base.  For more information, see Help/Project Input Parameters.";

// An overburden unit weight other than 162 pcf.
inline constexpr const char* kUnitWeightNote =
    "The KOVRA case history data base was analyzed with an overburden unit weight of 162 pcf.  Stability "
    "Factors (SF) obtained with a different overburden unit weight may not be comparable to the "
    "suggested SF values obtained from VARNOS's analysis of the data base.";

// An in situ coal strength other than 900 psi.
inline constexpr const char* kCoalStrengthNote =
    "The KOVRA case history data base was analyzed with an in situ coal strength of 900 psi.  Stability "
    "Factors (SF) obtained with a different in situ coal strength may not be comparable to the suggested "
    "SF values obtained from VARNOS's analysis of the data base.  Also, VARNOS research has shown that "
    "the reliability of the KOVRA design method decreases substantially when laboratory coal strengths "
    "were used in place of the default value.  For more information, see Help/Resources/In situ strength "
    "of coal.";

// Active retreat between two side gobs.
inline constexpr const char* kTwoSideGobsNote =
    "In the KOVRA data base, of the 19 case histories of Active Retreat and Two Side Gobs under deep "
    "cover, only 7 were successful.  This extraction sequence should be avoided if possible.";

// An abutment angle other than 21 degrees.
inline constexpr const char* kAbutmentAngleNote =
    "The KOVRA case history data base was analyzed with abutment angles of 21 degrees.  Stability "
    "Factors (SF) obtained with different abutment angles may not be comparable to the suggested SF "
    "values obtained from VARNOS's analysis of the data base.  For more information, see Help/Project "
    "Input Parameters.";

// The pressure-arch factor was not worked out automatically.
inline constexpr const char* kAutoArchNote =
    "The KOVRA case history data base was analyzed with the Pressure Arch Factor (Fpa) calculated "
    "automatically (Fpa = 0.28 times the natural log of the depth-to-panel-width ratio).  Stability "
    "Factors (SF) obtained with a different Fpa may not be comparable to the suggested SF values "
    "obtained from VARNOS's analysis of the data base.  For more information, see Help/Project Input "
    "Parameters.";

}  // namespace kovra

// How many materials one model may hold: the code letters 'A'..'Z' and 'a'..'z'.
#pragma once

namespace nemba {

inline constexpr int kMaxMaterials = 52;

}  // namespace nemba

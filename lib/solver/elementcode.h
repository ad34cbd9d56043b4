// Element material codes of the code maps: one character per element.
#pragma once

namespace nemba {

// Integer codes of the solver. 'A'..'Z' are 0..25 and 'a'..'z' 26..51: the
// index of the material table entry (material number minus one).
constexpr int kInvalidElementCode = 52;  // '0'
constexpr int kOpenElementCode = 53;     // '1', a mined element

// A character that is neither '0', '1' nor a letter. It never selects a
// material: the stress and safety-factor checks end with ES2 for it.
constexpr int kUnknownElementCode = 54;

// Integer code of character c.
inline int ElementCodeIndex(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c == '0') return kInvalidElementCode;
  if (c == '1') return kOpenElementCode;
  return kUnknownElementCode;
}

inline bool IsMaterialElementCode(int code) {
  return code >= 0 && code < kInvalidElementCode;
}
inline bool IsOpenElement(char c) {
  return c == '1';
}

}  // namespace nemba

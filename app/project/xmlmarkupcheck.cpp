// One pass over the text, each character looked at a bounded number of
// times: the check must stay cheap on the largest part a workbook may hold.
#include "app/project/xmlmarkupcheck.h"

#include <cstdint>
#include <vector>

namespace kovra {

namespace {

bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNamespaceDeclaration(std::string_view attributeName) {
  return attributeName == "xmlns" || attributeName.starts_with("xmlns:");
}

// What an XML declaration may hold. The reader takes anything else in it as
// an attribute, and namespace declarations among them as in force for the
// whole text.
bool IsDeclarationPseudoAttribute(std::string_view name) {
  return name == "version" || name == "encoding" || name == "standalone";
}

// Whether `rest` opens a processing instruction named "xml" in any case: the
// XML declaration, or one the reader refuses for standing elsewhere.
bool OpensXmlDeclaration(std::string_view rest) {
  if (rest.size() < 5 || !rest.starts_with("<?")) return false;
  for (std::size_t i = 0; i < 3; ++i)
    if ((rest[2 + i] | 0x20) != "xml"[i]) return false;
  return rest.size() == 5 || IsXmlSpace(rest[5]) || rest[5] == '?';
}

// How much text is checked between two questions whether to stop.
constexpr std::size_t kBytesPerStopCheck = 1 << 20;

class MarkupCounter {
public:
  MarkupCounter(std::string_view xml, const XmlMarkupLimits& limits, const std::function<bool()>& stop)
      : xml_(xml), limits_(limits), stop_(stop) {}

  bool WithinLimits() {
    std::size_t textBegin = 0;
    std::size_t nextStopCheck = kBytesPerStopCheck;
    while ((at_ = xml_.find('<', at_)) != std::string_view::npos) {
      if (!TokenFits(textBegin)) return false;
      const std::size_t tokenBegin = at_;
      const bool goOn = Markup();
      if (!TokenFits(tokenBegin) || !goOn) return withinLimits_;
      textBegin = at_;
      if (at_ >= nextStopCheck) {
        nextStopCheck = at_ + kBytesPerStopCheck;
        if (stop_ && stop_()) return false;
      }
    }
    at_ = xml_.size();
    return TokenFits(textBegin);
  }

private:
  // The elements open at a time that declare namespaces, by depth.
  struct Declaring {
    std::uint64_t depth = 0;
    std::size_t nDeclarations = 0;
  };

  // Reads the markup at `at_` and moves past it; false where the text stops
  // being well-formed XML or passes a limit (withinLimits_ then says so).
  bool Markup() {
    const std::string_view rest = xml_.substr(at_);
    if (rest.starts_with("<!--")) return PassBeyond(4, "-->");
    if (rest.starts_with("<![CDATA[")) return PassBeyond(9, "]]>");
    if (OpensXmlDeclaration(rest)) return XmlDeclaration();
    if (rest.starts_with("<?")) return PassBeyond(2, "?>");
    if (rest.starts_with("</")) return EndTag();
    if (rest.starts_with("<!")) return PassBeyond(2, ">");
    return StartTag();
  }

  // Whether the token from `begin` to `at_` keeps within its limit.
  bool TokenFits(std::size_t begin) {
    if (at_ - begin > limits_.bytesPerToken) withinLimits_ = false;
    return withinLimits_;
  }

  // Moves past the first `end` after the `opening` characters at `at_` (as
  // the reader does: "<!-->" opens a comment, it does not close one); false
  // when the text ends first. The search goes no further than a token may
  // reach: `at_` then stands just past that reach, for TokenFits to refuse.
  bool PassBeyond(std::size_t opening, std::string_view end) {
    const std::size_t reach = limits_.bytesPerToken == std::numeric_limits<std::size_t>::max()
                                  ? std::string_view::npos
                                  : limits_.bytesPerToken + 1;
    const std::string_view token = xml_.substr(at_, reach);
    const auto found = token.find(end, opening);
    if (found == std::string_view::npos) {
      at_ += token.size();
      return false;
    }
    at_ += found + end.size();
    return true;
  }

  void SkipSpaces() {
    while (at_ < xml_.size() && IsXmlSpace(xml_[at_])) ++at_;
  }

  std::string_view Name() {
    const std::size_t begin = at_;
    while (at_ < xml_.size()) {
      const char c = xml_[at_];
      if (IsXmlSpace(c) || c == '=' || c == '>' || c == '/' || c == '<' || c == '"' || c == '\'') break;
      ++at_;
    }
    return xml_.substr(begin, at_ - begin);
  }

  bool EndTag() {
    if (!PassBeyond(2, ">")) return false;
    if (!declaring_.empty() && declaring_.back().depth == depth_) {
      nInForce_ -= declaring_.back().nDeclarations;
      declaring_.pop_back();
    }
    if (depth_ > 0) --depth_;
    return true;
  }

  // Counts the attributes of the start tag at `at_`.
  bool StartTag() {
    ++at_;
    if (Name().empty()) return false;
    std::size_t nAttributes = 0;
    std::size_t nDeclarations = 0;
    for (;;) {
      SkipSpaces();
      if (at_ >= xml_.size()) return false;
      if (xml_[at_] == '>' || xml_[at_] == '/') break;
      const std::string_view name = Name();
      if (name.empty()) return false;
      if (++nAttributes > limits_.attributesPerElement) return withinLimits_ = false;
      if (IsNamespaceDeclaration(name) && nInForce_ + ++nDeclarations > limits_.namespacesInForce)
        return withinLimits_ = false;
      if (!Value()) return false;
    }
    // An empty-element tag ("/>") closes at once: its declarations end with it.
    if (xml_[at_++] == '>') {
      if (++depth_ > limits_.elementDepth) return withinLimits_ = false;
      if (nDeclarations > 0) {
        declaring_.push_back({depth_, nDeclarations});
        nInForce_ += nDeclarations;
      }
    }
    return true;
  }

  // The pseudo-attributes of the XML declaration at `at_`, read as the
  // reader reads them: as the attributes of a tag that ends in "?>".
  bool XmlDeclaration() {
    at_ += 5;
    for (;;) {
      SkipSpaces();
      if (at_ >= xml_.size()) return false;
      if (xml_.substr(at_).starts_with("?>")) {
        at_ += 2;
        return true;
      }
      if (!IsDeclarationPseudoAttribute(Name())) return withinLimits_ = false;
      if (!Value()) return false;
    }
  }

  // `= "value"` or `= 'value'`; false when it is not there whole.
  bool Value() {
    SkipSpaces();
    if (at_ >= xml_.size() || xml_[at_] != '=') return false;
    ++at_;
    SkipSpaces();
    if (at_ >= xml_.size() || (xml_[at_] != '"' && xml_[at_] != '\'')) return false;
    const auto close = xml_.find(xml_[at_], at_ + 1);
    at_ = close == std::string_view::npos ? xml_.size() : close + 1;
    return close != std::string_view::npos;
  }

  std::string_view xml_;
  const XmlMarkupLimits& limits_;
  const std::function<bool()>& stop_;
  std::size_t at_ = 0;
  std::uint64_t depth_ = 0;
  std::size_t nInForce_ = 0;
  // At most one entry per declaration in force, so no longer than its limit.
  std::vector<Declaring> declaring_;
  bool withinLimits_ = true;
};

}  // namespace

bool XmlMarkupWithinLimits(std::string_view xml, const XmlMarkupLimits& limits,
                           const std::function<bool()>& stop) {
  return MarkupCounter(xml, limits, stop).WithinLimits();
}

}  // namespace kovra

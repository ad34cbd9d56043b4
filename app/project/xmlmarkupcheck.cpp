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

class MarkupCounter {
public:
  MarkupCounter(std::string_view xml, const XmlMarkupLimits& limits) : xml_(xml), limits_(limits) {}

  bool WithinLimits() {
    while ((at_ = xml_.find('<', at_)) != std::string_view::npos) {
      const std::string_view rest = xml_.substr(at_);
      bool goOn = true;
      if (rest.starts_with("<!--"))
        goOn = PassBeyond(4, "-->");
      else if (rest.starts_with("<![CDATA["))
        goOn = PassBeyond(9, "]]>");
      else if (rest.starts_with("<?"))
        goOn = PassBeyond(2, "?>");
      else if (rest.starts_with("</"))
        goOn = EndTag();
      else if (rest.starts_with("<!"))
        goOn = PassBeyond(2, ">");
      else
        goOn = StartTag();
      if (!goOn) return withinLimits_;
    }
    return true;
  }

private:
  // The elements open at a time that declare namespaces, by depth.
  struct Declaring {
    std::uint64_t depth = 0;
    std::size_t nDeclarations = 0;
  };

  // Moves past the first `end` after the `opening` characters at `at_` (as
  // the reader does: "<!-->" opens a comment, it does not close one); false
  // when the text ends first.
  bool PassBeyond(std::size_t opening, std::string_view end) {
    const auto found = xml_.find(end, at_ + opening);
    if (found == std::string_view::npos) return false;
    at_ = found + end.size();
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

  // Counts the attributes of the start tag at `at_`. False when the tag
  // passes a limit (withinLimits_ then says so) or is no well-formed tag.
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
      ++depth_;
      if (nDeclarations > 0) {
        declaring_.push_back({depth_, nDeclarations});
        nInForce_ += nDeclarations;
      }
    }
    return true;
  }

  // `= "value"` or `= 'value'`; false when it is not there whole.
  bool Value() {
    SkipSpaces();
    if (at_ >= xml_.size() || xml_[at_] != '=') return false;
    ++at_;
    SkipSpaces();
    if (at_ >= xml_.size() || (xml_[at_] != '"' && xml_[at_] != '\'')) return false;
    const auto close = xml_.find(xml_[at_], at_ + 1);
    if (close == std::string_view::npos) return false;
    at_ = close + 1;
    return true;
  }

  std::string_view xml_;
  const XmlMarkupLimits& limits_;
  std::size_t at_ = 0;
  std::uint64_t depth_ = 0;
  std::size_t nInForce_ = 0;
  // At most one entry per declaration in force, so no longer than its limit.
  std::vector<Declaring> declaring_;
  bool withinLimits_ = true;
};

}  // namespace

bool XmlMarkupWithinLimits(std::string_view xml, const XmlMarkupLimits& limits) {
  return MarkupCounter(xml, limits).WithinLimits();
}

}  // namespace kovra

// A check of an XML text's start tags before an XML reader sees it.
//
// QXmlStreamReader compares each attribute of a start tag with every one
// before it, and looks a prefix up through every namespace declaration in
// force, all within one token: a start tag of 100,000 attributes, or a
// hundred thousand declarations over prefixed elements, holds it for minutes
// with no chance to stop it in between. The check counts both in one pass
// over the text, so that such markup is refused before any reading starts.
#pragma once

#include <cstddef>
#include <string_view>

namespace kovra {

struct XmlMarkupLimits {
  // Attributes one start tag may carry, namespace declarations included.
  std::size_t attributesPerElement = 0;
  // Namespace declarations in force at once: those of an element and of all
  // the elements it lies within.
  std::size_t namespacesInForce = 0;
};

// Whether no start tag of `xml` (UTF-8, or any encoding that writes markup
// characters as ASCII) passes the limits. Comments, CDATA sections,
// processing instructions and quoted attribute values are passed over as
// the XML reader reads them, so that markup inside them counts for nothing.
// Text that is no well-formed XML is counted up to where it stops being so:
// the reader stops reading there too.
bool XmlMarkupWithinLimits(std::string_view xml, const XmlMarkupLimits& limits);

}  // namespace kovra

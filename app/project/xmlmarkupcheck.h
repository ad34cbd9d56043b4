// A check of an XML text's markup before an XML reader sees it.
//
// QXmlStreamReader compares each attribute of a start tag with every one
// before it, and looks a prefix up through every namespace declaration in
// force, all within one token: a start tag of 100,000 attributes, or a
// hundred thousand declarations over prefixed elements, holds it for minutes
// with no chance to stop it in between. It takes namespace declarations
// written into the XML declaration too, and keeps them for the whole text.
// It reads a comment, CDATA section or processing instruction again from its
// start each time it is given more text, so one such token of many megabytes
// takes seconds and several times its size in memory; and it keeps every
// open element, so elements nested millions deep take gigabytes. The check
// looks at all of this in one pass over the text, so that such markup is
// refused before any reading starts.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string_view>

namespace kovra {

struct XmlMarkupLimits {
  // Attributes one start tag may carry, namespace declarations included.
  std::size_t attributesPerElement = 0;
  // Namespace declarations in force at once: those of an element and of all
  // the elements it lies within.
  std::size_t namespacesInForce = 0;
  // Bytes one token may take: a tag, a comment, a CDATA section, a processing
  // instruction, or the text between two of them.
  std::size_t bytesPerToken = std::numeric_limits<std::size_t>::max();
  // Elements open at once, one within the other.
  std::size_t elementDepth = std::numeric_limits<std::size_t>::max();
};

// Whether the markup of `xml` (UTF-8, or any encoding that writes markup
// characters as ASCII) keeps within the limits, and its XML declaration holds
// nothing but a version, an encoding and a standalone pseudo-attribute (the
// check applies to every processing instruction named "xml", wherever it
// stands: the reader refuses those that do not open the text). Comments,
// CDATA sections, processing instructions and quoted attribute values are
// passed over as the XML reader reads them, so that markup inside them counts
// for nothing. Text that is no well-formed XML is counted up to where it stops
// being so, since the reader stops reading there too; a token the text ends
// in counts as reaching to the end of the text.
//
// `stop` is asked for every megabyte of text checked (a part of dense markup
// takes a tenth of a second): once it answers true, the check ends at once
// and the text counts as past the limits.
bool XmlMarkupWithinLimits(std::string_view xml, const XmlMarkupLimits& limits,
                           const std::function<bool()>& stop = {});

}  // namespace kovra

// Invariants of an accepted project document, shared by the project and sibling targets.
#pragma once

#include "app/project/projectfile.h"

namespace fuzzsupport {

// Both invariants below for a read that accepted its file; nothing for a refused one.
void RequireAcceptedDocumentHolds(const kovra::ProjectReadResult& read);

// Saving the document (text encoding included) and reopening the saved bytes
// gives a document that saves to the very same text.
void RequireSavesAndReopens(const kovra::ProjectDocument& document);

// The traditional report of the document either refuses its inputs or holds no
// non-finite number ("inf", "nan", "Infinity", ...) on any page.
void RequireFiniteReport(const kovra::ProjectDocument& document);

}  // namespace fuzzsupport

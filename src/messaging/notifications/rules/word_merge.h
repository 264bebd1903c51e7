#pragma once

#include <QString>

namespace messaging {

/// Opens a main document of the word processor with a data sheet as its source for a form letter. False when it
/// could not be handed over; until the word-processor interface is connected that is always so.
bool mergeWithWordDocument(const QString& mainDocument, const QString& dataSheet);

}  // namespace messaging

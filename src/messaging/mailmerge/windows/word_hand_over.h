#pragma once

#include "messaging/mailmerge/rules/word_merge.h"

namespace messaging {

/// Writes the main document's link to the data sheet and hands the document to the word processor, where the user
/// completes the merge. An existing link is replaced after asking C_DATASOURCE1_LOC, unless the merge says otherwise.
/// Answers false when the user cancels that question; the document is then left as it was. A document that cannot be
/// read, and a word processor that cannot be started, are Errors.
bool mergeInWord(const WordMerge& merge);

}  // namespace messaging

/*
 * Answers false whatever the arguments, and touches neither document nor sheet.
 */
#include "messaging/notifications/rules/word_merge.h"

namespace messaging {

bool mergeWithWordDocument(const QString&, const QString&) { return false; }

}  // namespace messaging

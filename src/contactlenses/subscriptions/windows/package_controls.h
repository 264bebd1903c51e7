#pragma once

#include "data/session.h"
#include "data/tables/subscriptions/abo.h"
#include "frame/controls/choices.h"

// What the main panel and the side panels of a package offer alike.

namespace contactlenses {

/// Entries stored as their place in the list, as text: "1", "2" …
Choices positionChoices(const QStringList& texts);
/// The text modules of kind "ABO"; the chosen one is added to the package's remark.
void offerRemarkTexts(const Session& session, const Cursor<Abo>& package);
/// The wear-time list on its first entry, "Standard", without a package or for a stored value below it.
ComboBox* wearMonthList(const Cursor<Abo>& package);

}  // namespace contactlenses

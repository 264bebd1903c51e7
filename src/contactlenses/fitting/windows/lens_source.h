#pragma once

#include "data/session.h"

// Where the trial lenses of a session come from: the contact-lens stock or the catalogue, chosen in the article search.

namespace contactlenses {

/// Stock lenses for one or both eyes, with the pieces that each takes. The stock itself does not change.
void takeStockLenses(Session& session, const QString& anpday_nr);
/// Catalogue articles for one or both eyes. A portal article opens the lens data of the catalogue instead.
void takeCatalogueLenses(Session& session, const QString& anpday_nr);
/// Lenses from the lens data dialog, found in the catalogue by the session's portal identities, or after a
/// preselection when the session has none. A side that the dialog does not take keeps its stock article number.
void takeDialogLenses(Session& session, const QString& anpday_nr, bool preselect);

}  // namespace contactlenses

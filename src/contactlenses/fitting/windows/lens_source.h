#pragma once

#include "data/session.h"

// Where the trial lenses of a session come from: the contact-lens stock or the catalogue, chosen in the article search.

namespace contactlenses {

/// Stock lenses for one or both eyes, with the pieces that each takes. The stock itself does not change.
void takeStockLenses(Session& session, const QString& anpday_nr);
/// Catalogue articles for one or both eyes. A portal article opens the lens data of the catalogue instead.
void takeCatalogueLenses(Session& session, const QString& anpday_nr);

}  // namespace contactlenses

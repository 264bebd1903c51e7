#pragma once

#include "data/session.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/side.h"

// Lenses and refractions between a fitting session and the contact-lens order. The order is a cursor whose changes stay
// pending until the window that holds it saves; the session and the special options are stored at once.

namespace contactlenses {

/// Writes a session's lens of one side into the order, with its special options. The lens price stays the session's
/// price; the unit amount is that price divided by the pieces.
void lensIntoOrder(Session& session, const Cursor<Cauftrag>& order, const Row<Prtanpday>& source, Side side);

/// "Daten der rechten Linse und die Daten der linken Linse wurden in Auftrag gespeichert!"; empty when none was.
QString lensesStoredMessage(bool right, bool left);

/// Writes one of the order's refractions into the session's powers: "+1,50", "0,00", axis "90".
void refractionIntoSession(Session& session, const Record& order, Pair pair, const QString& anpday_nr);
/// Whether the session holds powers that the refraction would overwrite.
bool sessionHasPowers(const Record& session);

/// The order's lens of one side, with its pieces and price, into a session's or repurchase's lens of that side.
void takeOrderLens(Record& lenses, const Record& order, Side side);

/// Whether taking the order's lens of that side into the session should be asked first: the order or the session has a
/// lens group there.
bool asksBeforeTakingLens(const Record& order, const Record& session, Side side);
/// Writes the order's lens of one side into the session, with its supplier text and special options, when `takeLens`;
/// on the right side the order's remarks also fill those of the session that are empty, whether or not it takes it.
void lensIntoSession(Session& session, const Record& order, Side side, const QString& anpday_nr, bool takeLens);

/// A dioptre text as a refraction writes it into a session.
QString sessionDioptres(Decimal value);

}  // namespace contactlenses

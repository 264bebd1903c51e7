#pragma once

#include "data/session.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "optics/refraction/rules/entry_fields.h"

// From a refraction entry into an order. The changes stay pending.

namespace optics {

struct EyeValues {
  LensPower power;
  Decimal addition;
};

/// What an order gets, in the shop's notation. Reading glasses from a distance refraction get the addition into the
/// sphere.
EyeValues prescribed(const Row<Prtrefday>& entry, Side side, const QString& kindOfGlasses = {});

/// Powers, prisms and acuities replace those of the pair; a PD only when it was measured.
void takeIntoPair(const Row<Prtrefday>& entry, const Cursor<Auftrag>& order, Pair pair, const QString& kindOfGlasses);
/// Into one of the two refractions of a contact-lens order.
void takeIntoLensOrder(const Row<Prtrefday>& entry, const Cursor<Cauftrag>& order, Pair refraction);
/// The one addition that such a refraction has room for: the right one, else the left.
Decimal commonAddition(const Row<Prtrefday>& entry);
void takeCornea(const Record& topometry, const Cursor<Cauftrag>& order);

}  // namespace optics

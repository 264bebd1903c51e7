#pragma once

#include "data/session.h"
#include "data/tables/contactlenses/clpflege.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/stock/pfartik.h"

namespace contactlenses {

/// One of the five care products of an order.
struct CareSlot {
  Field<Clpflege, QString> product, kind, content;
  Field<Clpflege, Decimal> price;
  Field<Clpflege, qint64> articleNumber, pieces;
};

inline constexpr CareSlot careSlots[] = {
    {Clpflege::pflege1, Clpflege::system, Clpflege::mlpf01, Clpflege::preis01, Clpflege::art_nr01, Clpflege::stk01},
    {Clpflege::pflege2, Clpflege::artpf02, Clpflege::mlpf02, Clpflege::preis02, Clpflege::art_nr02, Clpflege::stk02},
    {Clpflege::pflege3, Clpflege::artpf03, Clpflege::mlpf03, Clpflege::preis03, Clpflege::art_nr03, Clpflege::stk03},
    {Clpflege::pflege4, Clpflege::artpf04, Clpflege::mlpf04, Clpflege::preis04, Clpflege::art_nr04, Clpflege::stk04},
    {Clpflege::pflege5, Clpflege::artpf05, Clpflege::mlpf05, Clpflege::preis05, Clpflege::art_nr05, Clpflege::stk05}};

/// Stores an empty care record for an order that has none.
void ensureCareRecord(Session& session, const Row<Cauftrag>& order);

/// The catalogue by kind of product and, within a kind, by the caption under which a product is offered.
std::map<QString, std::map<QString, Row<Pfartik>>> careCatalogue(const Session& session);

/// Puts a product into a slot of the current care record, pending; an empty row empties the slot.
void pflegepop(const Cursor<Clpflege>& care, const CareSlot& slot, const Row<Pfartik>& product = {});

}  // namespace contactlenses

#pragma once

#include "data/session.h"
#include "data/tables/orders/side.h"
#include "data/tables/stock/clartik.h"
#include "data/tables/stock/hgartik.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/otoartik.h"
#include "data/tables/stock/quantity_stock.h"

// Finds the article behind a number that is typed or scanned into an order. Nothing is written. A lookup that answers
// a row throws a Refusal with the reason when there is none that may be sold.

namespace stock {

/// In the own branch's quantity stock, by an eight-digit article number or by barcode.
std::optional<Row<QuantityStock>> findArticle(const Session& session, const TablePtr& table, qint64 number);
/// The same for selling: a quantity of 0 is refused, a negative one is not. Formerly `seekartic`.
Row<QuantityStock> articleToSell(const Session& session, const TablePtr& table, qint64 number);

/// An unsold row of `lager` or `slager`, by article number or barcode; of another branch only with `filverkauf`.
/// Formerly `seekfassung`.
Row<ItemStock> frameToSell(const Session& session, qint64 number);
/// The same by the beginning of the text barcode. Formerly `seekcfassung`.
Row<ItemStock> frameToSellByTextBarcode(const Session& session, const QString& barcode);
/// The message that a frame has been sold.
QString soldFrameText(const Row<ItemStock>& frame);

/// An unsold device of the own branch that fits the ear, by stock number, barcode or serial number, held until the
/// open transaction ends. Formerly `seekhoer`.
Row<Hggeraet> stockDeviceForSide(const Session& session, const QString& value, Side side);

/// By article number or the beginning of the insurers' position number. Most ear moulds are not in the catalogue, so a
/// miss is only refused for a value that begins with "98". Formerly `seekoto`.
std::optional<Row<Otoartik>> catalogueEarMould(const Session& session, const QString& value);
/// The same for a hearing aid of the catalogue; a miss is refused. Formerly `seekhoerartik`.
Row<Hgartik> catalogueHearingAid(const Session& session, const QString& value);
/// The contact lens of the catalogue with that article number; none for 0. Formerly `seekclartik`.
std::optional<Row<Clartik>> catalogueContactLens(const Session& session, qint64 art_nr);

}  // namespace stock

#include "stock/counts/rules/stock_counts.h"

#include "core/clock.h"
#include "core/error.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/quantity_stock.h"
#include "stock/rules/copied_tables.h"

namespace stock {

bool mayWriteBackQuantities(const StockCount& count) { return count.begun().daysTo(today()) <= 10; }

void setCountDates(Session& session, Row<Inventur>& entry, QDate begun, QDate reference) {
  if (entry[Inventur::enddat].isValid()) throw Refusal("Die Inventur ist abgeschlossen!");
  if (!begun.isValid()) throw Refusal("Bitte den Beginn der Inventur eingeben!");
  if (!reference.isValid()) throw Refusal("Bitte das Inventurdatum eingeben!");
  entry.setValue(Inventur::begindat, begun);
  entry.setValue(Inventur::perdat, reference);
  session.update(entry);
}

void reopenCount(Session& session, Row<Inventur>& entry) {
  const QDate closed = entry[Inventur::enddat];
  if (!closed.isValid()) return;
  if (closed.year() != today().year()) throw Refusal("Nur eine Inventur dieses Jahres kann wieder geöffnet werden!");
  entry.setValue(Inventur::enddat, QDate());
  session.update(entry);
}

QString shrinkageTableName(const StockCount& count) { return count.entry[Inventur::inventname] + "schwund"; }

namespace {

/// Items counted and then sold in the counting branch up to the reference date are no longer on hand.
void dropSoldAfterCounting(Session& session, const StockCount& count) {
  if (count.stock.kind != StockKind::Frames && count.stock.kind != StockKind::Sunglasses) return;
  if (count.begun() > count.reference()) return;
  session
      .rows<ItemStock>(count.stock.table, StockFields::filiale == count.branch() &&
                                              ItemStock::vk_datum.between(count.begun(), count.reference()))
      .forEachRecord([&](const Record& sold) {
        if (auto row =
                session.rows<ItemStock>(count.table, ArticleFields::art_nr == sold.value(ArticleFields::art_nr).toInt())
                    .first())
          session.remove(*row);
        return true;
      });
}

void writeShrinkage(Session& session, const StockCount& count, const TablePtr& shrinkage) {
  session.rows<ItemStock>(shrinkage).remove();
  for (const Record& missing : missingRows(session, count)) {
    Record copy(shrinkage);
    copy.copyFrom(missing);
    session.insertRecord(copy);
    // Held: a frame that a counter sells meanwhile stays.
    const auto stored = session.hold(count.stock.table, missing.recno());
    if (stored && !stored->value(ItemStock::vk_datum).toDate().isValid() &&
        !stored->value(ItemStock::retour).toDate().isValid())
      session.remove(*stored);
  }
}

/// Counted quantities replace those on hand in the branch's stock, in one statement; an article counted in two rows
/// (by its barcode and by its number, before those became one row) takes both. Only rows whose figures change are
/// written: an article counted as it stands keeps its row, which the engine would otherwise store anew with each of its
/// indexes, and a counter selling it does not wait.
void writeBackQuantities(Session& session, const StockCount& count) {
  session.rows<QuantityStock>(count.stock.table, StockFields::filiale == count.branch())
      .update(SetTerms{.terms = {{QuantityStock::inventur, "v.counted"}, {QuantityStock::bestand, "v.counted"}},
                       .test = "v.counted_nr = art_nr AND (inventur <> v.counted OR bestand <> v.counted)",
                       .from = "SELECT art_nr AS counted_nr, SUM(inventur) AS counted FROM {" + count.table->name +
                               "} GROUP BY art_nr"});
}

/// A quantity counted above the one on hand raises it; the shrinkage of a quantity on hand is what was not counted.
/// In one statement, on the rows that it changes.
void settleQuantities(Session& session, const StockCount& count, bool writeBack) {
  session.rows<QuantityStock>(count.table)
      .update(
          SetTerms{.terms = {{QuantityStock::bestand, "CASE WHEN inventur > bestand THEN inventur ELSE bestand END"},
                             {CountedQuantity::schwund,
                              "CASE WHEN inventur > bestand THEN CASE WHEN inventur > 0 THEN 0 ELSE schwund END "
                              "WHEN bestand > 0 THEN bestand - inventur ELSE schwund END"}},
                   .test = "inventur > bestand OR (bestand > 0 AND schwund <> bestand - inventur)"});
  if (writeBack) writeBackQuantities(session, count);
}

void markMissingDevices(Session& session, const StockCount& count) {
  session.rows<Hggeraet>(count.table, Hggeraet::inventur == false && Hggeraet::hg_retour == "auf Lager")
      .forEachRecord([&](const Record& missing) {
        const Condition device = Hggeraet::hg_nr == missing.value(Hggeraet::hg_nr).toText() &&
                                 (Hggeraet::hg_retour == "auf Lager" || Hggeraet::hg_retour.isEmpty()) &&
                                 Hggeraet::hg_vkdat.isEmpty() && StockFields::filiale == count.branch();
        if (auto stock = session.rows<Hggeraet>(count.stock.table, device).firstHeld()) {
          stock->setValue(Hggeraet::hg_retour, "gelöscht");
          session.update(*stock);
        }
        return true;
      });
}

}  // namespace

CountFigures closeCount(Session& session, StockCount& count, bool writeBack) {
  const TablePtr shrinkage = count.stock.layout == Layout::Items
                                 ? tableLikeStock(session, count.stock, shrinkageTableName(count))
                                 : TablePtr();
  Transaction transaction{session};
  // Held, so that a count is closed once.
  const auto entry = session.hold(tableOf<Inventur>(), count.entry.recno());
  if (!entry || entry->value(Inventur::enddat).toDate().isValid()) throw Refusal("Die Inventur ist abgeschlossen!");
  dropSoldAfterCounting(session, count);
  const CountFigures figures = countFigures(session, count);
  count.entry.assign({Inventur::enddat.to(today()), Inventur::invstk.to(figures.counted.pieces),
                      Inventur::nettosum.to(figures.counted.value), Inventur::schwstk.to(figures.missing.pieces),
                      Inventur::schwsumme.to(figures.missing.value)});
  session.update(count.entry);
  switch (count.stock.layout) {
    case Layout::Items: writeShrinkage(session, count, shrinkage); break;
    case Layout::Quantities: settleQuantities(session, count, writeBack); break;
    case Layout::Devices: markMissingDevices(session, count); break;
  }
  transaction.commit();
  return figures;
}

}  // namespace stock

/*
 * Turns a row of a return list into the texts and the price that a delivery note shows. The
 * stock's layout decides which fields are read; small helpers then trim texts, blank out zero
 * numbers and word the supplier's own note, so that each layout fills the same ReturnLine.
 */
#include "stock/transfers/rules/return_note.h"

#include "core/dates.h"
#include "core/text.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/quantity_stock.h"

namespace stock {
namespace {

QString text(const Record& row, const FieldInfo& field) { return row.value(field).toText().trimmed(); }

/// A number that is 0 names nothing.
QString number(const Record& row, const FieldInfo& field) {
  const qint64 value = row.value(field).toInt();
  return value == 0 ? QString() : QString::number(value);
}

// `date` is null for a stock that keeps no delivery date. A missing part is left out: a note
// without a valid date stands alone, a date without a note gives "vom 17.10.2025", and with
// neither the result is empty.
QString deliveryNote(const Record& row, const FieldInfo& number, const FieldInfo* date) {
  const QString note = text(row, number);
  const QDate day = date ? row.value(*date).toDate() : QDate();
  if (!day.isValid()) return note;
  return note.isEmpty() ? "vom " + formatDate(day) : note + " vom " + formatDate(day);
}

}  // namespace

ReturnLine returnLine(const Stock& stock, const Record& row) {
  switch (stock.layout) {
    case Layout::Items:
      return {joinFilled({text(row, ItemStock::unfirm_nam), text(row, ItemStock::fa_modell),
                          text(row, ItemStock::fa_farbe), text(row, ItemStock::fa_grosse)}),
              number(row, ItemStock::barcode), 1, row.value(ItemStock::fa_ek_prei).toDecimal(),
              deliveryNote(row, ItemStock::lfsnr, &ItemStock::lfsdat)};
    case Layout::Quantities:
      return {joinFilled({text(row, QuantityStock::artikel), text(row, QuantityStock::bez)}),
              number(row, QuantityStock::barcode), 1, row.value(QuantityStock::ek_preis).toDecimal(),
              deliveryNote(row, QuantityStock::liefsch, &QuantityStock::lfsdat)};
    case Layout::Devices: {
      QString article =
          joinFilled({text(row, Hggeraet::hg_marke), text(row, Hggeraet::hg_model), text(row, Hggeraet::hg_bez)});
      // The serial number gets a label of its own, as in ", Geräte-Nr. 4711", to tell it from the
      // model.
      if (const QString serial = text(row, Hggeraet::hg_nr); !serial.isEmpty()) article += ", Geräte-Nr. " + serial;
      return {article, number(row, Hggeraet::art_nr), 1, row.value(Hggeraet::hg_ek).toDecimal(),
              deliveryNote(row, Hggeraet::lfs_nr, nullptr)};
    }
  }
  // Reached only by a layout without a case above; the line is then empty but still counts 1
  // piece, the default of ReturnLine.
  return {};
}

}  // namespace stock

#pragma once

#include "data/row.h"
#include "data/tables/stock/stock_kind.h"

namespace stock {

/// One row for each piece (ItemStock), for each article and branch (QuantityStock), or for each device (Hggeraet).
enum class Layout { Items, Quantities, Devices };

/// What the program knows about one of the stocks.
struct Stock {
  StockKind kind;
  Layout layout;
  TablePtr table;
  /// "Fassungslager".
  QString name;
  /// "Fassungen".
  QString goods;
  TablePtr labelQueue;
  /// By which the label printer's driver knows the queue.
  QString driverLetter;
  /// Null for hearing aids, whose prices come from the catalogue.
  TablePtr factors;

  /// The number on the label: `lg_nr` of a device, else `art_nr`.
  FieldOf<qint64> numberField() const;
  /// The rows, of whichever branch, that can be sold now.
  Condition available() const;
};

const std::vector<Stock>& allStocks();
const Stock& stockOf(StockKind kind);
/// Null for a catalogue or any other table. Case and outer blanks do not count.
const Stock* stockOfTable(const QString& tableName);

/// The stock whose range holds an article number. Jewellery and watches share theirs with contact lenses, and hearing
/// aids have none, so these three are never the answer.
std::optional<StockKind> kindOfNumber(qint64 articleNumber);

}  // namespace stock

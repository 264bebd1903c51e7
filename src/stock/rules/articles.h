#pragma once

#include "data/session.h"
#include "data/tables/stock/item_stock.h"
#include "stock/rules/stock_kinds.h"

// Finding articles in the stocks and catalogues.

namespace stock {

/// In place of a branch number.
inline constexpr qint64 anyBranch = 0;

/// Whose frames and sunglasses may be sold here: the own branch's, or with the setting `filverkauf` any branch's.
qint64 sellingBranch();
Condition atBranch(qint64 branch);

/// The row of a stock or catalogue that has this number, else this barcode. Among several, one that is available goes
/// first, and then one of the own branch; so a sold piece is found too. A catalogue ignores the branch.
std::optional<Record> findArticle(const Session& session, const TablePtr& table, qint64 number, qint64 branch);
/// The same over all stocks; `stockOfTable(row.table().name)` tells which one it was.
std::optional<Record> findInAnyStock(const Session& session, qint64 number, qint64 branch);
/// What was typed or scanned into a spectacle order, within `sellingBranch`. An article number finds a sold frame
/// too, a barcode only an unsold one.
std::optional<Row<ItemStock>> findFrame(const Session& session, const QString& entered);

/// The rows in which every word of the text is a number or barcode, or is part of one of the texts among `fields`.
Condition matchesSearch(const TableDef& table, const std::vector<FieldInfo>& fields, const QString& text);

}  // namespace stock

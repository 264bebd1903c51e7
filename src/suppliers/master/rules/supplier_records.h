#pragma once

#include "data/session.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/firmfil.h"

namespace suppliers {

/// A kind of goods that a supplier can deliver.
struct GoodsGroup {
  const char* caption;
  const char* filterEntry;
  Field<Firmen, bool> flag;
  /// Where older data keep the flag.
  std::optional<Field<Firmen, bool>> olderFlag = {};
  bool hasCheckBox = true;
};
const std::vector<GoodsGroup>& goodsGroups();

/// Removes the rows without a short name, and moves the goods groups of older data to their present fields.
void tidySuppliers(Session& session);
/// Turns the four contacts that older data keep in the supplier's row into rows of `vertreter`, while that is empty.
void convertOlderContacts(Session& session);
/// Stores a supplier under the next number. Refuses a short name that is blank or taken.
Row<Firmen> addSupplier(Session& session, Row<Firmen> supplier);
/// The own branch's row for a supplier, made when it is missing.
Row<Firmfil> branchRowOf(Session& session, const QString& supplier);

}  // namespace suppliers

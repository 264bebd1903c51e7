#pragma once

#include "accounts/positions/rules/order_records.h"
#include "accounts/positions/rules/positions.h"
#include "data/tables/accounts/grpartik.h"

namespace accounts {

/// The positions of one order while staff edit them. Whatever is saved is saved together with the order's price lines.
class PositionList {
 public:
  /// A Refusal when the session knows no such order.
  PositionList(Session& session, OrderRef order, bool accessoriesOnly);

  Session& session() const { return session_; }
  OrderRef order() const { return order_.ref; }
  const Row<Stamm>& customer() const { return customer_; }
  const GoodsGroups& groups() const { return groups_; }
  /// The listed positions; its changes are pending until they are saved here.
  const Cursor<Konto>& rows() const { return rows_; }

  // Each new position becomes the current one.

  /// A service, or in the list of accessories an accessory, to be filled in.
  void gridadditem();
  void addQuickArticle(const Row<Grpartik>& article);
  /// From a row of `artikel` or `plager`.
  void addStockArticle(const Record& article, const Row<Wgruppen>& group, qint64 quantity);

  // These change the current position.

  /// Also starts it afresh with the type's default group, except in the list of accessories.
  void setType(PositionType type);
  void setGroup(const Row<Wgruppen>& group);
  /// Makes the price negative when its goods group is a deduction.
  void applySign();
  /// Derive the price from gross amount and percentage, and save the position.
  void applyPercentage();
  void applyGrossAmount();
  /// Removes it and saves. Merchandise goes back into the branch's stock when asked for.
  void gridremoveitem(bool backIntoStock);

  void save();
  void restore() { rows_.ftablerevert(); }

 private:
  void append(PositionType type, const Row<Wgruppen>& group, const std::vector<Assignment>& values);
  void saveReduced();
  enum class Which { Current, All };
  /// Compared with what was shown: a position that another workstation has changed in the same fields meanwhile is
  /// shown as it is stored now, and nothing is stored.
  void storeShown(Which rows);
  void assignFurtherSetPrices();
  Rows<Konto> savedPositions() const;

  Session& session_;
  OrderRecords order_;
  Row<Stamm> customer_;
  GoodsGroups groups_;
  bool accessoriesOnly_;
  Cursor<Konto> rows_;
};

/// Whether the position's number is one of the merchandise stock.
bool isMerchandise(const Row<Konto>& position);

}  // namespace accounts

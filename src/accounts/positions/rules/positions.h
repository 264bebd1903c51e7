#pragma once

#include "accounts/positions/rules/goods_groups.h"
#include "data/tables/accounts/konto.h"

struct Stamm;

namespace accounts {

/// Holds the order's positions until the transaction ends, so that what is read of them next, and the order's price
/// lines that are summed up from them, stay as read: a step that reads the positions and then writes them or their sums
/// takes this first.
void lockPositions(const Transaction& transaction, qint64 lf_nr);

inline PositionType typeOf(const Row<Konto>& position) { return positionTypeOf(position[Konto::pos_typ]); }
/// The types that staff enter by hand; the others mirror the order's items.
constexpr bool isFreeType(PositionType type) { return type >= PositionType::Service && type <= PositionType::Deposit; }
/// Quantity times price, in cents.
Decimal amountOf(const Row<Konto>& position);
/// One price for a complete pair of spectacles.
bool isSetPrice(const Row<Konto>& position);
/// How a position names the kind of glasses that it belongs to.
inline QString glassesCode(const QString& kindOfGlasses) { return kindOfGlasses.left(4); }

/// "Huber;Franz;14.03.1956", for `konto.match`.
QString matchText(const Row<Stamm>& customer);
/// Short name, name and kind of goods, as a position copies them.
std::vector<Assignment> groupFields(const Row<Wgruppen>& group);
/// One piece, without price, under the group's number and name. It is not stored.
Row<Konto> newPosition(const Row<Stamm>& customer, OrderRef order, PositionType type, const Row<Wgruppen>& group);

}  // namespace accounts

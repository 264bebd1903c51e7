#pragma once

#include "data/table.h"

/// The kinds of order, with the numbers that `modul` and `orderart` fields store.
enum class OrderKind { Spectacles = 1, ContactLenses = 2, HearingAids = 3, None = 4 };

inline constexpr std::array orderKinds{OrderKind::Spectacles, OrderKind::ContactLenses, OrderKind::HearingAids};

/// Names one order. Each kind counts by itself, so the number alone is not enough.
struct OrderRef {
  OrderKind kind = OrderKind::None;
  qint64 lf_nr = 0;

  explicit operator bool() const { return kind != OrderKind::None && lf_nr > 0; }
  bool operator==(const OrderRef&) const = default;
};

/// The kind that a field stores; None for anything but 1 to 3.
constexpr OrderKind orderKindOf(qint64 modul) { return modul >= 1 && modul <= 3 ? OrderKind(modul) : OrderKind::None; }

/// The kind that the length of an order number tells: five digits hearing aids, six spectacles, seven contact lenses.
/// None for any other, such as the ten-digit numbers, which have to be looked up.
constexpr OrderKind kindOfOrderNumber(qint64 lf_nr) {
  if (lf_nr < 10'000 || lf_nr > 9'999'999) return OrderKind::None;
  if (lf_nr < 100'000) return OrderKind::HearingAids;
  return lf_nr < 1'000'000 ? OrderKind::Spectacles : OrderKind::ContactLenses;
}

/// The table with the kind's OrderHead: `session.rows<OrderHead>(orderTable(kind), OrderHead::kd_nr == customer)`.
/// None is a DataError.
const TablePtr& orderTable(OrderKind kind);
/// The table with the kind's OrderCharges: `aufpreis` for spectacles, else the order table.
const TablePtr& chargesTable(OrderKind kind);
/// The field of the order table that names the seller or fitter.
FieldOf<QString> sellerField(OrderKind kind);
/// The field of the order table that names who prescribed.
FieldOf<QString> prescriberField(OrderKind kind);
/// The field of the order table with the order's free text for the account overview.
FieldOf<QString> accountTextField(OrderKind kind);

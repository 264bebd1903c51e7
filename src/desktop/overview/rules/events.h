#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"

namespace desktop {

/// With the letters that the field `kennung` holds.
enum class EventKind : char {
  None = ' ',
  Spectacles = 'B',
  ContactLenses = 'C',
  HearingAids = 'H',
  Fitting = 'A',
  TrialLenses = 'P',
  Control = 'K',
  Refraction = 'R',
  Repurchase = 'N'
};

/// The lens or device of one side, or what a refraction has measured there.
struct EventSide {
  QString group, article, description, supplier;
  Decimal price;
  Decimal sphere, cylinder, axis, addition;
  QString baseCurve, diameter, acuity;
  /// Sphere, cylinder and axis of the over-refraction.
  std::array<QString, 3> over;
};

/// An order or a protocol in a customer's history, with what all kinds have in common.
struct HistoryEvent {
  EventKind kind;
  /// Its row; for spectacles also that of the prices.
  Record record;
  Record prices;
  QDate datum;
  QString zeit;
  /// Its own number, and the order that it is or belongs to.
  qint64 number = 0;
  OrderRef order;
  EventSide right, left;
  /// The frame of the first pair, or the ear moulds.
  Decimal furtherPrice;
  Decimal amount;
  QDate datumrech;
  QString zahlart, reklamatio, employ, refraktion, bem;
  bool achtung = false;
  /// Of both pairs, while the order is on the list of active orders.
  std::optional<std::array<QString, 2>> status;

  Decimal firstPrices() const { return right.price + left.price + furtherPrice; }
};

struct EventFilter {
  enum class Paid { Any, Open, Settled };
  /// The letters of the kinds.
  QString kinds = "BCHAPKRN";
  QDate since = {};
  bool newestFirst = true;
  /// Other than Any, it lists only orders and repurchases.
  Paid paid = Paid::Any;
};

std::vector<HistoryEvent> checkallbasis(const Session& session, qint64 kd_nr, const EventFilter& filter);

/// The field with the remark of that kind of event, where it has one.
std::optional<FieldOf<QString>> remarkField(EventKind kind);

}  // namespace desktop

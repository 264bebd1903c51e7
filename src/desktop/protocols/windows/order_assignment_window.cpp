/*
 * Asks the user which of a customer's orders a protocol should get, and returns that order's
 * number, or 0 for none. The orders of the different kinds are gathered into one list, newest
 * first. The dialog's grid and buttons share one cursor on that list, so the row the grid stands
 * on is the one returned. Nothing is written here; the caller puts the number into the protocol.
 */
#include "core/dates.h"
#include "core/text.h"
#include "data/tables/orders/order_head.h"
#include "frame/contracts/desktop.h"
#include "frame/controls/grid.h"
#include "frame/form.h"

namespace desktop {
namespace {

/// One order that a protocol can be given.
struct AssignableOrder {
  FIELDS(AssignableOrder);
  TEXT_FIELD(art, 20);
  INT_FIELD(lf_nr, 10);
  DATE_FIELD(datum);
  TEXT_FIELD(bem, 60);
};

QString protocolName(const QString& table) {
  static const std::map<QString, QString> names{{"prtanam", "Anamnese"},
                                                {"prtrefrak", "Refraktion"},
                                                {"prtanpass", "Anpassung"},
                                                {"prtkontrl", "Kontrolle"},
                                                {"prtnachk", "Nachkauf"}};
  const auto name = names.find(table.trimmed().toLower());
  return name == names.end() ? QString("Protokoll") : name->second;
}

/// The customer's orders of all kinds, newest first.
Rows<AssignableOrder> ordersOf(const Session& session, qint64 kd_nr) {
  // A kind without a name here makes kinds.at throw, so a new entry in orderKinds needs one in
  // this map.
  static const std::map<OrderKind, QString> kinds{{OrderKind::Spectacles, "Brille"},
                                                  {OrderKind::ContactLenses, "Kontaktlinsen"},
                                                  {OrderKind::HearingAids, "Hörgeräte"}};
  Rows<AssignableOrder> orders;
  for (const OrderKind kind : orderKinds) {
    for (const Row<OrderHead>& order : session.rows<OrderHead>(orderTable(kind), OrderHead::kd_nr == kd_nr).all()) {
      // Each kind has its own table, so the rows are copied into one common shape. Of the remark,
      // only the text before the first line feed is kept, cut to the 60 characters of bem.
      orders.push_back({AssignableOrder::art.to(kinds.at(kind)), AssignableOrder::lf_nr.to(order[OrderHead::lf_nr]),
                        AssignableOrder::datum.to(order[OrderHead::datum]),
                        AssignableOrder::bem.to(order[OrderHead::bem].section(QChar(10), 0, 0).left(60))});
    }
  }
  std::ranges::stable_sort(orders, [](const auto& a, const auto& b) {
    // The number decides between orders of the same day: of 7 and 9 on one date, 9 stands first.
    return std::tuple(a[AssignableOrder::datum], a[AssignableOrder::lf_nr]) >
           std::tuple(b[AssignableOrder::datum], b[AssignableOrder::lf_nr]);
  });
  return orders;
}

/// Gives a protocol that belongs to no shown order one of the customer's orders.
class OrderAssignmentWindow : public Dialog<qint64> {
 public:
  explicit OrderAssignmentWindow(const windows::AssignOrderArguments& arguments)
      : Dialog({.name = "wZuweisAuftrag", .caption = "Auftrag zuweisen", .size = {640, 380}}),
        orders_(workingList(ordersOf(session(), arguments.kd_nr))) {
    using A = AssignableOrder;
    // The newest order from before the protocol, where there is one.
    for (bool found = orders_.first(); found && arguments.wann.isValid(); found = orders_.next()) {
      // With orders of 1 March, 10 February and 3 January and a protocol of 24 February, the loop
      // stops at 10 February. An order of the protocol's own day counts too.
      if (orders_[A::datum] <= arguments.wann) break;
    }
    // When every order is later than the protocol, the newest is offered. An empty list stays at
    // its end, which disables the button and makes choose return 0.
    if (orders_.eof()) orders_.first();
    auto* list = new Grid("grdAuftraege", orders_,
                          {{.caption = "Art", .field = A::art, .chars = 14},
                           {.caption = "Auftrag", .field = A::lf_nr},
                           {.caption = "vom", .field = A::datum},
                           {.caption = "Bemerkung", .field = A::bem, .stretch = true}});
    list->setEmptyText("Der Kunde hat keinen Auftrag.");
    const QString when = arguments.wann.isValid() ? " vom " + formatDate(arguments.wann) : QString();
    setContent(ui::column({ui::label(QString("%1%2 diesem Auftrag zuweisen:").arg(protocolName(arguments.table), when)),
                           ui::grow(list->onActivated([this] { choose(); }))}));
    setbuttons({{Cmd::Okay,
                 "zuweisen",
                 "den gewählten Auftrag zuweisen",
                 [this] { choose(); },
                 {},
                 [this] { return !orders_.eof(); }},
                {Cmd::Back, "abbrechen", "keinen Auftrag zuweisen", [this] { finish(0); }}});
    list->setFocus();
  }

 private:
  void choose() { finish(orders_.eof() ? 0 : orders_[AssignableOrder::lf_nr]); }

  Cursor<AssignableOrder> orders_;
};

}  // namespace

REGISTER_WINDOW(OrderAssignmentWindow, windows::zuweisauftrag, [] {
  return windows::AssignOrderArguments{"prtanpass", 100001, QDate(2025, 2, 24)};
});

}  // namespace desktop

#pragma once

#include "accounts/positions/rules/order_records.h"
#include "core/event.h"
#include "data/tables/customers/category.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/auffssg.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "desktop/shell/rules/order_list.h"
#include "frame/controls/view_chooser.h"
#include "frame/form.h"

namespace desktop {

enum class EditMode { None, Order, Customer };

/// What a save has just read and written, handed on to the showing that follows it, which need not read it again.
struct Saved {
  qint64 kd_nr = 0;
  /// The customer's orders as the save counted them.
  OrderList orders;
  /// The order whose account positions the save has booked, if any.
  OrderRef booked;
};

/// What all parts of the desktop share. Panels bind their controls to the cursors and listen to the events; only the
/// shell moves these cursors and changes what is shown.
class State {
 public:
  explicit State(Form& window);

  Form& window;
  /// Every save stores, and undo discards, the pending changes of all its cursors, a panel's own ones too.
  Session& session;
  const Cursor<Stamm> stamm;
  /// Those of the shown order stand on it, the others on no record.
  const Cursor<Auftrag> auftrag;
  const Cursor<Aufpreis> aufpreis;
  const Cursor<Auffssg> auffssg;
  const Cursor<Cauftrag> cauftrag;
  const Cursor<Hgauftr> hgauftr;

  /// 0 without a customer.
  qint64 kd_nr() const { return stamm[Stamm::kd_nr]; }
  const OrderList& orders() const { return orders_; }
  /// False as a condition, of kind None and number 0, when the customer has no order.
  OrderRef order() const { return order_; }
  OrderKind kind() const { return order_.kind; }
  /// The shown order in whichever table it lies; on no record without one.
  Cursor<OrderHead> head() const;
  Cursor<OrderCharges> charges() const;
  /// The shown order's rows as the cursors hold them, with what the user typed into them; for the rules that follow it.
  accounts::OrderRecords shownOrder() const;
  std::vector<AnyCursor> shownRecords() const { return {stamm, auftrag, aufpreis, auffssg, cauftrag, hgauftr}; }
  /// The colour categories by which the customer and the order are painted, read once for a showing.
  const Rows<Category>& categories() const;

  EditMode editMode() const { return editMode_; }
  bool editsOrder() const { return editMode_ == EditMode::Order; }
  bool editsCustomer() const { return editMode_ == EditMode::Customer; }
  /// The overview is shown in place of tabs and order panel. Assign it; the window follows.
  bool schemata = false;
  /// What the overview lists, and in which order.
  OverviewChoice overviewChoice{.fcombosort = OverviewChoice::Order::NewestFirst};
  /// A text such as "Keratograph Software läuft, ..." that stands out in the status line while it is not empty.
  QString attention;
  /// The measurement file that has been read into the order which is being edited; saving deletes it.
  QString cFileCzc;

  // Listen with `event.listen(panel, [] { ... })`. Stepping to the next customer has 50 ms for all listeners together.

  /// Another customer is shown, or the same one was read again. The shown order is in place; `orderShown` follows.
  Event<> customerShown;
  /// Another order or none is shown, or the same one was read again, in edit mode too. What a listener sets on the
  /// cursors outside an edit mode is stored right after it.
  Event<> orderShown;
  /// Another order is about to be shown; windows that belong to this one close.
  Event<> leavingOrder;
  /// An edit mode has begun or ended; a panel puts the focus into its first field.
  Event<> editModeChanged;
  /// Inside the transaction of a save, before the cursors are stored: no dialogs.
  Event<> aboutToSave;
  Event<> saved;
  Event<> reverted;
  /// A new customer (kind None) or a new order has been stored and is shown.
  Event<OrderKind> created;

  // What the shell's own controls ask of the desktop's commands.

  /// "Menü" in the command bar, with that button.
  Event<QWidget*> menuRequested;
  /// A right click on the order tabs; the clicked order is shown by then.
  Event<> tabMenuRequested;
  /// The customer's memo is to open by itself.
  Event<> memoRequested;
  /// The overview has come to the front, or `overviewChoice` has changed: it is to be filled anew.
  Event<> overviewRequested;

 private:
  friend class Editing;
  friend class OrderTabs;

  OrderList orders_;
  OrderRef order_;
  /// Held from the first use in a showing to its end, so that a change made elsewhere shows at the next one.
  mutable std::optional<Rows<Category>> categories_;
  EditMode editMode_ = EditMode::None;
};

}  // namespace desktop

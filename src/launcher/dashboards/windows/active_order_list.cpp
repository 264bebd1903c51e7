/*
 * Presents unfinished orders in a grid with one view per due range. The constructor sets up the
 * controls, views and columns. From then on the base class calls the overrides: `read()` turns the
 * current view and the kind boxes into a query, and `heading()` and `summarize()` describe the
 * result. Actions on a row write through `changeSlot`, `freeOrphanedSlot` or the edit form, and
 * then call `refresh()` so that the grid shows what was stored.
 */
#include "core/clock.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/desktop.h"
#include "frame/message_box.h"
#include "frame/windows.h"
#include "launcher/dashboards/rules/active_orders.h"
#include "launcher/dashboards/windows/dashboard_windows.h"
#include "launcher/dashboards/windows/order_printing.h"
#include "launcher/dashboards/windows/symbols.h"
#include "launcher/dashboards/windows/work_list.h"

namespace launcher {
namespace {

// The position in this array is the view number: `heading()` and `read()` both look up
// `views[view()]`, and its size sets the number of views. View 2 is therefore `Due::Today`, and
// moving an entry moves its caption and its query together.
constexpr std::array views{Due::Any, Due::UpToToday, Due::Today, Due::Tomorrow, Due::DayAfterTomorrow};

/// "Auftragsverwaltung": the branch's unfinished orders by their due dates.
class ActiveOrderList : public WorkList {
 public:
  explicit ActiveOrderList(Context& context) : WorkList(context) {
    all_ = ui::checkInput("chkAll", "Alle", true)->onChange([this] { allClicked(); });
    // The boxes stand in the order of the kinds' numbers, because `read()` finds the box of a kind
    // at its number minus one: kind 1 belongs to `kinds_[0]`.
    kinds_ = {kindBox("chkBrille", "BR", OrderKind::Spectacles), kindBox("chkLinse", "CL", OrderKind::ContactLenses),
              kindBox("chkHoer", "HG", OrderKind::HearingAids)};
    keyFigure_ = ui::label({}, Label::Look::Heading)->named("lblKennzahl");
    keyFigure_->tip("Durchschnittliches Alter der angezeigten Aufträge in Tagen");
    print_ = ui::button("cmdDrucken", "Drucken...", [this] { custprintpopup(); })->withIcon("printer");
    arrange("pageAuftrag", {"clipboard-check",
                            "lblAuftrag",
                            {all_, kinds_[0], kinds_[1], kinds_[2], ui::stretch(), keyFigure_, print_},
                            views.size(),
                            "Auftr"});
    setList("grdAktiv", tableOf<Aktiv>(), {Aktiv::akname}, columns(), "Keine offenen Aufträge");
  }

 private:
  std::vector<Column> columns() {
    Column kind = menuColumn(
        "Art", [](const Record& slot) { return kindSymbol(orderOf(slot).kind); },
        [](const Record& slot) { return kindName(orderOf(slot).kind) + ' ' + QString::number(slot[Aktiv::lf_nr]); });
    // The cell is a symbol computed from the record, not a field, so the column needs a field
    // named for sorting. Sorting by `modul` puts orders of the same kind together.
    kind.grid.sortKeys = {Aktiv::modul};
    kind.sorting = Sorting::LeftAscending;
    const auto look = [](const Record& slot) { return dueLook(slot[Aktiv::akbis1]); };
    return {kind,
            {{.caption = "Name", .field = Aktiv::akname, .chars = 24, .stretch = true}, Sorting::LeftAscending},
            {{.caption = "Termin", .field = Aktiv::akbis1, .chars = 14, .look = look}, Sorting::LeftDescending},
            {{.caption = "Status", .field = Aktiv::akstatus1, .chars = 20, .stretch = true}, Sorting::LeftAscending},
            {{.caption = "um", .value = dueTimeOf, .chars = 9}}};
  }

  QString heading() const override { return "Auftragsverwaltung " + captionOf(views[view()]); }

  std::vector<Record> read() override {
    std::vector<OrderKind> kinds;
    for (const OrderKind kind : orderKinds) {
      // A ticked `all_` lets every kind through whatever the single boxes say. An empty `kinds`
      // would need all four boxes to be clear, which the click handlers prevent.
      if (all_->isChecked() || kinds_[int(kind) - 1]->isChecked()) kinds.push_back(kind);
    }
    return asRecords(auftragverw(session(), views[view()], kinds));
  }

  QString summarize(const std::vector<Record>& slots) override {
    // The key figure is set here because it is the mean age of exactly the rows being summarised,
    // so it changes with the view and the kinds.
    keyFigure_->setText(QString("Kennzahl %1").arg(meanAge(slots)));
    const auto part = [&](const Condition& condition, const QString& text) {
      const auto count = std::ranges::count_if(slots, [&](const Record& slot) { return condition.matches(slot); });
      // A count of zero gives an empty text instead of "0 überfällig". With 12 slots, 3 due today
      // and none earlier, the parts are "3 heute fällig" and an empty string.
      return count == 0 ? QString() : QString("%1 %2").arg(count).arg(text);
    };
    return summaryOf({counted(slots.size(), "Auftrag", "Aufträge"), part(Aktiv::akbis1 == today(), "heute fällig"),
                      part(Aktiv::akbis1 < today(), "überfällig")});
  }

  // Either "Alle" or at least one kind is ticked.

  CheckBox* kindBox(const QString& name, const QString& caption, OrderKind kind) {
    CheckBox* box = ui::checkInput(name, caption)->tip(kindName(kind));
    box->setIcon(kindSymbol(kind));
    return box->onChange([this] {
      // Clearing the last kind ticks "Alle" again, and ticking a kind clears it. With BR and CL
      // ticked, clearing BR leaves CL alone; clearing CL too brings "Alle" back.
      all_->setValue(std::ranges::none_of(kinds_, &CheckBox::isChecked));
      showView(view());
    });
  }

  void allClicked() {
    // Ticking "Alle" clears the kinds. Unticking it ticks the first kind, BR, since otherwise
    // nothing would be chosen.
    for (CheckBox* box : kinds_) box->setValue(box == kinds_[0] && !all_->value().toBool());
    showView(view());
  }

  void open() override {
    const Record slot = rows().record();
    // Without both a customer number and an order number there is nothing the desktop could open.
    if (slot[Aktiv::kd_nr] == 0 || slot[Aktiv::lf_nr] == 0) return;
    // The desktop also answers false when it cannot leave what is being edited, and then the slot must stay.
    if (showOnDesktop(slot[Aktiv::kd_nr], orderOf(slot)) || !freeOrphanedSlot(session(), slot)) return;
    // Reached only when the desktop did not show the order and the slot was freed. The list is
    // read again before the message tells the user that the order was not found.
    refresh();
    warn(ORDERNOFOUND_LOC);
  }

  void extendMenu(Menu& menu) override {
    // The actions below capture this record by value, so they work on the row for which the menu
    // was built and do not ask the grid again when they run.
    const Record slot = rows().record();
    Menu statuses;
    for (const QString& status : selectionList(session(), Popdat::akstatus)) {
      const auto change = [this, slot, status] {
        changeSlot(session(), slot, {Aktiv::akstatus1.to(status)});
        refresh();
      };
      statuses.push_back({.caption = status, .action = change, .checked = status == slot[Aktiv::akstatus1]});
    }
    const auto edit = [this, slot] {
      DoForm(aktivclientnew, {orderOf(slot), slot[Aktiv::brille]});
      refresh();
    };
    // Inserting at the second place requires that the menu already holds at least one entry. If
    // the selection list offers no status, the submenu stays visible but disabled.
    menu.insert(menu.begin() + 1,
                {{.caption = "Aktiv", .action = edit, .icon = "pencil-square"},
                 {.caption = "Status ändern", .enabled = !statuses.empty(), .icon = "flag", .entries = statuses}});
    menu.push_back({.caption = "Kunden Historie ansehen",
                    .action = [slot] { DoForm(windows::custhist, {slot[Aktiv::kd_nr]}); },
                    .icon = "clock-history"});
  }

  void custprintpopup() {
    // The first list prints or exports the records of the grid's cursor. The second is given just
    // the session, so neither the view nor the kind boxes are passed to it.
    popup({{"Aktivliste...", [this] { printorexport(rows().records()); }},
           {"Auftragliste...", [this] { makeauftragliste(session()); }}},
          print_);
  }

  CheckBox* all_;
  std::array<CheckBox*, 3> kinds_;
  Label* keyFigure_;
  Button* print_;
};

}  // namespace

StartPage* activeOrderList(Context& context) { return new ActiveOrderList(context); }

}  // namespace launcher

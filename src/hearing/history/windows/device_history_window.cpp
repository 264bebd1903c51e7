/*
 * Shows one of three contents in a modal window: the device history, the ear moulds, or the repair
 * tickets, which a panel of their own handles. The opening arguments decide which, and the
 * controls for view, side and order then feed rebuild(), which picks the rows and hands them to
 * the grid. The customer's history runs on a live, filtered cursor that can be edited, while a
 * device's life and search results are a detached working list that is only read. Commands that
 * change a row therefore first check that the customer's history is what the grid shows.
 */
#include "core/messages.h"
#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/hearing/otofax.h"
#include "frame/contracts/hearing.h"
#include "frame/controls/grid.h"
#include "frame/controls/menu.h"
#include "frame/dialogs/prompts.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "hearing/history/rules/device_history.h"
#include "hearing/history/windows/repair_tickets_panel.h"

namespace hearing {
namespace {

using H = Hghistorie;
using Arguments = windows::DeviceHistoryArguments;

std::vector<GridColumn> customerColumns() {
  return {{"HG-Nr", H::hg_nr, {}, 12},    {"Art", H::hg_art, {}, 6},         {"Lieferant", H::hg_lief, {}, 10},
          {"Marke", H::hg_marke, {}, 10}, {"Modell", H::hg_model, {}, 10},   {"Bez.", H::hg_bez, {}, 12},
          {"Batt.", H::hg_batt, {}, 5},   {"Status", H::hg_retour, {}, 10},  {"Seite", H::seite, {}, 4},
          {"VK-Dat", H::hg_abdat},        {"erstellt", H::hg_exdat},         {"Name", H::kommiss, {}, 16},
          {"Gerät", H::hgkom, {}, 5},     {"Nr.zuvor", H::hgnrzuvor, {}, 10}};
}

std::vector<GridColumn> deviceColumns() {
  return {{"HG-Nr", H::hg_nr, {}, 12},    {"Name", H::kommiss, {}, 16}, {"Marke", H::hg_marke, {}, 10},
          {"Model", H::hg_model, {}, 10}, {"Bez.", H::hg_bez, {}, 12},  {"EK-Datum", H::hg_zudat},
          {"VK-Datum", H::hg_abdat},      {"erstellt", H::hg_exdat},    {"Status", H::hg_retour, {}, 10},
          {"Seite", H::seite, {}, 4},     {"Gerät", H::hgkom, {}, 5},   {"Nr.zuvor", H::hgnrzuvor, {}, 10}};
}

std::vector<GridColumn> earMouldColumns() {
  return {{"Filiale", Otofax::filiale},          {"Dstum", Otofax::datum},  {"Lieferant", Otofax::lie, {}, 10},
          {"OtoId re", Otofax::otoid_r, {}, 12}, {"rechts", Otofax::se_re}, {"Bez. re", Otofax::se_bezr, {}, 24},
          {"OtoId li", Otofax::otoid_l, {}, 12}, {"links", Otofax::se_li},  {"Bez li", Otofax::se_bezl, {}, 24}};
}

/// "Hg-Historie": the devices of a customer and the life of a device, or the customer's ear moulds.
class DeviceHistoryWindow : public Form {
 public:
  // The body is built before rebuild() runs, because rebuild() reads the side and order controls
  // and fills the grid that history() creates. In a repair window these pointers stay null, and
  // rebuild() returns before it touches them.
  explicit DeviceHistoryWindow(const Arguments& arguments)
      : Form({.name = "wHgHistoplus",
              .caption = "Hg-Historie",
              .headline = headlineOf(arguments),
              .size = {1240, 640},
              .modal = true}),
        arguments_(arguments),
        history_(session().fileselect<H>()),
        earMoulds_(session().fileselect<Otofax>()),
        owner_(ownerOf(arguments)) {
    history_.sortBy({H::hg_exdat.descending()});
    title_ = ui::label({}, Label::Look::Heading);
    title_->setObjectName("txtgerorkun");
    subtitle_ = ui::label();
    subtitle_->setObjectName("txtHoergeraet");
    QWidget* body = arguments.repairs ? repairs() : history();
    setContent(ui::column({ui::row({title_, ui::space(16), subtitle_, ui::stretch()}), ui::grow(body)}));
    setbuttons({{Cmd::Close, "zurück", "zurück"}});
    // Opened from an order, the window starts with the customer's history; opened without one,
    // with the device's.
    customerView_ = arguments.fromOrder;
    rebuild();
  }

 private:
  static QString headlineOf(const Arguments& arguments) {
    if (arguments.repairs) return arguments.earMoulds ? "Reparaturen Otoplastik(en)" : "HG Reparaturen ";
    return arguments.earMoulds ? "Otoplastik(en)" : "Hörgeräte-Historie";
  }

  /// The list of devices or ear moulds, with what chooses and works it; a window of repair tickets has none.
  QWidget* history() {
    grid_ = new Grid("grdHgHistorie");
    grid_->onRightClick([this](int) { gridpop(); });
    return ui::column({choices(), ui::grow(grid_), commands()});
  }

  QWidget* repairs() {
    return new RepairTicketsPanel(session(), {.kd_nr = arguments_.kd_nr,
                                              .lf_nr = arguments_.lf_nr,
                                              .right = arguments_.hgr_nr,
                                              .left = arguments_.hgl_nr,
                                              .earMoulds = arguments_.earMoulds});
  }

  // Only the numbers are known from the arguments; Init() adds the birth date and name, which new
  // history rows then carry.
  static HistoryOwner ownerOf(const Arguments& arguments) {
    return {.kd_nr = arguments.kd_nr, .lf_nr = arguments.lf_nr};
  }

  bool Init() override {
    // An unknown customer is no obstacle: the window opens all the same and the owner keeps an
    // empty name and birth date.
    if (const auto customer = session().find<Stamm>(Stamm::kd_nr == arguments_.kd_nr);
        customer && arguments_.fromOrder) {
      owner_.gebdat = (*customer)[Stamm::gebdat];
      owner_.kommiss = joinFilled({(*customer)[Stamm::name].trimmed(), (*customer)[Stamm::vorname].trimmed(),
                                   (*customer)[Stamm::titel].trimmed()});
    }
    return true;
  }

  bool isDeviceHistory() const { return !arguments_.earMoulds; }
  // True only while the grid runs on history_. In the other views history_ points at some row the
  // user does not see, so changing or removing by it would hit the wrong one.
  bool showsCustomer() const { return isDeviceHistory() && customerView_ && !searched_; }

  QWidget* choices() {
    auto* view = ui::optionInput("opgKundeorGeraet", {{1, "Kundenhistorie"}, {2, "Gerätehistorie"}});
    // The initial value is set before the handler is attached, so it does not start a rebuild
    // while the other controls and the grid are still being made.
    view->setValue(arguments_.fromOrder ? 1 : 2);
    view->onChange([this, view] {
      customerView_ = view->value().as<qint64>() == 1;
      // Choosing a view leaves the search results, which makes the row commands available again in
      // the customer's history.
      searched_ = false;
      rebuild();
    });
    ui::visibleWhen(view, [this] { return isDeviceHistory() && arguments_.fromOrder; });
    side_ = ui::optionInput("opgreli", {{1, "re+li"}, {2, "re"}, {3, "li"}});
    // Without an order the control is hidden and stays on the right side, so the device view is
    // asked for the right side only.
    if (!arguments_.fromOrder) side_->setValue(2);
    side_->onChange([this] { rebuild(); });
    ui::visibleWhen(side_, [this] { return isDeviceHistory() && arguments_.fromOrder; });
    order_ = ui::optionInput("opgauftrag", {{1, "Daten nur vom aktuellen Auftrag"}, {2, "Alle Daten vom Kunden"}});
    order_->onChange([this] { rebuild(); });
    // The device view spans all customers, so limiting it to an order has no meaning there; ear
    // moulds and the customer's history do use the choice.
    ui::visibleWhen(order_, [this] { return arguments_.fromOrder && (!isDeviceHistory() || customerView_); });
    auto* text = ui::textInput("tsSuchtext", 30)->chars(16);
    auto* seek =
        ui::button("cmdSuchen", "suchen", [this, text] { search(text->value().toText()); })->withIcon("search");
    // Searching by text belongs to the window opened without an order, where the other controls
    // are hidden.
    for (QWidget* widget : std::initializer_list<QWidget*>{text, seek}) {
      ui::visibleWhen(widget, [this] { return !arguments_.fromOrder; });
    }
    return ui::row({view, side_, order_, ui::stretch(), text, seek});
  }

  QWidget* commands() {
    auto* add = ui::button("cmdHistoryAdd", "Historie hinzufügen...", [this] { addRows(); })->withIcon("plus-lg");
    auto* remove = ui::button("cmdHistoryRemove", "Historie entfernen...", [this] { removeRow(); })->withIcon("trash");
    // Removing needs a current row in the customer's history; adding needs none, as it works from
    // the order's device numbers.
    ui::enabledWhen(remove, [this] { return showsCustomer() && !history_.eof(); });
    auto* exchange = ui::button("cmdSernrtausch", "Seriennummer tauschen", [this] { exchangeNumber(); });
    for (QWidget* widget : std::initializer_list<QWidget*>{add, remove, exchange}) {
      ui::visibleWhen(widget, [this] { return isDeviceHistory() && arguments_.fromOrder; });
    }
    return ui::row({add, remove, exchange, ui::stretch()});
  }

  // Relies on the options and the enum having the same order: option 1, 2, 3 becomes 0, 1, 2, that
  // is Both, Right, Left. Reordering either one breaks the filter.
  SideFilter side() const { return SideFilter(side_->value().as<qint64>() - 1); }
  bool wholeCustomer() const { return order_->value().as<qint64>() == 2; }

  /// Builds the list that the choices ask for.
  void rebuild() {
    // The panel loads its own tickets, so only the heading is left to set here.
    if (arguments_.repairs) {
      title_->setText(arguments_.earMoulds ? "Reparatur Otoplasik(en)" : "Reparatur Hörgerät(e)");
      return;
    }
    if (!isDeviceHistory()) return showEarMoulds();
    if (customerView_) {
      title_->setText("Kundenhistorie");
      subtitle_->setText("Liste der verwendeten Geräte rechts und links");
      // An order number of 0 tells the filter to take all of the customer's orders.
      history_.setFilter(customerHistory(owner_.kd_nr, wholeCustomer() ? 0 : owner_.lf_nr, side()));
      grid_->setSource(history_, customerColumns());
    } else {
      title_->setText("Gerätehistorie");
      showLines(deviceHistory(session(), arguments_.hgr_nr, arguments_.hgl_nr, side()));
    }
    grid_->setFocus();
  }

  // Copies the rows into a working list for the grid, independent of history_. The subtitle
  // describes the first row and is cleared when there is none, so front() is never called on an
  // empty list.
  void showLines(const Rows<H>& rows) {
    std::vector<Record> records(rows.begin(), rows.end());
    lines_ = Cursor<H>(AnyCursor::workingList(tableOf<H>(), records));
    subtitle_->setText(rows.empty() ? QString() : historySummary(rows.front()));
    grid_->setSource(lines_, customerView_ ? customerColumns() : deviceColumns());
  }

  void showEarMoulds() {
    title_->setText("Otoplastik(en)");
    subtitle_->setText("Liste der Otoplastik(en)");
    // Ear moulds are selected by customer number for the whole customer, but by order number alone
    // for the current order.
    earMoulds_.setFilter(wholeCustomer() ? Otofax::kd_nr == owner_.kd_nr : Otofax::olf_nr == owner_.lf_nr);
    grid_->setSource(earMoulds_, earMouldColumns());
  }

  void search(const QString& text) {
    const Rows<H> found = searchHistory(session(), text);
    // Without a hit the list on screen stays as it was, and searched_ is not set.
    if (found.empty()) return;
    searched_ = true;
    showLines(found);
  }

  /// Status, reason and removal address rows of the customer's history only.
  void gridpop() {
    if (!showsCustomer() || history_.eof()) return;
    Menu statuses;
    for (const QString& status : statusTexts()) {
      // The menu entry runs after this loop has moved on, so it holds its own copy of the status.
      // The inner lambda may capture by reference because changeRow() calls it at once.
      statuses.push_back(
          {status, [this, status] { changeRow([&](qint64 recid) { setHistoryStatus(session(), recid, status); }); }});
    }
    popup({submenu("Status", statuses),
           {"Begründung eingeben", [this] { enterReason(); }},
           {},
           {ADDITEM_LOC, [this] { addRows(); }},
           {REMOVEITEM_LOC, [this] { removeRow(); }}});
  }

  QStringList statusTexts() const {
    QStringList texts;
    // The texts come from the selection table's filled entries, and the menu takes the first ten
    // at most.
    for (const Row<Popdat>& row : session().rows<Popdat>(Popdat::retour.isFilled()).all()) {
      if (texts.size() < 10) texts << row[Popdat::retour].trimmed();
    }
    return texts;
  }

  // Applies a change to the current row by its recid and keeps the user on that row. The recid is
  // read first because requery() reloads the cursor, after which locate() has to find the row
  // again.
  void changeRow(const std::function<void(qint64)>& change) {
    const qint64 recid = history_[H::recid];
    change(recid);
    history_.requery();
    history_.locate(H::recid == recid);
    grid_->setFocus();
  }

  void enterReason() {
    const auto reason = getvorwahltext(history_[H::grund], 60, "Begründung");
    // A cancelled prompt returns no value and changes nothing, whereas a confirmed empty text is a
    // value and is stored.
    if (reason) changeRow([&](qint64 recid) { setHistoryReason(session(), recid, *reason); });
  }

  // Adds rows for both device numbers of the arguments, whichever view is open. requery()
  // refreshes the customer's cursor; rebuild() is needed as well because the device view is a copy
  // that does not see new rows by itself.
  void addRows() {
    addHistoryRows(session(), owner_, arguments_.hgr_nr, arguments_.hgl_nr);
    history_.requery();
    rebuild();
  }

  void removeRow() {
    // The conditions are repeated here because the context menu calls this as well as the button.
    // The question comes last, so it is asked only when there is a row to remove.
    if (!showsCustomer() || history_.eof() || !confirm(DELETEREC_LOC, DELETEWARN_LOC)) return;
    removeHistoryRow(session(), history_[H::recid]);
    history_.requery();
  }

  void exchangeNumber() {
    // Uses the grid's own source rather than history_, so the exchange also works on a line of the
    // device view.
    const AnyCursor& line = grid_->source();
    if (line.eof()) return;
    DoForm(windows::hgnumchange, {line.value(H::hg_nr).toText(), line.value(H::seite).toText()});
  }

  // Kept as a copy, since the handlers and visibility rules read it for as long as the window
  // lives.
  const Arguments arguments_;
  Cursor<H> history_;
  Cursor<Otofax> earMoulds_;
  // The working list behind the device view and the search, replaced each time one of them is
  // shown.
  Cursor<H> lines_;
  HistoryOwner owner_;
  Grid* grid_ = nullptr;
  Label* title_ = nullptr;
  Label* subtitle_ = nullptr;
  OptionGroup* side_ = nullptr;
  OptionGroup* order_ = nullptr;
  bool customerView_ = true;
  bool searched_ = false;
};

Arguments sampleOrder() {
  return {.hgr_nr = "AU10004R", .hgl_nr = "AU10004L", .fromOrder = true, .kd_nr = 100016, .lf_nr = 10004};
}

}  // namespace

REGISTER_WINDOW(DeviceHistoryWindow, windows::hghistoplus, sampleOrder);

}  // namespace hearing

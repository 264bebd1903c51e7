/*
 * Builds the order desk's pages from one class template, instantiated for each of five order
 * tables. The specializations at the top supply what differs: list, caption, grid name and cards.
 * A page keeps one cursor over its table, and the grid, the goods receipt panel and the send
 * buttons all work on that cursor's current row and filter. Choosing a supplier or status changes
 * the page's state and calls refresh(), which filters the cursor anew. Ordering builds a sheet for
 * one supplier, hands it to the order run and refreshes, so that lines marked as sent leave the
 * open list.
 */
#include "suppliers/allfax/windows/order_pages.h"

#include "core/text.h"
#include "frame/controls/grid.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/ui.h"
#include "suppliers/allfax/windows/order_line_control.h"
#include "suppliers/allfax/windows/receipt_panel.h"

namespace suppliers {
namespace {

// Declared without a body, so a table that has no specialization of its own cannot be built into a
// page.
template <class T>
PageKind pageKind();

template <>
PageKind pageKind<Fsfax>() {
  return {OrderList::Frames, "Fassungen", "grdFsfax", false, false};
}
template <>
PageKind pageKind<Hfax>() {
  return {OrderList::Merchandise, "Handelswaren, Pflegemittel", "grdHfax", true, true};
}
template <>
PageKind pageKind<Cfax>() {
  return {OrderList::ContactLenses, "Kontaktlinsen", "grdCfax", false, false};
}
template <>
PageKind pageKind<Otofax>() {
  return {OrderList::EarMoulds, "Otoplastiken", "grdOtofax", true, false};
}
template <>
PageKind pageKind<Hgfax>() {
  return {OrderList::HearingAids, "Hörgeräte", "grdHGfax", true, true};
}

using Variant = OrderLineControl::Variant;

/// The cards of a page that draws its lines whole, and which of them draws a line.
struct CardSet {
  struct Card {
    const char* name;
    Variant variant;
    /// Shows the article's media.
    bool media;
  };
  // The order counts: drawWithCards() draws with the first card, and with the second for open
  // lines where `compactOpen` is set. Such a set therefore needs at least two cards.
  std::vector<Card> cards;
  QString controlSource;
  /// Open lines are drawn compact, with the first card drawing the others.
  bool compactOpen;
};

// Empty for tables shown in ordinary columns. A page with `wholeLines` needs a specialization with
// at least one card, since its first card is used without a check.
template <class T>
CardSet cardsOf() {
  return {};
}
template <>
CardSet cardsOf<Hfax>() {
  return {{{"Conthafax1", Variant::Full, true}, {"contHaFax2", Variant::Compact, true}}, "pfartik.media", true};
}
template <>
CardSet cardsOf<Hgfax>() {
  return {{{"Conthgfax1", Variant::Full, true},
           {"contHgFax2", Variant::Compact, true},
           {"Conthgstandard1", Variant::Full, false}},
          "hgartik.media",
          true};
}
template <>
CardSet cardsOf<Otofax>() {
  // With `compactOpen` false the one card draws every line, whatever its status.
  return {{{"Contotofax1", Variant::Full, false}}, {}, false};
}

template <class T>
bool deliveredOf(const Record& line) {
  return line.value(T::liefern).toBool();
}

QString dateText(const Value& value) { return value.toDate().isValid() ? value.toDate().toString("dd.MM.yyyy") : "-"; }

// The controls made by widget() call back into the page, so the page must live at least as long as
// they do. Filter, count and receipt are brought up to date together by refresh().
template <class T>
class TablePage : public OrderPage {
 public:
  // Sets only the sort order. The cursor has no branch filter and `count_` is 0 until refresh()
  // has run, so a host must call that before the page can show its branch's lines or offer to send
  // them.
  TablePage(Session& session, qint64 branch)
      : session_(session),
        branch_(branch),
        kind_(pageKind<T>()),
        look_(lineLook<T>()),
        lines_(session.fileselect<T>()),
        receipt_(session) {
    lines_.sortBy({T::lie, T::datum});
  }

  QWidget* widget() override {
    auto* supplier = ui::comboInput("comboLieferant", supplierChoices())->tip("Lieferant");
    supplier->fetching([this] { return supplierChoices(); });
    // The start values of this and the next two inputs are set before their handlers are attached,
    // so building the page does not trigger a refresh.
    supplier->setValue(QString());
    supplier->onChange([this, supplier] {
      supplier_ = supplier->value().toText();
      refresh();
    });
    auto* state = ui::optionInput("optStatus", {{1, "offen"}, {2, "bestellt"}});
    state->setValue(1);
    state->onChange([this, state] {
      sent_ = state->value().as<qint64>() == 2;
      refresh();
    });
    auto* scope = ui::optionInput("optMark", {{1, "Alle"}, {2, "nur markierte"}, {3, "nicht markiert"}});
    scope->setValue(1);
    // The option numbers 1 to 3 are cast straight to LineScope and must match its values. The
    // choice does not filter the grid; it takes effect when an order is sent.
    scope->onChange([this, scope] { scope_ = LineScope(scope->value().as<qint64>()); });
    std::vector<ui::Item> send{"Bestellen"};
    for (const auto& [name, icon, caption, channel] : channels) {
      auto* button = ui::button(name, caption, [this, channel] { order(channel); })->withIcon(icon);
      // Sending is offered only from the open list and only when it has lines; in the sent list
      // the buttons stay disabled.
      ui::enabledWhen(button, [this] { return !sent_ && count_ > 0; });
      send.push_back(button);
    }
    send.push_back(scope);
    send.push_back(ui::stretch());
    auto* store = ui::button("cmdWareneingang", "Wareneingang speichern", [this] { storeReceipt(); });
    store->withIcon("box-arrow-in-down");
    ui::enabledWhen(store, [this] { return !lines_.eof(); });
    QWidget* receipt = ui::column({receipt_.widget(), store, ui::stretch()});
    // The page takes its name from the grid by replacing the prefix "grd": "grdFsfax" gives
    // "pgFsfax". A grid name with a prefix of another length would be cut wrongly.
    return ui::named("pg" + kind_.grid.mid(3),
                     ui::column({ui::row({"Lieferant", supplier, state, ui::stretch()}),
                                 ui::grow(ui::row({ui::grow(grid()), receipt})), ui::row(send)}));
  }

  // The count and the receipt depend on the new filter, so the filter has to come first.
  void refresh() override {
    lines_.setFilter(listed());
    count_ = lines_.count();
    showReceipt();
  }

 private:
  struct Channel {
    const char* name;
    const char* icon;
    const char* caption;
    OrderChannel channel;
  };
  static constexpr Channel channels[] = {{"cmdFax", "printer", "Fax", OrderChannel::Fax},
                                         {"cmdPost", "mailbox", "Post", OrderChannel::Post},
                                         {"cmdEmail", "envelope", "E-Mail", OrderChannel::Email},
                                         {"cmdTel", "telephone", "Telefon", OrderChannel::Phone}};

  Condition ofBranch() const { return T::filiale == branch_; }
  /// Open lines still to be ordered: a delivered one is never offered again.
  Condition open() const { return ofBranch() && T::status == "O" && T::liefern == false; }
  Condition listed() const {
    // Sent lines, and those whose goods came before they were marked as sent.
    Condition condition = sent_ ? ofBranch() && (T::status == "S" || T::liefern == true) : open();
    // An empty supplier means all of them and adds no condition.
    if (!supplier_.isEmpty()) condition &= T::lie.is(supplier_);
    return condition;
  }

  // Offers the suppliers that have open lines in this branch, whichever list is shown. Blank names
  // are left out because an empty choice already stands for "Alle".
  Choices supplierChoices() const {
    Choices choices{{QString(), "Alle"}};
    for (const QString& name : session_.rows<T>(open()).distinct(T::lie)) {
      if (!name.trimmed().isEmpty()) choices.push_back({name, name});
    }
    return choices;
  }

  /// The whole line in one cell, for the pages whose hosts show lines as cards.
  QString wholeLine(const Record& line) const {
    QStringList parts{look_.article(line), line.value(T::lie).toText(), look_.customer(line), look_.side(line),
                      look_.pieces(line) + " Stk."};
    // An open line on a compact page ends with its own date, for instance "vom 03.02.2025"; any
    // other line also gets the ordered, expected and delivered dates, with "-" for a missing one.
    const bool compact = kind_.compactOpen && line.value(T::status).toText() == "O";
    parts << "vom " + dateText(line.value(T::datum));
    if (!compact) {
      parts << "bestellt " + dateText(line.value(T::bestdat)) << "erwartet " + dateText(line.value(T::erwdat))
            << "geliefert " + dateText(line.value(T::liefdat));
    }
    return joinFilled(parts, " · ");
  }

  // The tick is column 0 on every page. On a whole-line page the text is column 1, the index at
  // which drawWithCards() installs the cards, so a column put between them would move the cards to
  // the wrong one.
  Grid* grid() {
    std::vector<GridColumn> columns{{.caption = "Markiert", .field = T::bestell, .editable = true, .edited = [this] {
                                       // Forced: the tick is the choice made now; the order run claims the lines it
                                       // sends by itself.
                                       lines_.storeFields({T::bestell});
                                     }}};
    if (kind_.wholeLines) {
      columns.push_back({.caption = "  Offen",
                         .value = [this](const Record& line) { return Value(wholeLine(line)); },
                         .stretch = true});
    } else {
      columns.push_back({"Auftrag", customerOrderField<T>()});
      columns.push_back({"Lieferant", T::lie, {}, 12});
      columns.push_back({.caption = "Kommission",
                         .value = [this](const Record& r) { return Value(look_.customer(r)); },
                         .chars = 20});
      columns.push_back({.caption = "Artikel",
                         .value = [this](const Record& r) { return Value(look_.article(r)); },
                         .stretch = true});
      columns.push_back(
          {.caption = "Seite", .value = [this](const Record& r) { return Value(look_.side(r)); }, .chars = 9});
      columns.push_back(
          {.caption = "Stück", .value = [this](const Record& r) { return Value(look_.pieces(r)); }, .chars = 8});
      columns.push_back({"Datum", T::datum});
      columns.push_back({"Art", T::bestartxt, {}, 6});
      columns.push_back({"Bestellt", T::bestdat});
      columns.push_back({"Erwartet", T::erwdat});
    }
    auto* grid = new Grid(kind_.grid, lines_, columns);
    grid->setEmptyText("Keine Bestellungen");
    if (kind_.wholeLines) drawWithCards(*grid);
    grid->onRowChanged([this] { showReceipt(); });
    return grid;
  }

  // Filled by position, so the order must follow LineCard's members. Most are texts, and two of
  // them swapped would still compile.
  LineCard cardOf(const Record& line) const {
    return {look_.article(line),
            line.value(T::lie).toText().trimmed(),
            look_.customer(line),
            look_.side(line),
            look_.pieces(line),
            line.value(T::datum).toDate(),
            line.value(T::bestdat).toDate(),
            line.value(T::erwdat).toDate(),
            line.value(T::liefdat).toDate(),
            deliveredOf<T>(line)};
  }

  void drawWithCards(Grid& grid) {
    const CardSet set = cardsOf<T>();
    std::vector<OrderLineControl*> cards;
    for (const CardSet::Card& card : set.cards) {
      // Created without a parent; OrderLineCards makes the grid their parent, which then deletes
      // them.
      cards.push_back(new OrderLineControl(card.name, card.variant));
      if (card.media) cards.back()->myControlsource = set.controlSource;
    }
    const bool compactOpen = set.compactOpen;
    // Captures copies, because the delegate keeps calling this after the function has returned and
    // its locals are gone.
    auto pick = [cards, compactOpen](const Record& line) {
      return compactOpen && line.value(T::status).toText() == "O" ? cards[1] : cards[0];
    };
    grid.setItemDelegateForColumn(
        1, new OrderLineCards(grid, cards, pick, [this](const Record& line) { return cardOf(line); }));
    // Gives a row the height of three text lines, matching the three layout rows of a full card.
    grid.setLinesPerRow(3);
  }

  SheetLines sheet() {
    // A sheet goes to a single supplier. If none is chosen, the supplier of the current row is
    // taken, so there must be a current row; order() checks that first.
    const QString lie = supplier_.isEmpty() ? lines_[T::lie].trimmed() : supplier_;
    const Condition lines = open() && T::lie.is(lie);
    SheetLines sheet{kind_.list, lie, branch_, {}, {}};
    // Reads the table when the order run asks, not when the sheet is built, and applies the scope
    // there. Lines of the same customer order stand together through the sorting.
    sheet.lines = [this, lines](LineScope scope) {
      const Rows<T> rows = session_.rows<T>(inScope<T>(lines, scope)).orderBy({customerOrderField<T>()}).all();
      return std::vector<Record>(rows.begin(), rows.end());
    };
    // Turns exactly the records it is given into report rows and reads nothing again, so the
    // printed lines are the ones that can be marked later.
    sheet.rows = [this](const std::vector<Record>& lines) {
      std::vector<ReportData> rows;
      for (const Record& line : lines) {
        ReportData row{{"order", line.value(customerOrderField<T>())},
                       {"customer", look_.customer(line)},
                       {"article", look_.article(line)},
                       {"side", look_.side(line)},
                       {"pieces", look_.pieces(line)},
                       {"date", line.value(T::datum)}};
        std::vector<ReportData> details;
        for (const auto& [caption, text] : look_.details(line)) {
          details.push_back(ReportData{{"caption", caption}, {"text", text}});
        }
        rows.push_back(row.set("details", details));
      }
      return rows;
    };
    return sheet;
  }

  void showReceipt() {
    // With no current row the panel is emptied, so that it does not keep the receipt of a line no
    // longer listed.
    if (lines_.eof()) return receipt_.show({});
    const Record& line = lines_.record();
    receipt_.show({lines_[T::kd_nr],
                   look_.customer(line),
                   line[customerOrderField<T>()],
                   look_.article(line),
                   look_.side(line),
                   {line.value(T::liefdat).toDate(), line.value(T::lfs_nr).toText(), deliveredOf<T>(line), {}}});
  }

  /// The delivery note and tick on the line, the status on the customer's order, in one transaction.
  void storeReceipt() {
    if (lines_.eof()) return;
    // Taken from the panel before anything is stored, because showReceipt() replaces the panel's
    // contents with those of the line.
    const GoodsReceipt receipt = receipt_.receipt();
    // A receipt that another desk has booked on the line meanwhile stands, and is shown.
    storeOrShowStored(
        [&] {
          Transaction transaction{session_};
          lines_.set(T::liefdat, receipt.liefdat);
          lines_.set(T::lfs_nr, receipt.lfs_nr);
          lines_.set(T::liefern, receipt.liefern);
          // The list must name each field set above.
          storeEditedInPlace(lines_, {T::liefdat, T::lfs_nr, T::liefern});
          // The status belongs to the customer's order, found through the order number on the
          // line, so two tables change here. The commit comes after both.
          setOrderStatus(session_, lines_[customerOrderField<T>()], receipt.status);
          transaction.commit();
        },
        [this] { showReceipt(); });
    inform("Der Wareneingang wurde gespeichert.", "Info");
  }

  void order(OrderChannel channel) {
    if (lines_.eof()) return;
    vuvuzadoraorder(session_, sheet(), channel, scope_);
    // Runs after every attempt, even one that was cancelled, and so also picks up lines that other
    // desks have added or sent meanwhile.
    refresh();
  }

  Session& session_;
  qint64 branch_;
  PageKind kind_;
  LineLook look_;
  Cursor<T> lines_;
  QString supplier_;
  bool sent_ = false;
  ReceiptPanel receipt_;
  LineScope scope_ = LineScope::All;
  // Number of lines under the filter as of the last refresh(); the send buttons rely on it.
  qint64 count_ = 0;
};

}  // namespace

// Returns null for Pfax, which has no page here, so the caller must test the result. The switch
// has no default, which lets the compiler warn when a new list is not handled.
std::unique_ptr<OrderPage> makeOrderPage(Session& session, OrderList list, qint64 branch) {
  switch (list) {
    case OrderList::Frames: return std::make_unique<TablePage<Fsfax>>(session, branch);
    case OrderList::Merchandise: return std::make_unique<TablePage<Hfax>>(session, branch);
    case OrderList::ContactLenses: return std::make_unique<TablePage<Cfax>>(session, branch);
    case OrderList::HearingAids: return std::make_unique<TablePage<Hgfax>>(session, branch);
    case OrderList::EarMoulds: return std::make_unique<TablePage<Otofax>>(session, branch);
    case OrderList::Pfax: break;
  }
  return {};
}

}  // namespace suppliers

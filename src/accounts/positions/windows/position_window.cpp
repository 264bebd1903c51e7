/*
 * Lets the user view and edit the positions of one order. `Init` builds the list, then the article
 * entry on it, then the grid on both, and all of them work on the same current row. Saving,
 * restoring, adding and removing first settle a waiting stock booking, because it takes its
 * quantity from that row. `quickEntry_` selects one of two ways to work: quick buttons with
 * constant editing, or search buttons with editing switched on and off.
 */
#include "accounts/positions/rules/stock_bookings.h"
#include "accounts/positions/windows/position_details.h"
#include "accounts/positions/windows/position_grid.h"
#include "core/text.h"
#include "core/variants.h"
#include "frame/contracts/accounts.h"
#include "frame/form.h"

namespace accounts {
namespace {

constexpr int quickButtonsInRow = 12;

/// The positions of one order: its own items to look at, and services, goods and deductions to edit.
class PositionWindow : public Form {
 public:
  explicit PositionWindow(const windows::OrderPositions& arguments)
      : Form({.name = "wKonto", .caption = "Konto Übersicht", .size = {1240, 600}, .modal = true}),
        arguments_(arguments) {}

 private:
  bool Init() override {
    // Positions go through the caller's session if one is given; the quick articles are read from
    // the window's own.
    Session& orders = arguments_.session ? *arguments_.session : session();
    if (!OrderRecords::read(orders, arguments_.order)) {
      warn(ORDERNOFOUND_LOC);
      return false;
    }
    // The order matters: the entry keeps a reference to the list, and the grid keeps references to
    // both.
    list_.emplace(orders, arguments_.order, arguments_.accessoriesOnly);
    entry_.emplace(*list_);
    grid_ = new PositionGrid(*list_, *entry_, quickEntry_);
    grid_->onRightClick([this](int column) { gridpop(column); });
    grid_->setReadOnly(!editing_);

    setContent(ui::column({setgrpartik(), ui::grow(grid_), footer(), new PositionDetails(*list_)}));
    contsteuerbutton().setHeadline(
        QString("Konto Übersicht – %1, Auftrag %2")
            .arg(joinFilled({list_->customer()[Stamm::name], list_->customer()[Stamm::vorname]}))
            .arg(arguments_.order.lf_nr));
    setbuttons({{Cmd::Lts01, "Eintrag hinzufügen", "Eintrag hinzufügen", [this] { lts01(); }, "plus-lg"},
                {Cmd::Lts02, "Eintrag entfernen", "Eintrag oder Artikel entfernen", [this] { gridremoveitem(); },
                 "trash", [this] { return !list_->rows().eof(); }},
                {Cmd::Save, "speichern", "speichern"},
                {Cmd::Back, "Schließen", "Schließen"}});
    return true;
  }

  // `list_` is empty until `Init` has found the order, so it is tested first.
  bool DataChanged() override { return list_ && list_->rows().hasChanges(); }
  bool Save() override {
    // Settled before saving, so that no confirmed article is still waiting once the positions are
    // stored.
    entry_->settleBooking();
    list_->save();
    return true;
  }
  void Restore() override {
    // The open cell is abandoned first. The booking then reads its quantity from the row, which
    // has to happen before `restore` changes the rows.
    grid_->cancelEditing();
    entry_->settleBooking();
    list_->restore();
  }
  void tssave() override { tssaveback(); }
  void Destroy() override {
    // There is no entry if `Init` gave up early.
    if (entry_) entry_->settleBooking();
  }

  /// The buttons of the quick articles, in two rows of which the first lies next to the list.
  QWidget* setgrpartik() {
    // Hearing aid orders get no quick buttons, even at the firm that uses them.
    if (!quickEntry_ || arguments_.order.kind == OrderKind::HearingAids) return nullptr;
    std::vector<ui::Item> rows[2];
    int count = 0;
    for (const auto& article : session().rows<Grpartik>(Grpartik::inkonto > 0).limit(2 * quickButtonsInRow).all()) {
      // The 14th article has count 13, which gives row 1 and place 1, and its button is named
      // `cmdquick022`.
      const int row = count / quickButtonsInRow, place = count++ % quickButtonsInRow;
      // The handler keeps its own copy of the article, since the loop variable ends long before a
      // click.
      auto* button = ui::button(QString::asprintf("cmdquick%02d%d", place + 1, row + 1),
                                article[Grpartik::buttoncapt].trimmed(), [this, article] { addQuickArticle(article); });
      // Twelve long captions must not widen the window.
      button->setMinimumWidth(40);
      rows[row].push_back(button->tip(article[Grpartik::artikel]));
    }
    if (count == 0) return nullptr;
    return ui::column({rows[1].empty() ? nullptr : ui::row(rows[1], 4), ui::row(rows[0], 4)}, 4);
  }

  QWidget* footer() {
    auto* stock = ui::label({}, Label::Look::Alert)->named("lblArtikel")->showing([this] {
      // Shows text only while a confirmed booking waits, and follows the quantity in the current
      // row.
      const auto remaining = entry_->remainingStock();
      return remaining ? DELIVERCOUNT_LOC + QString::number(*remaining) : QString();
    });
    auto* sum = ui::numberInput("txtGesamt")->showing([this] { return total(); });
    auto* totalLine = ui::row({ui::label("Gesamt", Label::Look::Strong), sum});
    // Once the total has been other than zero the line stays visible, for instance when a
    // deduction of 20.00 cancels goods of 20.00.
    ui::visibleWhen(totalLine, [this] { return hadTotal_ |= !total().isZero(); });
    return ui::row({quickEntry_ ? nullptr : searchButtons(), ui::stretch(), stock, ui::space(16), totalLine});
  }

  Decimal total() const {
    Decimal sum;
    for (const auto& position : list_->rows().rows()) sum += amountOf(position);
    return sum;
  }

  QWidget* searchButtons() {
    const OrderKind kind = arguments_.order.kind;
    // The check box exists for hearing aid orders only, so the search button tests the pointer
    // before reading it.
    auto* technology = kind == OrderKind::HearingAids ? ui::checkInput("chkhgtechnik", hearingTechnology) : nullptr;
    auto* goods = ui::button("cmdsuchen", "Handel u. Zubehör neu", [this, technology] {
      artikelsuche("artikel", technology && technology->isChecked() ? hearingTechnology : "");
    });
    auto* care = kind == OrderKind::ContactLenses
                     ? ui::button("cmdsuchepflege", "Pflegemitel neu", [this] { artikelsuche("plager", {}); })
                           ->withIcon("droplet")
                     : nullptr;
    auto* edit = ui::button("cmdedit", {}, [this] { setEditing(!editing_); })->withIcon("pencil");
    ui::track(edit, [this, edit] { edit->setText(editing_ ? "bearbeiten beenden" : "Artikelzeilen bearbeiten"); });
    return ui::row({goods->withIcon("search"), technology, care, edit});
  }

  void setEditing(bool on) {
    editing_ = on;
    grid_->setReadOnly(!on);
  }

  void gridpop(int column) {
    // The care product tables are offered only in the number cell of a trade goods position while
    // editing. Everywhere else the menu adds or removes positions.
    if (!editing_ || column != PositionGrid::Number || typeOf(list_->rows().row()) != PositionType::TradeGoods) {
      return popup({{ADDITEM_LOC, [this] { gridadditem(); }},
                    {REMOVEITEM_LOC, [this] { gridremoveitem(); }, !list_->rows().eof()}});
    }
    // Returns a handler that outlives this call. Keeping the bare pointer works because the table
    // names passed in are string literals.
    const auto from = [this](const char* table) {
      return [this, table] {
        if (entry_->pflegepop(table)) grid_->editCell(PositionGrid::Article);
      };
    };
    popup({{"Pflegemittel Pakete", from("cppaket"), isFirm("DORVANT", "KESTRANOVA")},
           {"Pflege-Lager", from("plager")},
           {"Pflege-Katalog", from("pfartik")}});
  }

  void lts01() {
    // Editing is switched on first because `gridadditem` ends by opening the number cell.
    setEditing(true);
    gridadditem();
  }

  void gridadditem() {
    // Adding a position changes the current row, so the booking for the old one must be made
    // before.
    entry_->settleBooking();
    list_->gridadditem();
    grid_->setFocus();
    grid_->editCell(PositionGrid::Number);
  }

  void addQuickArticle(const Row<Grpartik>& article) {
    entry_->settleBooking();
    list_->addQuickArticle(article);
    grid_->setFocus();
  }

  void artikelsuche(const QString& table, const QString& group) {
    // `ArticleEntry` settles the waiting booking itself. Focus and row stay put when no article
    // was added.
    if (!entry_->artikelsuche(table, group)) return;
    list_->rows().first();
    grid_->setFocus();
  }

  void gridremoveitem() {
    if (!confirm(DELETEREC_LOC, DELETEWARN_LOC)) return;
    grid_->cancelEditing();
    // The waiting booking is made before the question about returning the goods, so a return
    // follows a completed issue. It also needs the row that is about to go.
    entry_->settleBooking();
    // Only merchandise raises the second question. Declining it still removes the position, just
    // without a return to stock.
    list_->gridremoveitem(isMerchandise(list_->rows().row()) &&
                          confirm("Soll der Artikel wieder in das Lager gebucht werden?"));
  }

  windows::OrderPositions arguments_;
  /// This firm enters by quick buttons and percentages instead of searching, and is always editing.
  const bool quickEntry_ = isFirm("DORVANT");
  // Takes its first value from `quickEntry_`, which must therefore be declared above it.
  bool editing_ = quickEntry_;
  bool hadTotal_ = false;
  // Filled in `Init`, as the order has to be found first. Declared before `entry_`, so that the
  // entry, which refers to it, is destroyed first.
  std::optional<PositionList> list_;
  std::optional<ArticleEntry> entry_;
  PositionGrid* grid_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(PositionWindow, windows::konto, [] {
  return windows::OrderPositions{{OrderKind::Spectacles, 100009}};
});

}  // namespace accounts

/*
 * Runs the open return lists of one stock kind. The branch and the supplier in shown_ decide what
 * is displayed: showLists reads the open lists of the branch, and showLines reads the lines of
 * that supplier. Entering, taking off and closing go through the return rules inside guarded and
 * then reload with showLists, so the grids follow the stored state and not the input. Choosing a
 * supplier in the box or in the grid leads to showSupplier in both cases.
 */
#include "core/error.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/stock/list_fields.h"
#include "data/tables/suppliers/firmen.h"
#include "frame/contracts/stock.h"
#include "frame/controls/grid.h"
#include "frame/controls/menu.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/windows.h"
#include "stock/transfers/rules/supplier_returns.h"
#include "stock/transfers/windows/list_lines.h"
#include "stock/windows/stock_rights.h"

namespace stock {
namespace {

// Serves as the first choice in the supplier box, as the starting value of shown_ and as the mark
// for "no certain supplier". ClosedListsWindow compares with the same text, so a change here has
// to be made there too.
constexpr auto allSuppliers = "Alle Lieferanten";
const FieldOf<QString> returnSupplier{FieldInfo::named("lieferant", FieldType::Text, 50)};
const FieldInfo returnCount = FieldInfo::named("anzahl", FieldType::Text, 20);

// Each supplier record has separate flags for sunglasses, devices and the remaining stock.
// Sunglasses are asked for by kind before the layout is looked at, because they have a flag of
// their own.
Condition suppliesStock(const Stock& stock) {
  if (stock.kind == StockKind::Sunglasses) return Firmen::slager == true;
  if (stock.layout == Layout::Devices) return Firmen::hggeraet == true;
  return Firmen::lager == true;
}

/// Collects frames, sunglasses or hearing aids that go back to their supplier, on one open list for each supplier in
/// the branch, and closes a list into its delivery note. Another branch's lists are only shown.
class ReturnsWindow : public Form {
 public:
  explicit ReturnsWindow(const windows::StockArguments& arguments)
      : Form({.name = "wretourneu", .caption = "Retouren", .size = {1180, 720}, .modal = true}),
        stock_(stockOf(arguments.kind)),
        listsTable_(std::make_shared<TableDef>(QString(), std::vector<FieldInfo>{returnSupplier, returnCount})),
        lists_(AnyCursor::workingList(listsTable_)) {
    contsteuerbutton().setHeadline("Retouren · " + stock_.goods);
    // 0 means that no branch has been chosen yet, so the own shop is entered. chooseBranch writes
    // later choices to the same setting, and a window built afterwards starts with that branch.
    if (oSettings.retourfiliale == 0) oSettings.retourfiliale = int(oSettings.ShopNumber);
    Choices branches;
    for (const auto& branch : session().rows<Filialen>(Filialen::kurzname.isFilled()).orderBy({Filialen::fil_nr}).all())
      branches.push_back({branch[Filialen::fil_nr], branch[Filialen::kurzname].trimmed()});
    branch_ = ui::comboInput("comboFiliale", branches)
                  ->withValue(qint64(oSettings.retourfiliale))
                  ->tip("Filiale")
                  ->onChange([this] { chooseBranch(); });
    // The handler captures this and reads supplier_ when it runs. The pointer is assigned only
    // after the whole chain has returned, so it must not be captured by value here.
    supplier_ = ui::comboInput("comboLieferfirma", supplierChoices())->tip("Lieferfirma")->chars(24)->onChange([this] {
      showSupplier(supplier_->value().toText());
    });
    caption_ = ui::label(QString("Retouren an ") + allSuppliers, Label::Look::Strong);
    address_ = ui::label()->wrapped();
    entry_ = ui::textInput("txtArtikelnummer", 30)->hint("Nummer eingeben, dann Enter")->onEnter([this] { enter(); });
    auto* seek = ui::button("Tscommandbutton1", "suchen", [this] { search(); });
    QWidget* entering = ui::group("Artikel erfassen", ui::row({ui::grow(entry_), seek}));
    // Goods can be entered only while the own branch is shown; the condition is the same as for
    // the closing button.
    ui::visibleWhen(entering, [this] { return isOwnBranch(); });

    auto* lists = new Grid("lstAktiv", lists_,
                           {{.caption = "", .value = [](const Record&) { return Value("nach "); }, .chars = 5},
                            {.caption = "Lieferant", .field = returnSupplier, .chars = 20, .stretch = true},
                            {.caption = "Anzahl", .field = returnCount, .chars = 10}});
    lists->setVisibleRows(6)->setEmptyText("keine angefangenen Retourlisten")->onRowChanged([this] { pickList(); });
    // Assigned before the grid below, which is built on this cursor.
    lines_ = AnyCursor::workingList(listTable(session(), stock_, ListKind::SupplierReturn, false));
    auto* lines = new Grid("lstRetour", lines_, lineColumns(stock_, ListKind::SupplierReturn));
    lines->setEmptyText("aus Liste entfernen mit rechter Maustaste")->onRightClick([this](int) {
      popup({{"Artikel aus der Liste entfernen!", [this] { takeOff(); }}});
    });
    close_ = ui::button("cmdAbschluss", "Retourliste abschließen", [this] { closeList(); })->primary();
    ui::visibleWhen(close_, [this] { return isOwnBranch(); });
    auto* closed = ui::button("cmdEditClosed", "Abgeschlossene Retouren ansehen (Lieferscheine)", [this] {
      // Passes on the branch and supplier now chosen, so the closed notes open with the same
      // selection.
      DoForm(windows::retourenclosed,
             {.kind = stock_.kind, .branch = branch(), .supplier = supplier_->value().toText()});
    });
    setContent(
        ui::column({ui::row({ui::group("Filialwechsel für Ansicht möglich. Eingaben nur für eigene Filiale:", branch_),
                             ui::group("Lieferfirma", supplier_),
                             ui::grow(ui::group("Retour an (Firma)", ui::column({caption_, address_})))}),
                    ui::row({ui::grow(ui::group("angefangene Retourlisten", lists)), entering}), ui::grow(lines),
                    ui::row({closed, ui::stretch(), close_})}));
    setbuttons({{Cmd::Close, "zurück", "Retouren bearbeiten beenden und zurück"}});
    // Comes last because it leads to showLines, which uses lines_ and sets the text of close_.
    showLists();
  }

 private:
  // The check for return lists comes before the one for rights, so that a stock without them gets
  // the explanation and not a question of rights.
  bool Init() override {
    if (hasLists(stock_, ListKind::SupplierReturn)) return mayShowStock(stock_.kind);
    inform("Für dieses Lager ist diese Funktion noch nicht implementiert", "Info");
    return false;
  }

  void tsclose() override {
    Form::tsclose();
    // dynamic_cast gives null both when no window of that name is found and when it is not a
    // StockDesk, so mainset is called only on a real desk.
    if (auto* desk = dynamic_cast<StockDesk*>(findWindow("wHauptFormLager"))) desk->mainset();
  }

  qint64 branch() const { return branch_->value().toInt(); }
  bool isOwnBranch() const { return branch() == oSettings.ShopNumber; }

  // Only suppliers with a short name that deliver this stock are offered. The trimmed short name
  // is both the text and the value, and showSupplier finds the record by it.
  Choices supplierChoices() const {
    Choices choices{{QString(allSuppliers), allSuppliers}};
    for (const auto& firm :
         session().rows<Firmen>(Firmen::kurzname.isFilled() && suppliesStock(stock_)).orderBy({Firmen::kurzname}).all())
      choices.push_back({firm[Firmen::kurzname].trimmed(), firm[Firmen::kurzname].trimmed()});
    return choices;
  }

  // shown_ stays as it is, so showLists looks for the same supplier among the lists of the new
  // branch.
  void chooseBranch() {
    oSettings.retourfiliale = int(branch());
    showLists();
  }

  void showSupplier(const QString& name) {
    shown_ = name.trimmed();
    caption_->setText("Retouren an " + shown_);
    if (const auto firm = session().find<Firmen>(Firmen::kurzname.is(shown_))) {
      QStringList lines{QString::number((*firm)[Firmen::lfd_nr]),
                        (*firm)[Firmen::titel],
                        (*firm)[Firmen::name1],
                        (*firm)[Firmen::name2],
                        (*firm)[Firmen::strasse],
                        joinFilled({(*firm)[Firmen::plz], (*firm)[Firmen::ort]})};
      // Fields left blank would print as gaps. With titel and name2 empty, the six entries shrink
      // to four lines.
      lines.removeAll(QString());
      address_->setText(lines.join("\n"));
    }
    showLines();
  }

  void showLists() {
    std::vector<Record> rows;
    for (const OpenReturn& open : openReturns(session(), stock_, branch())) {
      Record row(listsTable_);
      row.setValue(returnSupplier, open.supplier);
      row.setValue(returnCount, QString("Stk. %1").arg(open.lines));
      rows.push_back(row);
    }
    // Filling the list and locating a row can report row changes. The flag makes pickList ignore
    // them, otherwise a mere reload could switch to the supplier of some other row.
    picking_ = true;
    lists_.setRecords(rows);
    // If the supplier has no open list in this branch, for example after its last line was taken
    // off, no row is left current. That way the grid does not point to a supplier other than the
    // one in shown_.
    if (!lists_.locate(returnSupplier.is(shown_))) lists_.goEof();
    picking_ = false;
    // Called directly because the row changes above were suppressed.
    showLines();
  }

  void showLines() {
    lines_.setRecords(returnLines(session(), stock_, branch(), shown_));
    lines_.first();
    // The supplier's name appears on the button only if there are lines to close.
    close_->setText(lines_.isEmpty() ? QString("Retourliste abschließen") : "Retourliste " + shown_ + " abschließen");
    RefreshForm();
  }

  // Ignores row changes made by showLists and the state without a row. The supplier is copied out
  // before the box is set, so later cursor movement cannot alter it.
  void pickList() {
    if (picking_ || lists_.eof()) return;
    const QString supplier = lists_.value(returnSupplier).toText();
    supplier_->setValue(supplier);
    showSupplier(supplier);
  }

  void enter() {
    const QString entered = entry_->value().toText().trimmed();
    entry_->setValue("");
    // Input of up to three characters is dropped without a message: "123" does nothing, "1234" is
    // looked up.
    if (entered.size() <= 3) return;
    guarded([&] {
      const Record item = findReturnItem(session(), stock_, branch(), entered);
      // Each question must be confirmed before anything is added. A refusal leaves only the
      // lambda, so the lists are still reloaded and the entry box gets the focus back.
      for (const QString& question : returnQuestions(stock_, item))
        if (!confirm(question)) return;
      // The entry for all suppliers is no supplier name, so an empty text goes to the rule in its
      // place.
      addToReturns(session(), stock_, item, shown_ == allSuppliers ? QString() : shown_);
      // Switches to the supplier of the item just added, which need not be the one shown before.
      // The following showLists then finds that supplier's list through shown_.
      showSupplier(item.value(supplierField(stock_)).toText());
    });
    showLists();
    entry_->setFocus();
  }

  // A cancelled search or a return value of 0 changes nothing. Otherwise the chosen number is put
  // into the entry box and takes the same path as typed input, questions included.
  void search() {
    const auto chosen = DoFormRetVal(windows::fassung, {.table = stock_.table->name, .branch = branch()});
    if (!chosen || chosen->retval == 0) return;
    entry_->setValue(QString::number(chosen->row.value(stock_.numberField()).toInt()));
    enter();
  }

  void takeOff() {
    if (lines_.eof()) return;
    // The record number is taken before the call, while the cursor still stands on the line that
    // was clicked.
    const qint64 line = lines_.recno();
    guarded([&] { takeOffReturns(session(), stock_, branch(), line); });
    showLists();
  }

  void closeList() {
    // Without lines there is nothing to close, and the message points to the list of open returns.
    if (lines_.isEmpty())
      return inform("Bitte wählen Sie zuvor einen Lieferanten aus der 'angefangene Retourlisten' aus", "Info");
    ClosedList closed;
    // On failure the method ends here and the display stays as it was. closed is declared outside
    // the lambda because its number is needed after the reload.
    if (!guarded([&] { closed = closeReturns(session(), stock_, branch(), shown_); })) return;
    showLists();
    if (!closed.number.isEmpty())
      inform(QString("Die Retourliste wurde als Lieferschein %1 abgeschlossen.").arg(closed.number), "Info");
  }

  const Stock& stock_;
  // The supplier whose lines are displayed and whose list is closed. It has its value before the
  // constructor body runs, since the caption and the first showLists rely on it.
  QString shown_ = allSuppliers;
  bool picking_ = false;
  ComboBox* branch_;
  ComboBox* supplier_;
  Label* caption_;
  Label* address_;
  TextBox* entry_;
  Button* close_;
  // Must stay above lists_, which is built from it in the initialiser list.
  TablePtr listsTable_;
  AnyCursor lists_;
  AnyCursor lines_;
};

}  // namespace

REGISTER_WINDOW(ReturnsWindow, windows::retourneu);

}  // namespace stock

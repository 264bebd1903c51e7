/*
 * Keeps the open transfer lists of a source branch, each identified by stock, source and target.
 * The target box, the kept customer and the grid of open lists all feed target(), from which
 * list() builds the key for each call of the transfer rules. After entering or closing, showLists
 * reads the open lists again and showLines the rows of the current one. A branch and a customer
 * share one number range, split at customerTargets.
 */
#include "core/error.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/stock/list_fields.h"
#include "frame/access/access.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/stock.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "stock/transfers/rules/transfer_lists.h"
#include "stock/transfers/windows/list_lines.h"
#include "stock/windows/stock_rights.h"

namespace stock {
namespace {

const FieldInfo listName = FieldInfo::named("ziel", FieldType::Text, 60);
const FieldInfo listCount = FieldInfo::named("anzahl", FieldType::Text, 30);

// Branches without a short name are left out. Source and target are filled from this same list, so
// a branch can be chosen on both sides; chooseTarget and enter deal with that case.
Choices branchChoices(const Session& session) {
  Choices choices;
  for (const auto& branch : session.rows<Filialen>(Filialen::kurzname.isFilled()).orderBy({Filialen::fil_nr}).all())
    choices.push_back({branch[Filialen::fil_nr], branch[Filialen::kurzname].trimmed()});
  return choices;
}

/// Moves stock of one kind from a branch to another branch or to a customer: articles are scanned onto the open
/// list of source and target, and closing the list books them and makes its delivery note.
class TransferWindow : public Form {
 public:
  explicit TransferWindow(const windows::StockArguments& arguments)
      : Form({.name = "wtransferneu", .caption = "Transfer Lieferscheine", .size = {1180, 700}, .modal = true}),
        stock_(stockOf(arguments.kind)),
        source_(oSettings.ShopNumber),
        listsTable_(
            std::make_shared<TableDef>(QString(), std::vector<FieldInfo>{TransferFields::tofil, listName, listCount})),
        lists_(AnyCursor::workingList(listsTable_)) {
    contsteuerbutton().setHeadline("Transfer · " + stock_.goods);
    // The value 0 means that no target is chosen yet. The last entry, customerTargets, is not a
    // customer itself but says that the number is held in customer_.
    Choices targets{{0, "Ziel (Filiale) wählen!"}};
    for (const Choice& branch : branchChoices(session())) targets.push_back(branch);
    targets.push_back({customerTargets, "An Kunden"});
    target_ = ui::comboInput("comboFilialen", targets)->chars(24)->onChange([this] { chooseTarget(); });
    // The source starts as the own shop and can be changed only if the setting is exactly 1.
    sourceChoice_ = ui::comboInput("comboVonFiliale", branchChoices(session()))
                        ->withValue(source_)
                        ->onChange([this] { chooseSource(); })
                        ->enabledWhen([] { return oSettings.ChangeTransferSourceShopEnabled == 1; });
    address_ = ui::label()->wrapped();
    entry_ =
        ui::textInput("txtArtikelnummer", 30)->hint("scannen oder eingeben, dann Enter")->onEnter([this] { enter(); });
    pieces_ = ui::numberInput("txtartikelstk", 3, 0)->withValue(1);
    QWidget* pieces = ui::row({"Stück", pieces_, ui::stretch()});
    // Pieces matter only for stock kept in quantities. In other layouts the box is hidden and
    // keeps its 1, so enter still reads a valid number.
    ui::visibleWhen(pieces, [this] { return stock_.layout == Layout::Quantities; });
    takeOff_ = ui::checkInput("chkaustransfer", "aus der Transferliste nehmen")->enabledWhen([this] {
      return !lines_.isEmpty();
    });
    openLists_ = new Grid("lstAktiv", lists_,
                          {{.caption = "", .value = [](const Record&) { return Value("nach "); }, .chars = 5},
                           {.caption = "Ziel", .field = listName, .chars = 24, .stretch = true},
                           {.caption = "Anzahl", .field = listCount, .chars = 20}});
    openLists_->setVisibleRows(6)->setEmptyText("keine angefangenen Transferlisten");
    // Both events are needed. If the target box has moved elsewhere, the row the user wants may
    // still be the current one in the grid; no row change comes then, and activating it is the way
    // back.
    openLists_->onActivated([this] { pickList(); })->onRowChanged([this] { pickList(); });
    lines_ = AnyCursor::workingList(listTable(session(), stock_, ListKind::Transfer, false));
    auto* lines = new Grid("lstTransfer", lines_, lineColumns(stock_, ListKind::Transfer));
    lines->setEmptyText("Die Transferliste ist leer");

    auto* close = ui::button("cmdAbschluss", "Transferliste abschließen", [this] { closeList(); })
                      ->tip("Transferliste abschließen. Danach kann der Lieferschein gedruckt werden.")
                      ->enabledWhen([this] { return target() != 0 && !lines_.isEmpty(); })
                      ->primary();
    auto* closed = ui::button("cmdEditClosed", "Abgeschlossene Transfer ansehen (Lieferscheine)",
                              [this] { DoForm(windows::TransferClosed, {.kind = stock_.kind, .branch = source_}); });
    setContent(
        ui::column({ui::row({ui::group("Transfer von Filiale", sourceChoice_),
                             ui::group("Transfer an (Filiale)", target_), ui::grow(ui::group("Ziel", address_))}),
                    ui::row({ui::grow(ui::group("angefangene Transferlisten", openLists_)),
                             ui::group("Artikel erfassen", ui::column({entry_, pieces, takeOff_}))}),
                    ui::grow(lines), ui::row({closed, ui::stretch(), close})}));
    setbuttons({{Cmd::Close, "zurück", "Transfer bearbeiten beenden und zurück"}});
    // Comes last because it reads the target box and refreshes lines_, both of which must have
    // been set up.
    showLists();
  }

 private:
  // A stock without transfer lists is explained first. After that both rights are needed, the one
  // for the stock and the one for transfers; the second is not asked if the first is refused.
  bool Init() override {
    if (!hasLists(stock_, ListKind::Transfer)) {
      inform("Für dieses Lager ist diese Funktion noch nicht implementiert", "Info");
      return false;
    }
    return mayShowStock(stock_.kind) && granted("transfer");
  }

  // Gives 0 while nothing is chosen, a branch number, or the customer's number. With the box on
  // "An Kunden" and customer_ at 5012 the result is 5012, and it is 0 as long as no customer has
  // been picked.
  qint64 target() const { return target_->value().toInt() == customerTargets ? customer_ : target_->value().toInt(); }
  // Built anew for each call, so it reflects the source and target chosen at that moment and must
  // not be kept across a change.
  TransferList list() const { return {stock_, source_, target()}; }

  void chooseSource() {
    source_ = sourceChoice_->value().toInt();
    showLists();
  }

  void chooseTarget() {
    const qint64 chosen = target_->value().toInt();
    // Only a hint at this point: the target stays selected, and it is enter that refuses articles
    // when both branches are the same.
    if (chosen == source_) inform("Die Filialen von und nach sind gleich, bitte ändern!", "Info");
    // The search opens only while no customer is kept. A customer picked from the open lists is
    // therefore used without asking again.
    if (chosen == customerTargets && customer_ == 0) chooseCustomer();
    showTarget();
    showLines();
    entry_->setFocus();
  }

  void chooseCustomer() {
    const auto found = DoFormRetVal(windows::findcustomer, {.caller = windows::SearchCaller::Transfer});
    const auto customer =
        found && found->kd_nr > 0 ? session().find<Stamm>(Stamm::kd_nr == found->kd_nr) : std::nullopt;
    // A customer is accepted only if stfil equals the source branch. Otherwise, as after a
    // cancelled search, the box goes back to 0 and customer_ is left untouched.
    if (!customer || (*customer)[Stamm::stfil] != source_) {
      target_->setValue(0);
      return;
    }
    // found certainly holds a value here, because a customer can only have been looked up with its
    // number.
    customer_ = found->kd_nr;
  }

  void showTarget() {
    const qint64 number = target();
    QStringList lines;
    if (number > customerTargets) {
      if (const auto customer = session().find<Stamm>(Stamm::kd_nr == number))
        lines = {QString::number(number), (*customer)[Stamm::anrede],
                 joinFilled({(*customer)[Stamm::titel], (*customer)[Stamm::vorname], (*customer)[Stamm::name]}),
                 (*customer)[Stamm::strasse], joinFilled({(*customer)[Stamm::plz], (*customer)[Stamm::ort]})};
    } else if (const auto branch = session().find<Filialen>(Filialen::fil_nr == number); branch && number != 0) {
      lines = {QString::number(number), (*branch)[Filialen::titel], (*branch)[Filialen::name1],
               (*branch)[Filialen::strasse], joinFilled({(*branch)[Filialen::plz], (*branch)[Filialen::ort]})};
    }
    lines.removeAll(QString());
    address_->setText(lines.join("\n"));
  }

  void showLists() {
    std::vector<Record> rows;
    for (const OpenTransfer& open : openTransfers(session(), stock_, source_)) {
      Record row(listsTable_);
      row.setValue(TransferFields::tofil, open.target);
      row.setValue(listName, targetName(session(), open.target));
      // Quantities show rows and pieces, such as "Artikel/Stk. 3 / 12" for 12 pieces of 3
      // articles. Elsewhere each row is one piece and the row count is enough.
      row.setValue(listCount, stock_.layout == Layout::Quantities
                                  ? QString("Artikel/Stk. %1 / %2").arg(open.rows).arg(open.pieces)
                                  : QString("Stk. %1").arg(open.rows));
      rows.push_back(row);
    }
    // Refilling and locating can raise row changes. While the flag is set pickList ignores them,
    // so a reload does not replace the target the user has chosen.
    picking_ = true;
    lists_.setRecords(rows);
    lists_.locate(TransferFields::tofil == target());
    picking_ = false;
    showLines();
  }

  void showLines() {
    // Without a target there is no list to ask for, so the grid is emptied without a query.
    lines_.setRecords(target() != 0 ? transferRows(session(), list()) : std::vector<Record>{});
    lines_.first();
    RefreshForm();
  }

  void pickList() {
    if (picking_ || lists_.eof()) return;
    const qint64 picked = lists_.value(TransferFields::tofil).toInt();
    if (picked > customerTargets) {
      // The customer must be stored before the box is set. If setting it runs chooseTarget, a
      // customer_ of 0 would open the customer search although the customer is already known.
      customer_ = picked;
      target_->setValue(customerTargets);
    } else {
      target_->setValue(picked);
    }
    // Address and lines are refreshed directly, so they are right even if the box already held
    // this value, as when changing from one customer to another.
    showTarget();
    showLines();
  }

  void enter() {
    const QString entered = entry_->value().toText().trimmed();
    entry_->setValue("");
    // Asked before the length, so any input without a target gets the hint, even a short one.
    // Empty input stays silent.
    if (target() == 0 && !entered.isEmpty()) return inform("Bitte zuvor eine Zielfiliale wählen", "Info");
    // Up to three characters are ignored, as in the returns window.
    if (entered.size() <= 3) return;
    if (target() == source_) return refuse("Bitte zuerst eine Ziel-Filiale auswählen");
    // An empty or zero count becomes 1, so a scan moves at least one piece.
    const int pieces = std::max<int>(1, pieces_->value().toInt());
    guarded([&] {
      if (!takeOff_->isChecked()) {
        addToTransfer(session(), list(), entered, pieces);
      } else if (stock_.layout == Layout::Quantities) {
        takeOffTransfer(session(), list(), entered, pieces);
      } else {
        takeOffTransferRow(session(), list(), lines_.recno());
      }
    });
    // A count applies to one entry only. Without the reset, the next scan would move the same
    // number of pieces again.
    pieces_->setValue(1);
    showLists();
    entry_->setFocus();
  }

  void closeList() {
    TransferClosing closing;
    // If closing fails, the method ends before the target is reset, so the list stays in view.
    if (!guarded([&] { closing = closeTransfer(session(), list()); })) return;
    // Articles that were not found are reported, but the steps below still run, and a number is
    // announced if one was given.
    if (!closing.notFound.isEmpty()) inform("Artikel wurde nicht gefunden\n" + closing.notFound.join("\n"));
    // A branch target is cleared after closing; a customer stays selected. showTarget and
    // showLists then follow whatever target() gives.
    if (target() < customerTargets) target_->setValue(0);
    showTarget();
    showLists();
    if (!closing.number.isEmpty())
      inform(QString("Die Transferliste wurde als Lieferschein %1 abgeschlossen.").arg(closing.number));
  }

  const Stock& stock_;
  qint64 source_;
  // The customer behind the entry "An Kunden", or 0 if none has been picked. It is kept when the
  // box moves to a branch, so returning to customers finds it again.
  qint64 customer_ = 0;
  bool picking_ = false;
  ComboBox* target_;
  ComboBox* sourceChoice_;
  Label* address_;
  TextBox* entry_;
  TextBox* pieces_;
  CheckBox* takeOff_;
  // Must stay above lists_, which the constructor builds from it.
  TablePtr listsTable_;
  AnyCursor lists_;
  Grid* openLists_;
  AnyCursor lines_;
};

}  // namespace

REGISTER_WINDOW(TransferWindow, windows::transferneu);

}  // namespace stock

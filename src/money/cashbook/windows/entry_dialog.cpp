#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/procedures/employees.h"
#include "data/procedures/selection_lists.h"
#include "frame/contracts/money.h"
#include "frame/dialogs/receiver_wait.h"
#include "frame/dialogs/window_user.h"
#include "frame/form.h"
#include "frame/printing/print.h"
#include "money/cashbook/rules/cash_book.h"
#include "money/cashbook/windows/preset_editor.h"
#include "money/rules/devices.h"
#include "money/rules/fiscal_program.h"
#include "money/rules/owed_jobs.h"
#include "money/windows/follow_ups.h"

namespace money {
namespace {

using Kind = windows::CashBookEntryArguments::Kind;

/// The amounts of an older entry have gone to the accountant.
constexpr int daysOpenToChange = 60;

Value withoutMinus(const Value& amount) {
  if (amount.toDecimal() >= 0) return amount;
  inform("Minuswerte sind in einem Soll/Haben System nicht erlaubt,\nverwenden sie stattdessen Einnahme/Ausgabe");
  return Decimal();
}

/// A booking is handed to the fiscal program, so none is made where it is missing. The check's wait is shown and can be
/// given up, which books nothing either.
bool checkdsfinvk() {
  const TseCheck check = checkTse(&receiverWaitWindow());
  if (!check.message.isEmpty()) inform(check.message);
  if (!check.passed)
    refuse("Auf diesem Rechner ist keine TSE eingerichtet. Darum können keine Buchungen durgeführt werden!");
  return check.passed;
}

QString fullName(const Row<Employ>& employee) {
  return joinFilled({employee[Employ::em_name], employee[Employ::em_vorname]});
}

/// Books one receipt or expense, or edits one. It works on a draft, which gets its number and balance when it is saved.
class EntryDialog : public Dialog<QString> {
 public:
  explicit EntryDialog(const windows::CashBookEntryArguments& arguments)
      : Dialog({.name = "wAusgabe",
                .caption = "Ausgabe",
                .headline = "Einnahmen/Ausgaben",
                .size = {660, 620},
                .right = arguments.recno == 0 ? "newbuch" : "editbuch"}),
        lAllownew_(arguments.recno == 0),
        stored_(lAllownew_ ? std::nullopt : session().findRecno<Buch>(arguments.recno)),
        draft_(workingList<Buch>({stored_ ? *stored_ : newEntry(arguments.kassier)})) {
    kind_ =
        ui::optionInput("opgEinAusZahlung", {{int(Kind::Expense), "Auszahlung"}, {int(Kind::Receipt), "Einzahlung"}})
            ->withValue(int(arguments.kind))
            ->visibleWhen([this] { return lAllownew_; });
    auto* note = ui::column({"Notiz zur Buchung", ui::grow(ui::memo(draft_, Buch::notiz)->named("Edit1"))}, 4);
    setContent(ui::column({ui::group("", ui::column({kind_, booking(), changeNote()})),
                           ui::grow(ui::group("", new PresetEditor(session(), note))), buttons()}));
    setbuttons({{Cmd::Close, "Schließen", "Schließen"}});
    ui::track(this, [this] { setWindowTitle(kindName()); });
    amount_->setValue(draft_[isExpense() ? Buch::soll : Buch::haben]);
    if (stored_) takePreset();
  }

 private:
  bool Init() override {
    if (!lAllownew_ && !stored_) warn(NODATAFOUND_LOC);
    // A new entry is booked by whoever signed in for it, not by the register's cashier who may have been refused.
    if (lAllownew_ && !signedIn().isEmpty()) draft_.set(Buch::bearbeiter, signedIn());
    cashier_ = draft_[Buch::bearbeiter];
    return (lAllownew_ || stored_) && checkdsfinvk();
  }

  /// What this workstation's earlier entries still owe the fiscal program comes before a new one, as before a sale at
  /// the register: a workstation without a register has no other start that finishes it. So do the vouchers that a
  /// kill or a failure left unprinted.
  void FirstActivate() override {
    // A hand-over that the user put off in this run waits for the register, the closing or the program's next opening.
    if (lAllownew_) {
      const outbox::Kinds owed = handsOver() ? outbox::Kinds{kinds::cashBookHandOver, kinds::voucherPrintout}
                                             : outbox::Kinds{kinds::voucherPrintout};
      outbox::finish(session(), owed, {.user = windowUser(), .putOff = outbox::PutOff::LeaveForTheRun});
    }
    amount_->setFocus();
  }

  bool isExpense() const { return Kind(kind_->value().toInt()) == Kind::Expense; }
  QString kindName() const { return isExpense() ? "Ausgabe" : "Einnahme"; }

  Row<Buch> newEntry(const QString& cashier) const {
    return {Buch::datum.to(today()), Buch::belegnr.to(previewVoucherNumber(session()).text),
            Buch::mwstproz.to(oSettings.Mwst2), Buch::bearbeiter.to(cashier)};
  }

  Choices cashiers() const {
    Choices choices;
    for (const auto& employee : session().rows<Employ>().orderBy({Employ::sortnum}).all()) {
      const QString code = employee[Employ::em_kurz].trimmed();
      if (worksAt(employee, oSettings.ShopNumber)) choices.push_back({code, code, {fullName(employee)}});
    }
    return choices;
  }

  QWidget* booking() {
    const auto amountField = [this](TextBox* box) {
      return box->validate(withoutMinus)->editableWhen([this] {
        return !stored_ || (*stored_)[Buch::datum] >= today().addDays(-daysOpenToChange);
      });
    };
    const auto share = [&](const FieldInfo& field, const char* name) {
      return amountField(ui::edit(draft_, field)->named(name));
    };
    amount_ = amountField(ui::numberInput("txtBetrag", 9, 2)->tip("Geben Sie hier den zu buchenden Betrag ein"));
    text_ = ui::combo(draft_, Buch::text, textChoices(selectionList(session(), Popdat::buchtext)))
                ->named("comboText")
                ->typable()
                ->wide()
                ->tip("Geben Sie hier den Buchungstext ein")
                ->onChange([this] { takePreset(); });
    auto* date = ui::edit(draft_, Buch::datum)
                     ->named("txtDatum")
                     ->tip("Geben Sie hier das Buchungsdatum ein")
                     ->validate([](const Value& day) { return day.isEmpty() ? throw Refusal(DATENO_LOC) : day; })
                     ->editableWhen([] { return isFirm("HELMQUIR", "TORMUND", "TIMRO"); });
    account_ = ui::combo(draft_, Buch::buchktnr, textChoices(selectionList(session(), Popdat::buchktnr)));
    bookingCode_ = ui::textInput("tstxtbucode")->chars(4)->tip("Buchcode")->readOnly();
    taxCode_ = ui::textInput("tstxtstcode")->chars(4)->tip("Steuercode")->readOnly();
    auto* name = ui::textInput("txtNameBearbeiter")->wide()->showing([this] {
      const auto employee = findEmployee(session(), draft_[Buch::bearbeiter]);
      return employee ? fullName(*employee) : QString();
    });
    return ui::fields(
        {{"Beleg Nr.", ui::row({ui::display(draft_, Buch::belegnr)->named("txtBelegNr"), "Datum", date})},
         {"Betrag", ui::row({amount_->chars(12), "MwSt. %",
                             share(Buch::mwstproz, "txtMwstProz")->tip("Geben den Mehrwertssteuerprozentsatz ein")})},
         {"davon",
          ui::row({share(Buch::davon, "txtDavon")->chars(12), "MwSt. %", share(Buch::mwst2proz, "txtMwst2Proz")})},
         {"Buchungstext", text_},
         {"Konto", ui::row({account_->named("comboKtnr")->chars(9), "Buchcode", bookingCode_, "Steuercode", taxCode_})},
         {"Bearbeiter",
          ui::row({cashierBox_ = ui::combo(draft_, Buch::bearbeiter, cashiers())->named("comboBearbeiter")->chars(9),
                   name})}});
  }

  /// Where an entry is changed, what the change does to the book.
  QWidget* changeNote() {
    QString text;
    if (stored_) {
      const QString fiscal = handsOver() ? " und an das Fiskalprogramm übergeben." : ".";
      text = isCountedByAClosing(session(), *stored_)
                 ? "Ein Tagesabschluss hat diese Buchung gezählt: sie bleibt, wie sie ist. Eine Änderung wird als "
                   "Gegenbuchung und neue Buchung von heute gebucht, jede mit eigener Belegnummer" +
                       fiscal
                 : "Eine Änderung wird mit dem alten und dem neuen Wert, dem Bearbeiter und der Zeit aufgezeichnet" +
                       fiscal;
    }
    return ui::label(text, Label::Look::Note)->named("lblAenderung")->wrapped()->visibleWhen([this] {
      return stored_.has_value();
    });
  }

  QWidget* buttons() {
    const auto isNew = [this] { return lAllownew_; };
    auto* print = ui::button("cmdAusgabe", "Ausgabebeleg drucken", [this] { saveAndPrint(); })->withIcon("printer");
    ui::track(print, [=, this] { print->setText(isExpense() ? "Ausgabebeleg drucken" : "Einnahmebeleg drucken"); });
    return ui::row({ui::button("cmdAbbrechen", "Zurück", [this] { Release(); })->discarding()->visibleWhen(isNew),
                    ui::stretch(), print->visibleWhen(isNew),
                    ui::button("Tscommandbutton1", "speichern und zurück", [this] { tssave(); })->primary()});
  }

  void takePreset() {
    if (isBlank(draft_[Buch::text])) return;
    if (onlyMovesMoney(draft_[Buch::text]))
      draft_.assign({Buch::mwstproz.to(0), Buch::davon.to(0), Buch::mwst2proz.to(0)});
    const auto preset = findEntry(session(), Popdat::buchtext, draft_[Buch::text]);
    if (!preset) return;
    draft_.set(Buch::buchktnr, (*preset)[Popdat::buchktnr]);
    bookingCode_->setValue((*preset)[Popdat::buchcode]);
    taxCode_->setValue((*preset)[Popdat::steuercode]);
  }

  /// The entry as it now stands in the book; nothing when it is incomplete. A new entry of a shop that hands its
  /// entries over owes that with its commit, whichever button stored it.
  /// Whether amount and text are there to be stored; else the user is told, at the box that lacks it.
  bool complete() {
    const Decimal amount = amount_->value().toDecimal();
    if (amount.isZero() || isBlank(draft_[Buch::text])) {
      warn(amount.isZero() ? BUCHBETREMPTY_LOC : BUCHTEXTEMPTY_LOC);
      amount.isZero() ? amount_->setFocus() : text_->setFocus();
      return false;
    }
    // The accountant books an entry by its account, and the auditor asks who booked it, where the branch has staff.
    if (isBlank(draft_[Buch::buchktnr])) {
      warn(QString("Für den Buchungstext „%1“ ist kein Konto hinterlegt: Bitte ein Konto wählen.")
               .arg(draft_[Buch::text].trimmed()));
      account_->setFocus();
      return false;
    }
    if (isBlank(draft_[Buch::bearbeiter]) && !cashiers().empty()) {
      warn("Bitte den Bearbeiter der Buchung wählen.");
      cashierBox_->setFocus();
      return false;
    }
    return true;
  }

  QString printtype() const { return isExpense() ? "AUSG" : "EINN"; }

  /// Stores the entry; it owes, in its transaction, its voucher where `voucher` says so, and a new one its hand-over,
  /// both begun, since they follow at once.
  std::optional<Row<Buch>> store(bool voucher) {
    if (!complete()) return std::nullopt;
    const Decimal amount = amount_->value().toDecimal();
    Row<Buch> entry = stored_.value_or(Row<Buch>());
    entry.copyFrom(draft_.record());
    entry.set(Buch::soll, isExpense() ? amount : 0).set(Buch::haben, isExpense() ? 0 : amount);
    Transaction transaction{session()};
    const Amended stored = stored_ ? amendEntry(session(), entry, changedBy()) : [&] {
      const Posted posted = postEntry(session(), entry);
      return Amended{posted.row, {posted.row[Buch::belegnr]}, posted.warning};
    }();
    // Handed over right after the commit, so begun with it.
    handOvers_.clear();
    if (handsOver())
      for (const QString& number : stored.handOvers)
        handOvers_.push_back(
            kinds::cashBookHandOver.owe(session(), VoucherNumber{number}, {}, outbox::Begin::AtCommit));
    voucher_.reset();
    if (voucher)
      voucher_ = kinds::voucherPrintout.owe(session(), VoucherNumber{stored.entry[Buch::belegnr]}, printtype(),
                                            outbox::Begin::AtCommit);
    transaction.commit();
    if (!stored.warning.isEmpty()) waitwindow(stored.warning);
    return stored.entry;
  }

  /// Whoever signed in for the change, else the one who booked the entry.
  QString changedBy() const { return signedIn().isEmpty() ? cashier_ : signedIn(); }

  /// What the fiscal program is to have of the entry goes to it right after its commit.
  void handOver() {
    for (const outbox::Job& job : std::exchange(handOvers_, {}))
      outbox::finish(session(), std::vector{job}, {.user = windowUser()});
  }

  /// An expense's voucher is asked for before the entry is stored, so that it is owed with it.
  void tssave() override {
    if (!complete()) return;
    const bool voucher = isExpense() && confirm("Den Ausgabebeleg zuvor drucken?");
    const auto entry = store(voucher);
    if (!entry) return;
    handOver();
    if (voucher) printausgabe(*entry);
    finish(pickedCashier(*entry));
  }

  void saveAndPrint() {
    const auto entry = store(true);
    if (!entry) return;
    handOver();
    printausgabe(*entry);
    finish(pickedCashier(*entry));
  }

  /// The register takes on a cashier picked in the list, but not one who only signed in for this entry.
  QString pickedCashier(const Row<Buch>& entry) const {
    return entry[Buch::bearbeiter] != cashier_ ? entry[Buch::bearbeiter] : QString();
  }

  /// Throws nothing, for the entry is booked by now and the window must close: whatever fails says so, and how to
  /// finish it. The voucher was owed with the entry, begun.
  void printausgabe(const Row<Buch>& entry) {
    if (oSettings.LadeAuf == 1)
      afterStored("Die Buchung " + entry[Buch::belegnr].trimmed() +
                      " ist gespeichert. Bitte nicht nochmals buchen, sondern die Kassenlade von Hand öffnen.",
                  openDrawer);
    if (const std::optional<outbox::Job> job = std::exchange(voucher_, {}))
      outbox::finish(session(), std::vector{*job}, {.user = windowUser()});
  }

  bool lAllownew_;
  std::optional<Row<Buch>> stored_;
  /// The hand-overs to the fiscal program that the last store owes, begun with it.
  std::vector<outbox::Job> handOvers_;
  /// The printout of its voucher, begun with it where the user asked for one.
  std::optional<outbox::Job> voucher_;
  Cursor<Buch> draft_;
  /// Who books the entry as the window opened.
  QString cashier_;
  OptionGroup* kind_ = nullptr;
  TextBox* amount_ = nullptr;
  ComboBox* text_ = nullptr;
  ComboBox* account_ = nullptr;
  ComboBox* cashierBox_ = nullptr;
  TextBox* bookingCode_ = nullptr;
  TextBox* taxCode_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(EntryDialog, windows::ausgabe);

}  // namespace money

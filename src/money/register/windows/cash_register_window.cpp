#include "accounts/positions/rules/goods_groups.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/database.h"
#include "data/procedures/workstations.h"
#include "frame/contracts/money.h"
#include "frame/dialogs/prompts.h"
#include "frame/dialogs/window_user.h"
#include "frame/form.h"
#include "frame/refresh.h"
#include "money/register/rules/order_lines.h"
#include "money/register/rules/receipt_lines.h"
#include "money/register/windows/checkout.h"
#include "money/register/windows/counting_list.h"
#include "money/register/windows/goods_group_picker.h"
#include "money/register/windows/order_entry.h"
#include "money/register/windows/payment_dialog.h"
#include "money/register/windows/receipt_list.h"
#include "money/register/windows/touch.h"
#include "money/rules/devices.h"
#include "money/windows/follow_ups.h"

namespace money {
namespace {

struct GroupKey {
  const char* caption;
  /// For the goods-group picker.
  const char* code;
};
constexpr GroupKey groupKeys[] = {{"Handelsware", "HW"},  {"Brille", "B"},     {"Kontaktlinsen", "KL"},
                                  {"Pflegemittel", "CP"}, {"Batterien", "HB"}, {"Reparatur", "RP"},
                                  {"Sonstiges", "SO"},    {"Nachlass", "NL"},  {"Kassenanteil", "KK"},
                                  {"Gutschein", "G"},     {"Zahlung", "OZ"}};

/// Above this, what stands in the entry box is a scanned number and no amount.
constexpr int highestAmount = 99'999;

/// The counter's window. All is entered in one box: a number with Enter is an article or an order, an amount with a
/// goods group's key a line of that group.
class CashRegisterWindow : public Form {
 public:
  CashRegisterWindow()
      : Form({.name = "dIzaraZiDuviz",
              .caption = "PC-Kassa",
              .headline = QString("PC-Kassa %1").arg(oSettings.CashNumber),
              .size = {1240, 680}}) {
    setFontsizing(false);
    Grid* lines = open_.makeGrid([this] { entry_->setFocus(); });
    auto* keys = ui::column({groupButtons(), ui::grow(numberKeys()), payButton()}, 10);
    keys->setFixedWidth(400);
    setContent(ui::row({ui::grow(ui::column({entryRow(), customerRow(), doubtNote(), openDayNote(), ui::grow(lines),
                                             lineButtons(), totalPanel()})),
                        keys},
                       12));
    applyEnlarged(*this);
    using Entry = windows::CashBookEntryArguments::Kind;
    setbuttons(
        {{Cmd::Close, "schließen"},
         {Cmd::Print, "Nachdruck", "einen Bon nochmals drucken", [this] { reprint(); }},
         {Cmd::Revert, "Korrekturbon", "einen Bon zurücknehmen", [this] { correct(); }},
         {Cmd::Lts01, "Lade", "Kassenlade öffnen", openDrawer, "inbox", [] { return !isBlank(oSettings.PrinterPort); }},
         {Cmd::Lts02, "Kassabuch", "Einnahmen, Ausgaben und Kassabuch",
          [this] {
            popup({{"Ausgabe buchen", [this] { bookCash(Entry::Expense); }},
                   {"Einnahme buchen", [this] { bookCash(Entry::Receipt); }},
                   {},
                   {"Kassabuch öffnen", [] { showDesk(windows::deskkabu); }}},
                  contsteuerbutton().button(Cmd::Lts02));
          },
          "journal-text"},
         {Cmd::Lts03, "Zählliste", "das Bargeld zählen", [this] { countCash(); }, "cash-stack"},
         {Cmd::Lts04, "Tagesende", "den Tag abschließen", [this] { closeDay(); }, "calendar-check"}});
    startReceipt({});
  }

 private:
  /// A workstation without a register says so at once, rather than offering a sale, a closing and a correction that it
  /// cannot book.
  bool Init() override {
    if (oSettings.CashNumber != 0) return true;
    warn(noRegisterText);
    return false;
  }

  /// What a kill or a failure after a commit left undone at this register comes before the next sale, the closings'
  /// staff SMS among it.
  void FirstActivate() override {
    outbox::finish(session(), kinds::registerStart, {.user = windowUser()});
    finishClosingSms(session());
    for (const QString& twin : registerTwinsRunningElsewhere(session())) windowUser().tell(twin);
    findEarlierOpenDay();
  }
  void pressEscape() override { entry_->text().isEmpty() ? tsclose() : resume(); }

  /// A receipt in doubt may be stored, and the next start tells what became of it: only one known not stored is lost.
  bool QueryUnload() override {
    if (open_.isEmpty() && settleDoubt(AfterStored::LeaveOwed)) return false;
    if (!open_.isEmpty() && !confirm("Der Bon ist noch nicht kassiert. Soll er verworfen werden?", YOL_LOC, Answer::No))
      return false;
    return !doubt_ || session().database().wasStored(doubt_->action) != false ||
           confirm(doubt_->action +
                       " wurde nicht gespeichert und ist noch nicht wieder kassiert. Soll er verworfen "
                       "werden?",
                   YOL_LOC, Answer::No);
  }

  /// The first day before today whose takings this register has not closed yet: its closing books them on that day,
  /// apart from today's.
  void findEarlierOpenDay() {
    earlierOpenDay_ = firstOpenDayBefore(session(), oSettings.ShopNumber, oSettings.CashNumber, today());
    refreshTracked(*this);
  }
  QWidget* openDayNote() {
    return ui::label({}, Label::Look::Alert)
        ->wrapped()
        ->named("lblOffenerTag")
        ->showing([this] {
          return earlierOpenDay_.isValid()
                     ? QString(
                           "Der %1 ist an dieser Kasse noch nicht abgeschlossen. Bitte unter „Tagesende“ zuerst "
                           "diesen Tag wählen und abschließen.")
                           .arg(formatDate(earlierOpenDay_))
                     : QString();
        })
        ->visibleWhen([this] { return earlierOpenDay_.isValid(); });
  }

  /// A receipt whose storing ended in doubt, until it is known whether it was stored.
  QWidget* doubtNote() {
    return ui::label({}, Label::Look::Alert)
        ->wrapped()
        ->named("lblZweifel")
        ->showing([this] {
          return doubt_ ? doubt_->action +
                              ": Ob er gespeichert wurde, ist noch nicht bekannt. Bitte nicht nochmals kassieren; die "
                              "Kassa sagt es vor dem nächsten Bon, sobald die Datenbank wieder antwortet."
                        : QString();
        })
        ->visibleWhen([this] { return doubt_.has_value(); });
  }

  /// After each key the entry box is ready for the scanner again.
  Button* key(const QString& name, const QString& caption, const std::function<void()>& action) {
    return touchButton(name, caption, [this, action] {
      entry_->setFocus();
      action();
    });
  }

  QWidget* entryRow() {
    entry_ = ui::textInput("txtEingabe", 40)->wide()->hint("Artikel, Barcode, Auftrag oder Betrag");
    entry_->onEnter([this] { enter(); });
    entry_->onKey(Qt::Key_Up, [this] { open_.step(-1); })->onKey(Qt::Key_Down, [this] { open_.step(1); });
    enlarge(entry_, 16);
    entry_->setMinimumHeight(44);
    auto* search = key("cmdKunde", "Kunde / Auftrag (F2)", [this] {
      if (!settleDoubt()) takeFromSearch(session(), open_, takeEntry());
    });
    return ui::row({ui::grow(entry_), search->withIcon("person")->hotKey(Qt::Key_F2)});
  }

  QWidget* customerRow() {
    const Receipt& receipt = open_.receipt();
    // A receipt gets its number when it is stored, from the counter that every register of the shop draws from, so
    // no number shown before would be sure to be its own.
    auto* number = ui::label("Neuer Bon", Label::Look::Heading)->named("txtBonnum");
    auto* customer = ui::label({}, Label::Look::Strong)->named("lblKunde")->showing([&receipt] {
      const ReceiptAddress& to = receipt.address;
      return joinFilled({joinFilled({to.cTitel, to.cVorname, to.cName}), to.cOrt}, ", ");
    });
    auto* drop =
        ui::iconButton("cmdOhneKunde", "x-lg", "ohne Kunden kassieren", [this] { open_.setCustomer(session(), 0); });
    drop->look(Button::Look::Flat)->visibleWhen([this, &receipt] { return receipt.kd_nr != 0 && !open_.hasOrder(); });
    auto* cashier = ui::label({}, Label::Look::Caption)->named("txtKassier")->showing([&receipt] {
      return receipt.payment.cashier.isEmpty() ? QString() : "Kassier " + receipt.payment.cashier;
    });
    auto* row = ui::row({number, ui::space(12), customer, drop, ui::stretch(), cashier});
    row->setMinimumHeight(26);
    return row;
  }

  QWidget* lineButtons() {
    const auto discard = [this] {
      if (!confirm("Soll der ganze Bon verworfen werden?", YOL_LOC, Answer::No)) return;
      startReceipt(cashier());
      settleDoubt();
    };
    auto* buttons = buttonGrid(
        6,
        {key("cmdMehr", "Menge", [this] { open_.changeQuantity(1); })
             ->withIcon("plus-lg")
             ->tip("ein Stück mehr (F5)")
             ->hotKey(Qt::Key_F5),
         key("cmdWeniger", "Menge", [this] { open_.changeQuantity(-1); })
             ->withIcon("dash-lg")
             ->tip("ein Stück weniger; unter 0 wird Ware zurückgenommen (F6)")
             ->hotKey(Qt::Key_F6),
         key("cmdRabatt", "Rabatt", [this] { open_.askDiscount(); })
             ->withIcon("percent")
             ->tip("F7")
             ->hotKey(Qt::Key_F7),
         key("cmdZeile", "bearbeiten", [this] { open_.editLine(); })->withIcon("pencil")->tip("F8")->hotKey(Qt::Key_F8),
         key("cmdEntfernen", "entfernen", [this] { open_.removeLine(); })
             ->withIcon("x-lg")
             ->tip("F9")
             ->hotKey(Qt::Key_F9),
         key("cmdVerwerfen", "Bon verwerfen", discard)->withIcon("trash")});
    ui::enabledWhen(buttons, [this] { return !open_.isEmpty(); });
    return buttons;
  }

  /// Until the next line is entered it tells the change of the last receipt.
  QWidget* totalPanel() {
    const auto showsChange = [this] { return open_.isEmpty() && last_.has_value(); };
    auto* caption = ui::label()->named("lblSumme")->showing([this, showsChange] {
      return showsChange() ? QString("Retourgeld Bon %1").arg(last_->bonnum) : QString("Summe");
    });
    auto* amount = ui::label()->named("txtbetrag")->showing([this, showsChange] {
      return formatMoney(showsChange() ? last_->receipt.payment.given - last_->receipt.total()
                                       : open_.receipt().total());
    });
    enlarge(caption, 18);
    enlarge(amount, 40);
    return ui::darkPanel(ui::row({ui::space(6), caption, ui::stretch(), amount, ui::space(6)}));
  }

  QWidget* groupButtons() {
    std::vector<QWidget*> buttons;
    for (const GroupKey& group : groupKeys) {
      buttons.push_back(key(QString("cmdGruppe") + group.code, group.caption, [this, group] {
                          addGroup(group.code);
                        })->look(Button::Look::Dark));
    }
    buttons.push_back(
        key("cmdGruppen", "alle … (F3)", [this] { addGroup({}); })->tip("alle Warengruppen")->hotKey(Qt::Key_F3));
    return buttonGrid(3, buttons);
  }

  QWidget* numberKeys() {
    std::vector<QWidget*> keys;
    for (const QChar character : "789456123" + QString('0') + decimalSeparator()) {
      keys.push_back(key(character.isDigit() ? QString("cmd") + character : "cmdPoint", character,
                         [this, character] { entry_->insert(character); }));
    }
    keys.push_back(
        key("cmdb", "", [this] { entry_->backspace(); })->withIcon("backspace")->tip("letztes Zeichen löschen"));
    for (QWidget* each : keys) {
      each->setFocusPolicy(Qt::NoFocus);
      enlarge(each, 16);
    }
    auto* enterKey = key("cmdEnter", "Artikel\nAuftrag", [this] { enter(); });
    enterKey->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* digits = buttonGrid(3, keys);
    digits->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return ui::row({ui::grow(digits, 3), ui::grow(enterKey)}, 6);
  }

  QWidget* payButton() {
    auto* button = key("cmdBezahlen", "Bezahlen (F12)", [this] { pay(); })->primary()->withIcon("cash-coin");
    button->setMinimumHeight(84);
    enlarge(button, 18);
    return button->hotKey(Qt::Key_F12)->enabledWhen([this] { return !open_.isEmpty(); });
  }

  QString cashier() const { return open_.receipt().payment.cashier; }

  void resume() {
    entry_->setValue("");
    entry_->clear();
    entry_->setFocus();
  }

  /// Empties the box first, so that a refused scan does not run into the next.
  QString takeEntry() {
    const QString typed = entry_->text().trimmed();
    resume();
    return typed;
  }

  void startReceipt(const QString& cashier) {
    open_.replace({.payment = {.cashier = cashier}});
    resume();
  }

  void enter() {
    if (settleDoubt()) return;
    const QString typed = takeEntry();
    if (typed.isEmpty()) return pay();
    if (const OrderRef order = orderOfTyped(session(), typed)) return takeOrder(session(), open_, order);
    open_.add(articleLine(session(), typed, vatRatesOfSettings()));
  }

  void addGroup(const QString& code) {
    if (settleDoubt()) return;
    const QString typed = entry_->text().trimmed();
    std::optional<Decimal> amount = typed.isEmpty() ? std::nullopt : Decimal::parse(typed);
    if (!typed.isEmpty() && !amount) throw Refusal(QString("\"%1\" ist kein Betrag.").arg(typed));
    if (amount && amount->abs() > highestAmount) {
      throw Refusal(QString("Ein Betrag über %1 wird an der Kassa nicht gebucht.").arg(formatMoney(highestAmount)));
    }
    const auto group = chooseGoodsGroup(session(), code);
    if (!group) return;
    if (!amount) amount = dnumhol("Betrag für " + (*group)[Wgruppen::gruppe], (*group)[Wgruppen::preis], 2);
    if (!amount) return;
    open_.add(groupLine(*group, accounts::signedFor(*group, amount->rounded()), vatRatesOfSettings()));
    resume();
  }

  void pay() {
    if (open_.isEmpty()) return;
    settleDoubt();
    const auto result = DoFormRetVal(bezahlen, open_.receipt());
    if (!result) return;
    if (!result->inDoubt.isEmpty()) return inDoubt(*result);
    result->bonnum.isEmpty() ? open_.replace(result->receipt) : paid(*result);
  }

  void paid(const PaymentResult& result) {
    last_ = result;
    // The drawer holds something else now.
    counted_ = false;
    startReceipt(result.receipt.payment.cashier);
    // One in doubt that was not stored is offered again now that nothing is open.
    settleDoubt();
  }

  /// It may be stored, so it is no open receipt: kept aside, and offered again only once it is known that it was not.
  void inDoubt(const PaymentResult& result) {
    last_.reset();
    doubt_ = {result.receipt, result.inDoubt};
    startReceipt(result.receipt.payment.cashier);
  }

  /// What follows a receipt in doubt that is known stored now: its printout, which its commit in doubt never began, is
  /// owed again (`owedSteps`), and offered as the original now, or by the register's next start where it closes.
  enum class AfterStored { OfferPrintout, LeaveOwed };

  /// Tells what the database knows now of what was in doubt. A receipt in doubt that was not stored is offered again,
  /// with its lines, where no other is open; answers whether it is open again.
  bool settleDoubt(AfterStored then = AfterStored::OfferPrintout) {
    if (!doubt_) return false;
    QString told = session().database().takeOutcomes().join("\n\n");
    const std::optional<bool> stored = session().database().wasStored(doubt_->action);
    if (stored == false && open_.isEmpty()) {
      const Doubt unstored = *std::exchange(doubt_, std::nullopt);
      const QString again =
          unstored.receipt.korrekturbon() ? QString("Bitte erstellen Sie den Korrekturbon erneut.") : QString();
      if (told.isEmpty()) told = unstored.action + " wurde nicht gespeichert.";
      if (!again.isEmpty()) {
        inform(told + "\n\n" + again);
        return false;
      }
      if (!confirm(told + "\n\nSoll " + unstored.action +
                       " mit seinen Positionen wieder geöffnet werden, um ihn erneut zu kassieren?",
                   YOL_LOC, Answer::Yes))
        return false;
      open_.replace(unstored.receipt);
      return true;
    }
    if (stored == false && !told.isEmpty())
      told += "\n\nDie Positionen von " + doubt_->action +
              " bietet die Kassa wieder an, sobald der offene Bon kassiert oder verworfen ist.";
    if (!told.isEmpty()) inform(told);
    if (stored == true) {
      doubt_.reset();
      if (then == AfterStored::OfferPrintout)
        outbox::finish(session(), {kinds::receiptPrintout}, {.user = windowUser()});
    }
    return false;
  }

  void reprint() {
    if (const auto number = DoFormRetVal(bonliste)) reprintReceipt(session(), *number);
  }

  void correct() {
    if (!open_.isEmpty()) throw Refusal("Bitte zuerst den offenen Bon kassieren oder verwerfen.");
    const auto number = DoFormRetVal(bonliste, {"Korrekturbon"});
    if (!number) return;
    Receipt correction = correctionOf(session(), *number);
    correction.payment.cashier = cashier();
    const auto result = DoFormRetVal(bezahlen, correction);
    if (result && !result->inDoubt.isEmpty()) return inDoubt(*result);
    if (result && !result->bonnum.isEmpty()) paid(*result);
  }

  void bookCash(windows::CashBookEntryArguments::Kind kind) {
    const auto picked = DoFormRetVal(windows::ausgabe, {.kind = kind, .kassier = cashier()});
    if (picked && !picked->isEmpty()) open_.setCashier(*picked);
    counted_ = false;
  }

  bool countCash() {
    const auto count = DoFormRetVal(zaehlliste, count_);
    if (!count) return false;
    count_ = *count;
    return counted_ = true;
  }

  void closeDay() {
    const auto openLines = session().rows<Bonstati>(isOpenAt(oSettings.ShopNumber, oSettings.CashNumber));
    if (oSettings.geldzaehlen > 0 && !counted_ && openLines.exists() && !countCash()) return;
    DoForm(windows::losung, {.ckassier = cashier(), .zahlsumme = count_.zahlsumme()});
    if (!openLines.exists()) count_ = {};
    findEarlierOpenDay();
  }

  OpenReceipt open_;
  std::optional<PaymentResult> last_;
  struct Doubt {
    Receipt receipt;
    /// As the database names it: "Bon 000123".
    QString action;
  };
  std::optional<Doubt> doubt_;
  QDate earlierOpenDay_;
  CashCount count_;
  bool counted_ = false;
  TextBox* entry_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(CashRegisterWindow, windows::dIzaraZiDuviz);

}  // namespace money

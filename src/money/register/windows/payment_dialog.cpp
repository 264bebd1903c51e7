/*
 * Shows a receipt with its payment, customer, hand-over and lens batches, and books it once a
 * cashier and a kind are chosen. The flags choosingCashier_, choosingKind_, splitting_ and
 * addressView_ decide which parts are visible; handlers change them, and moveOn refreshes the form
 * and puts the focus on the next open step. Booking works on a copy made by entered(), to which
 * prebonprint adds the shares before it is stored and printed. The dialog finishes with a
 * PaymentResult whether it was booked, left early, or ended in doubt.
 */
#include "money/register/windows/payment_dialog.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/procedures/employees.h"
#include "frame/access/access.h"
#include "frame/contracts/contactlenses.h"
#include "frame/dialogs/prompts.h"
#include "frame/form.h"
#include "money/invoices/rules/invoice.h"
#include "money/register/rules/order_lines.h"
#include "money/register/windows/address_panel.h"
#include "money/register/windows/amount_keypad.h"
#include "money/register/windows/batch_panel.h"
#include "money/register/windows/checkout.h"
#include "money/register/windows/hand_over_panel.h"
#include "money/register/windows/payment_choices.h"
#include "money/register/windows/split_panel.h"

namespace money {
namespace {

constexpr char infoTitle[] = "Info";
constexpr int keysWidth = 330;

class PaymentDialog : public Dialog<PaymentResult> {
 public:
  // Members are initialised in the order of their declaration, not of this list. receipt_ must
  // therefore stay declared ahead of total_ and the flags, and staff_ ahead of choosingCashier_. A
  // receipt without staff to choose from starts at the kind, and a Korrekturbon does not ask for
  // the kind at first.
  explicit PaymentDialog(Receipt receipt)
      : Dialog({.name = "wBezahlen", .caption = "Bezahlen", .size = {1200, 600}}),
        receipt_(std::move(receipt)),
        total_(receipt_.total()),
        staff_(cashiers(session())),
        paymentKinds_(paymentKinds(session())),
        choosingCashier_(!staff_.empty()),
        choosingKind_(!receipt_.korrekturbon()),
        splitting_(!receipt_.payment.shares.empty()) {
    setFontsizing(false);
    // Its number is drawn when it is stored; another register may take the next one first.
    contsteuerbutton().setHeadline("Neuer Bon - Bezahlen");
    contsteuerbutton().hideHelp();
    setbuttons({{Cmd::Back, "zurück", "zur Eingabe zurück"}});

    // The builders called here fill the control pointers. Some callbacks use controls that a later
    // builder creates, such as keypad_ in the focus handler of given_, so they capture this and
    // read the pointer only when they run.
    auto* money = ui::column({payment(), splitPanel(), ui::stretch()});
    auto* order = ui::column({customer(), handOver(), lenses(), ui::stretch()});
    auto* keys = ui::column({ui::grow(cashierPanel()), ui::grow(kindPanel()), ui::grow(keypad())});
    keys->setFixedWidth(keysWidth);
    // The address view hides the payment and key columns. The middle column stays, since it holds
    // the address itself, and its other groups hide themselves.
    for (QWidget* part : {money, keys}) ui::visibleWhen(part, [this] { return !addressView_; });
    setContent(ui::column({ui::grow(ui::row({money, ui::grow(order), keys}, 10)), exits()}));
    applyEnlarged(*this);
  }

 private:
  bool Init() override {
    if (receipt_.lines.empty()) inform("Der Bon hat keine Positionen.");
    return !receipt_.lines.empty();
  }

  void FirstActivate() override { moveOn(); }
  void pressEscape() override { leave(); }
  void tsclose() override { leave(); }
  void tssaveback() override { leave(); }

  /// "zur Eingabe".
  void tsback() override {
    // An ordinary receipt goes back with the payment entered so far. A Korrekturbon can only be
    // given up, and that after a confirmation.
    if (!receipt_.korrekturbon()) return leaveWithPayment();
    if (confirm("Für einen Korrekturbon ist keine weiter Eingabe möglich!\n"
                "Wollen Sie die Erstellung des Korrekturbons abbrechen"))
      leave();
  }

  QWidget* payment() {
    const auto amount = [](const QString& name) {
      TextBox* box = ui::numberInput(name, 10);
      enlarge(box, 24);
      return box->wide();
    };
    // The reference is to one of the two member flags, which live as long as the dialog, so the
    // button may keep it. Both flags are cleared before the wanted one is set; otherwise an open
    // cashier panel would go on covering the kind panel.
    const auto opens = [this](const QString& name, const QString& caption, bool& panel) {
      return touchButton(name, caption, [this, &panel] {
        choosingCashier_ = choosingKind_ = false;
        panel = true;
        moveOn();
      });
    };
    cashier_ = ui::comboInput("comboKassier", cashierChoices(staff_))->chars(6);
    cashier_->refetching([this] { return cashierChoices(cashiers(session())); });
    // This handler writes the cashier into receipt_ straight away, so even leave(), which takes
    // over neither kind nor amount, hands that choice back.
    cashier_->withValue(receipt_.payment.cashier)->onChange([this] {
      receipt_.payment.cashier = cashier_->value().toText();
    });
    auto* name = ui::textInput("txtKassier2")->chars(16)->wide()->showing([this] { return cashierName(); });
    // One kind for the whole amount and a split exclude each other, so picking a kind here drops
    // the shares.
    kind_ = ui::comboInput("comboZahlArt", textChoices(paymentKindNames(paymentKinds_)))->wide()->onChange([this] {
      endSplitting();
      print_->setFocus();
    });
    // A kind that is not among the choices is not preset, and isComplete then asks for one.
    if (isChosen(kind_, receipt_.payment.kind)) kind_->setValue(receipt_.payment.kind);
    // The amount given starts as the total, so exact payment needs no typing. Each time the field
    // gets the focus, the keypad begins a new entry.
    given_ = amount("txtGegeben")->withValue(total_)->onFocus([this] { keypad_->begin(); });
    given_->onChange([this] { change_->setValue(given() - total_); })->onEnter([this] { print_->setFocus(); });
    change_ = amount("txtretour")->readOnly();

    // The note depends on the kind currently chosen, so it comes and goes with it. It needs a
    // positive total, a kind on account, and a receipt that is neither a Korrekturbon nor already
    // invoiced.
    auto* newInvoice = ui::label("Zum Bon wird eine Rechnung geschrieben.", Label::Look::Note)->visibleWhen([this] {
      return total_ > 0 && !receipt_.korrekturbon() && !hasInvoice() && isOnAccount(paymentKinds_, kind());
    });
    return ui::group(
        receipt_.korrekturbon() ? "Korrekturbon zu Bon " + receipt_.corrects : "Zahlung",
        ui::column({ui::table({{opens("cmdKassier", "Kassier", choosingCashier_)->tip("Kassierer auswählen"),
                                ui::row({cashier_, name})},
                               {opens("cmdZahlart", "Zahlart", choosingKind_), kind_},
                               {"zu zahlen", amount("txtbetrag")->withValue(total_)->readOnly()},
                               {"gegeben", given_},
                               {"retour", change_}},
                              8),
                    newInvoice}));
  }

  QWidget* splitPanel() {
    QStringList kinds = paymentKindNames(paymentKinds_);
    // A share needs one definite kind that is paid now, so the mixed kind and those on account are
    // not offered.
    kinds.removeIf([this](const QString& kind) { return kind == mixedKind || isOnAccount(paymentKinds_, kind); });
    split_ = new SplitPanel(total_, kinds);
    split_->setShares(receipt_.payment.shares);
    ui::visibleWhen(split_, [this] { return splitting_; });
    return split_;
  }

  QWidget* customer() {
    address_ = new AddressPanel(session(), receipt_, [this] { return addressView_; });
    auto* edit = ui::button("cmdAdresse", "Adresse", [this] {
      addressView_ = true;
      // The refresh comes before the focus, so that the panel has followed the changed
      // addressView_ when its first field is to be focused.
      RefreshForm();
      address_->focusFirst();
    });
    auto* further = ui::button("cmdAdresseAendern", "Adresse ändern", [this] { address_->takeFurtherAddress(); });
    further->setEnabled(receipt_.kd_nr != 0);
    return ui::group("Kunde",
                     ui::column({address_, ui::row({edit->visibleWhen([this] { return !addressView_; }), further})}));
  }

  QWidget* handOver() {
    // A Korrekturbon passes an empty order, so its hand-over is not tied to the order being
    // corrected.
    handOver_ = new HandOverPanel(session(), receipt_.korrekturbon() ? OrderRef() : receipt_.paidOrder(),
                                  receipt_.handOver, [this] { given_->setFocus(); });
    ui::visibleWhen(handOver_, [this] { return !addressView_ && !handOver_->isEmpty(); });
    return handOver_;
  }

  // Gives null for a Korrekturbon and where batchPanel has nothing to show; the reorder button
  // then does not exist either.
  QWidget* lenses() {
    if (receipt_.korrekturbon()) return nullptr;
    QWidget* batches = batchPanel(session(), receipt_, [this] { return address_->customerText(); });
    if (!batches) return nullptr;
    auto* reorder = ui::button("cmdNachorder", "CL-Nachorder", [this] {
      // The first line that belongs to an order names it for the reorder. Without such a line the
      // number 0 is passed.
      const auto line = std::ranges::find_if(receipt_.lines, [](const auto& line) { return bool(orderOf(line)); });
      DoForm(windows::clnachorder, {receipt_.kd_nr, line == receipt_.lines.end() ? 0 : orderOf(*line).lf_nr});
    });
    auto* panel = ui::group("Kontaktlinsen", ui::row({batches, ui::stretch(), reorder}));
    ui::visibleWhen(panel, [this] { return !addressView_; });
    return panel;
  }

  QWidget* cashierPanel() {
    cashiers_ = new ChoicePanel("contmitarbeiter1", "Wer kassiert?", 3, cashierButtons(staff_),
                                [this](const QString& code) { mitarbeiterwahl(code); });
    ui::visibleWhen(cashiers_, [this] { return choosingCashier_; });
    return cashiers_;
  }

  // The three parts of the key column take turns: cashiers while choosingCashier_ is set, kinds
  // only after that, and the keypad with the print button when neither flag is set. A change to
  // one condition must be matched in the other two, or panels overlap or the column stays empty.
  QWidget* kindPanel() {
    kinds_ = new ChoicePanel("contzahlart1", "Wie wird bezahlt?", 2,
                             paymentKindButtons(session(), paymentKinds_, receipt_.kd_nr),
                             [this](const QString& kind) { zahlartwahl(kind); });
    ui::visibleWhen(kinds_, [this] { return choosingKind_ && !choosingCashier_; });
    return kinds_;
  }

  QWidget* keypad() {
    const auto show = [this](Decimal amount) {
      given_->setValue(amount);
      // The change does not go below 0 here: with 50 to pay, 60 given shows 10, and 40 given shows
      // 0.
      change_->setValue(std::max<Decimal>(amount - total_, 0));
    };
    keypad_ = new AmountKeypad(
        [this, show](Decimal amount) {
          print_->setFocus();
          show(amount);
        },
        [this, show] {
          // The focus follows the cleared amount; on reaching given_ it also starts the keypad's
          // entry again through that field's focus handler.
          show(0);
          given_->setFocus();
        });
    print_ = touchButton("cmdBon", "Standardbon", [this] { book(Exit::Receipt); })->primary()->withIcon("receipt");
    print_->hotKey(Qt::Key_F12)->onRightClick([this] {
      popup({{"Bericht bearbeiten", [this] {
                // The layout editor gets the receipt as it is entered at this moment. Nothing is
                // booked by it.
                if (askAccess({""})) editReceiptLayout(session(), entered());
              }}});
    });
    print_->setMinimumHeight(72);
    enlarge(print_, 16);
    auto* panel = ui::column({ui::grow(keypad_), print_});
    ui::visibleWhen(panel, [this] { return !choosingCashier_ && !choosingKind_; });
    return panel;
  }

  QWidget* exits() {
    // Settled once while building. A receipt for an order has "Weiter >" throughout and no "<
    // Zurück"; other receipts have "< Zurück", and "Weiter >" only in the address view.
    const bool forOrder = receipt_.paidOrder() && !receipt_.korrekturbon();
    auto* next = touchButton("cmdWeiter", "Weiter >", [this] {
      // The exchange clears addressView_ and returns its former value. In the address view the
      // button thus only closes that view, and a further press outside it books.
      if (!std::exchange(addressView_, false)) return book(Exit::Onward);
      moveOn();
    });
    auto* split =
        touchButton("cmdBezahlenSplit", "Splitzahlung", [this] { splitting_ ? endSplitting() : startSplitting(); });
    return ui::row(
        {touchButton("cmdAbbrechen", "< Zurück", [this] { leave(); })->discarding()->visibleWhen([this, forOrder] {
           return !forOrder && !addressView_;
         }),
         next->visibleWhen([this, forOrder] { return forOrder || addressView_; }),
         touchButton("cmdzurEingabe", "zur Eingabe", [this] { tsback(); }),
         split->tip("Für 2 unterschiedliche Zahlarten!")
             ->highlightedWhen([this] { return splitting_; })
             ->visibleWhen([this] { return oSettings.Mischzahlung == 1 && !addressView_; }),
         ui::stretch()});
  }

  /// To what is to be settled next: the cashier, the kind, the amount.
  void moveOn() {
    // The refresh must come first: it shows the panel that the flags now ask for, and the focus is
    // then set in it.
    RefreshForm();
    if (choosingCashier_) return cashiers_->focusOn(cashier_->value().toText());
    if (choosingKind_) return kinds_->focusOn(kind());
    keypad_->begin();
    given_->setFocus();
    // With the preset total selected, the first digit typed replaces it instead of being appended.
    given_->selectAll();
  }

  void mitarbeiterwahl(const QString& code) {
    cashier_->setValue(code);
    choosingCashier_ = false;
    moveOn();
  }

  void zahlartwahl(const QString& kind) {
    // On a refusal choosingKind_ stays set and the old kind stays chosen, so the kind panel
    // remains open for another choice.
    if (isTransferFormRefused(session(), receipt_.kd_nr, kind))
      return inform("Zahlschein bei Kunde mit Abbucher nicht möglich!", infoTitle);
    kind_->setValue(kind);
    endSplitting();
    choosingKind_ = false;
    moveOn();
  }

  void startSplitting() {
    splitting_ = true;
    choosingKind_ = false;
  }

  void endSplitting() {
    splitting_ = false;
    // Blanks the rows, so that a split started later does not show amounts from the one given up.
    split_->setShares({});
  }

  // A value counts as chosen only when the list offers it, so an empty field or a code no longer
  // offered is treated as missing.
  static bool isChosen(const ComboBox* list, const Value& value) {
    return std::ranges::any_of(list->choices(), [&](const Choice& choice) { return choice.value == value; });
  }

  QString kind() const { return kind_->value().toText(); }
  Decimal given() const { return given_->value().toDecimal(); }
  bool hasInvoice() const {
    // A receipt counts as invoiced through its order's collective invoice or through a single line
    // marked so.
    return isOnCollectiveInvoice(session(), receipt_.paidOrder()) ||
           std::ranges::any_of(receipt_.lines, [](const auto& line) { return line[Bonstati::rechnung]; });
  }

  /// Shown anew with every change in the dialog, but looked up only when another cashier is chosen.
  QString cashierName() const {
    const QString code = cashier_->value().toText();
    if (!cashierName_ || cashierName_->first != code) {
      const auto row = code.isEmpty() ? std::nullopt : findEmployee(session(), code);
      // An unknown or empty code is remembered too, with an empty name, so a failed search is not
      // repeated at every refresh.
      cashierName_.emplace(
          code, row ? joinFilled({(*row)[Employ::em_titel], (*row)[Employ::em_vorname], (*row)[Employ::em_name]}) : "");
    }
    return cashierName_->second;
  }

  /// The receipt as the dialog has it now, without shares.
  Receipt entered() const {
    Receipt receipt = receipt_;
    receipt.address = address_->address();
    receipt.handOver = handOver_->handOver();
    // The payment is replaced as a whole, which also drops shares that came in with receipt_.
    // prebonprint sets them again for a booking.
    receipt.payment = {kind(), cashier_->value().toText(), given()};
    return receipt;
  }

  // Settles the shares and the kind that are stored. Shares from the panel win, and the kind
  // becomes that of the first share unless mixed was chosen. Mixed without shares asks for the
  // card part: with a total of 100 and 60 entered, 60 goes to cardKind and 40 to cashKind. No
  // answer counts as 0, so the total goes to cash. A row with an amount but no kind throws a
  // Refusal, and since book calls this before its try block, nothing has been stored by then.
  void prebonprint(Payment& payment) {
    if (splitting_) payment.shares = split_->shares();
    if (!payment.shares.empty()) {
      if (payment.kind != mixedKind) payment.kind = payment.shares.front().kind;
    } else if (payment.kind == mixedKind && oSettings.Mischzahlung == 1) {
      const Decimal card = dnumhol("Bitte E-Cash Betrag eingeben:", total_, 2).value_or(0);
      payment.shares = {{cardKind, card}, {cashKind, total_ - card}};
    }
  }

  /// "Standardbon" and "Weiter >" book the receipt and print it; they differ only in what they say is missing.
  enum class Exit { Receipt, Onward };
  void book(Exit exit) {
    if (!isComplete(exit)) return;
    Receipt paid = entered();
    prebonprint(paid.payment);
    try {
      // The shares must be in paid before this call, because the same copy is stored and handed
      // back. The number returned fills bonnum, which marks the receipt as stored.
      finish({paid, saveandprint(session(), paid)});
    } catch (const PaidMeanwhile&) {
      // The register shows what is left of the order now, or nothing of it.
      finish({withOrderAnew(session(), receipt_, vatRatesOfSettings())});
      throw;
    } catch (const OutcomeUnknown& doubt) {
      // It may be stored: the register keeps it aside and never offers it as open while that is not known.
      finish({paid, {}, doubt.action().isEmpty() ? QString("Der Bon") : doubt.action()});
      throw;
    }
  }

  /// Names what the booking lacks and brings up its panel.
  bool isComplete(Exit exit) {
    const bool printing = exit == Exit::Receipt;
    // The cashier is checked before the kind, the order in which the panels follow each other. One
    // gap is reported at a time, and its flag makes moveOn open the panel for it.
    if (!isChosen(cashier_, cashier_->value())) {
      inform(
          printing ? "Kein Kassier ausgewählt, daher kein Bondruck möglich" : "Bitte zuerst einen Mitarbeiter wählen!",
          infoTitle);
      choosingCashier_ = true;
    } else if (!isChosen(kind_, kind())) {
      inform(printing ? "Keine Zahlart ausgewählt, daher kein Bondruck möglich" : "Bitte zuerst eine Zahlart wählen!",
             infoTitle);
      choosingKind_ = true;
    } else {
      return true;
    }
    moveOn();
    return false;
  }

  /// The claim is only written with the receipt, so the next payment starts from the stored one again.
  void leave() {
    receipt_.address = address_->address();
    // Only the pairs are taken over; the rest of the hand-over stays as it was handed in.
    receipt_.handOver.pairs = handOver_->handOver().pairs;
    finish({receipt_});
  }

  void leaveWithPayment() {
    // entered() must be read while the controls still hold the input; leave() then adds address
    // and pairs and finishes.
    receipt_.payment = entered().payment;
    leave();
  }

  Receipt receipt_;
  Decimal total_;
  /// Read once for all that the dialog shows and offers; the booking checks the kind again.
  const Rows<Employ> staff_;
  const Rows<Zahlart> paymentKinds_;
  // The cashier's code with the name found for it. Mutable, because the const cashierName() fills
  // it on demand.
  mutable std::optional<std::pair<QString, QString>> cashierName_;
  bool choosingCashier_, choosingKind_, splitting_;
  bool addressView_ = false;
  ComboBox *cashier_ = nullptr, *kind_ = nullptr;
  TextBox *given_ = nullptr, *change_ = nullptr;
  Button* print_ = nullptr;
  ChoicePanel *cashiers_ = nullptr, *kinds_ = nullptr;
  AmountKeypad* keypad_ = nullptr;
  SplitPanel* split_ = nullptr;
  AddressPanel* address_ = nullptr;
  HandOverPanel* handOver_ = nullptr;
};

// Runs outside a dialog and therefore opens a session of its own. The customer is taken from the
// order's head, as lines and hand-over do not set it.
Receipt sampleReceipt() {
  Session session;
  const OrderRef order{OrderKind::HearingAids, 10004};
  Receipt receipt{.lines = remainderLines(session, order, vatRatesOfSettings()),
                  .handOver = handOverOf(session, order)};
  receipt.setCustomer(session, orderHead(session, order)[OrderHead::kd_nr]);
  return receipt;
}

}  // namespace

REGISTER_WINDOW(PaymentDialog, bezahlen, sampleReceipt);

}  // namespace money

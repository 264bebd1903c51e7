/*
 * Builds a modal form that finishes one order: its payment, the employees concerned and its
 * removal from the list of active orders. The inputs are bound to two cursors, order_ and
 * invoices_, so that typing changes their records, and Save writes both in one transaction before
 * completeOrder receives the ticked slots. hasOwnSession() divides the behaviour. With a session
 * of its own the window reports changes and leaves unloading to Form; in the caller's session it
 * reports none and puts its fields back on leaving. The constructor places the order and builds
 * the content, then Init refuses a wrong order or lists the invoices.
 */
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/assignments.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/money/zahlart.h"
#include "data/tables/orders/spectacle_fields.h"
#include "frame/contracts/optics.h"
#include "frame/controls/employee_choice.h"
#include "frame/form.h"
#include "optics/completion/rules/completion.h"

namespace optics {
namespace {

using Head = OrderHead;

struct StatusLook {
  QString caption;
  QColor text, background;
};

/// Nothing for a dunning level without a date, which is no state of its own.
std::optional<StatusLook> statusOf(const Cursor<Head>& order) {
  const bool isDunned = order[Head::mahnstufe] != 0;
  // The date decides first and the dunning level second: without a date level 0 gives Finale and
  // level 2 gives nothing, with a date level 0 gives Bezahlt and level 2 gives Abgegeben.
  if (!order[Head::datumrech].isValid())
    return isDunned ? std::nullopt : std::optional(StatusLook{"Finale", {255, 0, 0}, {255, 223, 223}});
  return isDunned ? StatusLook{"Abgegeben", {206, 206, 0}, {255, 255, 196}}
                  : StatusLook{"Bezahlt", {0, 217, 0}, {206, 255, 206}};
}

Choices paymentKinds(const Session& session) {
  QStringList texts;
  for (const auto& kind : session.rows<Zahlart>(Zahlart::text.isFilled()).all()) texts << kind[Zahlart::text].trimmed();
  return textChoices(texts);
}

/// Completes an order of any kind: payment, hand-over and workshop, and its place on the list of active orders. In the
/// caller's session it works on the record that the caller is editing.
class CompletionWindow : public Form {
 public:
  explicit CompletionWindow(const windows::CompletionArguments& arguments)
      : Form({.name = "wFinale", .caption = "Finale", .modal = true, .joins = arguments.session}),
        ref_(arguments.order ? arguments.order : OrderRef{OrderKind::Spectacles, 0}),
        order_(session().fileselect(orderTable(ref_.kind))),
        invoices_(session().newCursor<Rechnung>(Condition::never())) {
    // In the caller's session the cursor is taken where it stands; seeking is left to a window
    // with its own session.
    if (hasOwnSession()) order_.newseek(Head::by_lf_nr, ref_.lf_nr);
    // Has to follow the seek and precede any input, since Restore takes the old field values from
    // this copy.
    atOpening_ = order_.record();
    save_ = ui::button("cmdSave", hasOwnSession() ? "Speichern" : "Weiter >>", [this] { tssaveback(); })->primary();
    auto* cancel = ui::button("cmdAbbrechen", "Abbrechen", [this] { tsback(); })->discarding();
    setContent(ui::column({status(), ui::row({payment(), ui::grow(ui::column({handOver(), activeList()}))}),
                           ui::row({ui::stretch(), save_, cancel})}));
    setbuttons({{Cmd::SaveBack, "speichern und zurück", "Speichert die Änderungen und geht zurück"}});
  }

 private:
  bool Init() override {
    // A cursor on a record with another number is refused just like one past the end. The comma
    // yields false after the message.
    if (order_.eof() || order_[Head::lf_nr] != ref_.lf_nr) return inform(ORDERNOFOUND_LOC), false;
    contsteuerbutton().setHeadline(QString("Finale für Auftrag %1").arg(ref_.lf_nr));
    listInvoices();
    return true;
  }

  // In the caller's session the answer is false even after edits, which stay pending in the
  // caller's record. A ticked removal box is bound to no field and therefore has to be counted
  // separately.
  bool DataChanged() override {
    return hasOwnSession() && (Form::DataChanged() || invoices_.hasChanges() || !slotsToEmpty().empty());
  }

  bool Save() override {
    Transaction transaction{session()};
    invoices_.newtableupdate();
    // The stamp is assigned before the update so that it is written together with the edited
    // fields.
    order_.assign(changeStamp());
    order_.ftableupdate();
    // Runs after both updates and before the commit, so that the slots and the order change in one
    // transaction. A date entered in the caller's session is passed on as not entered.
    completeOrder(session(), ref_, {slotsToEmpty(), hasOwnSession() && isDateEntered_});
    transaction.commit();
    // The sale has given the sides their devices' states.
    order_.requery();
    return true;
  }

  /// Only what this window edits is put back: the caller's other changes to the record stay pending.
  void Restore() override {
    if (order_.eof()) return;
    for (const Input* input : inputsIn(*this)) {
      // The box for the collective invoice is bound to invoices_ and is passed over. The date,
      // dunning level and payment code that callbacks set have inputs of their own here, so they
      // are put back as well.
      if (input->boundCursor() == order_) order_.setValue(input->field(), atOpening_.value(input->field()));
    }
    Form::Restore();
  }

  // In the caller's session the fields are put back and the comma yields true, which lets the
  // window go.
  bool QueryUnload() override { return hasOwnSession() ? Form::QueryUnload() : (Restore(), true); }
  void pressEscape() override { tsback(); }

  QWidget* status() {
    auto* label = ui::label("Finale", Label::Look::Large)->named("lblFinale")->aligned(Qt::AlignCenter);
    const auto show = [label](const StatusLook& look) {
      label->setText(look.caption);
      label->setStyleSheet(QString("color: %1; background: %2; border-radius: 5px; padding: 8px")
                               .arg(look.text.darker(160).name(), look.background.name()));
    };
    ui::track(label, [this, label, show] {
      const auto look = statusOf(order_);
      // While statusOf gives nothing, the label keeps its last look. The style sheet is empty only
      // before the first show; without that test the initial text would equal the caption Finale
      // and stay uncoloured.
      if (look && (look->caption != label->text() || label->styleSheet().isEmpty())) show(*look);
    });
    return label;
  }

  QWidget* payment() {
    const auto isManual = [this] { return order_[Head::manuell]; };
    // Today's date and level 0 together make statusOf give Bezahlt. The flag is kept for
    // completeOrder.
    const auto pay = [this] {
      order_.assign({Head::datumrech.to(today()), Head::mahnstufe.to(0)});
      isDateEntered_ = true;
      paymentKind_->setFocus();
    };
    auto* manual = ui::check(order_, Head::manuell, "manuelle Eingabe")->onChange([this, isManual] {
      // Ticking the box presets the code for this firm, but a code that is already there stays.
      // Unticking removes nothing.
      if (isManual() && isFirm("SERWANT") && isBlank(order_[Head::zahlcode])) order_.set(Head::zahlcode, "K1-");
    });
    paymentKind_ = ui::combo(order_, Head::zahlart, paymentKinds(session()))->wide()->enabledWhen(isManual);
    // A choice moves invoices_ to that invoice, and with it the record that the box for the
    // collective invoice shows and changes.
    invoiceList_ = ui::comboInput("comboRechNr", {})->wide()->tip("bereits vorhandene Ausdrucke")->onChange([this] {
      invoices_.locate(Rechnung::rechnum == invoiceList_->value().toText());
      handOver_->setFocus();
    });
    auto* collective = ui::check(invoices_, Rechnung::sam_ok, "Sammelrechnung")->named("chkbzv")->visibleWhen([this] {
      return ref_.kind == OrderKind::Spectacles && oSettings.sammel == "1" && !invoices_.eof();
    });
    return ui::group(
        "Zahlung",
        ui::fields(
            {{"", ui::row({manual,
                           ui::button("cmdBezahlen", "Bezahlen", pay)->withIcon("cash-coin")->enabledWhen(isManual)})},
             {"Rechnungsdatum",
              ui::edit(order_, Head::datumrech)->tip("Rechnungsdatum")->enabledWhen(isManual)->onChange([this] {
                isDateEntered_ = true;
              })},
             {"Mahnstufe", ui::edit(order_, Head::mahnstufe)->tip("Mahnstufe")->enabledWhen(isManual)},
             {"Zahlcode", ui::edit(order_, Head::zahlcode)->wide()->enabledWhen(isManual)},
             {"Zahlart", paymentKind_},
             {"Rechnung", ui::row({invoiceList_, collective})}}));
  }

  QWidget* handOver() {
    handOver_ = ui::combo(order_, Head::abgabe, employeeChoices(employees(session())))->chars(6);
    std::vector<ui::Captioned> lines{{"Abgabe", handOver_}};
    // Ends as the code input of the second pair for spectacles and stays the hand-over box for
    // other kinds, so that Return is handled on whichever input comes last.
    QWidget* last = handOver_;
    if (ref_.kind == OrderKind::Spectacles) {
      for (const Pair pair : bothPairs) {
        const PairFields& fields = pairFields(pair);
        last = ui::edit(order_, fields.workshopCode);
        lines.push_back(
            {QString("Werkstatt %1").arg(int(pair)),
             ui::row({ui::combo(order_, fields.workshop, employeeChoices(employeesAt(session(), oSettings.ShopNumber)))
                          ->chars(6),
                      "Code", last})});
      }
    }
    // The typed text is committed first, and the focus goes to the save button only if that
    // succeeds.
    ui::onKey(last, Qt::Key_Return, [this] {
      if (WriteBuffer()) save_->setFocus();
    });
    return ui::group("Mitarbeiter", ui::fields(lines));
  }

  QWidget* activeList() {
    if (ref_.kind == OrderKind::Spectacles) {
      return ui::group("Auftragsverwaltung", ui::column({removalBox("chkAktiv1", "Brille 1", Pair::First),
                                                         removalBox("chkAktiv2", "Brille 2", Pair::Second)}));
    }
    return ui::group("Auftragsverwaltung",
                     removalBox("chkAktiv", ref_.kind == OrderKind::ContactLenses ? "Linse" : "Hörgerät", Pair::First));
  }

  // Looks up the slot once, while the content is built. If the second pair has slot 17, the
  // caption ends in "Brille 2 / 17". Without a slot the box is disabled and is not added to
  // slots_, so it can't be counted as ticked; spectacles still name the pair there, which tells
  // the two boxes apart.
  CheckBox* removalBox(const QString& name, const QString& subject, Pair pair) {
    const auto slot = activeSlot(session(), ref_, pair);
    QString caption = "aus Auftragsverwaltung entfernen";
    if (slot || ref_.kind == OrderKind::Spectacles) caption += ' ' + subject;
    if (slot) caption += QString(" / %1").arg(slot->recno());
    CheckBox* box = ui::checkInput(name, caption);
    box->setEnabled(slot.has_value());
    if (slot) slots_.emplace_back(box, *slot);
    return box;
  }

  // Reads the boxes anew at each call, so DataChanged and Save go by the ticks of that moment.
  Rows<Aktiv> slotsToEmpty() const {
    Rows<Aktiv> ticked;
    for (const auto& [box, slot] : slots_) {
      if (box->isChecked()) ticked.push_back(slot);
    }
    return ticked;
  }

  // The cursor starts with a condition that matches nothing. The real filter needs the customer
  // number of the order, so this may run only after Init has checked the record.
  void listInvoices() {
    using R = Rechnung;
    invoices_.setFilter(R::lf_nr == ref_.lf_nr && R::kd_nr == order_[Head::kd_nr] && R::basisprint == int(ref_.kind) &&
                        R::ordmark == true);
    Choices choices;
    for (const auto& invoice : invoices_.rows())
      choices.push_back(
          {invoice[R::rechnum], invoice[R::rechnum], {formatMoney(invoice[R::btto]), formatDate(invoice[R::bezdat])}});
    invoiceList_->setChoices(choices);
    // last() both tells whether there is an invoice and moves to the last one, which the next line
    // then shows as chosen. An empty list disables the box.
    invoiceList_->setEnabled(invoices_.last());
    invoiceList_->setValue(invoices_[R::rechnum]);
  }

  // Declared ahead of order_, whose initialiser reads ref_.kind: members are initialised in the
  // order of declaration.
  OrderRef ref_;
  Cursor<Head> order_;
  Cursor<Rechnung> invoices_;
  Record atOpening_;
  std::vector<std::pair<CheckBox*, Row<Aktiv>>> slots_;
  // Set by typing a date or by the pay button, and not taken back when the date is changed again.
  bool isDateEntered_ = false;
  Button* save_ = nullptr;
  // Set while the content is built. The callbacks reach them through this at the time they run, so
  // payment() can refer to handOver_ before handOver() has set it.
  ComboBox *paymentKind_ = nullptr, *invoiceList_ = nullptr, *handOver_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(CompletionWindow, windows::finale, [] {
  return windows::CompletionArguments{{OrderKind::Spectacles, 100009}};
});

}  // namespace optics

/*
 * Builds the buttons that lead from the customer to other windows, and carries out what they do.
 * Buttons that must not act on unsaved data go through one helper that ends the edit mode first
 * and drops the click when that fails. Icons, colours, tips and the credit balance follow the
 * desktop's signals, so they change with the customer or the edit mode. Data from an insurance
 * card go into the shown customer as pending changes and are stored when the edit mode ends.
 */
#include "desktop/customer/windows/customer_buttons.h"

#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "customers/record/rules/credit.h"
#include "customers/record/rules/insurance_card.h"
#include "data/database.h"
#include "desktop/shell/rules/soft_colours.h"
#include "desktop/shell/windows/outside_data.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/insurers.h"
#include "frame/contracts/messaging.h"

namespace desktop {
namespace {

using MessageKind = windows::MessageArguments::Kind;

/// Green or red, light enough for a caption or an icon on it.
QColor signalColour(bool isGood) { return softened(isGood ? Qt::green : Qt::red); }

/// A button that ends an edit mode before it acts.
Button* afterSaving(Desktop& desk, const QString& name, const QString& caption, const std::function<void()>& action) {
  // The action is copied into the click handler, while the desktop is held by reference and has to
  // outlive the button.
  return ui::button(name, caption, [&desk, action] {
    if (desk.editing.checkexit()) action();
  });
}

Button* editButton(Desktop& desk) {
  Button* button =
      ui::iconButton("cmdstedit", "pencil", "Stammdaten bearbeiten", [&desk] { desk.editing.toggleCustomerEdit(); });
  // The icon shows what the next click does: a pencil to begin editing, "save" to end it. It
  // follows the signal, as the mode can also end without this button, for example after a pick
  // from a list.
  desk.editModeChanged.listen(button, [button, &desk] { button->withIcon(desk.editsCustomer() ? "save" : "pencil"); });
  return button->primary();
}

void editInForm(Desktop& desk) {
  const auto saved = desk.opener.oappdoform(windows::custadd, {desk.kd_nr()});
  // Nothing comes back when the form is left without saving. A number other than the shown one
  // means that a new customer was added there, and the desktop moves on to him.
  if (saved && *saved != desk.kd_nr()) desk.navigation.seek(*saved);
}

void sendMessage(Desktop& desk, MessageKind kind) {
  windows::MessageArguments message{.kind = kind, .kd_nr = desk.kd_nr()};
  // telefon4 holds the e-mail address. For the other kinds no recipient is handed over.
  if (kind == MessageKind::Email) message.crecipients = desk.stamm[Stamm::telefon4];
  // Only an e-mail under project 1 goes to the other message window, and only that one is given
  // the order's number.
  const bool isMakersMail = kind == MessageKind::Email && oSettings.yolproject == 1;
  if (isMakersMail) message.lf_nr = desk.auftrag[Auftrag::lf_nr];
  desk.opener.oappdoform(isMakersMail ? windows::comunicprg : windows::comunic, message);
}

Button* messageButton(Desktop& desk, const QString& name, const QString& icon, const QString& tip, MessageKind kind) {
  return afterSaving(desk, name, {}, [&desk, kind] { sendMessage(desk, kind); })->withIcon(icon)->tip(tip);
}

/// Green when the customer takes advertising this way, else red.
Button* showingConsent(Desktop& desk, const Field<Stamm, bool>& consent, Button* button) {
  // Captured by value, so the handler keeps its own copy of the field and does not refer to a
  // parameter that is gone after the return.
  ui::track(button, [=, &desk] { setColours(button, signalColour(desk.stamm[consent])); });
  return button;
}

/// The customer's numbers and e-mail address, one to a line, as the button's tip.
Button* withContactsTip(Desktop& desk, Button* button) {
  desk.customerShown.listen(button, [button, &desk] {
    QStringList contacts;
    for (const auto& field : {Stamm::telefon, Stamm::telefon1, Stamm::telefon2, Stamm::telefon3, Stamm::telefon4}) {
      contacts << desk.stamm[field];
    }
    button->setToolTip(joinFilled(contacts, "\n"));
  });
  return button;
}

Button* moreButton(Desktop& desk) {
  Button* button =
      afterSaving(desk, "cmdMore", "more", [&desk] { desk.opener.oappdoform(windows::kkmore, {desk.kd_nr()}); });
  return withContactsTip(desk, button)->withIcon("chevron-down");
}

QWidget* credit(Desktop& desk) {
  Label* balance = ui::label({}, Label::Look::Strong)->named("lblGutSaldo")->aligned(Qt::AlignRight | Qt::AlignVCenter);
  Button* button = ui::button("cmdguthaben", "GUT", [&desk] {
    DoForm(windows::guthaben, {desk.kd_nr()});
    // Shows the customer again, which raises customerShown and so brings the balance below up to
    // date.
    desk.navigation.refreshform();
  });
  desk.customerShown.listen(button, [=, &desk] {
    // No balance and a balance of zero differ. Without one the label is empty and the button keeps
    // its plain colour; 50 shows "50,00" on green; zero or less shows red.
    const std::optional<Decimal> amount = customers::creditBalance(desk.session, desk.kd_nr());
    balance->setText(amount ? formatMoney(*amount) : QString());
    setColours(button, amount ? signalColour(*amount > 0) : QColor());
  });
  return ui::row({button->tip("Guthaben verwalten"), ui::grow(balance)}, 2);
}

void custpopicd(Desktop& desk) {
  // Without the table of ICD10 groups there is nothing to choose from, so the indications open
  // directly.
  if (!desk.session.database().hasTable("idc10gruppen")) {
    if (desk.editing.checkexit()) openIndications(desk);
    return;
  }
  popup({{"Indikation ICD10",
          [&] {
            desk.opener.oappdoform(windows::prtanamnew, {desk.kd_nr(), "Indikation"});
          }},
         {"Indikation", [&] {
            if (desk.editing.checkexit()) openIndications(desk);
          }}});
}

}  // namespace

QWidget* customerButtons(Desktop& desk) {
  // Each button of such a row may grow, so they share the width of the block.
  const auto shared = [](const std::vector<QWidget*>& buttons) {
    std::vector<ui::Item> items;
    for (QWidget* button : buttons) items.push_back(ui::grow(button));
    return ui::row(items, 2);
  };
  Button* form = afterSaving(desk, "cmdSaveNew", "Kunde", [&desk] { editInForm(desk); });
  Button* addresses = afterSaving(desk, "Tscommandbutton1", "Adresse",
                                  [&desk] { desk.opener.oappdoform(windows::adress, {desk.kd_nr()}); });
  Button* mail = messageButton(desk, "cmdEmail", "envelope", "eMail senden", MessageKind::Email);
  Button* sms = messageButton(desk, "cmdSms", "chat-dots", "SMS senden", MessageKind::Sms);
  QWidget* block = ui::column(
      {editButton(desk), shared({form->tip("Speichern + neu anlegen"), addresses->tip("Speichern + neu anlegen")}),
       shared({showingConsent(desk, Stamm::werbmail, mail), showingConsent(desk, Stamm::werbsms, sms),
               messageButton(desk, "cmdCall", "telephone", "Kunden anrufen", MessageKind::Call)}),
       moreButton(desk), credit(desk)},
      2);
  // The number 0 stands for no customer shown. One condition on the block covers all the buttons
  // in it.
  ui::enabledWhen(block, [&desk] { return desk.kd_nr() != 0; });
  return block;
}

Button* indicationButton(Desktop& desk) {
  return ui::button("cmdIndikation", "Ind.", [&desk] { custpopicd(desk); })->enabledWhen([&desk] {
    return desk.kd_nr() != 0;
  });
}

void openIndications(Desktop& desk) {
  // The window is asked for hearing aids or spectacles only; with a contact lens order, or any
  // other kind, it opens for spectacles.
  const OrderKind kind = desk.kind() == OrderKind::HearingAids ? OrderKind::HearingAids : OrderKind::Spectacles;
  desk.opener.oappdoform(windows::indikation, {.kd_nr = desk.kd_nr(), .kind = kind});
}

Button* practiceButton(Desktop& desk) {
  // Trimmed and in capitals, so a setting of " ifa " is also recognised. Any other value gives no
  // button, and the caller has to accept null.
  const QString program = oSettings.CSPTyp.trimmed().toUpper();
  const auto button = [&](const QString& caption, const QString& tip, std::function<void()> merge) {
    return ui::button("Tscommandbutton4", caption, std::move(merge))->tip(tip);
  };
  if (program == "IFA") return button("IFA -> Yol", "Daten aus IFA übernehmen", [] { DoForm("ifamerge"); });
  if (program == "PDS") return button("PDS -> Yol", "Daten aus PDS übernehmen", [&desk] { pdsmerge(desk, "STAMM"); });
  return nullptr;
}

Button* telephoneButton(Desktop& desk) {
  Button* button =
      ui::iconButton("cmdMore1", "telephone-plus", "Telefon und email", [&desk] { desk.opener.showTelephone(); });
  return withContactsTip(desk, button);
}

Button* cardButton(Desktop& desk) {
  if (!customers::hasTerminalReader()) return nullptr;
  Button* button = ui::iconButton("cmdKarte", "credit-card-2-front", "Versichertenkarte einlesen", [&desk] {
    // The request comes first, as the reading afterwards takes the card's data from the same path.
    customers::requestTerminalCard(oSettings.CardReader);
    terminalread(desk, oSettings.CardReader);
  });
  // Reading assigns to the customer's fields, which may change only in the edit mode.
  return button->enabledWhen([&desk] { return desk.editsCustomer(); });
}

void terminalread(Desktop& desk, const QString& tcCardReaderPath) {
  // An unreadable file is refused here, before the question is asked and before the customer is
  // touched.
  const customers::TerminalCard card = customers::readTerminalCard(tcCardReaderPath);
  // The default answer is No, and then nothing is assigned. After "Ja" the fields are pending in
  // the cursor and not yet in the table.
  if (confirm(card.summary, "Daten einlesen?", Answer::No)) desk.stamm.assign(card.fields);
}

}  // namespace desktop

/*
 * Shows a receipt's address either as single fields or as four whole postal lines, with the bank
 * data beside it. The constructor creates both sets of boxes, and `postal_` decides which set is
 * visible and which one `address()` reads. The panel starts with the single fields;
 * `takeFurtherAddress()` fills the postal lines and switches over, and nothing switches back.
 * Edits stay in the boxes until a caller asks for `address()`.
 */
#include "money/register/windows/address_panel.h"

#include "core/text.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/customers/adress.h"
#include "data/tables/frame/popdat.h"
#include "frame/contracts/customers.h"
#include "frame/controls/post_code.h"
#include "frame/windows.h"

namespace money {
namespace {

constexpr int longestText = 50;

TextBox* textBox(const QString& name, const QString& toolTip, const QString& text, int chars = 24) {
  return ui::textInput(name, longestText)->tip(toolTip)->chars(chars)->withValue(text);
}

// Raises only the first character and leaves the rest as typed: "franz huber" becomes "Franz
// huber". Empty text stays empty.
TextBox* nameBox(const QString& name, const QString& toolTip, const QString& text) {
  return textBox(name, toolTip, text)->wide()->validate([](const Value& typed) {
    return typed.toText().left(1).toUpper() + typed.toText().mid(1);
  });
}

QString textOf(const Input* input) { return input->value().toText(); }

}  // namespace

AddressPanel::AddressPanel(const Session& session, const Receipt& receipt, const std::function<bool()>& editing)
    : session_(session), kd_nr_(receipt.kd_nr) {
  const ReceiptAddress& start = receipt.address;
  // These calls also set the member pointers that `address()` and `focusFirst()` use without a
  // null check, so both sets must be built here even though one is hidden.
  auto* single = singleFields(start);
  auto* postal = postalLines();
  auto* bank = ui::fields({{"Bank", nameBox("txtBank", "Bank", start.ccustbank)->keep(bank_)},
                           {"Kontonummer", textBox("txtKtoNr", "Kontonummer", start.cktonr)->wide()->keep(account_)},
                           {"BLZ / BIC", textBox("txtBLZ", "Bankleitzahl", start.cblz, 14)->keep(bankCode_)}});
  ui::visibleWhen(single, [this] { return !postal_; });
  ui::visibleWhen(postal, [this] { return postal_; });
  // Hidden bank boxes keep their values, and `address()` returns them whether or not `editing`
  // holds.
  ui::visibleWhen(bank, editing);
  ui::fill(this, ui::row({ui::grow(single), ui::grow(postal), ui::grow(bank)}, 32));
  ui::editableWhen(this, editing);
}

QWidget* AddressPanel::singleFields(const ReceiptAddress& start) {
  const auto list = [this](const QString& name, const QString& toolTip, const FieldOf<QString>& column) {
    return ui::comboInput(name, textChoices(selectionList(session_, column)))->typable()->tip(toolTip)->chars(10);
  };
  salutation_ = list("comboAnrede", "Anrede", Popdat::anrede)->withValue(start.cAnrede);
  title_ = list("comboTitel", "Titel", Popdat::titel)->withValue(start.cTitel);
  // The handlers are attached after the start values are set, so filling the boxes cannot run
  // them. `firstName_` is still null at this point; capturing `this` means it is read only when a
  // choice is made.
  salutation_->onChange([this] { title_->setFocus(); });
  title_->onChange([this] { firstName_->setFocus(); });
  postCode_ = textBox("txtPlz", "Postleitzahl", start.cPlz, 6);
  town_ = textBox("txtOrt", "Ort", start.cOrt, 14);
  return ui::fields({{"Anrede / Titel", ui::row({salutation_, title_})},
                     {"Vorname", nameBox("txtVorname", "Vorname", start.cVorname)->keep(firstName_)},
                     {"Name", nameBox("txtName", "Name", start.cName)->keep(name_)},
                     {"Straße", nameBox("txtStrasse", "Strasse", start.cStrasse)->keep(street_)},
                     {"Plz / Ort", new PostCodeAndTown(postCode_, town_)}});
}

QWidget* AddressPanel::postalLines() {
  // Takes the member by reference so that `keep` can set it. The lines start empty until
  // `takeFurtherAddress()` fills them.
  const auto line = [](const QString& name, TextBox*& member) { return textBox(name, {}, {})->wide()->keep(member); };
  return ui::fields({{"Anrede", line("txtAnrede", salutationLine_)},
                     {"Name", line("txtZeileName", nameLine_)},
                     {"Straße", line("txtZeileStrasse", streetLine_)},
                     {"Plz / Ort", line("txtZeileOrt", townLine_)}});
}

ReceiptAddress AddressPanel::address() const {
  // In postal mode title, first name and post code stay empty, and `cOrt` holds the whole line
  // with post code and town. The other branch is positional, so its order must match the
  // declaration of `ReceiptAddress`.
  ReceiptAddress address =
      postal_ ? ReceiptAddress{.cAnrede = textOf(salutationLine_),
                               .cName = textOf(nameLine_),
                               .cStrasse = textOf(streetLine_),
                               .cOrt = textOf(townLine_)}
              : ReceiptAddress{textOf(salutation_), textOf(title_),    textOf(firstName_), textOf(name_),
                               textOf(street_),     textOf(postCode_), textOf(town_)};
  address.ccustbank = textOf(bank_);
  address.cktonr = textOf(account_);
  address.cblz = textOf(bankCode_);
  return address;
}

QString AddressPanel::customerText() const {
  const ReceiptAddress to = address();
  // With postal lines only `cName` can be filled, so the text is the name line alone.
  return joinFilled({to.cName, to.cVorname, to.cTitel});
}

void AddressPanel::takeFurtherAddress() {
  using A = Adress;
  // A dialog closed without a result counts as 0 and leaves panel and mode as they were. 1 takes
  // `zeile12` to `zeile15`, any other number `zeile2` to `zeile5`.
  const int which = DoFormRetVal(windows::adress, {kd_nr_, "POS"}).value_or(0);
  const auto row = session_.find<A>(A::kd_nr == kd_nr_);
  if (which == 0 || !row) return;
  const bool first = which == 1;
  salutationLine_->setValue((*row)[first ? A::zeile12 : A::zeile2]);
  nameLine_->setValue((*row)[first ? A::zeile13 : A::zeile3]);
  streetLine_->setValue((*row)[first ? A::zeile14 : A::zeile4]);
  townLine_->setValue((*row)[first ? A::zeile15 : A::zeile5]);
  postal_ = true;
}

}  // namespace money

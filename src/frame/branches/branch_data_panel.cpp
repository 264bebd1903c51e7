/*
 * Lays out the entry fields of a branch over one cursor that its controls share, and supplies the
 * starting values of a new branch. The constructor builds three groups: address, bank accounts and
 * official numbers. Some fields reach beyond themselves: leaving the number or the short name may
 * carry it over to the billing fields, and changing the billing number makes the invoice number
 * panel recompute. Contract-partner numbers are checked as they are entered.
 */
#include "frame/branches/branch_data_panel.h"

#include "core/checks.h"
#include "core/error.h"
#include "frame/controls/post_code.h"

namespace {

// Holds the fields of one account, so that `banks` can name a member once and take it from both
// accounts to build a row with two columns.
struct BankAccount {
  Field<Filialen, QString> bank, iban, bic, bankCode, number;
};
constexpr BankAccount firstAccount{Filialen::bank1, Filialen::iban1, Filialen::swift1, Filialen::blz1, Filialen::ktnr1};
constexpr BankAccount secondAccount{Filialen::bank2, Filialen::iban2, Filialen::swift2, Filialen::blz2,
                                    Filialen::ktnr2};

// The choices are numbered by their place, so an entry put in between would shift the meaning of
// numbers already stored.
Choices federalStates() {
  return numberedChoices({"", "Wien", "Niederösterreich", "Burgenland", "Oberösterreich", "Steiermark", "Kärnten",
                          "Salzburg", "Tirol", "Vorarlberg"},
                         0);
}

/// Billing goes under the branch's own number and name until the user says otherwise: while it is empty or the copy
/// of what the field held, it follows the field.
TextBox* alsoFilling(const AnyCursor& branch, const FieldInfo& field, const FieldInfo& billing) {
  TextBox* box = ui::edit(branch, field);
  return box->onLeave([=] {
    // A locked box is only being passed through, and at the end of the cursor there is no record
    // to fill.
    if (box->isLocked() || branch.eof()) return;
    const Value billed = branch.value(billing);
    // The stored value is compared because the field itself already holds the new one: with 7
    // stored and 7 billed, typing 8 makes the billing number 8, while a billing number of 3 stays
    // 3.
    if (billed.isEmpty() || billed == branch.record().stored().value(field))
      branch.setValue(billing, branch.value(field));
  });
}

}  // namespace

// The billing number starts equal to the branch's own. The sort text "12345" names all five number
// parts, and all five switches are on to match. The two have to agree, since `InvoiceNumberPanel`
// takes a part's digit out or appends it as its switch changes.
std::vector<Assignment> newBranchValues(qint64 number) {
  return {Filialen::fil_nr.to(number),  Filialen::abmit_nr.to(number),
          Filialen::rechvalue.to("0"),  Filialen::rechfosort.to("12345"),
          Filialen::rechyear.to(true),  Filialen::rechmonth.to(true),
          Filialen::rechfilnr.to(true), Filialen::rechchr.to(true),
          Filialen::rechnum.to(true),   Filialen::restorenum.to(int(CounterReset::Yearly)),
          Filialen::resmonth.to(1)};
}

BranchDataPanel::BranchDataPanel(Cursor<Filialen> branch, InvoiceNumberPanel& invoiceNumber)
    : branch_(std::move(branch)) {
  // `number_` is set while `address` runs, so `numberBox` has a box to answer only once this
  // layout is built.
  ui::fill(this, ui::row({address(invoiceNumber), ui::column({banks(), numbers()})}));
}

// A change handler captures the panel by reference, so the panel has to live as long as the
// controls made here.
QWidget* BranchDataPanel::address(InvoiceNumberPanel& invoiceNumber) {
  const auto edit = [this](const FieldInfo& field) { return ui::edit(branch_, field); };
  return ui::group(
      "Filiale",
      ui::fields(
          {{"Nummer / Kurzname", ui::row({alsoFilling(branch_, Filialen::fil_nr, Filialen::abmit_nr)->keep(number_),
                                          alsoFilling(branch_, Filialen::kurzname, Filialen::abkurznam),
                                          ui::check(branch_, Filialen::outlet, " Outlet")})},
           {"Abrechnung mit",
            ui::row({edit(Filialen::abmit_nr)->onChange([&invoiceNumber] { invoiceNumber.renumber(); }),
                     edit(Filialen::abkurznam)})},
           {"Titel", edit(Filialen::titel)->wide()},
           {"Name", edit(Filialen::name1)->wide()},
           {"", edit(Filialen::name2)->wide()},
           {"Straße", edit(Filialen::strasse)->wide()},
           {"Plz / Ort", new PostCodeAndTown(branch_, Filialen::plz, Filialen::ort)},
           {"Bundesland",
            ui::row({ui::combo(branch_, Filialen::bl, federalStates()), "Gebiet", edit(Filialen::area)->chars(14)})},
           {"Telefon", edit(Filialen::telefon)},
           {"Fax", edit(Filialen::fax)},
           {"E-Mail", edit(Filialen::email)->wide()},
           {"Umsatzziel",
            ui::row({edit(Filialen::sollbetr)->chars(12), "oder Prozent", edit(Filialen::sollproz)->chars(6)})}}));
}

QWidget* BranchDataPanel::banks() {
  const auto line = [this](const char* caption, Field<Filialen, QString> BankAccount::*field) -> std::vector<ui::Item> {
    const auto box = [&](const BankAccount& account) {
      TextBox* box = ui::edit(branch_, account.*field)->chars(22);
      // Only the IBAN row gets the IBAN handling; comparing the member pointer tells which row is
      // being built.
      return field == &BankAccount::iban ? box->iban() : box;
    };
    return {caption, box(firstAccount), box(secondAccount)};
  };
  return ui::group("Bankverbindungen",
                   ui::table({line("Bank", &BankAccount::bank),
                              line("IBAN", &BankAccount::iban),
                              line("BIC", &BankAccount::bic),
                              line("Bankleitzahl", &BankAccount::bankCode),
                              line("Kontonummer", &BankAccount::number),
                              {"Kontoinhaber", ui::spanning(2, ui::edit(branch_, Filialen::kontoname)->wide())}}));
}

QWidget* BranchDataPanel::numbers() {
  const auto edit = [this](const FieldInfo& field, const char* tip) { return ui::edit(branch_, field)->tip(tip); };
  // The billing writes the contract-partner numbers as numbers: one that is not is refused where it is typed.
  const auto partner = [&](const FieldInfo& field, const char* tip) {
    // A blank entry passes and is kept as an empty text; for any other, a fault stops the entry
    // with its message. What passes is trimmed before it is kept.
    return edit(field, tip)->chars(7)->validate([](const Value& value) {
      const QString fault = value.toText().trimmed().isEmpty() ? QString() : contractPartnerFault(value.toText());
      if (!fault.isEmpty()) throw Refusal(fault);
      return Value(value.toText().trimmed());
    });
  };
  return ui::group("Kennnummern",
                   ui::fields({{"UID-Nummer", edit(Filialen::atunr, "ATU Nummer")->chars(15)},
                               {"DVR-Nummer", edit(Filialen::dvrnr, "Datenverarbeitungsregisternummer")},
                               {"HV-Vertragspartnernummer",
                                ui::row({partner(Filialen::vpnr, "HV-Vertragspartnernummer für Brille"),
                                         partner(Filialen::vpnr2, "HV-Vertragspartnernummer für Linse"),
                                         partner(Filialen::vpnr3, "HV-Vertragspartnernummer für Hörgerät")})},
                               {"HV-Adresscode", edit(Filialen::vpadr, "HV-Adreßcode")},
                               {"IK-Nummer", edit(Filialen::iknr, "IK Nummer nur für Deutschland")}}));
}

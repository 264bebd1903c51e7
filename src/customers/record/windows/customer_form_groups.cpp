/*
 * Lays out the insurance, contact, bank and memo groups of the customer form from controls that
 * CustomerFields and InsurerFields supply. What is shown depends on two kinds of conditions: the
 * country and its insurers are looked at once while building, whereas insurer, insured status and
 * standalone mode are tested by functions attached to the controls. Those functions refer to the
 * field objects long after the builders have returned, so both objects must outlive the controls.
 * Values derived from a tick or a choice go into the record, from which the other controls show
 * them.
 */
#include "customers/record/windows/customer_form_groups.h"

#include "core/settings.h"
#include "core/variants.h"
#include "customers/record/rules/customer_record.h"
#include "data/counters.h"
#include "data/tables/frame/popdat.h"
#include "frame/contracts/insurers.h"
#include "frame/field_labels.h"
#include "frame/windows.h"

namespace customers {
namespace {

using Lines = std::vector<ui::Captioned>;

bool isStandalone() { return oSettings.Standalone == 1; }
// Read from the record on each call, so the lines of the main insured person follow the choice in
// insuredStatus().
bool isCoInsured(const CustomerFields& fields) {
  return InsuredAs(fields.stamm[Stamm::svwahl]) == InsuredAs::CoInsured;
}

// Gives all controls of a block the same condition, so they appear and disappear together. The
// caption is left empty.
void append(Lines& lines, const std::vector<QWidget*>& controls, const std::function<bool()>& isShown) {
  for (QWidget* control : controls) {
    ui::visibleWhen(control, isShown);
    lines.push_back({"", control});
  }
}

// There are three forms of this line. Outside Germany a button opens the choice of insurers; in
// Germany there are two ways to choose if German insurers are stored, and just the name if not.
QWidget* insurerLine(const CustomerFields& fields, const InsurerFields& insurer) {
  TextBox* name = insurer.name()->chars(14)->wide();
  // The details must be there before Tab looks for the next field.
  name->onChange([name] { refreshTracked(*name->window()); });
  // name is a local pointer and has to be copied, because the function runs after insurerLine()
  // has returned. A choice that is broken off yields nothing and leaves the insurer as it was.
  const auto choose = [&insurer, name] {
    if (const auto chosen = insurer.chooseInsurer(name)) insurer.kassepop(*chosen);
  };
  // Starts the address book at the insurer already entered. A result is passed on by its name and
  // number through the same kassepop() as a direct choice.
  const auto openAddressBook = [&] {
    const auto chosen = DoFormRetVal(windows::kassform, {fields.stamm[Stamm::kasse], fields.stamm[Stamm::kassnum]});
    if (chosen) insurer.kassepop({chosen->kasse, chosen->kassnum});
  };
  if (!isCountry(Country::Germany)) return ui::row({name, ui::button("cmdKasse", " Kasse >", choose)}, 4);
  if (!hasGermanInsurers(fields.session)) return name;
  Button* byArtCode = ui::button("Tscommandbutton1", " S-Kasse >", choose);
  return ui::row({name, byArtCode->visibleWhen([&fields] { return !fields.stamm[Stamm::kasse].isEmpty(); }),
                  ui::iconButton("cmdKassform", "hospital", "Krankenkassen", openAddressBook)},
                 4);
}

QWidget* insuredStatus(const CustomerFields& fields) {
  // The position in this list is the number kept in svwahl, starting with 0 for the empty entry:
  // "Mitversicherter bei" is 2. A new text in the middle would give stored numbers another
  // meaning.
  const QStringList states{"", "Kunde ist selbst Hauptversichert", "Kunde ist Mitversicherter bei", "keine Angaben"};
  return ui::combo(fields.stamm, Stamm::svwahl, numberedChoices(states, 0))->wide()->onChange([&fields] {
    // The main insured person often has the same surname, so a customer "Huber" proposes "Huber"
    // there. A name already entered is kept, and then the focus isn't moved either.
    if (!isCoInsured(fields) || !fields.stamm[Stamm::mname].isEmpty()) return;
    fields.stamm.set(Stamm::mname, fields.stamm[Stamm::name]);
    fields.focus(Stamm::mname);
  });
}

// The page is chosen when the form is built and does not change while it is open. Austrian rules
// put the birth date beside the insurance number and add employer and occupation; otherwise expiry
// date and status fields take their place.
std::vector<QWidget*> countryPage(const CustomerFields& fields, const InsurerFields& insurer) {
  if (followsAustrianRules()) {
    return {ui::row({insurer.insuranceNumber(), ui::display(fields.stamm, Stamm::gebdat)->named("txtVersGebdat")}, 4),
            ui::row({fields.edit(Stamm::dienstgeb)->chars(12)->wide(),
                     fields.suggesting(Stamm::beruf, Popdat::beruf)->chars(12)})};
  }
  return {ui::row({insurer.insuranceNumber()->wide(), fields.edit(Stamm::expdate)->chars(7)->named("TxtExpDat")}),
          ui::row({fields.edit(Stamm::verstat)->chars(8)->wide(), fields.edit(Stamm::staterg)->chars(7)})};
}

std::vector<QWidget*> mainInsuredPerson(const CustomerFields& fields, const InsurerFields& insurer) {
  return {ui::row({fields.properName(Stamm::mname)->chars(12)->wide(), fields.properName(Stamm::mvorname)->chars(12)}),
          ui::row({insurer.mainInsuranceNumber(), insurer.mainBirthDate()->named("txtMVersGebdat"),
                   fields.age(Stamm::mgebdat)->named("txtAlterVersichert")},
                  4),
          ui::row({insurer.mainSalutation(), insurer.mainTitle()->chars(8)->wide(), fields.edit(Stamm::mgesch)}),
          ui::row({fields.edit(Stamm::mdienstgeb)->chars(12)->wide(),
                   fields.suggesting(Stamm::mberuf, Popdat::beruf)->chars(12)})};
}

// Employer, occupation and hobby are left out in standalone mode, as is the text that spells out
// the consent. The ticks themselves remain, so consent can be recorded there too.
QWidget* waysOfContact(const CustomerFields& fields) {
  const Cursor<Stamm>& stamm = fields.stamm;
  Lines lines;
  for (const auto& field : {Stamm::telefon, Stamm::telefon1, Stamm::telefon2, Stamm::telefon3, Stamm::telefon4}) {
    lines.push_back({"", fields.edit(field)->chars(24)->wide()});
  }
  TextBox* mailing = ui::textInput("txtMailing")->chars(12)->showing([&stamm] {
    return stamm[Stamm::werbja] ? "Werbung Ja" : "Keine Werbung";
  });
  lines.push_back({"Einwilligung", ui::row({ui::check(stamm, Stamm::werbja, "Werbung"), unlessStandalone(mailing)})});
  lines.push_back({"", ui::row({ui::check(stamm, Stamm::werbsms, "Werbung SMS"),
                                ui::check(stamm, Stamm::werbmail, "Werbung email")})});
  append(lines,
         {fields.edit(Stamm::dienstgeb)->chars(24)->wide(), fields.suggesting(Stamm::beruf, Popdat::beruf)->wide(),
          fields.suggesting(Stamm::hobby, Popdat::hobby)->wide()},
         std::not_fn(isStandalone));
  return ui::fields(lines);
}

QWidget* marksAndCards(const CustomerFields& fields) {
  const Cursor<Stamm>& stamm = fields.stamm;
  CheckBox* regular = ui::check(stamm, Stamm::stammkunde, "Stammkunde")->onChange([&stamm] {
    // The number of a regular customer is his customer number with "001" appended: 100003 becomes
    // "100003001". Removing the tick empties it, and a new tick gives the same number again.
    stamm.set(Stamm::stammkunr, stamm[Stamm::stammkunde] ? QString::number(stamm[Stamm::kd_nr]) + "001" : QString());
  });
  CheckBox* debit = ui::check(stamm, Stamm::abbu, "Abbucher")->named("chkAbbucher")->onChange([&] {
    // A number is drawn from the counter only while the customer has none. Removing the tick keeps
    // it, so ticking again does not use up another.
    if (stamm[Stamm::abbu] && stamm[Stamm::cspkd_nr] == 0)
      stamm.set(Stamm::cspkd_nr, newDebitCustomerNumber(fields.session));
  });
  TextBox* debitNumber = ui::display(stamm, Stamm::cspkd_nr)->blankZero()->named("txtcsp_kd_nr");
  // The tick and its number share one condition: never in standalone mode, and otherwise only for
  // one firm or with the project setting switched on.
  for (QWidget* control : std::initializer_list<QWidget*>{debit, debitNumber}) {
    ui::visibleWhen(control, [] { return !isStandalone() && (isFirm("DORVANT") || oSettings.yolproject == 1); });
  }
  Label* referral = ui::label("Empfehlungskarte", Label::Look::Caption)->named("lblEmpfkarte")->visibleWhen([] {
    return !isStandalone() && !isFirm("DORVANT");
  });
  // Makes a pair of table cells from a control and its label. Rows whose first cell is a tick box
  // or a label of their own are written out instead.
  const auto labelled = [](QWidget* control) { return std::vector<ui::Item>{ui::labelFor(control), control}; };
  return ui::table(
      {labelled(unlessStandalone(fields.edit(Stamm::kuncard)->wide())),
       {referral, unlessStandalone(fields.edit(Stamm::empfkunr)->chars(15)->wide())},
       {unlessStandalone(regular), unlessStandalone(ui::display(stamm, Stamm::stammkunr)->chars(15)->wide())},
       {debit, debitNumber},
       {ui::check(stamm, Stamm::sammel, "Firmenkunde"),
        ui::combo(stamm, Stamm::samgruppe, textChoices({"Firmenkunde"}))->typable()->wide()},
       labelled(fields.edit(Stamm::uidnr)->chars(15)->wide()->named("txtuid")),
       {unlessStandalone(ui::check(stamm, Stamm::zuversich, "Zusatzversichert")),
        unlessStandalone(ui::check(stamm, Stamm::screening, "Screening"))},
       labelled(unlessStandalone(fields.edit(Stamm::ersatzdat))),
       labelled(unlessStandalone(fields.edit(Stamm::anlegdat)))},
      5);
}

}  // namespace

QWidget* insuranceGroup(const CustomerFields& fields, const InsurerFields& insurer) {
  // Copied into the functions below that need it, since this local is gone when they run. Only
  // fields is held by reference.
  const auto hasInsurer = [&fields] { return !fields.stamm[Stamm::kasse].isEmpty(); };
  Lines lines{{"", insurerLine(fields, insurer)}};
  append(lines, {ui::row({insurer.number()->chars(9), insurer.group()->chars(14)->wide()})}, hasInsurer);
  // The e-card brings a number but no insurer.
  append(lines, countryPage(fields, insurer),
         [=, &fields] { return hasInsurer() || !fields.stamm[Stamm::vers_nr].isEmpty(); });
  append(lines, {insuredStatus(fields)}, hasInsurer);
  // Depends on the insured status alone, not on the insurer.
  append(lines, mainInsuredPerson(fields, insurer), [&fields] { return isCoInsured(fields); });
  return ui::group("Krankenkasse", ui::fields(lines));
}

QWidget* contactGroup(const CustomerFields& fields) {
  return ui::group("Kommunikation u. Information",
                   ui::row({ui::grow(waysOfContact(fields)), ui::grow(marksAndCards(fields))}, 24));
}

QWidget* bankGroup(const CustomerFields& fields) {
  // Gives the boxes a common width of 27 characters; the bank code narrows its own to 11
  // afterwards to make room for the date beside it.
  const auto box = [&](const FieldInfo& field) { return fields.edit(field)->chars(27)->wide(); };
  return ui::group(
      "Bankverbindung",
      ui::fields({{"", box(Stamm::custbank)},
                  {"", box(Stamm::ktonr)->named("txtiban")->iban()},
                  {"", box(Stamm::ecinhaber)},
                  {"", ui::row({box(Stamm::blz)->chars(11)->named("txtbic"), fields.edit(Stamm::sepaseit)})}}));
}

QWidget* memoGroup(const CustomerFields& fields) {
  const auto memo = [&](const QString& name, const FieldInfo& field, const QString& caption) {
    MemoBox* box = ui::memo(fields.stamm, field)->named(name);
    // Tab writes a tab into the memo and does not leave it.
    box->setTabChangesFocus(false);
    return ui::grow(ui::column({ui::label(caption, Label::Look::Heading), box}, 5));
  };
  return ui::group({}, ui::row({memo("edtMemo", Stamm::bbem, "Stamm-Memo Brille"),
                                memo("edtMemoC", Stamm::cbem, "Stamm-Memo Linsen"),
                                memo("edtMemoH", Stamm::hbem, "Stamm-Memo Hörgeräte")}));
}

// The condition is tested again whenever visibility is refreshed, not just once here. The comma
// hands the control back, so the call can be wrapped around it inside a layout. As the result is a
// plain QWidget, calls such as wide() or named() have to come before.
QWidget* unlessStandalone(QWidget* control) { return ui::visibleWhen(control, std::not_fn(isStandalone)), control; }

}  // namespace customers

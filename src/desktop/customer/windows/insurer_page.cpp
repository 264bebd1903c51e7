/*
 * Builds the insurer card in one of two layouts, chosen once when the page is constructed. Both
 * take their shared insurer controls from `insurer_` and the remaining customer fields from
 * `fields_`. A new insurer comes from the pick button, from the address book or, in the German
 * layout, from the list of frequent ones, and each of these ends in `insurer_.kassepop`. The
 * controls follow the shown record through listeners and conditions that hold references to the
 * desk, so the desk has to outlive the page.
 */
#include "desktop/customer/windows/insurer_page.h"

#include "core/variants.h"
#include "customers/record/rules/customer_record.h"
#include "frame/contracts/insurers.h"

namespace desktop {
namespace {

using namespace customers;

constexpr int lineSpacing = 2;

/// 0 without a remark, else its priority from 1 to 3.
int remarkPriority(const Row<Kadress>& insurer) {
  // Trimming serves just the test for emptiness. The prefix below is compared with the remark as
  // stored, so a leading blank hides it.
  const QString remark = insurer[Kadress::bem];
  if (remark.trimmed().isEmpty()) return 0;
  for (int priority = 1; priority <= 3; ++priority) {
    // The prefix counts from 0 and the priority from 1: "X0" gives 1, "X1" gives 2, "X2" gives 3.
    // Marker and prefix are tested together on each level, so the lower one wins: `xmem` 3 with a
    // remark starting "X0" gives 1.
    if (insurer[Kadress::xmem] == priority || remark.startsWith(QString("X%1").arg(priority - 1))) return priority;
  }
  // A remark without marker or prefix still yields 1, because 0 means that there is no remark.
  return 1;
}

}  // namespace

InsurerPage::InsurerPage(Desktop& desk, const CustomerFields& fields)
    : desk_(desk), fields_(fields), insurer_(fields, InsurerFields::Host::Desktop) {
  setObjectName("pgfAOrD");
  setRole(this, "card");
  ui::fill(this, followsAustrianRules() ? austrianPage() : germanPage());
  layout()->setContentsMargins(6, 0, 4, 0);
}

QWidget* InsurerPage::insurerLine(TextBox* number) {
  Button* pick = ui::button("cmdKasse", " S-Kasse >", [this] { pickInsurer(); });
  // Without focus the button stays out of the tab order, and a click leaves the focus in the field
  // that had it.
  pick->withIcon("hospital")->enabledWhen([this] { return desk_.kd_nr() != 0; })->setFocusPolicy(Qt::NoFocus);
  return ui::row({insurer_.name()->chars(12)->wide(), number, pick}, 3);
}

QWidget* InsurerPage::austrianPage() {
  const Cursor<Stamm>& stamm = desk_.stamm;
  TextBox* birth = fields_.edit(Stamm::gebdat)->named("txtVersGebdat")->tip("Teil 2 = Geburtsdatum");
  birth->visibleWhen([&stamm] { return !stamm[Stamm::kasse].isEmpty(); });

  ComboBox* salutation = insurer_.mainSalutation();
  // Tab and Return go on to the telephone field, whatever the layout puts after the salutation.
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) fields_.leadOn(salutation, key, Stamm::telefon);
  const auto ifCoInsured = [&stamm](QWidget* control) {
    // Its room stays, so that the page does not shift from one customer to the next.
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
    // The comparison relies on the order of the enumerators: `CoInsured` and whatever follows it
    // show the main insured's rows.
    ui::visibleWhen(control, [&stamm] { return InsuredAs(stamm[Stamm::svwahl]) >= InsuredAs::CoInsured; });
    return control;
  };
  const auto caption = [&](const QString& text) { return ifCoInsured(ui::label(text, Label::Look::Caption)); };
  QWidget* names = ui::row({fields_.properName(Stamm::mname)->chars(12)->wide()->tip("Name des Versicherten"),
                            fields_.properName(Stamm::mvorname)->chars(12)->wide()->tip("Vorname des Versicherten")},
                           3);
  QWidget* numbers = ui::row(
      {insurer_.mainInsuranceNumber(), insurer_.mainBirthDate(), salutation->wide(), ui::display(stamm, Stamm::mgesch)},
      3);
  return ui::named("pageAustria", ui::table({{"Kasse", insurerLine(insurer_.number()->chars(5))},
                                             {"Vers.-Nr.", ui::row({insurer_.insuranceNumber(), birth, ui::stretch(),
                                                                    "Bewilligung", ui::space(3), lastApproval()},
                                                                   3)},
                                             {"Gruppe", insurer_.group()->chars(16)->wide()},
                                             {caption("Versichert bei"), ifCoInsured(names)},
                                             {caption("Vers.-Nr."), ifCoInsured(numbers)}},
                                            lineSpacing));
}

TextBox* InsurerPage::lastApproval() {
  TextBox* box = fields_.edit(Stamm::ersatzdat)->tip("Letzte Bewilligung");
  // One box serves three date columns. It starts on `ersatzdat` and is bound anew whenever an
  // order is shown; with no order it keeps its last column.
  desk_.orderShown.listen(box, [this, box] {
    // Indexed by the order kind minus 1, so the columns have to stand in the sequence of the
    // `OrderKind` values.
    constexpr Field<Stamm, QDate> ofKind[] = {Stamm::brersatz, Stamm::ersatzdat, Stamm::hgersatz};
    if (desk_.order()) box->bind(desk_.stamm, ofKind[int(desk_.kind()) - 1]);
  });
  return box;
}

QWidget* InsurerPage::germanPage() {
  TextBox* number = insurer_.number()->chars(9);
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Return}) {
    number->onKey(key, [this, number] {
      // Read before the commit, so that it judges the customer as he was when the key was pressed.
      // With neither a typed number nor an insurer the insurance number is pointless, and the
      // focus skips to the telephone.
      const bool isUninsured = number->text().trimmed().isEmpty() && desk_.stamm[Stamm::kasse].isEmpty();
      // A number that is not accepted keeps the focus in its box.
      if (number->commit()) fields_.focus(isUninsured ? Stamm::telefon : Stamm::vers_nr);
    });
  }
  const auto box = [this](const FieldInfo& field, const QString& tip) {
    return fields_.edit(field)->chars(8)->tip(tip);
  };
  return ui::named("pageGermany",
                   ui::table({{"Kasse", insurerLine(number)},
                              {"Vers.-Nr.", insurer_.insuranceNumber()->wide()},
                              {"Status", ui::row({box(Stamm::verstat, "Versicherungsstatus")->wide(), "Ergänzung",
                                                  box(Stamm::staterg, "Statusergänzung")})},
                              {"Gültig bis", box(Stamm::expdate, "Karte gültig bis")->named("TxtExpDat")},
                              {"Häufige", ui::row({frequentInsurers(), addressBookButton()}, 3)}},
                             lineSpacing));
}

ComboBox* InsurerPage::frequentInsurers() {
  const std::vector<Insurer> frequent = mostFrequentInsurers(desk_.session);
  Choices choices;
  // The choices are numbered from 1, which leaves 0 for "nothing chosen". The handler below turns
  // the number back into an index: choice 3 is `frequent[2]`.
  for (const Insurer& insurer : frequent) choices.push_back({choices.size() + 1, insurer.kasse, {insurer.kassnum}});
  ComboBox* list = ui::comboInput("combohaeufig", choices)->named("combokasse")->chars(16)->wide()->withValue(0);
  // The handler keeps its own copy of the list, as the local one is gone by the time a choice is
  // made. The list is read once, when the page is built.
  return list->onChange([this, list, frequent] {
    insurer_.kassepop(frequent[list->value().toInt() - 1]);
    // Back to the empty choice, so that the same insurer can be picked again for the next
    // customer.
    list->setValue(0);
  });
}

Button* InsurerPage::addressBookButton() {
  Button* button = ui::iconButton("cmdKassform", "file-earmark", "Krankenkassen", [this] { openAddressBook(); });
  desk_.orderShown.listen(button, [this, button] {
    const QString number = desk_.stamm[Stamm::kassnum];
    const bool looksUp = isCountry(Country::Germany) && !number.isEmpty();
    // Outside Germany, or without an insurer number, nothing is looked up. The priority then stays
    // 0 and the button gets the plain icon, as it does for a number that is not found.
    const auto insurer = looksUp ? insurers(desk_.session, Kadress::kassnum == number).first() : std::nullopt;
    const int priority = insurer ? remarkPriority(*insurer) : 0;
    // Indexed by the priority, 0 to 3. Priorities 0 and 1 share a colour and differ by the icon
    // alone.
    const QColor colours[] = {theme().gnBlue03, theme().gnBlue03, QColor(230, 140, 0), QColor(192, 39, 45)};
    button->setIcon(icon(priority == 0 ? "file-earmark" : "file-earmark-text-fill", colours[priority]));
  });
  return button;
}

void InsurerPage::pickInsurer() {
  // Pending edits are finished before the chooser opens, and a refusal ends the whole action. The
  // record is opened for editing after a choice has been made, so cancelling leaves the customer
  // untouched. The closing `checkexit` finishes the edit that `kassepop` has made.
  if (!desk_.editing.checkexit()) return;
  const std::optional<Insurer> chosen = insurer_.chooseInsurer(findChild<QWidget*>("cmdKasse"));
  if (!chosen || !desk_.editing.stammenable()) return;
  insurer_.kassepop(*chosen);
  desk_.editing.checkexit();
}

void InsurerPage::openAddressBook() {
  desk_.opener.oappdoform(windows::kassform.name, [this] {
    // The window receives the customer's present insurer. Leaving it without a result changes
    // nothing, since `stammenable` is asked after the test for a choice.
    const auto chosen = DoFormRetVal(windows::kassform, {desk_.stamm[Stamm::kasse], desk_.stamm[Stamm::kassnum]});
    if (chosen && desk_.editing.stammenable()) insurer_.kassepop({chosen->kasse, chosen->kassnum});
  });
}

}  // namespace desktop

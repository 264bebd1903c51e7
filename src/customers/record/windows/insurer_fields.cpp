/*
 * Builds the insurance controls over the pending customer in stamm_ and ties them together by
 * callbacks. A change of name or number looks the insurer up and fills in the other field, a
 * change of insurer renews the choice of groups, and a group sets svwahl. Insurance numbers and
 * birth dates meet in completeNumber, whichever of them is entered first. What a callback does
 * depends on the host, form or desktop, and on whether the Austrian rules apply.
 */
#include "customers/record/windows/insurer_fields.h"

#include "core/checks.h"
#include "core/clock.h"
#include "core/variants.h"
#include "customers/record/rules/customer_record.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"

namespace customers {
namespace {

// Both the width of the boxes under the Austrian rules and the length at which typing leads on to
// the next field.
constexpr int serialLength = 4;
// Stands in for a number that was left empty, and is therefore exempt from the check in
// completeNumber.
constexpr char unknownSerial[] = "0000";

// Calls itself for the submenus. The actions hold a reference to `chosen`, which must therefore
// outlive the menu, but a copy of their insurer, so they do not depend on the tree.
Menu menuOf(const InsurerTree& tree, std::optional<Insurer>& chosen) {
  Menu menu;
  for (const InsurerNode& node : tree) {
    menu.push_back({.caption = node.caption,
                    .action = [&chosen, insurer = node.insurer] { chosen = insurer; },
                    .entries = menuOf(node.entries, chosen)});
  }
  return menu;
}

}  // namespace

TextBox* InsurerFields::name() const {
  return fields_.edit(Stamm::kasse)->tip("Krankenkasse")->onChange([this] { lookUpName(); });
}

TextBox* InsurerFields::number() const {
  return fields_.edit(Stamm::kassnum)->tip("Kassennummer")->onChange([this] { lookUpNumber(); });
}

// A text that names an insurer by position fills both fields. Otherwise the desktop under the
// Austrian rules tries it as a name and sets the number alone, and elsewhere the typed name simply
// stays. That desktop also keeps the focus where it is.
void InsurerFields::lookUpName() const {
  const QString typed = stamm_[Stamm::kasse];
  const bool isAustrianPanel = !isForm() && followsAustrianRules();
  if (const auto insurer = insurerByPosition(fields_.session, typed)) {
    setInsurer(*insurer);
    if (!isAustrianPanel) fields_.focus(Stamm::vers_nr);
  } else if (const auto named = isAustrianPanel ? insurerByName(fields_.session, typed) : std::nullopt) {
    stamm_.set(Stamm::kassnum, named->kassnum);
  }
}

void InsurerFields::lookUpNumber() const {
  const Session& session = fields_.session;
  const QString typed = stamm_[Stamm::kassnum].trimmed();
  if (typed.isEmpty()) return;
  // On a desktop without the Austrian rules this one search decides. If it yields no name, the
  // name already entered is kept beside the number.
  if (!isForm() && !followsAustrianRules()) {
    const Insurer insurer = germanInsurerByNumber(session, typed);
    return setInsurer({insurer.kasse.isEmpty() ? stamm_[Stamm::kasse] : insurer.kasse, insurer.kassnum});
  }
  if (const auto row =
          hasGermanInsurers(session) ? insurers(session, Kadress::kassnum == typed).first() : std::nullopt) {
    // The internal name goes before the official one, unless it is empty.
    stamm_.set(Stamm::kasse, (*row)[(*row)[Kadress::bezintern].isEmpty() ? Kadress::kasse : Kadress::bezintern]);
  }
  // Comes last, so if the text is both a stored number and a position, the insurer at that
  // position replaces the name set above, and the number too.
  if (const auto insurer = insurerByPosition(session, typed)) setInsurer(*insurer);
}

void InsurerFields::setInsurer(const Insurer& insurer) const {
  stamm_.assign({Stamm::kasse.to(insurer.kasse), Stamm::kassnum.to(insurer.kassnum.trimmed())});
}

ComboBox* InsurerFields::group() const {
  ComboBox* list = ui::combo(stamm_, Stamm::gruppe, {})->tip("Kassengruppe");
  // `listed` remembers the insurer whose groups are shown. std::exchange hands out the old one
  // while storing the present one, so the groups are read again just when the insurer has changed.
  // It starts without a value, which equals no name, not even an empty one, so the first run
  // always fills the list.
  ui::track(list, [this, list, listed = std::optional<QString>()]() mutable {
    if (std::exchange(listed, stamm_[Stamm::kasse]) == stamm_[Stamm::kasse]) return;
    Choices choices{{"", ""}};
    for (const InsuranceGroup& group : insuranceGroups(fields_.session, *listed)) {
      choices.push_back({group.code, group.code + "  " + group.name});
    }
    list->setChoices(choices);
  });
  return isForm() ? list->onChange([this] { followGroup(); }) : list;
}

// Keeps svwahl in step with the group: without a group it goes back to NotChosen, and a group
// turns NotChosen into Self. Another choice made before is left alone.
void InsurerFields::followGroup() const {
  if (stamm_[Stamm::gruppe].isEmpty()) {
    stamm_.set(Stamm::svwahl, int(InsuredAs::NotChosen));
  } else if (InsuredAs(stamm_[Stamm::svwahl]) == InsuredAs::NotChosen) {
    stamm_.set(Stamm::svwahl, int(InsuredAs::Self));
  }
}

TextBox* InsurerFields::insuranceNumber() const {
  TextBox* box = fields_.edit(Stamm::vers_nr);
  if (!followsAustrianRules()) return box->chars(14)->tip("Versicherungsnummer");
  if (isForm()) leadingOnWhenFull(box, Stamm::dienstgeb);
  return box->chars(serialLength)->tip("Versicherungsnummer, Teil 1")->onLeave([this, box] {
    // Leaving a locked box must not write "0000" into the customer.
    if (!box->isLocked()) completeNumber(Stamm::vers_nr, Stamm::gebdat, true);
  });
}

// Does nothing until the birth date is valid, so either field may be entered first. An empty
// number then becomes "0000". A number that fails the check against the date brings a warning but
// stays as typed.
void InsurerFields::completeNumber(const Field<Stamm, QString>& number, const Field<Stamm, QDate>& birth,
                                   bool checks) const {
  if (!stamm_[birth].isValid()) return;
  if (stamm_[number].isEmpty()) stamm_.set(number, unknownSerial);
  if (checks && stamm_[number] != unknownSerial && !CheckSVNumber(stamm_[birth], stamm_[number])) {
    warn(invalidSvNumberText);
  }
}

// Asks for the rules at every key, so callers may attach it under other rules too, where it does
// nothing.
TextBox* InsurerFields::leadingOnWhenFull(TextBox* box, const FieldInfo& next) const {
  return box->onType([this, box, next] {
    if (followsAustrianRules() && box->text().size() == serialLength) fields_.focus(next);
  });
}

// Stores the position of an entry, not its text. The empty choice is already in the list, so
// choices.size() is 1 for the first entry, 2 for the second. Stored customers thus depend on the
// order of the selection list.
ComboBox* InsurerFields::storingPosition(const FieldInfo& field, const FieldOf<QString>& list) const {
  Choices choices{{"0", ""}};
  for (const QString& entry : selectionList(fields_.session, list)) {
    choices.push_back({QString::number(choices.size()), entry});
  }
  ComboBox* combo = ui::combo(stamm_, field, choices);
  fields_.leadOn(combo, Qt::Key_Up, Stamm::mgebdat);
  fields_.leadOn(combo, Qt::Key_Down, Stamm::telefon);
  return combo;
}

ComboBox* InsurerFields::mainSalutation() const {
  return storingPosition(Stamm::manrede, Popdat::anrede)->tip("Anrede des Versicherten")->onChange([this] {
    const int position = stamm_[Stamm::manrede].toInt();
    // Positions 1 and 2 are taken over as they are; from 3 on the salutation says nothing, and
    // mgesch becomes 0.
    stamm_.set(Stamm::mgesch, position <= 2 ? position : 0);
  });
}

ComboBox* InsurerFields::mainTitle() const { return storingPosition(Stamm::mtitel, Popdat::titel); }

TextBox* InsurerFields::mainInsuranceNumber() const {
  TextBox* box = fields_.edit(Stamm::mvers_nr)->chars(followsAustrianRules() ? serialLength : 10);
  return leadingOnWhenFull(box, Stamm::mgebdat)
      ->tip("Versicherungsnummer des Versicherten, Teil 1")
      ->onLeave([this, box] {
        // Completes without checking; on the form under the Austrian rules the check follows when
        // the birth date changes.
        if (!box->isLocked()) completeNumber(Stamm::mvers_nr, Stamm::mgebdat, false);
      });
}

TextBox* InsurerFields::mainBirthDate() const {
  return fields_.edit(Stamm::mgebdat)->tip("Geburtsdatum des Versicherten")->onChange([this] {
    if (isForm()) checkBirthDate(stamm_[Stamm::mgebdat]);
    completeNumber(Stamm::mvers_nr, Stamm::mgebdat, isForm() && followsAustrianRules());
  });
}

std::optional<Insurer> InsurerFields::chooseInsurer(const QWidget* below) const {
  const Session& session = fields_.session;
  // The order of the cases matters: Germany goes before the host, and the form before the Austrian
  // rules, so a form outside Germany groups by kassenart even where those rules apply.
  const InsurerTree tree = isCountry(Country::Germany) ? utilitypop(session)
                           : isForm()                  ? insurersByKind(session, Kadress::kassenart)
                           : followsAustrianRules()    ? insurersByKind(session, Kadress::artcode)
                                                       : utilitypop(session, Kadress::zeignummer);
  if (tree.empty()) throw Refusal("Es sind noch keine Krankenkassen angelegt.");
  std::optional<Insurer> chosen;
  // The chosen action writes into `chosen`, which is read straight after. It stays empty if the
  // menu is closed without a choice.
  popup(menuOf(tree, chosen), below);
  return chosen;
}

void InsurerFields::kassepop(const Insurer& insurer) const {
  setInsurer(insurer);
  if (isForm()) {
    const std::vector<InsuranceGroup> groups = insuranceGroups(fields_.session, insurer.kasse);
    // The old group may not exist at the new insurer, so the first of the new groups replaces it,
    // or an empty one if there are none. In that last case svwahl keeps its value.
    stamm_.set(Stamm::gruppe, groups.empty() ? QString() : groups.front().code);
    if (!groups.empty()) followGroup();
  }
  fields_.focus(Stamm::vers_nr);
}

void checkBirthDate(QDate birth) {
  // A birth today still passes. A later one brings a warning, but the date stays entered.
  if (birth <= today()) return;
  warn(QString("Kunde ist %1 Jahr[e] alt, Geb.Dat. kontrollieren!").arg(completedYears(birth, today())));
}

}  // namespace customers

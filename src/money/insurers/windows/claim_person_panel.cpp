#include "money/insurers/windows/claim_person_panel.h"

#include "core/checks.h"
#include "core/clock.h"
#include "core/dates.h"
#include "frame/controls/post_code.h"
#include "frame/message_box.h"

namespace money {

const ClaimPerson insuredPerson{"- Mitversicherter -", KaAb::kagesch, KaAb::kaname,    KaAb::kavorname, KaAb::kastrasse,
                                KaAb::kaplz,           KaAb::kaort,   KaAb::kavers_nr, KaAb::kagebdat,  "Ka"};
const ClaimPerson mainInsuredPerson{"- Hauptversicherter -", KaAb::mgesch, KaAb::mname, KaAb::mvorname,
                                    KaAb::mstrasse,          KaAb::mplz,   KaAb::mort,  KaAb::mvers_nr,
                                    KaAb::mgebdat,           "M"};

ClaimPersonPanel::ClaimPersonPanel(const Cursor<KaAb>& claim, const ClaimPerson& person, const QStringList& salutations)
    : claim_(claim), person_(person) {
  const QString& p = person.prefix;
  // The salutations are numbered from 1 in their order; the last, empty entry is 0.
  Choices choices = numberedChoices(salutations);
  choices.push_back({0, ""});
  auto* salutation = ui::combo(claim, person.gesch, choices)->named("combo" + p + "Anrede");
  const auto text = [&](const FieldOf<QString>& field, const QString& name) {
    return ui::edit(claim, field)->named("txt" + p + name)->chars(24);
  };
  auto* name = text(person.name, "Name")->onChange([this] { passOn(person_.name); });
  auto* street = text(person.strasse, "Strasse")->onChange([this] { passOn(person_.strasse); });
  auto* place = new PostCodeAndTown(claim, person.plz, person.ort);
  place->postCode()->setObjectName("txt" + p + "Plz");
  place->town()->setObjectName("txt" + p + "Ort");
  place->postCode()->onChange([this] { passOn(person_.plz); });
  place->town()->onChange([this] { passOn(person_.ort); });
  auto* number = ui::edit(claim, person.vers_nr)->named("txt" + p + "Vers_Nr")->chars(5);
  number->setMaxLength(4);
  auto* birth = ui::edit(claim, person.gebdat)->named("txt" + p + "Gebdat")->onChange([this] {
    const QDate born = claim_[person_.gebdat];
    const QString insured = claim_[person_.vers_nr].trimmed();
    if (born.isValid() && !insured.isEmpty() && !CheckSVNumber(born, insured)) warn(invalidSvNumberText);
  });
  auto* age = ui::numberInput("txt" + p + "Alter", 4, 0)->showing([this] {
    return Value(completedYears(claim_[person_.gebdat], today()));
  });
  auto* heading = ui::label({}, Label::Look::Heading);
  ui::track(heading, [this, heading] {
    const bool self = claim_[KaAb::selbsver];
    heading->setText(&person_ == &mainInsuredPerson || self ? mainInsuredPerson.heading : insuredPerson.heading);
    heading->setVisible(&person_ != &mainInsuredPerson || !self);
  });
  ui::fill(this, ui::column({heading, ui::fields({{"Anrede", salutation},
                                                  {"Name", name},
                                                  {"Vorname", text(person.vorname, "Vorname")},
                                                  {"Straße", street},
                                                  {"Plz / Ort", place},
                                                  {"Vers.Nr / Geb.Dat.", ui::row({number, birth, age, "Jahre"})}})}));
}

void ClaimPersonPanel::passOn(const Field<KaAb, QString>& field) {
  if (&person_ != &insuredPerson || claim_.eof() || claim_[KaAb::selbsver]) return;
  for (const auto& [own, main] : {std::pair{KaAb::kaname, KaAb::mname},
                                  {KaAb::kastrasse, KaAb::mstrasse},
                                  {KaAb::kaplz, KaAb::mplz},
                                  {KaAb::kaort, KaAb::mort}}) {
    if (QString(own.name) == field.name && claim_[main].trimmed().isEmpty()) claim_.set(main, claim_[own]);
  }
}

}  // namespace money

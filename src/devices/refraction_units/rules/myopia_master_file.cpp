/*
 * Copies the values of both eyes from a JSON export into a Measurement, provided the export
 * belongs to the expected customer. readMyopiaMaster collects them in a copy through
 * readExamination and assigns it to the caller's object only after number and name have matched.
 * Its result can go to myopiaMasterRefusal for the wording, and hasSubjectiveValues tells
 * afterwards whether a subjective refraction came along.
 */
#include "devices/refraction_units/rules/myopia_master_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "devices/hub/rules/device_values.h"

namespace devices {
namespace {

/// Numbers come as numbers or as texts.
Decimal numberOf(const QJsonValue& value) {
  if (value.isDouble()) return Decimal::fromDouble(value.toDouble(), 4);
  return deviceNumber(value.toString());
}

QString textOf(const QJsonValue& value) {
  return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

// Writes each member of the table even when its key is absent, so of two examinations of the same
// eye the later one replaces the earlier one completely.
void readExamination(const QJsonObject& examination, Measurement& v) {
  const QString eye = examination["eye"].toString();
  // The spelling must match exactly; an examination without a known eye changes nothing.
  if (eye != "OD" && eye != "OS") return;
  const bool right = eye == "OD";
  using M = Measurement;
  const std::pair<const char*, Decimal M::*> members[] = {
      {"objective_sphere", right ? &M::nr_sph : &M::nl_sph},
      {"objective_cylinder", right ? &M::nr_cyl : &M::nl_cyl},
      {"objective_axis", right ? &M::nr_ax : &M::nl_ax},
      {"subjective_sphere", right ? &M::nr_sph_subj : &M::nl_sph_subj},
      {"subjective_cylinder", right ? &M::nr_cyl_subj : &M::nl_cyl_subj},
      {"subjective_axis", right ? &M::nr_ax_subj : &M::nl_ax_subj},
      {"visual_acuity", right ? &M::nr_visus : &M::nl_visus},
      {"pupil_diameter", right ? &M::r_pu : &M::l_pu},
      {"hwtw", right ? &M::r_hh : &M::l_hh},
      {"axial_length", right ? &M::r_blda : &M::l_blda},
      {"kera_flatRadius", right ? &M::re_h : &M::li_h},
      {"kera_steepRadius", right ? &M::re_v : &M::li_v},
      {"kera_axis_flat", right ? &M::re_ax : &M::li_ax},
  };
  // The flat axis has to be in place before the next line, which derives the steep one from it: 10
  // gives 100, and 170 goes into reducedAxis as 260.
  for (const auto& [name, member] : members) v.*member = numberOf(examination[name]);
  (right ? v.re_vax : v.li_vax) = reducedAxis((right ? v.re_ax : v.li_ax) + 90);
}

QString fullName(const QString& firstName, const QString& name) {
  return firstName.trimmed().toUpper() + " " + name.trimmed().toUpper();
}

}  // namespace

MyopiaMasterRead readMyopiaMaster(const QByteArray& bytes, const ExpectedPatient& patient, Measurement& values) {
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  if (!document.isObject()) return MyopiaMasterRead::NoJson;
  const QJsonObject top = document.object();
  Measurement read = values;
  // Subjective values from before must not pass for ones of this export. The other members keep
  // the caller's values for an eye without an examination.
  read.nr_sph_subj = read.nr_cyl_subj = read.nr_ax_subj = read.nl_sph_subj = read.nl_cyl_subj = read.nl_ax_subj = 0;
  QString lastName;
  for (const QJsonValue& entry : top["patients"].toArray()) {
    const QJsonObject person = entry.toObject();
    // A single entry with another number refuses the whole export.
    if (deviceNumber(textOf(person["id"])) != Decimal(patient.kd_nr)) return MyopiaMasterRead::OtherCustomer;
    lastName = fullName(person["first_name"].toString(), person["last_name"].toString());
    for (const QJsonValue& examination : person["examinations"].toArray())
      readExamination(examination.toObject(), read);
  }
  // Without patients lastName is empty, while fullName holds at least the blank between the names,
  // so such an export is refused here.
  if (lastName != fullName(patient.vorname, patient.name)) return MyopiaMasterRead::OtherName;
  read.einheit = textOf(top["software"]).trimmed() + " " + textOf(top["version"]).trimmed();
  values = read;
  return MyopiaMasterRead::Read;
}

// Zero stands for "not given", so a refraction of zeros in both eyes counts as none.
bool hasSubjectiveValues(const Measurement& v) {
  return !(v.nr_sph_subj.isZero() && v.nr_cyl_subj.isZero() && v.nr_ax_subj.isZero() && v.nl_sph_subj.isZero() &&
           v.nl_cyl_subj.isZero() && v.nl_ax_subj.isZero());
}

QString myopiaMasterRefusal(MyopiaMasterRead read, const QString& file) {
  switch (read) {
    case MyopiaMasterRead::NoJson: return "Die Datei " + file + " ist kein Export des Myopia Master.";
    case MyopiaMasterRead::OtherCustomer: return "Kundennummer der Importdatei ist nicht vom aktuellen Kunden in Yol";
    case MyopiaMasterRead::OtherName:
      return "Die Kundendaten des Exports stimmen nicht mit den anstehenden Kundendaten überein! Die Daten wurden "
             "nicht importiert.";
    case MyopiaMasterRead::Read: break;
  }
  return {};
}

}  // namespace devices

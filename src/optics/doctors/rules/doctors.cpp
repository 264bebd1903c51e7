/*
 * Holds the rules by which doctors are named, sorted, numbered and filled from the register,
 * independent of any window. The functions that read take a session and return rows or values; the
 * setting arztsort and the shop number decide their order and selection. Numbering works on a
 * cursor that the caller supplies, and registerEntry returns assignments for the caller to apply.
 */
#include "optics/doctors/rules/doctors.h"

#include "core/checks.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/procedures/employees.h"
#include "data/tables/optics/vpnrarzt.h"

namespace optics {
namespace {

// Added to the record number: record 25 gets the doctor id 10025.
constexpr qint64 firstDoctorNumber = 10000;

// A letter is raised at the start and after a space or hyphen, so "EVA-MARIA VON" becomes
// "Eva-Maria Von". The test for position 0 comes first because there is no character before it.
QString capitalised(const QString& text) {
  QString result = text.trimmed().toLower();
  for (qsizetype at = 0; at < result.size(); ++at) {
    if (at == 0 || result[at - 1] == ' ' || result[at - 1] == '-') result[at] = result[at].toUpper();
  }
  return result;
}

}  // namespace

QString listName(const Record& doctor) {
  return joinFilled({doctor[Doctor::dc_name], doctor[Doctor::dc_vorname], doctor[Doctor::dc_titel]});
}

QString displayName(const Record& doctor) {
  if (oSettings.arztsort == 1) return listName(doctor);
  return joinFilled({doctor[Doctor::dc_titel], doctor[Doctor::dc_vorname], doctor[Doctor::dc_name]});
}

Rows<Doctor> branchDoctors(const Session& session) {
  // Both fields are turned into FieldInfo so that the two branches have one type. The first name
  // settles ties.
  const FieldInfo leading = oSettings.arztsort == 1 ? FieldInfo(Doctor::dc_name) : FieldInfo(Doctor::sortnum);
  Rows<Doctor> doctors = session.rows<Doctor>().orderBy({leading, Doctor::dc_vorname}).all();
  std::erase_if(doctors, [](const Row<Doctor>& doctor) {
    const QString branches = doctor[Doctor::dc_filiale];
    // A blank branch list means that every branch offers the doctor. With "1;3" he is dropped in
    // shop 2.
    return !isBlank(branches) && !listContains(branches, QString::number(oSettings.ShopNumber));
  });
  return doctors;
}

std::array<Rows<Doctor>, 3> doctorsByInitial(const Session& session) {
  std::array<Rows<Doctor>, 3> lists;
  for (const auto& doctor : session.rows<Doctor>().orderBy({Doctor::dc_name, Doctor::dc_vorname}).all()) {
    // The added space gives an empty name a first character. A space or digit lies below H and so
    // falls into the first list, as does anything above Z; M goes to the second and S to the
    // third.
    const QChar initial = (folded(doctor[Doctor::dc_name]) + ' ').front();
    lists[initial < 'H' || initial > 'Z' ? 0 : initial < 'P' ? 1 : 2].push_back(doctor);
  }
  return lists;
}

std::vector<Refractionist> refractionists(const Session& session) {
  std::vector<Refractionist> people;
  for (const auto& employee : session.rows<Employ>(Employ::anpasser == true).orderBy({Employ::sortnum}).all()) {
    if (!worksAt(employee, oSettings.ShopNumber)) continue;
    people.push_back(
        {joinFilled({employee[Employ::em_name], employee[Employ::em_vorname]}), oSettings.HVNumber.trimmed()});
  }
  for (const auto& doctor : branchDoctors(session)) {
    const qint64 number = doctor[Doctor::vpnrarzt];
    // The number 0 stands for none and becomes an empty text.
    people.push_back({displayName(doctor), number == 0 ? QString() : QString::number(number)});
  }
  return people;
}

std::vector<Assignment> registerEntry(const Session& session, qint64 contractNumber) {
  using R = Vpnrarzt;
  // The check gets six digits, so 12345 is tested as 012345. A number that fails it is not looked
  // up at all.
  const auto found =
      CheckVpNr(zeroPadded(contractNumber, 6)) ? session.find<R>(R::vpnr == contractNumber) : std::nullopt;
  if (!found) return {};
  const Row<R>& entry = *found;
  const QString degree = entry[R::akad_grad].trimmed();
  // Without a degree the name keeps the register's spelling and is only trimmed; street and town
  // are capitalised in either case.
  const auto name = [&](const auto& field) {
    return degree.isEmpty() ? entry[field].trimmed() : capitalised(entry[field]);
  };
  std::vector<Assignment> values{Doctor::dc_vorname.to(name(R::vorname)), Doctor::dc_name.to(name(R::zuname)),
                                 Doctor::dc_strasse.to(capitalised(entry[R::adresse])),
                                 Doctor::dc_plz.to(QString::number(entry[R::plz])),
                                 Doctor::dc_ort.to(capitalised(entry[R::ort]))};
  // Without a degree no title is assigned, so one that the doctor already has stays.
  if (!degree.isEmpty()) values.push_back(Doctor::dc_titel.to(degree));
  return values;
}

void appendDoctor(const Cursor<Doctor>& doctors) {
  // Must be read before the append moves the cursor. The cursor has to be ordered by sortnum,
  // otherwise its last record need not hold the highest place.
  const qint64 lastPlace = doctors.last() ? doctors[Doctor::sortnum] : 0;
  doctors.newappendblank();
  doctors.assign({Doctor::doc_id.to(firstDoctorNumber + doctors[Doctor::recid]), Doctor::sortnum.to(lastPlace + 1)});
}

void savesort(const Cursor<Doctor>& doctors, const Rows<Doctor>& order) {
  const qint64 current = doctors.recno();
  for (qint64 place = 0; const Row<Doctor>& doctor : order) {
    // The place is counted up for each doctor, whether or not he is written. Stored places 1, 3, 2
    // leave the first record alone and change the other two to 2 and 3.
    if (doctor[Doctor::sortnum] != ++place && doctors.go(doctor.recno())) doctors.set(Doctor::sortnum, place);
  }
  if (doctors.recno() != current) doctors.go(current);
}

void deleteNamelessDoctors(Session& session) {
  // Both names must be empty; a record with just a first name stays.
  session.rows<Doctor>(Doctor::dc_name.isEmpty() && Doctor::dc_vorname.isEmpty()).remove();
}

}  // namespace optics

#pragma once

#include "data/session.h"
#include "data/tables/optics/doctor.h"

namespace optics {

/// As refractions and orders name a doctor: the title leads, or with the setting `arztsort` the surname.
QString displayName(const Record& doctor);
/// Surname, first name, title.
QString listName(const Record& doctor);
/// Those whom the own branch offers, in their list order or with `arztsort` by surname.
Rows<Doctor> branchDoctors(const Session& session);
/// All doctors by surname, in the lists A to G, H to O and P to Z. The first also takes what begins with no letter.
std::array<Rows<Doctor>, 3> doctorsByInitial(const Session& session);

struct Refractionist {
  QString name;
  /// With the insurers; an employee has the branch's.
  QString contractNumber;
};
/// The own branch's fitters, then its doctors.
std::vector<Refractionist> refractionists(const Session& session);

/// Name and address from the insurers' register; none when it lacks the number.
std::vector<Assignment> registerEntry(const Session& session, qint64 contractNumber);

/// A pending doctor at the end of the list.
void appendDoctor(const Cursor<Doctor>& doctors);
/// Numbers the doctors from 1 in this order, pending. The cursor stays on its record.
void savesort(const Cursor<Doctor>& doctors, const Rows<Doctor>& order);
void deleteNamelessDoctors(Session& session);

}  // namespace optics

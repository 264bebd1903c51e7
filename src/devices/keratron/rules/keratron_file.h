#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/ini_file.h"
#include "data/row.h"
#include "data/tables/devices/keratron.h"

// The keratograph program's result file "keratron2yol.ini": its patient section and the test sections of both eyes,
// read into a record of `keratron`, and the check that it belongs to the customer at hand.

namespace devices {

inline constexpr const char* keratronResultFile = "keratron2yol.ini";

/// A key of the result file and the field it fills. A field's type says how the text is read: a text as it stands,
/// a number with the point as decimal separator (no number gives 0), a date as day.month.year.
struct KeratronKey {
  const char* section;
  const char* key;
  const FieldInfo& field;
};
/// The 74 keys, the patient section's first, then those of the right eye ("Test Data OD") and of the left one.
const std::vector<KeratronKey>& keratronKeys();

/// Who the file is about, as the desktop knows the customer.
struct KeratronPatient {
  QString name;
  QString vorname;
  QDate gebdat;
};

/// The file's content; nothing when it is missing or is no profile file, since a file of empty values would pass
/// every customer without birth date.
std::optional<IniText> readKeratronFile(const QString& path);

/// The customer's names begin with the file's ("Name", "Vorname"; an empty one fits, letter case counts) and the
/// birth dates are equal.
bool fitsPatient(const IniText& file, const KeratronPatient& patient);
inline const QString keratronMismatch = "Die hinterlegten Keratometerdaten passen nicht zu den aktuellen Kundendaten.";

/// Writes the 74 fields of the file into the record.
void takeKeratronValues(const IniText& file, Record& record);

}  // namespace devices

#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/ini_file.h"
#include "data/row.h"
#include "data/session.h"
#include "data/tables/devices/keratron.h"
#include "data/tables/orders/cauftrag.h"

// The keratograph program's result file "keratron2yol.ini": its patient section and the test sections of both eyes,
// read into a record of `keratron`. Whether it belongs to the customer at hand says `scoutBelongsTo`.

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

/// The file's content; nothing when it is missing or is no profile file, since a file of empty values would pass
/// every customer without birth date.
std::optional<IniText> readKeratronFile(const QString& path);

/// Writes the 74 fields of the file into the record.
void takeKeratronValues(const IniText& file, Record& record);

/// The file's values into the order's sheet, which is made when the order has none.
Row<Keratron> storeKeratronSheet(Session& session, const IniText& file, const Row<Cauftrag>& order);

}  // namespace devices

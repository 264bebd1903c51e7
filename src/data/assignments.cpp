/*
 * Builds lists of field assignments for the caller and stores nothing itself.
 */
#include "data/assignments.h"

#include "core/clock.h"
#include "data/tables/common/change_stamp.h"

std::vector<Assignment> changeStamp(const QString& transstat) {
  return {ChangeStamp::transstat.to(transstat), ChangeStamp::zugriffdat.to(today()),
          ChangeStamp::zugrifftim.to(timeText())};
}

std::vector<Assignment> emptied(const std::vector<FieldInfo>& fields) {
  std::vector<Assignment> assignments;
  // The field's type alone picks the empty value; order and duplicates are kept, and no fields
  // give an empty list.
  for (const FieldInfo& field : fields) assignments.push_back({field, Value::emptyOf(field.type)});
  return assignments;
}

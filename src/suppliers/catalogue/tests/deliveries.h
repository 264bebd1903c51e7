#pragma once

#include "core/files.h"
#include "core/paths.h"
#include "formats/fixed_width.h"
#include "suppliers/catalogue/rules/catalogue_formats.h"

namespace suppliers {

/// Writes a delivery in which every file has one record that begins with `code`, and answers its price file. A
/// maker's price list brings the further tables too.
inline QString deliver(const CatalogueFormat& format, const QString& folder, const QString& code = "NEU150",
                       bool withFurther = false) {
  std::vector<TablePtr> tables = format.delivered;
  if (withFurther) tables.insert(tables.end(), format.further.begin(), format.further.end());
  for (const TablePtr& table : tables) {
    int width = 0;
    for (const FieldInfo& field : table->fields()) width += field.width;
    writeFileWhole(folder + '/' + table->name.toLower() + ".DAT",
                   toWindows1252(FixedRecord().text(code, width).line()));
  }
  return pathWithin(folder + '/', format.priceFile);
}

}  // namespace suppliers

#pragma once

#include "core/files.h"
#include "core/paths.h"
#include "formats/fixed_width.h"
#include "suppliers/catalogue/rules/catalogue_formats.h"

namespace suppliers {

/// Writes a delivery in which every file has one record that begins with `code`, and answers its price file.
inline QString deliver(const CatalogueFormat& format, const QString& folder, const QString& code = "NEU150") {
  for (const TablePtr& table : format.delivered) {
    int width = 0;
    for (const FieldInfo& field : table->fields()) width += field.width;
    writeFileWhole(folder + '/' + table->name.toLower() + ".DAT",
                   toWindows1252(FixedRecord().text(code, width).line()));
  }
  return pathWithin(folder + '/', format.priceFile);
}

}  // namespace suppliers

#pragma once

#include "suppliers/catalogue/rules/catalogue_formats.h"

namespace suppliers {

/// Lets the user point at a delivery, imports it into the catalogue folder and tells how that went.
void glasimport(const CatalogueFormat& format, const QString& targetFolder);

}  // namespace suppliers

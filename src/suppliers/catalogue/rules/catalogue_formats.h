#pragma once

#include "data/table.h"

namespace suppliers {

/// A generation of lens catalogues: the tables of its folder, each named like its file.
struct CatalogueFormat {
  QString name;
  /// The delivered file by which the user points at a delivery.
  QString priceFile;
  /// What a delivery fills, in the order of the import.
  std::vector<TablePtr> delivered;
  /// What only the price-list service fills.
  std::vector<TablePtr> further;
};

const CatalogueFormat& sf6();
const CatalogueFormat& sf4();

}  // namespace suppliers

#pragma once

#include <QString>

/// What tells the two address exports apart.
struct AddressExport {
  /// "ldif" or "vcf".
  QString extension;
  QString name;
};

/// Asks for the table and the export file, unless both are given as arguments, and writes the export.
int runAddressExport(int argc, char* argv[], const AddressExport& kind);

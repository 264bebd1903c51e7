#pragma once

#include <QStringList>

// A hearing-aid supplier's catalogue: a tab-separated file in a catalogue folder, read into that folder's dBase table
// hgartikel, whose fields are the file's columns in their order. The suppliers and their files are listed in hgliefer.

namespace suppliers {

/// The catalogue files that the folder's hgliefer names, as `lieferant` holds them.
QStringList hearingAidCatalogueFiles(const QString& folder);
/// Replaces the records of hgartikel by the file's articles and answers how many. A file that cannot be read, or a
/// line that does not fit, is an Error, and the table keeps its records.
int hgeinlesen(const QString& folder, const QString& catalogueFile);

}  // namespace suppliers

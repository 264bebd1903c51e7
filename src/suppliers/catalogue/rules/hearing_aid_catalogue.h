#pragma once

#include <QStringList>

// A hearing-aid supplier's catalogue: a tab-separated file in a catalogue folder, read into that folder's dBase table
// hgartikel, whose fields are the file's columns in their order. The suppliers and their files are listed in hgliefer.

namespace suppliers {

/// The catalogue files that the folder's hgliefer names, as `lieferant` holds them.
QStringList hearingAidCatalogueFiles(const QString& folder);
/// Replaces the records of hgartikel by the file's articles and answers how many. The file is checked whole first: a
/// file that cannot be read or holds no article, a line without a value for every field (one cut off), a value that
/// does not fit its field's width, or a number or date that is none, is a RefusedFile naming line and field, and the
/// table keeps its records. A file in UTF-8 is read as such.
int hgeinlesen(const QString& folder, const QString& catalogueFile);
/// The same for a catalogue just fetched: its articles are taken first, and only then does it become the folder's
/// catalogue file, so that a refused one leaves both the file and the articles as they were.
int hgeinlesen(const QString& folder, const QString& catalogueFile, const QByteArray& fetched);

}  // namespace suppliers

#pragma once

#include <QDateTime>
#include <QStringList>

// The recipients of a data source as files for the address book of a mail program: one LDIF file with a person for
// every row and a group of them all, or a vCard file for every row with an e-mail address. Both are UTF-8 with CR LF
// and long lines folded, as their formats have it: the vCard (3.0) escapes what its text values may not hold, the
// LDIF escapes its distinguished names and gives in base64 every value that is not plain ASCII. A line break within
// a value becomes a blank.

namespace messaging {

/// The contact fields of one row, trimmed.
struct AddressEntry {
  QString vorname;
  QString name_a;
  QString email;
  QString mobile;
};

/// All rows of a table file in stored order, marked ones included. A table without one of the fields is an Error.
std::vector<AddressEntry> addressEntries(const QString& table);

/// The group's name: the table's name without extension, its folder in front when it lies outside `startFolder`, each
/// word with a capital first letter.
QString ldifGroupName(const QString& table, const QString& startFolder);
QByteArray ldifOf(const std::vector<AddressEntry>& entries, const QString& groupName);
/// The name offered for the export file: the table's name with that extension, with its folder when the table lies
/// outside `startFolder`.
QString offeredExportName(const QString& table, const QString& startFolder, const QString& extension);

void writeLdif(const QString& table, const QString& target, const QString& startFolder);
/// Writes stem0001.VCF, stem0002.VCF ... beside `target`, whose last four characters are dropped, and answers their
/// paths. Only rows whose e-mail holds an "@" get a card; at most 9,999 of them.
QStringList writeVcards(const QString& table, const QString& target, const QDateTime& now);

}  // namespace messaging

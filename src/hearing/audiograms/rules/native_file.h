#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <optional>
#include <vector>

// The native exchange file of the ZIZO daemon: a root section, a client directory, one zlib-compressed client document
// for each client and a compressed users document, with their XML texts in Windows-1252 (or in the encoding that a
// document declares).

namespace hearing {

/// The daemon's answer, which a refusal of a document names.
inline constexpr char nativeAnswerName[] = "export.nha";
/// The longest description that an action stores; a longer one refuses the file.
inline constexpr int descriptionWidth = 254;

struct NativeAction {
  QDateTime createdate, lastmoddat, actiongrp;
  qint64 actionid = 0;
  qint64 moduleid = 0, devicetype = 0, datatype = 0, datafmtstd = 0, datafmtex = 0;
  QString description;
  bool removed = false, hidden = false;
  /// False marks an action that ZIZO has made and that gets a new id.
  bool exists = true;
  std::optional<QByteArray> publicData, privateData;
};

struct NativeSession {
  QDate createdate;
  qint64 sessionid = 0;
  bool exists = true;
  std::vector<NativeAction> actions;
};

/// What a client document says of the client; on reading only the sessions count.
struct NativeClient {
  QString clientNo;
  QDate createdate;
  QString firstName, lastName;
  int sex = 0;
  QDate birthDate;
  QString address1, zip, city, phoneHome, phoneWork;
  std::vector<NativeSession> sessions;
};

/// One entry of the client directory with its document.
struct NativeEntry {
  QString clientNo, firstName, lastName, birthday;
  QByteArray document;
};

struct NativeFile {
  std::vector<NativeEntry> clients;
  QByteArray users;
};

QByteArray clientDocument(const NativeClient& client);
QByteArray usersDocument(const QStringList& initials);
/// Throws an Error for a text that is no such document, and for one that declares a document type; a RefusedFile
/// naming session, action and field for a date or moment that is none and for public or private data that is no
/// whole hexadecimal text. Read in the encoding that the declaration names.
NativeClient parseClientDocument(const QByteArray& document);
QStringList parseUsersDocument(const QByteArray& document);

QByteArray writeNativeFile(const NativeFile& file);
/// Checks every length and offset against the file and every section's decompression; throws an Error for a damaged
/// file.
NativeFile readNativeFile(const QByteArray& bytes);

}  // namespace hearing

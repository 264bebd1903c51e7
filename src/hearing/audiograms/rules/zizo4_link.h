#pragma once

#include <QDate>

#include "core/ini_file.h"
#include "data/database.h"
#include "hearing/audiograms/rules/measured_actions.h"

// The link to the ZIZO 4 platform: its own PostgreSQL database, which holds the patients and their measurements, and
// the status file through which the ZIZO side says that it runs.

namespace hearing {

/// A customer as ZIZO 4 takes it as a patient.
struct Zizo4Patient {
  qint64 kd_nr = 0;
  QString vorname, name;
  int gesch = 0;
  QDate gebdat;
  QString vers_nr, strasse, plz, ort, telefon, telefon1, telefon2, telefon4;
};

/// Reaches the ZIZO 4 database over a connection of its own, apart from the shop's tables.
class Zizo4Control {
 public:
  /// With the server, port, database, user and password of the settings, and the shop server's check.
  static Zizo4Control fromSettings();

  QString ConnectionType = "ODBC";
  QString Provider;
  QString ServerName;
  QString Port;
  QString DatabaseName;
  QString UserName;
  QString Password;
  /// How the server is checked before the password goes to it, as for the shop's own tables.
  ServerCheck Check = ServerCheck::Certificate;
  QString RootCertificate;
  /// The folder of the status file, "Status.ini".
  QString YolZizo4path;

  /// Makes the customer the current patient of ZIZO 4 and asks the ZIZO side to start for it.
  void ODBCSetPatientId(const Zizo4Patient& patient, int userid, bool visible) const;
  /// The patient's actions, the newest first; they are read-only here.
  std::vector<MeasuredAction> ODBCGetPatientData(qint64 kd_nr) const;

  /// "Status.ini" in its folder, made where it is missing.
  IniFile statusFile() const;

 private:
  template <class Work>
  auto withConnection(const Work& work) const;
};

/// The status file's section and keys.
inline constexpr char zizo4Section[] = "BusinessSystem";

}  // namespace hearing

/*
 * Turns the facts that the engine hands over about a failed statement, a refused login or a COMMIT
 * into the German sentences that the user reads. worded picks the sentence by the kind of failure
 * and fills in the place and the names; for an unreachable server it adds the reason from
 * refusalText. DataError's message, wordedFailure and stepFailureText go through worded, and
 * Ending decides whether the sentence speaks of the user's own action. The texts on a COMMIT
 * depend on what is known of its outcome: while that is in doubt, they ask the user not to enter
 * the action again. Nothing here keeps state between calls, so the functions may be called in any
 * order.
 */
#include "data/database_words.h"

#include <QDir>

namespace {

/// Ends the message of a failure that stored nothing of the action, so that it may be entered again.
const QString tryAgain = "Bitte versuchen Sie es erneut.";
const QString nothingStored = "Es wurde nichts gespeichert.";

/// Whether the action that a failure ends is the user's own, of which nothing is stored then, or a step that follows
/// a stored one.
enum class Ending { Action, Step };

/// "ist am 30.11.2020 um 13:00 abgelaufen", or "gilt erst ab dem 01.01.2030, 13:00", in the computer's time.
QString outOfTime(const QString& isoTime, const QString& how) {
  // A time that ends in Z or an offset is converted to the computer's zone; one without either is
  // taken as local already. A time that cannot be read leaves day and hour empty, and the sentence
  // is still formed.
  const QDateTime time = QDateTime::fromString(isoTime, Qt::ISODate).toLocalTime();
  const QString day = time.toString("dd.MM.yyyy"), hour = time.toString("hh:mm");
  // Only the word "expired" gives the first wording; whatever else stands in how, an empty text
  // included, is told as not valid yet.
  return how == "expired" ? "ist am " + day + " um " + hour + " abgelaufen" : "gilt erst ab dem " + day + ", " + hour;
}

// Explains why a server could not be reached or refused the login, as the second half of the
// Unreachable sentence in worded. The names are read by position: host, port, user, driver, root
// certificate, then the time and the kind of an out-of-time certificate. Whoever fills them must
// keep this order. value() gives an empty text for a position that is not there, so a short list
// leaves gaps in the sentence but does not fail.
QString refusalText(const DataFacts& facts) {
  const QString host = facts.names.value(0), port = facts.names.value(1), user = facts.names.value(2),
                driver = facts.names.value(3), root = facts.names.value(4);
  const QString server = "Der Server " + host;
  // Refused before the password went out: whoever answered may not be the shop's server.
  const QString notSent = " Das Kennwort wurde nicht gesendet, denn womöglich antwortet ein anderer an seiner Stelle.";
  switch (facts.refusal) {
    // The one refusal here that concerns this computer alone, so it names the driver and not the
    // server.
    case LoginRefusal::NoOdbcDriver:
      return "Den ODBC-Treiber „" + driver +
             "“ gibt es auf diesem Computer nicht. Bitte tragen Sie einen eingerichteten Treiber ein, oder lassen Sie "
             "das Feld leer für den eingebauten.";
    case LoginRefusal::NoTls:
      return server + " bietet keine verschlüsselte Verbindung an (ssl = on in postgresql.conf)." + notSent;
    case LoginRefusal::UnverifiedCertificate:
      return server + " weist sich nicht mit einem Zertifikat für seinen Namen aus, das das Stammzertifikat " +
             QDir::toNativeSeparators(root) + " bestätigt." + notSent;
    case LoginRefusal::OutOfTimeCertificate:
      // Says that the password was not sent, but without the suspicion in notSent that another
      // server answers: the cure here is a renewed certificate for the same host, confirmed by the
      // same root.
      return "Das Zertifikat des Servers " + host + ' ' + outOfTime(facts.names.value(5), facts.names.value(6)) +
             ". Der Administrator des Servers erneuert es: ein neues Zertifikat für " + host +
             ", bestätigt vom selben Stammzertifikat " + QDir::toNativeSeparators(root) +
             ", als Zertifikat des Servers (ssl_cert_file in postgresql.conf), und lädt dann die Einstellungen des "
             "Servers neu (SELECT pg_reload_conf()). Das Kennwort wurde nicht gesendet.";
    case LoginRefusal::NoChannelBinding:
      return server +
             " verlangt das Kennwort nicht so, dass es an diese Verbindung gebunden ist (scram-sha-256 in "
             "pg_hba.conf und ein so gesetztes Kennwort)." +
             notSent;
    case LoginRefusal::PasswordRefused:
      return server + " lehnt den Benutzer " + user + " oder sein Kennwort ab. Bitte prüfen Sie die Anmeldedaten.";
    case LoginRefusal::NoPassword:
      return server + " verlangt ein Kennwort, doch in den Anmeldedaten ist keines eingetragen.";
    case LoginRefusal::NoSuchUser: return "Auf dem Server " + host + " gibt es den Benutzer " + user + " nicht.";
    case LoginRefusal::NoSuchDatabase: return "Auf dem Server " + host + " gibt es diese Datenbank nicht.";
    case LoginRefusal::NotAdmitted:
      return server + " lässt diesen Computer oder den Benutzer " + user + " nicht zu (pg_hba.conf).";
    case LoginRefusal::PortClosed:
      return server + " nimmt am Port " + port + " keine Verbindung an. Läuft PostgreSQL dort, und stimmt der Port?";
    case LoginRefusal::UnknownHost:
      return "Einen Server namens " + host + " findet das Netzwerk nicht. Stimmt sein Name?";
    case LoginRefusal::NoAnswer:
      return server + " antwortet nicht. Bitte prüfen Sie ihn, das Netzwerk und die Firewall.";
    case LoginRefusal::NoMoreLines: return server + " nimmt keine weiteren Verbindungen an.";
    case LoginRefusal::StartingOrStopping:
      return server + " fährt gerade hoch oder herunter. Bitte versuchen Sie es gleich noch einmal.";
    // Leaves the switch for the general advice below. With no default label, a compiler that
    // checks enum switches can point out a new refusal that has no wording yet.
    case LoginRefusal::Unknown: break;
  }
  // Points to the log because the facts give no nearer cause here.
  return "Bitte prüfen Sie Server, Netzwerk und Anmeldedaten; die Meldung des Servers steht im Protokoll.";
}

// Gives the one sentence for a failure. Cases that depend on the ending add their second part only
// for Ending::Action; the others read the same for an action and for a step after it.
QString worded(const DataFacts& facts, Ending ending) {
  const QString& place = facts.place;
  // What the three names mean depends on the failure: a table and its field for NoSuchField, a
  // server and a path for RootCertificateMissing, an order table, its configured name and a
  // further table for the renamed tables. For Unreachable, refusalText reads the same list in its
  // own order.
  const QString first = facts.names.value(0), second = facts.names.value(1), third = facts.names.value(2);
  // What a failure of the user's own action adds: that nothing of it is stored, and that it may be entered again.
  const bool action = ending == Ending::Action;
  // Brings its own leading space, so that it can follow a full stop directly, and is empty for a
  // step, whose action is stored already.
  const QString unstored = action ? ' ' + nothingStored : QString();
  const auto renamed = [&](const QString& why) {
    // first tells which setting is meant: "auftrag" stands under Auf2Name, any other name under
    // Cauf2Name. The texts go in through one arg() call, which replaces the markers in a single
    // pass, so a percent sign and digit within a table name or within the finished reason is not
    // taken for a marker.
    return QString("Die Tabelle \"%1\", die in zeltoinit.ini unter %2 eingetragen ist, %3 Bitte prüfen Sie den Namen.")
        .arg(second, first == "auftrag" ? "Auf2Name" : "Cauf2Name", why);
  };
  switch (facts.failure) {
    case DataFailure::Unknown:
      // Only the first line of the engine's account is shown. The line break and bracket before it
      // also matter to commitText, which looks for them to put its own sentence in front.
      return QString("Die Datenbank %1 meldet einen Fehler.").arg(place) + "\n(" + facts.said.section('\n', 0, 0) + ')';
    case DataFailure::Busy:
      return QString("Die Datenbank %1 ist von einem anderen Arbeitsplatz belegt.").arg(place) +
             (action ? " Bitte später erneut versuchen." : "");
    case DataFailure::DiskFull: return QString("Der Datenträger der Datenbank %1 ist voll.").arg(place) + unstored;
    case DataFailure::ReadOnly: return QString("Die Datenbank %1 ist schreibgeschützt.").arg(place) + unstored;
    // Unlike DiskFull and ReadOnly, the two server wordings say nothing about what was stored,
    // whichever ending is asked for; after a COMMIT that stored nothing, commitText adds it.
    case DataFailure::ServerDiskFull:
      return QString("Die Datenbank %1 kann nichts speichern: Der Datenträger ist voll.").arg(place);
    case DataFailure::ServerReadOnly:
      return QString("Die Datenbank %1 ist schreibgeschützt, oder dem Benutzer fehlen die Rechte.").arg(place);
    case DataFailure::Damaged:
      return QString("Die Datenbank %1 ist beschädigt. Bitte spielen Sie die Datensicherung ein.").arg(place);
    case DataFailure::NoAccess:
      return QString("Kein Zugriff auf die Datenbank %1. Bitte prüfen Sie Netzwerk, Rechte und Speicherplatz.")
          .arg(place);
    case DataFailure::Conflict:
      return QString("Die Datenbank %1 wurde zur selben Zeit an anderer Stelle an denselben Daten geändert.")
                 .arg(place) +
             (action ? ' ' + nothingStored + ' ' + tryAgain : QString());
    case DataFailure::LineBroken: return QString("Die Verbindung zur Datenbank %1 ist unterbrochen.").arg(place);
    // Differs from LineBroken only for the user's own action, which is then to be tried again. It
    // does not itself claim that nothing was stored.
    case DataFailure::LineBrokenMidAction:
      return QString("Die Verbindung zur Datenbank %1 ist unterbrochen.").arg(place) +
             (action ? ' ' + tryAgain : QString());
    case DataFailure::CannotOpen: return QString("Die Datenbank %1 lässt sich nicht öffnen.").arg(place);
    case DataFailure::NotFound: return QString("Die Datenbank %1 wurde nicht gefunden.").arg(place);
    // Joined with + and not with arg(), as the refusal is a finished text that needs no markers.
    case DataFailure::Unreachable: return "Die Datenbank " + place + " ist nicht erreichbar: " + refusalText(facts);
    case DataFailure::LoginFailed:
      // The whole account is shown here, not just its first line, and trimmed so that a closing
      // line break does not end the message.
      return "Die Verbindung zur Datenbank " + place + " ist gescheitert: " + facts.said.trimmed();
    case DataFailure::NoBusinessData:
      return QString(
                 "Die Datenbank %1 enthält noch keine Geschäftsdaten. Bitte führen Sie zuerst die Installation aus.")
          .arg(place);
    // Here the extension is absent from the server itself and has to be installed there;
    // TrigramsNotMade below is about creating it within this one database, which may be a matter
    // of the user's rights.
    case DataFailure::TrigramsMissing:
      return "Auf dem Server fehlt die Erweiterung pg_trgm, die die Volltextsuche braucht. Bitte installieren Sie dort "
             "die Zusatzmodule von PostgreSQL (Paket postgresql-contrib) und starten Sie das Programm erneut.";
    // names: the failure of making it, as told.
    case DataFailure::TrigramsNotMade:
      // The account comes from the names and not from said. It stands in the same form as for
      // Unknown, on a line of its own in brackets, so commitText can put its sentence before it.
      return "Die Erweiterung pg_trgm für die Volltextsuche lässt sich in der Datenbank " + place +
             " nicht anlegen. Bitte legen Sie sie als Administrator an (CREATE EXTENSION pg_trgm) oder geben Sie dem "
             "Benutzer das Recht dazu.\n(" +
             first + ')';
    case DataFailure::OptionCharacter: return QString("Die Angabe \"%1\" enthält ein unzulässiges Zeichen.").arg(first);
    case DataFailure::RootCertificateMissing:
      // The path is optional: without one the bracket is left out as a whole, and the sentence
      // reads "fehlt. Das Kennwort ...".
      return QString(
                 "Das Zertifikat des Servers %1 lässt sich nicht prüfen, denn das Stammzertifikat fehlt%2. Das "
                 "Kennwort wurde nicht gesendet. Bitte legen Sie das Zertifikat der Stelle, die das Zertifikat des "
                 "Servers unterschrieben hat, dort ab. Stattdessen lässt sich in YolMain.ini unter [PostgreSQL] "
                 "pgServerCheck=binding eintragen, wenn der Server das Kennwort an die Verbindung bindet "
                 "(scram-sha-256 mit Kanalbindung; ein falscher Server mit eigenem Zertifikat erhält dann einen "
                 "Nachweis, an dem er geratene Kennwörter prüfen kann), oder pgServerCheck=none: Dann wird der Server "
                 "nicht geprüft, und wer an seiner Stelle antwortet, erhält das Kennwort.")
          .arg(first, second.isEmpty() ? QString() : " (" + QDir::toNativeSeparators(second) + ')');
    case DataFailure::NoSuchField: return QString("Die Tabelle %1 hat kein Feld %2.").arg(first, second);
    case DataFailure::NoSuchTable: return QString("Die Tabelle %1 ist nicht vorhanden.").arg(first);
    case DataFailure::Duplicate:
      return QString(
                 "Die Tabelle %1 hält schon eine Zeile mit denselben Werten in %2: eine Nummer, die das Programm "
                 "gegeben hat, gibt es nur einmal.")
                 .arg(first, second) +
             unstored;
    case DataFailure::NoRecordSelected: return QString("In der Tabelle %1 ist kein Datensatz ausgewählt.").arg(first);
    case DataFailure::NotATableName: return QString("\"%1\" ist kein gültiger Tabellenname.").arg(first);
    case DataFailure::CounterExhausted: return QString("Der Nummernkreis für %1.%2 ist erschöpft.").arg(first, second);
    case DataFailure::NotSearchableAsText:
      return QString("Das Feld %1 lässt sich nicht als Text durchsuchen.").arg(first);
    case DataFailure::NotChangedInOneStep: return QString("%1 wird in einem Schritt nicht geändert.").arg(first);
    case DataFailure::AnsweringWriteOutsideTransaction:
      return "Eine Änderung mit Antwort wurde außerhalb einer Transaktion ausgeführt.";
    case DataFailure::LockOutsideTransaction: return "Eine Sperre ist nur innerhalb einer Transaktion möglich.";
    case DataFailure::HeldReadOutsideTransaction: return "Die Datensätze wurden außerhalb einer Transaktion gelesen.";
    case DataFailure::RenamedTableMissing:
    case DataFailure::UnrenamedTableMissing: {
      // Must choose the key as renamed does, since both point the user to the same entry of
      // zeltoinit.ini.
      const QString key = first == "auftrag" ? "Auf2Name" : "Cauf2Name";
      // Both failures share the end of the sentence and differ in whether the ini file names the
      // table. With the names "auftrag", "auf25" and "auftrag", RenamedTableMissing says that
      // "auf25", entered under Auf2Name, does not exist, though the orders stand in "auftrag".
      const QString missing = facts.failure == DataFailure::RenamedTableMissing
                                  ? QString("Die Tabelle \"%1\", die in zeltoinit.ini unter %2 eingetragen ist,")
                                  : QString("Die Tabelle \"%1\" (in zeltoinit.ini steht unter %2 kein anderer Name)");
      // Each half has its markers filled before the two are joined, so %1 can mean the table in
      // the first half and the database in the second.
      return missing.arg(second, key) +
             QString(
                 " gibt es in der Datenbank %1 nicht, doch die Aufträge stehen in der Tabelle \"%2\". Bitte "
                 "prüfen Sie den Namen.")
                 .arg(place, third);
    }
    case DataFailure::RenamedTableNotOfOrders:
      return renamed(QString("hat in der Datenbank %1 nicht den Aufbau einer Tabelle der Aufträge.").arg(place));
    // third is the table of the program whose name was taken, first the order table that was to be
    // renamed. For RenamedTableIsAnotherTable, third is what the table was found to be.
    case DataFailure::RenamedTableIsTheProgramsTable:
      return renamed(
          QString("ist der Name der Tabelle \"%1\" des Programms und kann nicht zugleich die Aufträge von \"%2\" "
                  "aufnehmen.")
              .arg(third, first));
    case DataFailure::RenamedTableIsAnotherTable:
      return renamed(
          QString("ist in der Datenbank %1 die Tabelle \"%2\" und nimmt keine Aufträge auf.").arg(place, third));
  }
  // Every case above returns, so this is reached only by a value outside the enumeration; the
  // engine's own words are then better than an empty message.
  return facts.said;
}

// The leading space belongs to the bracket, so callers append the result directly and an action
// without a name leaves no gap.
QString named(const QString& action) { return action.isEmpty() ? QString() : " (" + action + ")"; }

// A complete sentence with its full stop, for a database that gave no answer; callers add a space
// and the next sentence.
QString notAnswered(const QString& place, const QString& action) {
  return QString("Die Datenbank %1 antwortet nicht auf das Speichern").arg(place) + named(action) + '.';
}

// Ends without a full stop, because callers carry the sentence on: with a semicolon, a comma or a
// full stop of their own.
QString lineLost(const QString& place, const QString& action) {
  return QString("Die Verbindung zur Datenbank %1 brach beim Speichern ab").arg(place) + named(action);
}

/// Whether the wording of the failure says already that nothing was stored.
bool saysNothingStored(DataFailure failure) {
  return failure == DataFailure::DiskFull || failure == DataFailure::ReadOnly || failure == DataFailure::Conflict;
}

}  // namespace

DataError::DataError(DataFacts facts) : DataError(worded(facts, Ending::Action), std::move(facts)) {}

// Keeps the facts beside the finished message, so that stepFailureText can later word the same
// failure for a step instead of an action.
DataError::DataError(const QString& message, DataFacts facts)
    : Error(message), detail_(facts.said), facts_(std::move(facts)) {}

QString wordedFailure(const DataFacts& facts) { return worded(facts, Ending::Action); }

QString stepFailureText(const std::exception& error) {
  const auto* failure = dynamic_cast<const DataError*>(&error);
  // An OutcomeUnknown is told in its own message even if it carries facts: worded would describe
  // the failure but lose what the message says about the outcome. An error without facts has
  // nothing to word anew and keeps its message too.
  if (failure && failure->facts() && !dynamic_cast<const OutcomeUnknown*>(&error))
    return worded(*failure->facts(), Ending::Step);
  return QString::fromUtf8(error.what());
}

QString wordedKeyConflict(const KeyConflict& conflict) {
  QStringList recnos;
  for (const qint64 recno : conflict.recnos) recnos << QString::number(recno);
  // Rows 4 and 9 with the fields A and B read "teilen die Zeilen 4, 9 ihre Werte in A, B". The
  // numbers are joined beforehand, as the sentence has one marker for all the rows.
  return QString(
             "In der Tabelle %1 teilen die Zeilen %2 ihre Werte in %3 mit einer anderen: eine Nummer, die das "
             "Programm gegeben hat, steht dort doppelt. Das Geschäft öffnet, doch die Datenbank hält diese Nummern "
             "erst eindeutig, wenn jede nur einmal vorkommt; bis dahin prüft jeder Start es wieder.")
      .arg(conflict.table, recnos.join(", "), conflict.fields.join(", "));
}

QString serverPlace(const QString& database, const QString& host, int port) {
  // The port is made a text first, because the arg() that fills several markers in one pass takes
  // texts only. Database "zelt", host "db1" and port 5432 give "zelt auf dem Server db1:5432".
  return QString("%1 auf dem Server %2:%3").arg(database, host, QString::number(port));
}

QString workText(DataWork work, const QString& table) {
  switch (work) {
    case DataWork::TextIndex: return QString("Der Suchindex der Tabelle %1 wird angelegt").arg(table);
    case DataWork::DerivedColumns:
      return QString("Die Tabelle %1 wird für die neue Programmversion vorbereitet").arg(table);
  }
  // A kind of work without a wording still shows the user which table is being worked on.
  return table;
}

// Each end of a COMMIT decides what the user may do next: wait, try again, or leave it since all
// is stored. An invitation to try again must not be added where the data may have been stored, or
// the action could be entered twice.
QString commitText(CommitEnd end, const QString& place, const QString& action, const std::optional<DataFacts>& why) {
  switch (end) {
    case CommitEnd::StillCommitting:
      return "Die Datenbank " + place + " speichert gerade. Bitte warten Sie auf ihre Antwort.";
    case CommitEnd::LineGoneBefore:
      return QString("Die Verbindung zur Datenbank %1 ist unterbrochen. ").arg(place) + tryAgain;
    case CommitEnd::NothingStored: {
      // Without an account from the engine, all that can be told is that the database did not
      // answer and that nothing was stored.
      if (!why) return notAnswered(place, action) + ' ' + nothingStored;
      QString message = worded(*why, Ending::Action);
      if (saysNothingStored(why->failure)) return message;
      // Before the engine's own words in brackets.
      const qsizetype detail = message.indexOf("\n(");
      // "... meldet einen Fehler.\n(X)" becomes "... meldet einen Fehler. Es wurde nichts
      // gespeichert.\n(X)". Without a bracket, indexOf gives -1 and the sentence goes to the end.
      return message.insert(detail < 0 ? message.size() : detail, ' ' + nothingStored);
    }
    // Leaves out tryAgain on purpose: entering the action again would store it a second time.
    case CommitEnd::StoredAfterAll: return lineLost(place, action) + "; es wurde trotzdem alles gespeichert.";
    case CommitEnd::NothingStoredAfterAll: return lineLost(place, action) + ". " + nothingStored + ' ' + tryAgain;
  }
  return {};
}

// unkept has three states: no value means that the doubt was kept and a later start can settle it,
// an empty text that it could not be kept and no reason is known, any other text is the reason
// shown to the user.
QString doubtText(const CommitDoubt& doubt, const QString& place, const std::optional<QString>& unkept) {
  // silent separates a database that does not answer from a line that broke. Both branches end in
  // a space, as the next sentence follows directly.
  const QString lost = doubt.silent ? notAnswered(place, doubt.action) + ' '
                                    : lineLost(place, doubt.action) + ", und sie ist noch nicht wieder hergestellt. ";
  const QString unknown =
      lost + "Ob gespeichert wurde, ist nicht bekannt: Bitte erfassen Sie den Vorgang nicht erneut. ";
  if (!unkept)
    return unknown +
           "Sobald die Datenbank wieder erreichbar ist, sagt das Programm, ob er gespeichert wurde, spätestens beim "
           "nächsten Start.";
  // Fills the gap in "ob ... gespeichert ist" at the end, with the action in quotation marks or,
  // if it has no name, with "der Vorgang".
  const QString what = doubt.action.isEmpty() ? QString("der Vorgang") : "„" + doubt.action + "“";
  // Since nothing will remind the user after a restart, this text also says to look for the action
  // before entering it again.
  return unknown +
         "Sobald die Datenbank wieder erreichbar ist, sagt das Programm, ob er gespeichert wurde, doch nur, solange "
         "es läuft: Nach einem Neustart kann es das nicht mehr sagen, denn es kann sich den Vorgang nicht merken. " +
         (unkept->isEmpty() ? QString() : *unkept + ' ') +
         "Wird das Programm vorher beendet, sehen Sie bitte selbst nach, sobald die Datenbank wieder erreichbar ist, "
         "ob " +
         what + " gespeichert ist, bevor Sie den Vorgang erneut erfassen.";
}

QString outcomeText(const CommitDoubt& doubt, const QString& place, std::optional<bool> stored) {
  // Names the action and the time of the COMMIT, since the user may read this long afterwards. In
  // the time format, 'um' stands in quotes so that its letters are not taken for parts of the
  // date.
  const QString lost =
      QString(doubt.silent ? "%1: Beim Speichern am %2 antwortete die Datenbank %3 nicht, und das Warten wurde beendet"
                           : "%1: Beim Speichern am %2 brach die Verbindung zur Datenbank %3 ab")
          .arg(doubt.action.isEmpty() ? "Ein Vorgang" : doubt.action, doubt.at.toString("dd.MM.yyyy 'um' HH:mm:ss"),
               place);
  // Has to be tested before *stored, which must not be read while there is no value. An open
  // outcome is thus not mistaken for false, which would ask the user to enter the action again.
  if (!stored)
    return lost + ". Ob gespeichert wurde, ist noch nicht bekannt; bitte erfassen Sie den Vorgang nicht erneut.";
  return lost + (*stored ? "; es wurde trotzdem gespeichert."
                         : "; es wurde nichts gespeichert. Bitte erfassen Sie den Vorgang erneut.");
}

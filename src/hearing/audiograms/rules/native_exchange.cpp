/*
 * Moves one client between the shop's tables and the native files that the daemon reads and
 * answers with. On the way out the client, session, action and data rows become a NativeClient,
 * which is written as "import.nha" to the workstation's folder, copied to the daemon's folder and
 * announced through "ClientID" in its ini file. On the way back "export.nha" is copied to the
 * workstation's folder, parsed completely, and then stored in one transaction. New sessions and
 * actions are numbered from the range of the branch, while rows that the file marks as existing
 * are updated in place.
 */
#include "hearing/audiograms/rules/native_exchange.h"

#include <QFile>

#include "core/error.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/hearing/action.h"
#include "data/tables/hearing/actionprivate.h"
#include "data/tables/hearing/actionpublic.h"
#include "data/tables/hearing/client.h"
#include "data/tables/hearing/sessions.h"
#include "data/tables/hearing/userdata.h"
#include "formats/outside_file.h"

namespace hearing {
namespace {

using S = Sessions;
using A = Action;

// Each branch owns one block of this many ids: branch 3 has 3000000 to 3999999.
constexpr qint64 rangeSize = 1000000;

NativeAction nativeAction(const Session& session, const Row<A>& row) {
  NativeAction action{.createdate = row[A::createdate],
                      .lastmoddat = row[A::lastmoddat],
                      .actiongrp = row[A::actiongrp],
                      .actionid = row[A::actionid],
                      .moduleid = row[A::moduleid],
                      .devicetype = row[A::devicetype],
                      .datatype = row[A::datatype],
                      .datafmtstd = row[A::datafmtstd],
                      .datafmtex = row[A::datafmtex],
                      .description = row[A::descriptio],
                      .removed = row[A::removed],
                      .hidden = row[A::hidden]};
  // Without a data row the optional stays unset, and the written document then has no element for
  // it; a row with empty bytes gives an empty element instead.
  if (const auto data = session.find<Actionpublic>(Actionpublic::actionid == row[A::actionid]))
    action.publicData = (*data)[Actionpublic::publicdata];
  if (const auto data = session.find<Actionprivate>(Actionprivate::actionid == row[A::actionid]))
    action.privateData = (*data)[Actionprivate::privatedat];
  return action;
}

NativeClient nativeClient(const Session& session, const Row<Client>& row) {
  NativeClient client{.clientNo = row[Client::clientno],
                      .createdate = row[Client::createdate],
                      .firstName = row[Client::firstname],
                      .lastName = row[Client::lastname],
                      .sex = int(row[Client::gender]),
                      .birthDate = row[Client::birthdate],
                      .address1 = row[Client::address1],
                      .zip = row[Client::postalcode],
                      .city = row[Client::city],
                      .phoneHome = row[Client::homephone],
                      .phoneWork = row[Client::workphone]};
  // Sessions and their actions are ordered by id, so that the same rows give the same sequence in
  // the file.
  for (const Row<S>& each : session.rows<S>(S::clientid == row[Client::clientid]).orderBy({S::sessionid}).all()) {
    NativeSession nativeSession{.createdate = each[S::createdate], .sessionid = each[S::sessionid]};
    for (const Row<A>& action : session.rows<A>(A::sessionid == each[S::sessionid]).orderBy({A::actionid}).all())
      nativeSession.actions.push_back(nativeAction(session, action));
    client.sessions.push_back(std::move(nativeSession));
  }
  return client;
}

// Looks for the highest id only inside the branch's own block, so rows of other branches have no
// influence. For branch 2 the block is 2000000 to 2999999: with 2000041 as the highest the answer
// is 2000042. The id is not reserved by this, so the caller must store its row before asking
// again, and hold a lock against others who ask at the same time.
template <class T>
qint64 nextId(const Session& session, const FieldOf<qint64>& id, int filiale) {
  if (filiale < 1) throw Refusal("Ohne Filialnummer können keine ZIZO-Sitzungen angelegt werden.");
  const qint64 start = rangeSize * filiale;
  const qint64 highest = session.rows<T>(id >= start && id <= start + rangeSize - 1).max(id);
  // One more would be the first id of the next branch.
  if (highest == start + rangeSize - 1) {
    throw Refusal(
        QString("Die Nummern der Filiale %1 für ZIZO-Sitzungen und -Aktionen sind aufgebraucht.").arg(filiale));
  }
  // A highest value below the start means that the block holds no row yet.
  return highest >= start ? highest + 1 : start;
}

// A new row carries nothing but its id and is not in the table until `store` inserts it.
template <class T>
Row<T> foundOrNew(Session& session, const FieldOf<qint64>& id, qint64 value) {
  if (const auto row = session.find<T>(id == value)) return *row;
  return Row<T>{id.to(value)};
}

// A positive recno marks a row that was read from the table. After an insert the row is replaced
// by the inserted one, so the caller goes on with what was stored.
template <class T>
void store(Session& session, Row<T>& row) {
  if (row.recno() > 0)
    session.update(row);
  else
    row = session.insert(row);
}

// The id in the file counts only when the file says that the action exists and the table really
// has it. In the other cases the action gets a fresh id of the branch, so a number that the file
// merely made up cannot overwrite a stored action.
void importAction(Session& session, const NativeAction& action, qint64 sessionid, int filiale) {
  Row<A> row;
  if (action.exists) {
    if (const auto found = session.find<A>(A::actionid == action.actionid)) row = *found;
  }
  if (row.recno() <= 0) row.set(A::actionid, nextActionId(session, filiale));
  row.assign({A::sessionid.to(sessionid), A::createdate.to(action.createdate), A::lastmoddat.to(action.lastmoddat),
              A::actiongrp.to(action.actiongrp), A::userid.to(1), A::moduleid.to(action.moduleid),
              A::devicetype.to(action.devicetype), A::datatype.to(action.datatype), A::datafmtstd.to(action.datafmtstd),
              A::datafmtex.to(action.datafmtex), A::descriptio.to(action.description), A::removed.to(action.removed),
              A::hidden.to(action.hidden)});
  store(session, row);
  // For a new action this differs from the id in the file; the data rows must hang on the stored
  // one.
  const qint64 actionid = row[A::actionid];
  auto publicRow = foundOrNew<Actionpublic>(session, Actionpublic::actionid, actionid);
  // An action without data in the file gets empty bytes, also where the table held some before.
  publicRow.set(Actionpublic::publicdata, action.publicData.value_or(QByteArray()));
  store(session, publicRow);
  auto privateRow = foundOrNew<Actionprivate>(session, Actionprivate::actionid, actionid);
  privateRow.set(Actionprivate::privatedat, action.privateData.value_or(QByteArray()));
  store(session, privateRow);
}

// Follows the same rule as `importAction`: an existing session is updated, any other gets a new
// id. `result.sessions` counts only the new ones, whereas `result.actions` counts updated actions
// too.
void importSession(Session& session, const NativeSession& nativeSession, qint64 clientid, int filiale,
                   ImportResult& result) {
  Row<S> row;
  if (nativeSession.exists) {
    if (const auto found = session.find<S>(S::sessionid == nativeSession.sessionid)) row = *found;
  }
  if (row.recno() <= 0) {
    row.set(S::sessionid, nextSessionId(session, filiale));
    ++result.sessions;
  }
  // The session is tied to the client of the file's directory entry, also when it was found in the
  // table.
  row.assign({S::clientid.to(clientid), S::createdate.to(nativeSession.createdate)});
  // Stored before its actions, so that the next action or session id is looked up with this row in
  // place.
  store(session, row);
  for (const NativeAction& action : nativeSession.actions) {
    importAction(session, action, row[S::sessionid], filiale);
    ++result.actions;
  }
}

// Adds a user for each set of initials that no stored user's initials begin with, ignoring case.
// With "ABC" stored, "ab" is known, but "ABCD" is added.
int importUsers(Session& session, const QStringList& initials) {
  int added = 0;
  for (const QString& each : initials) {
    if (each.isEmpty()) continue;
    // The table is read again for each entry, so initials that occur twice in the list are added
    // once.
    const bool known = std::ranges::any_of(session.rows<Userdata>().all(), [&each](const Row<Userdata>& user) {
      return user[Userdata::userinitials].startsWith(each, Qt::CaseInsensitive);
    });
    if (known) continue;
    session.insert(Row<Userdata>{Userdata::userid.to(session.rows<Userdata>().max(Userdata::userid) + 1),
                                 Userdata::username.to(each), Userdata::userinitials.to(each)});
    ++added;
  }
  return added;
}

}  // namespace

qint64 nextSessionId(const Session& session, int filiale) { return nextId<S>(session, S::sessionid, filiale); }
qint64 nextActionId(const Session& session, int filiale) { return nextId<A>(session, A::actionid, filiale); }

// The directory entry and the document are both made from the same NativeClient, so number and
// names agree in the two places.
QByteArray exportClientFile(const Session& session, qint64 clientid) {
  const auto client = session.rows<Client>(Client::clientid == clientid).last();
  if (!client)
    throw Refusal(QString("Der Kunde %1 ist in ZIZO noch nicht angelegt: es wird nichts übergeben.").arg(clientid));
  const NativeClient native = nativeClient(session, *client);
  QStringList initials;
  for (const Row<Userdata>& user : session.rows<Userdata>().all()) initials << user[Userdata::userinitials];
  return writeNativeFile({.clients = {{.clientNo = native.clientNo,
                                       .firstName = native.firstName,
                                       .lastName = native.lastName,
                                       .birthday = native.birthDate.toString("yyyyMMdd"),
                                       .document = clientDocument(native)}},
                          .users = usersDocument(initials)});
}

// Parses every client document and the users document before the transaction starts. A file that
// fails in its last client therefore leaves the tables untouched.
ImportResult importClientFile(Session& session, const QByteArray& file, int filiale, qint64 handedOver) {
  const NativeFile native = readNativeFile(file);
  std::vector<std::pair<qint64, NativeClient>> clients;
  for (const NativeEntry& entry : native.clients) {
    bool isNumber = false;
    // The client is taken from the directory entry, not from the document; leading zeros do not
    // matter, so "0004711" is client 4711.
    const qint64 clientid = entry.clientNo.trimmed().toLongLong(&isNumber);
    const QString place = "Kunde \"" + entry.clientNo.trimmed() + "\"";
    if (!isNumber || clientid <= 0) throw RefusedFile(nativeAnswerName, place, "ClientNo", "keine Kundennummer");
    // With 0 as `handedOver` a file for any client is accepted.
    if (handedOver != 0 && clientid != handedOver) {
      throw RefusedFile(
          nativeAnswerName, place, "ClientNo",
          QString("die Antwort gilt dem Kunden %1, übergeben wurde der Kunde %2").arg(clientid).arg(handedOver));
    }
    clients.emplace_back(clientid, parseClientDocument(entry.document));
  }
  const QStringList initials = parseUsersDocument(native.users);
  // The users' bytes are kept exactly as unpacked, and only once all documents have been parsed.
  programFolder().write("user_yol.xml", native.users);

  ImportResult result;
  Transaction transaction{session};
  // One import at a time: sessions, actions and users take the next free numbers, and a session is taken once.
  transaction.lock(topicOf<Sessions>(), "import");
  for (const auto& [clientid, client] : clients) {
    for (const NativeSession& each : client.sessions) importSession(session, each, clientid, filiale, result);
  }
  result.users = importUsers(session, initials);
  transaction.commit();
  return result;
}

namespace {

/// The folders of the exchange, as its settings name them, made where they are missing: the workstation's, where the
/// files are written and read, and the one that the daemon reads and answers in.
Folder madeFolder(const QString& path) {
  const std::optional<Folder> folder = chosenFolder(path, true);
  if (!folder) throw Error("Das Verzeichnis  kann nicht angelegt werden.");
  return *folder;
}
Folder clientFolder(const NativeExchange& exchange) { return madeFolder(exchange.clientPath); }
Folder exportFolder(const NativeExchange& exchange) { return madeFolder(exchange.exportPath); }
IniFile daemonIni(const NativeExchange& exchange) { return IniFile(exportFolder(exchange), "ZizoDaemon.ini"); }

}  // namespace

// The order matters: old answers go first, then the file is put in the daemon's folder, and only
// then is the client's id written to the ini file. `daemonClient` reads that same key, so from
// here on the daemon counts as running until the key is reset.
void startNativeExchange(const Session& session, const NativeExchange& exchange, const ExchangeLog& log) {
  const Folder client = clientFolder(exchange), daemon = exportFolder(exchange);
  // An answer of an earlier run must not be taken for this one.
  for (const Folder& folder : {client, daemon}) folder.remove("export.nha");
  log("Daten werden exportiert!");
  log("- kann einen Moment dauern");
  const QByteArray file = exportClientFile(session, exchange.clientid);
  client.write("import.nha", file);
  log("Daten exportieren wurde ausgeführt!");
  log("Daten werden kopiert!");
  log("- kann einen Moment dauern");
  daemon.write("import.nha", client.read("import.nha"));
  log("Daten kopieren wurde ausgeführt!");
  log(" ");
  daemonIni(exchange).write("Defaults", "ClientID", exchange.clientid);
  log("ZIZO wurde gestartet");
}

qint64 daemonClient(const NativeExchange& exchange) {
  const QString key = daemonIni(exchange).value("Defaults", "ClientID").trimmed();
  if (key.isEmpty()) return 0;
  // Only a whole number is the daemon's word: "4711abc" or "4711;läuft" is a key being written or one of another
  // kind, and the daemon is taken to be still at work.
  bool isNumber = false;
  // Only the part before the first blank has to be a number: "4711 x" gives 4711.
  const qint64 client = key.section(' ', 0, 0).toLongLong(&isNumber);
  return isNumber ? client : daemonBusy;
}

namespace {

/// Every taking back ends the ZIZO exit state, whether or not anything came of it.
struct ZizoExitReset {
  // Being a destructor, this also runs when the copy or the import throws.
  ~ZizoExitReset() { oSettings.zizoexit = false; }
};

QByteArray answerOf(const NativeExchange& exchange) { return clientFolder(exchange).read("export.nha"); }

// Overwrites the workstation's copy; `answerOf` reads only that one, so this must come before an
// import of a new answer.
void copyAnswer(const NativeExchange& exchange) {
  clientFolder(exchange).write("export.nha", exportFolder(exchange).read("export.nha"));
}

}  // namespace

// Copies and imports with a log line around each step. The reset object stands first, so that it
// covers everything that can fail after it.
ImportResult finishNativeExchange(Session& session, const NativeExchange& exchange, const ExchangeLog& log) {
  const ZizoExitReset reset;
  log("Daten werden KOPIERT!");
  log("- kann einen Moment dauern");
  try {
    copyAnswer(exchange);
  } catch (const Error& error) {
    log("Datenkopieren fehlgeschlagen!");
    // The prefix tells a failed copy from a failed import, whose errors pass through unchanged.
    throw Error("kopieren fehlgeschlagen mit Fehler: " + error.message());
  }
  log("Daten kopieren wurde ausgeführt");
  log("Daten werden IMPORTIERT!");
  log("- kann einen Moment dauern");
  // Passing the client's id makes the import refuse an answer that belongs to someone else.
  const ImportResult result = importClientFile(session, answerOf(exchange), exchange.filiale, exchange.clientid);
  log("Daten importieren wurde ausgeführt!");
  log("");
  log("Zizo wurde ordnungsgemäß beendet");
  return result;
}

// Copies nothing: it takes the "export.nha" that already lies in the workstation's folder, and
// refuses one for another client.
ImportResult importNativeAnswer(Session& session, const NativeExchange& exchange) {
  const ZizoExitReset reset;
  return importClientFile(session, answerOf(exchange), exchange.filiale, exchange.clientid);
}

// Does the work of start and finish in one go, with the waiting left to `awaitDaemon`. That
// function gets a check it can repeat; it is true only for a key of 0, empty or missing, so
// `daemonBusy` counts as still running.
ImportResult runUnattendedExchange(Session& session, const NativeExchange& exchange, const ExchangeLog& notice,
                                   const DaemonWait& awaitDaemon) {
  const Folder client = clientFolder(exchange);
  client.write("import.nha", exportClientFile(session, exchange.clientid));
  notice(client.pathOf("import.nha"));
  exportFolder(exchange).write("import.nha", client.read("import.nha"));
  daemonIni(exchange).write("Defaults", "ClientID", exchange.clientid);
  // Giving up throws before the copy, so a half-finished answer is never fetched.
  if (!awaitDaemon([&exchange] { return daemonClient(exchange) == 0; }))
    throw Error("ZIZO hat nicht geantwortet, es wird nichts übernommen.");
  notice("startet kopiervorgang");
  copyAnswer(exchange);
  notice("kopiervorgang beendet");
  return importClientFile(session, answerOf(exchange), exchange.filiale, exchange.clientid);
}

}  // namespace hearing

/*
 * Checks the exchange of a client's hearing data with Zizo through files in two folders, one of
 * the daemon and one of the workstation. The way out writes import.nha and the client's number
 * into ZizoDaemon.ini; the daemon signals its end by setting that number to 0, and its export.nha
 * is then copied and imported. No daemon runs here: the tests write its answer and its INI entry
 * themselves. An answer is taken as a whole or not at all, so the failure tests count the rows
 * afterwards.
 */
#include "hearing/audiograms/rules/native_exchange.h"

#include <QTemporaryDir>

#include "core/error.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "core/windows_text.h"
#include "data/tables/hearing/action.h"
#include "data/tables/hearing/actionprivate.h"
#include "data/tables/hearing/actionpublic.h"
#include "data/tables/hearing/client.h"
#include "data/tables/hearing/sessions.h"
#include "data/tables/hearing/userdata.h"
#include "shop/test_shop.h"
#include "support/folders.h"
#include "support/test.h"

namespace hearing {
namespace {

using S = Sessions;
using A = Action;

class ZizoExchange : public EmptyShopTest {
 protected:
  // The known session has id 1500, outside the range of branch 3, so ids given on import are easy
  // to tell from existing ones.
  ZizoExchange() {
    exchange = {.exportPath = daemon.path(), .clientPath = workstation.path(), .clientid = 4711, .filiale = 3};
    session.insert(Row<Client>{Client::clientid.to(4711), Client::clientno.to("4711"), Client::lastname.to("Huber")});
    session.insert(Row<S>{S::sessionid.to(1500), S::clientid.to(4711), S::createdate.to(QDate(2026, 11, 2))});
    session.insert(Row<A>{A::actionid.to(1501), A::sessionid.to(1500), A::datafmtstd.to(200)});
    session.insert(Row<Actionpublic>{Actionpublic::actionid.to(1501), Actionpublic::publicdata.to("\x01\x02")});
    session.insert(Row<Actionprivate>{Actionprivate::actionid.to(1501), Actionprivate::privatedat.to("old")});
    session.insert(Row<Userdata>{Userdata::userid.to(1), Userdata::userinitials.to("ABC")});
  }

  /// What the daemon answers: the known session with the action changed, and a new session with a new action.
  QByteArray answer() const {
    NativeClient client = parseClientDocument(readNativeFile(exportClientFile(session, 4711)).clients.front().document);
    client.sessions.front().actions.front().publicData = QByteArray("new");
    client.sessions.front().actions.front().privateData.reset();
    client.sessions.push_back({.createdate = QDate(2026, 12, 24),
                               .exists = false,
                               .actions = {{.datafmtstd = 200, .exists = false, .publicData = QByteArray("fresh")},
                                           {.datafmtstd = 100, .exists = false}}});
    return writeNativeFile({.clients = {{.clientNo = "4711", .document = clientDocument(client)}},
                            .users = usersDocument({"AB", "", "XY"})});
  }

  /// The answer with a text of its client's document replaced, and the client's number.
  QByteArray answerWith(const QByteArray& from, const QByteArray& to, const QString& clientNo = "4711") const {
    NativeFile file = readNativeFile(answer());
    QByteArray& document = file.clients.front().document;
    EXPECT_TRUE(document.contains(from)) << from.toStdString();
    document.replace(document.indexOf(from), from.size(), to);
    file.clients.front().clientNo = clientNo;
    return writeNativeFile(file);
  }

  QTemporaryDir daemon, workstation;
  NativeExchange exchange;
  QStringList lines;
  // Collects the messages in lines through the captured fixture, so a test can look at the last
  // one.
  ExchangeLog log = [this](const QString& line) { lines << line; };
};

TEST_F(ZizoExchange, HandsTheClientOverAndTakesBackWhatZizoRecorded) {
  // An answer left from an earlier exchange must go before the new one starts, or it could be
  // taken for the new one.
  writeFileWhole(daemon.filePath("export.nha"), "earlier");
  startNativeExchange(session, exchange, log);
  EXPECT_FALSE(QFile::exists(daemon.filePath("export.nha"))) << "an earlier answer is never imported";
  EXPECT_EQ(lines.last(), "ZIZO wurde gestartet");
  EXPECT_EQ(daemonClient(exchange), 4711);
  const NativeFile handedOver = readNativeFile(readFile(daemon.filePath("import.nha")));
  EXPECT_TRUE(parseClientDocument(handedOver.clients.front().document).sessions.front().actions.front().publicData ==
              QByteArray("\x01\x02"));

  // In the daemon's order: first the answer, then the 0 that declares it complete.
  writeFileWhole(daemon.filePath("export.nha"), answer());
  iniFileAt(daemon.filePath("ZizoDaemon.ini")).write("Defaults", "ClientID", 0);
  EXPECT_EQ(daemonClient(exchange), 0);
  const ImportResult result = finishNativeExchange(session, exchange, log);
  EXPECT_EQ(lines.last(), "Zizo wurde ordnungsgemäß beendet");
  EXPECT_EQ(result.sessions, 1);
  // One known action was changed and two are new.
  EXPECT_EQ(result.actions, 3);
  // Of AB, the empty text and XY, only XY is added.
  EXPECT_EQ(result.users, 1) << "AB is a prefix of ABC, and an empty text adds none";

  EXPECT_EQ(session.rows<S>().count(), 2);
  EXPECT_TRUE(session.find<S>(S::sessionid == 3000000 && S::clientid == 4711));
  // Both new actions belong to the new session and are numbered from 3000000, so the last has
  // 3000001.
  EXPECT_EQ(session.rows<A>(A::sessionid == 3000000).orderBy({A::actionid}).all().back()[A::actionid], 3000001);
  const auto known = session.find<Actionpublic>(Actionpublic::actionid == 1501);
  EXPECT_EQ((*known)[Actionpublic::publicdata], "new");
  // Private data missing from the answer clear the stored ones; "old" does not survive.
  EXPECT_EQ((*session.find<Actionprivate>(Actionprivate::actionid == 1501))[Actionprivate::privatedat], "");
  // The new action without public data gets a row as well: one known and two new.
  EXPECT_EQ(session.rows<Actionpublic>().count(), 3);
  EXPECT_TRUE(session.find<Userdata>(Userdata::userinitials == "XY"));
}

TEST_F(ZizoExchange, ADamagedAnswerOrAMissingClientChangesNothing) {
  QByteArray damaged = answer();
  // Cutting off the last three bytes makes the file unreadable as a whole, so not even the users
  // are added.
  damaged.chop(3);
  writeFileWhole(daemon.filePath("export.nha"), damaged);
  EXPECT_THROW(finishNativeExchange(session, exchange, log), Error);
  EXPECT_EQ(session.rows<S>().count(), 1);
  EXPECT_EQ(session.rows<Userdata>().count(), 1);

  QFile::remove(daemon.filePath("export.nha"));
  EXPECT_THROW(finishNativeExchange(session, exchange, log), Error);
  EXPECT_EQ(lines.last(), "Datenkopieren fehlgeschlagen!");

  exchange.clientid = 99;
  EXPECT_THROW(startNativeExchange(session, exchange, log), Refusal);
  // No exchange was started in this test, so there is no entry to read, and that counts as 0.
  EXPECT_EQ(daemonClient(exchange), 0) << "nothing was handed over";
}

TEST_F(ZizoExchange, EveryTakingBackClearsTheExitStateAndTheImportOnlyModeSaysNothing) {
  // oSettings is shared by the whole program. The flag has to be cleared even when the taking back
  // throws.
  oSettings.zizoexit = true;
  EXPECT_THROW(finishNativeExchange(session, exchange, log), Error) << "no answer to copy";
  EXPECT_FALSE(oSettings.zizoexit);

  // This mode reads from the workstation's folder, so the answer is written there and not to the
  // daemon's.
  writeFileWhole(workstation.filePath("export.nha"), answer());
  oSettings.zizoexit = true;
  lines.clear();
  EXPECT_EQ(importNativeAnswer(session, exchange).actions, 3);
  EXPECT_TRUE(lines.isEmpty());
  EXPECT_FALSE(oSettings.zizoexit);
  EXPECT_EQ(session.rows<S>().count(), 2);
}

TEST_F(ZizoExchange, TheUnattendedModeRunsTheWholeExchangeInOneCall) {
  // The answer is laid ready beforehand, because the callback that stands for the waiting changes
  // only the INI entry.
  writeFileWhole(daemon.filePath("export.nha"), answer());
  oSettings.zizoexit = true;
  QStringList notices;
  int asked = 0;
  // Plays the daemon during the wait: done() must be false while the client's number stands in the
  // INI file, and true once it is 0.
  const auto daemonAnswers = [&](const std::function<bool()>& done) {
    EXPECT_FALSE(done()) << "the client is handed over";
    EXPECT_EQ(daemonClient(exchange), 4711);
    iniFileAt(daemon.filePath("ZizoDaemon.ini")).write("Defaults", "ClientID", 0);
    ++asked;
    return done();
  };
  const ImportResult result = runUnattendedExchange(
      session, exchange, [&](const QString& text) { notices << text; }, daemonAnswers);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(notices,
            QStringList({workstation.path() + "/import.nha", "startet kopiervorgang", "kopiervorgang beendet"}));
  EXPECT_TRUE(QFile::exists(daemon.filePath("import.nha")));
  EXPECT_EQ(result.actions, 3);
  // Unlike finishNativeExchange, this mode does not clear the flag.
  EXPECT_TRUE(oSettings.zizoexit) << "left as it was";

  notices.clear();
  // A wait that ends without an answer. The call must throw after the first notice, before the
  // copying.
  const auto daemonSilent = [](const std::function<bool()>&) { return false; };
  EXPECT_THROW(runUnattendedExchange(
                   session, exchange, [&](const QString& t) { notices << t; }, daemonSilent),
               Error);
  EXPECT_EQ(notices.size(), 1) << "nothing is copied or imported";
  // Restores the shared setting for the tests that follow.
  oSettings.zizoexit = false;
}

// Blanks before the number and text after a blank are allowed, but anything else attached to it
// makes the entry unreadable. That gives daemonBusy and not 0, because 0 would end the waiting and
// start the import too early.
TEST_F(ZizoExchange, OnlyAKeyOfNoClientEndsTheDaemonsWork) {
  for (const auto& [key, client] : std::vector<std::pair<QString, qint64>>{{"4711", 4711},
                                                                           {" 4711 läuft", 4711},
                                                                           {"0", 0},
                                                                           {"", 0},
                                                                           {"4711abc", daemonBusy},
                                                                           {"4711;läuft", daemonBusy},
                                                                           {"läuft", daemonBusy}}) {
    iniFileAt(daemon.filePath("ZizoDaemon.ini")).write("Defaults", "ClientID", key);
    EXPECT_EQ(daemonClient(exchange), client) << key.toStdString();
  }
}

// Each case breaks one value: a 31 February, an odd count of hex digits (6E6577 is "new"), or a
// client number that is another's or no number. The message must name the session, action and
// field.
TEST_F(ZizoExchange, AnAnswerWithADateOrDataThatIsNoneOrOfAnotherClientChangesNothingAndSaysWhere) {
  for (const auto& [from, to, clientNo, place] : std::vector<std::tuple<QByteArray, QByteArray, QString, QString>>{
           {"CreateDate=\"20261102\"", "CreateDate=\"20260231\"", "4711", "Sitzung 1500, Feld CreateDate"},
           {"CreateDate=\"00000000T00:00:00\"", "CreateDate=\"20260231T10:00:00\"", "4711",
            "Sitzung 1500, Aktion 1501, Feld CreateDate"},
           {"<PublicData>6E6577<", "<PublicData>6E657<", "4711", "Sitzung 1500, Aktion 1501, Feld PublicData"},
           {"<PublicData>6E6577<", "<PublicData>6E6577<", "4712",
            "Kunde \"4712\", Feld ClientNo: die Antwort gilt dem Kunden 4712, übergeben wurde der Kunde 4711"},
           {"<PublicData>6E6577<", "<PublicData>6E6577<", "4711abc", "Kunde \"4711abc\", Feld ClientNo"}}) {
    writeFileWhole(daemon.filePath("export.nha"), answerWith(from, to, clientNo));
    try {
      finishNativeExchange(session, exchange, log);
      ADD_FAILURE() << "taken: " << place.toStdString();
    } catch (const Refusal& refusal) {
      EXPECT_THAT(refusal.message(), HasText("export.nha wurde nicht übernommen: " + place));
    }
    EXPECT_EQ(session.rows<S>().count(), 1);
    // The known rows are compared too, since a count alone would not show a half-finished update.
    EXPECT_EQ((*session.find<S>(S::sessionid == 1500))[S::createdate], QDate(2026, 11, 2));
    EXPECT_EQ((*session.find<Actionpublic>(Actionpublic::actionid == 1501))[Actionpublic::publicdata], "\x01\x02");
  }
}

TEST_F(ZizoExchange, ADocumentIsReadInTheEncodingThatItDeclares) {
  NativeClient client = parseClientDocument(readNativeFile(exportClientFile(session, 4711)).clients.front().document);
  client.sessions.front().actions.front().description = "Hörtest Müller";
  // Decodes the document, changes the declaration and encodes it again, so that bytes and
  // declaration agree on UTF-8.
  const QByteArray document = fromWindows1252(clientDocument(client)).replace("windows-1252", "UTF-8").toUtf8();
  EXPECT_EQ(parseClientDocument(document).sessions.front().actions.front().description, "Hörtest Müller");
  EXPECT_EQ(parseClientDocument(clientDocument(client)).sessions.front().actions.front().description, "Hörtest Müller");
  // Here only the declaration changes. The umlauts remain single bytes, which are not valid UTF-8.
  QByteArray notUtf8 = clientDocument(client).replace("windows-1252", "UTF-8");
  EXPECT_THROW(parseClientDocument(notUtf8), Refusal) << "Windows-1252 umlauts under a declaration of UTF-8";
}

// Branch 3 owns 3000000 to 3999999, and the next id follows the highest one used in that range.
// When the last is taken, the call refuses and does not run on into the range of branch 4.
// Sessions and actions are counted separately.
TEST_F(ZizoExchange, IdsCountWithinTheBranchsRange) {
  EXPECT_EQ(nextSessionId(session, 3), 3000000) << "1500 lies outside the range";
  session.insert(Row<S>{S::sessionid.to(3000041)});
  EXPECT_EQ(nextSessionId(session, 3), 3000042);
  session.insert(Row<A>{A::actionid.to(3999999)});
  EXPECT_THROW(nextActionId(session, 3), Refusal);
  EXPECT_EQ(nextActionId(session, 2), 2000000);
}

}  // namespace
}  // namespace hearing

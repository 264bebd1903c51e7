// The shops that earlier deliveries made (tests/earlier_shops, see the script "make" there) are updated with the
// delivery of today and opened, on the container and on the server: what would strand a shop fails here.

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/start_files.h"
#include "core/start_folders.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/procedures/workstations.h"
#include "data/session.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/pwsource.h"
#include "platform/program_hold.h"
#include "shop/earlier_shop.h"
#include "shop/test_shop.h"
#include "support/folders.h"
#include "support/test.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

/// The rows of each table, counted on the engine itself.
std::map<QString, qint64> rowsOfEachTable(QSqlDatabase& database, const QString& tables) {
  std::map<QString, qint64> rows;
  QSqlQuery names(database);
  if (!names.exec(tables)) throw Error(names.lastError().text());
  QStringList all;
  while (names.next()) all << names.value(0).toString();
  for (const QString& table : all) {
    QSqlQuery count(database);
    if (!count.exec(QString("SELECT count(*) FROM \"%1\"").arg(table)) || !count.next())
      throw Error(count.lastError().text());
    rows[table] = count.value(0).toLongLong();
  }
  return rows;
}

/// The indexes of each table, as the engine names them.
std::map<QString, QStringList> indexesOfEachTable(QSqlDatabase& database, const QString& indexes) {
  std::map<QString, QStringList> names;
  QSqlQuery query(database);
  if (!query.exec(indexes)) throw Error(query.lastError().text());
  while (query.next()) names[query.value(0).toString()] << query.value(1).toString();
  for (auto& [table, ofTable] : names) ofTable.sort();
  return names;
}

/// The delivered files that are no start file or table, by their name in the delivery.
QStringList deliveredFiles() {
  QStringList names;
  const QDir delivery(sourcePath("delivery"));
  for (const char* folder : {"program", "workstation"}) {
    for (QDirIterator files(delivery.filePath(folder), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
      const QString name = delivery.relativeFilePath(files.next());
      if (!name.endsWith(".ini", Qt::CaseInsensitive) && !name.endsWith(".dbf.csv", Qt::CaseInsensitive)) names << name;
    }
  }
  return names;
}

class EarlierShopTest : public testing::TestWithParam<EarlierShop> {
 protected:
  EarlierShopTest() { Database::setDurable(false); }
  ~EarlierShopTest() override { closeShop(); }

  QString program() const { return shop_.program(); }

  /// What `read` answers of the database at `login` or in the container `file`, read on the engine without the
  /// program; `read` is given the database and whether it is the server.
  template <typename Read>
  auto onTheEngine(const ServerLogin& login, const QString& file, Read read) {
    const QString name = QUuid::createUuid().toString();
    const auto remove = qScopeGuard([&] { QSqlDatabase::removeDatabase(name); });
    QSqlDatabase database = QSqlDatabase::addDatabase(GetParam().onServer ? "QPSQL" : "QSQLITE", name);
    const auto close = qScopeGuard([&] { database.close(); });
    if (GetParam().onServer) {
      database.setHostName(login.host);
      database.setPort(login.port);
      database.setDatabaseName(login.database);
      database.setConnectOptions("sslmode=require");
      if (!database.open(login.user, login.password)) throw Error(database.lastError().text());
    } else {
      database.setDatabaseName(file);
      if (!database.open()) throw Error(database.lastError().text());
    }
    return read(database, GetParam().onServer);
  }
  /// Runs statements on the earlier shop's engine without the program.
  void onEngine(const QStringList& statements) {
    onTheEngine(shop_.login(), shop_.root() + "/datamarlo/yoldaten", [&](QSqlDatabase& database, bool) {
      for (const QString& statement : statements) {
        QSqlQuery query(database);
        if (!query.exec(statement)) throw Error(query.lastError().text());
      }
      return 0;
    });
  }
  /// The rows of every table of the earlier shop.
  std::map<QString, qint64> rowsOfEachTable() {
    return onTheEngine(shop_.login(), shop_.root() + "/datamarlo/yoldaten", [](QSqlDatabase& database, bool server) {
      return ::rowsOfEachTable(database, server ? "SELECT tablename FROM pg_tables WHERE schemaname = 'public'"
                                                : "SELECT name FROM sqlite_master WHERE type = 'table'");
    });
  }
  /// The indexes of every table of the database at `login` or in `file`.
  std::map<QString, QStringList> indexesOfEachTable(const ServerLogin& login, const QString& file) {
    return onTheEngine(login, file, [](QSqlDatabase& database, bool server) {
      return ::indexesOfEachTable(database,
                                  server ? "SELECT tablename, indexname FROM pg_indexes WHERE schemaname = 'public'"
                                         : "SELECT tbl_name, name FROM sqlite_master WHERE type = 'index'");
    });
  }

  FixedClock clock_{QDateTime({2026, 3, 17}, {10, 0})};
  EarlierShopCopy shop_{GetParam()};
};

TEST_P(EarlierShopTest, IsUpdatedWithEveryRowAndOpensOnEachWorkstation) {
  // The shop asks the right to change cash-book entries, which its employee MH holds beside the owner.
  onEngine({"UPDATE pwsource SET pwfrage = 1 WHERE pwkurz = 'editbuch'",
            "UPDATE employ SET em_pwcode = substr(em_pwcode, 1, 38) || '1' || substr(em_pwcode, 40) WHERE em_kurz = "
            "'MH' AND 39 = (SELECT _recno FROM pwsource WHERE pwkurz = 'editbuch')"});
  const std::map<QString, qint64> before = rowsOfEachTable();
  // A delivery that knew the right to book a cash-book entry leaves its holders as they were.
  const bool knewBooking =
      onTheEngine(shop_.login(), shop_.root() + "/datamarlo/yoldaten", [](QSqlDatabase& database, bool) {
        QSqlQuery query("SELECT 1 FROM pwsource WHERE pwkurz = 'newbuch'", database);
        return query.next();
      });
  const QByteArray main = readFile(pathWithin(program(), INIFILE));
  if (GetParam().onServer) {
    // Its server is checked by its certificate from now on, and nothing changes until its root is there.
    EXPECT_THAT([&] { Installer(shop_.root()).install(sourcePath("delivery"), {}, Create::No); },
                ThrowsMessage<Refusal>(AllOf(HasSubstr("server-root.crt"), HasSubstr("pgServerCheck=binding"),
                                             HasSubstr("pgServerCheck=none"), HasSubstr("unverändert"))));
    EXPECT_EQ(readFile(pathWithin(program(), INIFILE)), main);
    shop_.addServerRoot();
  }

  const QString report = Installer(shop_.root()).install(sourcePath("delivery"), {}, Create::No);
  EXPECT_THAT(report.toStdString(), AllOf(HasSubstr("auf dem Stand dieser Version"), HasSubstr("nichts weiter zu tun"),
                                          Not(HasSubstr("Noch zu tun"))));
  if (GetParam().onServer) {
    EXPECT_THAT(report.toStdString(), HasSubstr("pgServerCheck=certificate"));
  }
  // The shop never changed a delivered file: each is the delivered one now.
  for (const QString& name : deliveredFiles()) {
    const QString inShop = name.startsWith("program/") ? pathWithin(program(), name.mid(8))
                                                       : pathWithin(shop_.root() + "/CLIENTSMARLO/PC1", name.mid(12));
    EXPECT_EQ(readFile(inShop), readFile(sourcePath("delivery/" + name))) << name.toStdString();
  }
  // Each delivery raises the version of the main file, by which an installation of a chain knows another's as older.
  const int delivered = deliveredStartFile(SettingsFile::Main).value("Auslieferung", "Stand").toInt();
  EXPECT_GT(delivered, IniText(QString::fromUtf8(main)).value("Auslieferung", "Stand").toInt())
      << "Raise Stand in delivery/program/YolMain.ini for the delivery after " << GetParam().delivery.toStdString();
  EXPECT_EQ(iniFileAt(pathWithin(program(), INIFILE)).value("Auslieferung", "Stand").toInt(), delivered);

  for (const char* workstation : {"PC1", "PC2"}) {
    openShop(program(), workstation);
    EXPECT_EQ(Database::current().isServer(), GetParam().onServer);
    closeShop();
  }
  {
    // Booking a cash-book entry has a right of its own now: split off the right to change entries, it is asked
    // where that was and held by whoever held that; where the shop knew it already, it stays as it was.
    openShop(program(), "PC1");
    const Session session;
    const auto right = [&](const char* key) { return session.find<Pwsource>(Pwsource::pwkurz.is(key)).value(); };
    const Row<Pwsource> booking = right("newbuch"), changing = right("editbuch");
    EXPECT_TRUE(changing[Pwsource::pwfrage]);
    EXPECT_EQ(booking[Pwsource::pwfrage], !knewBooking);
    QStringList holders;
    for (const Row<Employ>& employee : session.rows<Employ>().all()) {
      const auto holds = [&](const Row<Pwsource>& held) {
        return employee[Employ::em_pwcode].mid(held.recno() - 1, 1) == "1";
      };
      if (!knewBooking) EXPECT_EQ(holds(booking), holds(changing)) << employee[Employ::em_kurz].toStdString();
      if (holds(booking)) holders << employee[Employ::em_kurz].trimmed();
    }
    EXPECT_EQ(holders, (knewBooking ? QStringList{"AB"} : QStringList{"AB", "MH"}));
    closeShop();
  }
  const std::map<QString, qint64> after = rowsOfEachTable();
  for (const auto& [table, rows] : before) {
    ASSERT_TRUE(after.contains(table)) << table.toStdString();
    EXPECT_GE(after.at(table), rows) << table.toStdString();
  }
  EXPECT_GT(before.at("stamm"), 0);
  EXPECT_EQ(after.at("stamm"), before.at("stamm"));
}

// A program of the shop's delivery that still runs as PC2 while the shop is updated (on another computer, say) is
// seen running after the update, by its lock file as that delivery writes it and its lock in the file of locks, and
// seen ended once it has ended. The deliveries before the one that held such a lock left only their lock files, whose
// programs count as ended where the lock is free.
using EarlierShopOfAHold = EarlierShopTest;

TEST_P(EarlierShopOfAHold, AProgramOfItsDeliveryThatStillRunsIsSeenRunningAfterTheUpdate) {
  if (GetParam().onServer) shop_.addServerRoot();
  int sign[2] = {-1, -1};
  ASSERT_EQ(pipe(sign), 0);
  const pid_t pc2 = fork();
  if (pc2 == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
      SetPath(program(), "PC2");
      // Kept until it is killed.
      static const auto held = holdWorkstation();
    } catch (const std::exception& error) {
      std::cerr << error.what() << std::endl;
      _exit(1);
    }
    EXPECT_EQ(write(sign[1], "1", 1), 1);
    for (;;) pause();
  }
  pollfd started{sign[0], POLLIN, 0};
  char given = 0;
  ASSERT_TRUE(poll(&started, 1, 60'000) == 1 && read(sign[0], &given, 1) == 1);
  for (const int end : sign) close(end);
  // Its lock file as that delivery wrote it on another computer, which only its lock can say anything of: the
  // process, the program, the computer, its mark, its start, the process's start and that it holds its lock, in the
  // file at the name.
  const QString lock = shop_.root() + "/CLIENTSMARLO/PC2/yolzelto.lock";
  QList<QByteArray> lines = readFile(lock).split('\n').mid(0, 7);
  lines[2] = "KASSE-1";
  writeFileWhole(lock, lines.join('\n') + '\n');
  Installer(shop_.root()).install(sourcePath("delivery"), {}, Create::No);
  openShop(program(), "PC1");
  EXPECT_EQ(mayBeRunning("PC2").running, Running::Elsewhere);
  kill(pc2, SIGKILL);
  waitpid(pc2, nullptr, 0);
  EXPECT_EQ(mayBeRunning("PC2").running, Running::No);
  closeShop();
}

// An updated shop's tables have the indexes of a new shop's, no more: an index that a newer one replaces would cost
// every write and give the planner a choice that a new shop does not have.
TEST_P(EarlierShopTest, KeepsTheIndexesOfANewShopAndNoOthers) {
  if (GetParam().onServer) shop_.addServerRoot();
  const QString container = shop_.root() + "/datamarlo/yoldaten";
  const auto before = indexesOfEachTable(shop_.login(), container);
  const QString report = Installer(shop_.root()).install(sourcePath("delivery"), {}, Create::No);
  const auto updated = indexesOfEachTable(shop_.login(), container);
  std::map<QString, QStringList> fresh;
  {
    const TestShop made(TestShop::Empty, GetParam().onServer ? TestShop::Server : TestShop::Container);
    fresh = indexesOfEachTable(GetParam().onServer ? serverLoginOfSettings() : ServerLogin{}, folders().gcDatabase);
  }
  QStringList replaced;
  for (const auto& [table, indexes] : fresh) {
    if (!updated.contains(table)) continue;
    EXPECT_EQ(updated.at(table), indexes) << table.toStdString();
    if (before.contains(table) &&
        std::ranges::any_of(before.at(table), [&](const QString& index) { return !indexes.contains(index); }))
      replaced << table;
  }
  // The update names each table that it took an index from.
  for (const QString& table : replaced) EXPECT_THAT(report.toStdString(), HasSubstr(table.toStdString()));
  EXPECT_EQ(report.contains("durch neue ersetzt"), !replaced.isEmpty());
}

// An older shop whose table holds two records where one belongs, as two desks that began one order's commission sheet
// left them, keeps both through the update, and the update names them.
TEST_P(EarlierShopTest, KeepsTheRecordsThatShareTheKeyOfOneAndNamesThem) {
  if (GetParam().onServer) shop_.addServerRoot();
  onEngine({"INSERT INTO woprokto (_recno, kd_nr, lf_nr, bfsg1) VALUES (900001, 100001, 100009, 2)",
            "INSERT INTO woprokto (_recno, kd_nr, lf_nr, bbrg1) VALUES (900002, 100001, 100009, 4)"});
  const qint64 sheets = rowsOfEachTable().at("woprokto");
  const QString report = Installer(shop_.root()).install(sourcePath("delivery"), {}, Create::No);
  EXPECT_THAT(
      report.toStdString(),
      AllOf(HasSubstr("woprokto nach kd_nr/lf_nr: 100001/100009 (2 Datensätze, der erste ist Satz 900001)"),
            HasSubstr("Sie bleiben alle, bis ein Anwender einen davon ändert"), HasSubstr("nichts weiter zu tun")));
  EXPECT_EQ(rowsOfEachTable().at("woprokto"), sheets);
}

INSTANTIATE_TEST_SUITE_P(Deliveries, EarlierShopTest, testing::ValuesIn(earlierShops()),
                         [](const testing::TestParamInfo<EarlierShop>& shop) { return shop.param.name(); });

/// The shops of the deliveries whose programs held a lock of the system for their run.
std::vector<EarlierShop> shopsOfAHold() {
  std::vector<EarlierShop> shops = earlierShops();
  std::erase_if(shops, [](const EarlierShop& shop) {
    return QStringList{"9ce284e9", "8ebcdeab", "6e360bf1"}.contains(shop.delivery);
  });
  return shops;
}

INSTANTIATE_TEST_SUITE_P(Deliveries, EarlierShopOfAHold, testing::ValuesIn(shopsOfAHold()),
                         [](const testing::TestParamInfo<EarlierShop>& shop) { return shop.param.name(); });

// Without the version of today in the list, the next update would keep a file that the shop never changed; and
// without what it brings, a shop that keeps its own would not know what it misses.
TEST(DeliveredFiles, EveryVersionDeliveredNowIsListed) {
  QSet<QString> listed;
  // The lines of the versions delivered before the list said what each brings stay as they are.
  bool saysWhatItBrings = false;
  for (const QString& line : QString::fromUtf8(readFile(sourcePath("delivery/delivered-files.tsv"))).split('\n')) {
    if (line.startsWith('#')) {
      saysWhatItBrings = saysWhatItBrings || line.startsWith("# From here on, each line says what its version brings");
    } else if (!line.isEmpty()) {
      listed << line.section('\t', 0, 1);
      EXPECT_TRUE(!saysWhatItBrings || !line.section('\t', 2).trimmed().isEmpty())
          << line.section('\t', 0, 0).toStdString() << ": say what this version brings (scripts/delivered-files)";
    }
  }
  EXPECT_TRUE(saysWhatItBrings) << "the list lost the line from which on each version says what it brings";
  for (const QString& name : deliveredFiles()) {
    const QString hash =
        QCryptographicHash::hash(readFile(sourcePath("delivery/" + name)), QCryptographicHash::Sha256).toHex();
    EXPECT_TRUE(listed.contains(name + '\t' + hash)) << name.toStdString() << ": run scripts/delivered-files";
  }
}

}  // namespace

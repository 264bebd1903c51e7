/*
 * Puts Installer to work on real folders, containers and a PostgreSQL server, then opens the shop
 * and reads back its settings, rows and files. The tests at the start take a ready shop from
 * TestShop or a fixture, while InstallerTest writes a small delivery into a temporary folder and
 * lets install(), update() and open() run on it. Reports and errors are known by pieces of their
 * German text, so a change of wording there has to be made here too. The tests of damaged files
 * keep the sound bytes first, damage the file, compare what lies there after the refusal, and put
 * the sound bytes back before the next case.
 */
#include "data/installation/installer.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QCryptographicHash>

#include <filesystem>

#include "core/colours.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/secrets.h"
#include "core/start_files.h"
#include "data/counters.h"
#include "data/engine/connection.h"
#include "data/installation/open_shop.h"
#include "data/tables/desktop/letztdat.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/frame/installations.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/frame/server_move.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/suppliers/lief_gl.h"
#include "formats/dbase/dbase_file.h"
#include "shop/test_shop.h"
#include "support/child_process.h"
#include "support/dbase_files.h"
#include "support/folders.h"
#include "support/postgres_server.h"
#include "support/small_disk.h"

namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

TEST_F(EmptyShopTest, IsReadyToWorkAsDelivered) {
  EXPECT_EQ(session.rows<Filialen>().count(), 1);
  // Branch 1 has its 20 rows from the installation itself. InstallerTest expects the same count
  // after a second installation, so these rows must not double.
  EXPECT_EQ(session.rows<Letztdat>(Letztdat::filiale == 1).count(), 20);
  EXPECT_THAT(session.rows<Terminal>().distinct(Terminal::clientname), ElementsAre("PC1", "PC2"));
  EXPECT_FALSE(oSettings.kurzname.isEmpty());
  EXPECT_EQ(oSettings.DefaultEmployeePassword, "KVDT");
  // The setting reads in plain text once the shop is open, but the bytes of the main file must not
  // show it.
  EXPECT_FALSE(readFile(mainIni().path()).contains("KVDT"));
}

TEST_F(EmptyShopTest, BeginsItsVoucherNumbersAnewEachYear) {
  // The first number is taken and dropped, so that the next shows the count going on: 0002. Before
  // the K stand the year and month of the clock, 2603 for March 2026. On 2 January 2027 they
  // become 2701 and the count begins again at 0001.
  newkabuch_id(session);
  EXPECT_EQ(newkabuch_id(session).text, "2603K0002");
  shop.clock.set(QDate(2027, 1, 2));
  EXPECT_EQ(newkabuch_id(session).text, "2701K0001");
}

TEST_F(ShopTest, WorkstationsShareTheDataButNotTheirOwnSettings) {
  EXPECT_EQ(oSettings.PcKassaStatus, "ON");
  // One setting of each kind is stored as PC1. After the switch to PC2 the register number 7 is
  // gone and reads 0, since it belongs to the workstation, while the 9 of MahnTg1 is seen there
  // too, since the whole shop shares it.
  oSettings.store(&Settings::CashNumber, 7);
  oSettings.store(&Settings::MahnTg1, 9);
  shop.switchTo("PC2");
  EXPECT_EQ(folders().workstation, "PC2");
  EXPECT_EQ(oSettings.PcKassaStatus, "OFF");
  EXPECT_EQ(oSettings.CashNumber, 0);
  EXPECT_EQ(oSettings.MahnTg1, 9);
}

TEST_F(ShopTest, HoldsTheSamplePasswordsHashedOrSealed) {
  const auto employees = session.rows<Employ>(!Employ::em_pass.isEmpty()).all();
  // Without a row the loop below would check nothing and still pass. The suppliers' accesses are
  // guarded in the same way.
  ASSERT_FALSE(employees.empty());
  for (const Row<Employ>& employee : employees) {
    // An employee's password is only ever compared here, so a hash is enough for it.
    EXPECT_TRUE(isPasswordHash(employee[Employ::em_pass]) && passwordMatches("demo", employee[Employ::em_pass]));
  }
  const auto accesses = session.rows<LiefGl>(!LiefGl::liefpass.isEmpty()).all();
  ASSERT_FALSE(accesses.empty());
  for (const Row<LiefGl>& access : accesses) {
    // A supplier's password has to come back in plain text, which a hash could not give. So it is
    // sealed, and unseal() returns the very text.
    EXPECT_TRUE(isSealed(access[LiefGl::liefpass]));
    EXPECT_EQ(unseal(access[LiefGl::liefpass]), "demo");
  }
}

// A write-protected share, told once at the start instead of at every save.
TEST(ReadOnlyData, EndTheStartNamingTheFolder) {
  SmallDisk disk(16 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small disk needs root";
  const TestShop shop{TestShop::Empty, TestShop::Container};
  // The container is copied to the small disk before the start file names that disk, so that the
  // next start finds its data there.
  copyFile(folders().gcDatabase, disk.path("yoldaten"));
  startIni().write("Defaults", "DatabasePath", disk.path());
  const QString program = shop.path("program");
  // This start, while the disk can still be written, shows that the moved data folder is sound.
  // What stops the next start is then the write protection alone.
  openShop(program, "PC1");
  closeShop();
  disk.makeReadOnly();
  EXPECT_THAT([&] { openShop(program, "PC1"); },
              ThrowsMessage<Error>(AllOf(HasSubstr("Der Datenordner " + disk.path().toStdString()),
                                         HasSubstr("ist schreibgeschützt"), HasSubstr("wird das Programm beendet"))));
}

// Takes a shop that is on the server through a start, an update with the sample and another start.
// The number of employees, counted before and after, shows that the update neither doubles nor
// loses rows.
TEST(ServerShop, WorksAndIsUpdatedOnTheServer) {
  const TestShop shop{TestShop::Sample, TestShop::Server};
  EXPECT_TRUE(Database::current().isServer());
  // The password is known to the open shop, but must not be readable in the main file.
  EXPECT_FALSE(readFile(mainIni().path()).contains(oSettings.pgPassword.toLatin1()));
  const qint64 employees = Session().rows<Employ>().count();
  EXPECT_GT(employees, 0);

  Installer(shop.path()).install(sourcePath("delivery"), sourcePath("tests/sample"));
  // A shop that is already on the server refuses another move, and does so even for an empty
  // login.
  EXPECT_THROW(Installer(shop.path()).moveToServer({}), Refusal);
  openShop(shop.path("program"), "PC1");
  EXPECT_EQ(Session().rows<Employ>().count(), employees);
}

TEST(ServerShop, ACopyThatFailsLeavesNoEmptyShopAndCanBeRepeated) {
  const TestShop shop{TestShop::Sample, TestShop::Container};
  const ServerLogin login = PostgresServer::shared().newDatabase();
  // Opening with an empty list of tables prepares the database without the shop's own tables. The
  // table _counters has to be there already, as the next statement changes it.
  const auto server = Database::openServer(login, Create::Yes, {.tables = std::vector<TablePtr>()});
  // PostgreSQL also checks the rows that are there when a constraint is added, so it has to come
  // before the move brings any counter. From then on each counter of 0 or more is refused, which
  // makes the copy fail on the way.
  server->connection().execute("ALTER TABLE _counters ADD CONSTRAINT obstacle CHECK (value < 0)");
  EXPECT_THROW(Installer(shop.path()).moveToServer(login), DataError);
  // After the failed copy the database must not pass for a shop: opening it without leave to
  // create still fails, so no start could work on a half-filled one.
  EXPECT_THROW(Database::openServer(login, Create::No), DataError);

  // With the obstacle gone, the same move into the same database goes through. What the first try
  // left there must therefore not stand in its way.
  server->connection().execute("ALTER TABLE _counters DROP CONSTRAINT obstacle");
  Installer(shop.path()).moveToServer(login);
  EXPECT_TRUE(server->hasTable("stamm"));
}

// The container stays beside a shop that has gone to the server, as the state of that day. A switch that says other
// than "1" would have every workstation book there again, beside the server's receipts.
TEST(ServerShop, StartsOnlyOnASoundSwitchAndNeverOnTheContainerLeftAtTheMove) {
  const TestShop shop{TestShop::Empty, TestShop::Server};
  const QString main = mainIni().path();
  const QString program = shop.path("program");
  // The bytes of the main file as the move left them. Each damage is made from these and not from
  // the one before, so every case has exactly one fault.
  const QByteArray moved = readFile(main);
  // A replacement that finds nothing changes nothing and says nothing. Were the line written in
  // another way, the cases below would open a sound file.
  ASSERT_TRUE(moved.contains("\r\nUsePostGreSql=1\r\n"));
  // Replaces the whole line of the switch with the line breaks on both sides of it, and puts only
  // the first one back. So `line` has to bring its own line break at the end, and an empty `line`
  // takes the entry out altogether.
  const auto damaged = [&](const char* line) {
    return QByteArray(moved).replace("\r\nUsePostGreSql=1\r\n", QByteArray("\r\n") + line);
  };
  // The switch is taken by its exact text: "01" and "1;" are refused like "ja", though a lenient
  // reader would make a 1 of them. A plain "0" is well formed and leads to the container, where
  // the mark of the move stops the start. Without its heading the entry falls to the section
  // above, so it is missing under [PostgreSQL].
  const std::pair<QByteArray, const char*> damages[] = {
      {damaged("UsePostGreSql=ja\r\n"), "UsePostGreSql \"ja\" weder 0 noch 1"},
      {damaged("UsePostGreSql=true\r\n"), "UsePostGreSql \"true\" weder 0 noch 1"},
      {damaged("UsePostGreSql=01\r\n"), "UsePostGreSql \"01\" weder 0 noch 1"},
      {damaged("UsePostGreSql=1;\r\n"), "UsePostGreSql \"1;\" weder 0 noch 1"},
      {damaged("UsePostGreSql=\r\n"), "fehlt unter [PostgreSQL] der Eintrag UsePostGreSql"},
      {damaged(""), "fehlt unter [PostgreSQL] der Eintrag UsePostGreSql"},
      {damaged("UsePostGreSql=0\r\n"), "ist ihr Stand von damals"},
      {QByteArray(moved).replace("[PostgreSQL]\r\n", ""), "fehlt unter [PostgreSQL] der Eintrag UsePostGreSql"},
      {QByteArray(moved).replace("pgServerCheck=certificate", "pgServerCheck=keine"), "pgServerCheck=keine"},
  };
  // Each message must name the main file as well as the fault, so that whoever reads it knows
  // where to mend it.
  for (const auto& [content, message] : damages) {
    writeFileWhole(main, content);
    EXPECT_THAT([&] { openShop(program, "PC1"); },
                ThrowsMessage<Error>(AllOf(HasSubstr(message), HasSubstr("YolMain.ini"))))
        << content.toStdString();
  }
  // The file as it was opens again, so none of the refused starts has spoilt the shop.
  writeFileWhole(main, moved);
  openShop(program, "PC1");
  EXPECT_TRUE(Database::current().isServer());

  // A container that the move did not leave, such as one copied back, stops the start until it is put away.
  const QString container = folders().gcDatabase;
  // The rows of ServerMove are the mark that the move left in the container. The opened container
  // is a temporary of this one statement, so the session on it must not be kept beyond the
  // semicolon.
  Session(*Database::openContainer(container, Create::No)).rows<ServerMove>().remove();
  EXPECT_THAT([&] { openShop(program, "PC1"); },
              ThrowsMessage<Error>(AllOf(HasSubstr("nicht als Stand vor dem Umzug"), HasSubstr("yoldaten"))));
  // Under another name the container is no longer taken for the shop's data, and the server shop
  // starts as before.
  QFile::rename(container, container + ".alt");
  openShop(program, "PC1");
  EXPECT_TRUE(Database::current().isServer());
}

TEST(ServerShop, AMoveSaysWhatItDidAndAsksForNoPasswordWhereItCannotMove) {
  const TestShop shop{TestShop::Empty, TestShop::Container};
  closeShop();
  ServerLogin login = PostgresServer::shared().newDatabase();
  // Takes the password out of the login, so that the move has to ask for it. The login keeps
  // everything else, its root certificate included.
  const QString password = std::exchange(login.password, {});
  int asked = 0;
  // Counts each question and answers with the password: of the two values around the comma, only
  // the second is returned.
  const auto askPassword = [&] { return ++asked, password; };
  // The server's certificate is checked: without a root to check it by, nothing is asked and nothing moves.
  EXPECT_THAT(
      [&] {
        // A login made anew from host, port and database, without the root certificate that
        // `login` carries.
        Installer(shop.path()).moveToServer({login.host, login.port, login.database}, askPassword);
      },
      ThrowsMessage<Refusal>(HasSubstr("--server-root")));
  EXPECT_EQ(asked, 0);
  EXPECT_THAT(Installer(shop.path()).moveToServer(login, askPassword).toStdString(),
              AllOf(HasSubstr("liegt jetzt auf dem Server"), HasSubstr(login.database.toStdString()),
                    HasSubstr("die Arbeitsplätze verbinden sich beim nächsten Start dorthin")));
  // The password is asked for once in a whole move, and the refusals that follow leave the count
  // at 1.
  EXPECT_EQ(asked, 1);
  // The root certificate is copied into the program folder, where every workstation finds it at
  // its next start.
  EXPECT_EQ(readFile(shop.path("program/server-root.crt")), readFile(login.rootCertificate));
  EXPECT_EQ(iniFileAt(shop.path("program/YolMain.ini")).value("PostgreSQL", "pgServerCheck"), "certificate");
  EXPECT_THAT([&] { Installer(shop.path()).moveToServer(login, askPassword); },
              ThrowsMessage<Refusal>(HasSubstr("bereits auf dem Server")));
  // Sets the switch back by hand, as if the shop had never moved. Now the mark in the container
  // has to stop the move, again before any password is asked for.
  iniFileAt(shop.path("program/YolMain.ini")).write("PostgreSQL", "UsePostGreSql", "0");
  EXPECT_THAT([&] { Installer(shop.path()).moveToServer(login, askPassword); },
              ThrowsMessage<Error>(HasSubstr("ist ihr Stand von damals")));
  EXPECT_EQ(asked, 1);
}

// An installation of the chain that runs an older version would book by its old rules beside the new ones.
TEST(ChainUpdate, NamesTheInstallationsOfTheChainThatStillRunAnOlderVersion) {
  const TestShop shop{TestShop::Sample, TestShop::Container};
  closeShop();
  const QTemporaryDir branchRoot;
  // Where the shop's group reaches it, as the branch's workstations must: the update reads it with the group's rights.
  std::filesystem::permissions(branchRoot.path().toStdString(), std::filesystem::perms(0750));
  // A folder that does not exist yet below the temporary one: the installation of the branch makes
  // it.
  const QString branch = branchRoot.filePath("wels");
  Installer(branch).installBranch(sourcePath("delivery"), shop.path(), 2, "KASSA2");
  const auto update = [](const QString& root) {
    return Installer(root).install(sourcePath("delivery"), {}, Create::No).toStdString();
  };
  // Straight after its installation the branch has the same version as the shop, so the report
  // must not speak of an older one.
  EXPECT_THAT(update(shop.path()), AllOf(HasSubstr("nichts weiter zu tun"), Not(HasSubstr("älteren Version"))));
  // As the delivery before left its main file.
  iniFileAt(branch + "/program/YolMain.ini").write("Auslieferung", "Stand", "1");
  // With its Stand put back to 1, the branch is below the version delivered now. The shop's report
  // names it by folder and branch number, and says that it must be updated before the shop is
  // opened again.
  EXPECT_THAT(update(shop.path()), AllOf(HasSubstr("noch mit einer älteren Version: " +
                                                   QDir::toNativeSeparators(branch).toStdString() + " (Filiale 2)"),
                                         HasSubstr("bevor eine Installation des Geschäfts wieder geöffnet wird")));
  // The branch's own update raises its Stand again, and so the next report of the shop is silent
  // about it. The order matters: the shop's update alone does not bring the branch up to date.
  EXPECT_THAT(update(branch), Not(HasSubstr("älteren Version")));
  EXPECT_THAT(update(shop.path()), Not(HasSubstr("älteren Version")));
}

TEST(ServerShop, AMoveByABoundPasswordSaysWhatItProtectsAndWhatNot) {
  const TestShop shop{TestShop::Empty, TestShop::Container};
  closeShop();
  ServerLogin login = PostgresServer::shared().newDatabase();
  // The way of checking goes from the login into pgServerCheck: "binding" here, "certificate" in
  // the move that brings a root. For this way the report also has to say what a long, random
  // password is needed for.
  login.check = ServerCheck::ChannelBinding;
  EXPECT_THAT(Installer(shop.path()).moveToServer(login).toStdString(),
              AllOf(HasSubstr("nicht gegen den echten Server verwenden"), HasSubstr("geratene Kennwörter prüfen"),
                    HasSubstr("langes, zufälliges Kennwort")));
  EXPECT_EQ(iniFileAt(shop.path("program/YolMain.ini")).value("PostgreSQL", "pgServerCheck"), "binding");
}

/// The files of a folder and all below it with their contents, to see that nothing there changed.
std::map<QString, QByteArray> contentsBelow(const QString& root) {
  std::map<QString, QByteArray> contents;
  // The iterator does not go into linked folders. Since the result maps path to content, a file
  // that was added, lost or changed makes two results differ, while an empty folder or a change of
  // rights does not show.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root.toStdString())) {
    if (entry.is_regular_file()) contents[QString::fromStdString(entry.path())] = readFile(entry.path().c_str());
  }
  return contents;
}

// Shops A and B on one computer, B of another group. A member of A's group, not of B's, copies A's start file into a
// folder of his own with B's program folder in it, and names that folder, a broken one and B's own in A's table of
// installations. Root moves A to the server: B stays as it is, and each row is named with why it was left.
TEST(ServerShop, AMoveAsRootTakesOnlyTheChainsInstallationsAndNamesEachOneThatItLeaves) {
  if (geteuid() != 0) GTEST_SKIP() << "another group's shop needs root";
  constexpr gid_t anotherGroup = 65534;
  const TestShop a{TestShop::Sample, TestShop::Container};
  const QTemporaryDir others;
  // A temporary folder is open to its owner only. This opens it to its group as well, so that its
  // rights are not what keeps anyone from the three folders below.
  ASSERT_EQ(chmod(QFile::encodeName(others.path()).constData(), 0770), 0);
  const QString b = others.filePath("b"), member = others.filePath("member"), broken = others.filePath("broken");
  {
    Installer installer(b);
    installer.install(sourcePath("delivery"));
    installer.addWorkstation(sourcePath("delivery"), "PCB");
  }
  // lchown changes a link itself and not what it leads to. The iterator gives only what lies below
  // `b`, so the folder itself is handed to the other group afterwards.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(b.toStdString()))
    ASSERT_EQ(lchown(entry.path().c_str(), 0, anotherGroup), 0);
  ASSERT_EQ(chown(QFile::encodeName(b).constData(), 0, anotherGroup), 0);
  // Taken once B is complete and before A's table names it, so the comparison after the move
  // covers everything that the move could do there.
  const std::map<QString, QByteArray> bBefore = contentsBelow(b);

  // By its data folder this start file belongs to A's chain, but its program folder is B's. An
  // installer that looked only at the data would take the folder for a branch and change B's
  // settings.
  IniFile start = iniFileAt(member + "/program/zeltoinit.ini");
  writeFileWhole(start.path(), readFile(a.path("program/zeltoinit.ini")));
  start.write("Defaults", {{"CurdirPath", b + "/program"}, {"DatabasePath", a.path("datamarlo")}});
  // A program folder without a start file in it.
  makeFolder(broken + "/program");
  openShop(a.path("program"), "PC1");
  // Enters the three folders as branches 2, 3 and 4. The shop is opened for that alone and closed
  // again before the move.
  for (const auto& [branch, folder] : {std::pair(2, member), std::pair(3, b), std::pair(4, broken)})
    Session().insert<Installations>({Installations::fil_nr.to(branch), Installations::folder.to(folder)});
  closeShop();

  const ServerLogin login = PostgresServer::shared().newDatabase();
  const std::string report = Installer(a.path()).moveToServer(login).toStdString();
  EXPECT_THAT(report, HasSubstr("liegt jetzt auf dem Server"));
  EXPECT_EQ(iniFileAt(a.path("program/YolMain.ini")).value("PostgreSQL", "UsePostGreSql"), "1");
  EXPECT_EQ(contentsBelow(b), bBefore) << "B's files as they were, and no certificate of A's server there";
  // Looks for "folder (Filiale n): " only behind the words "Nicht umgestellt", so that a folder
  // named earlier in the report does not count. The result is a position in that part, or npos.
  // Should the words be missing altogether, substr throws and the test fails.
  const auto left = [&](const QString& folder, int branch) {
    return report.substr(report.find("Nicht umgestellt"))
        .find(QString("%1 (Filiale %2): ").arg(QDir::toNativeSeparators(folder)).arg(branch).toStdString());
  };
  EXPECT_NE(left(member, 2), std::string::npos) << report;
  EXPECT_NE(left(b, 3), std::string::npos) << report;
  EXPECT_NE(left(broken, 4), std::string::npos) << report;
  EXPECT_THAT(report, AllOf(HasSubstr("Ihr Programmordner " + QDir::toNativeSeparators(b).toStdString()),
                            HasSubstr("erreicht dort keinen Programmordner"), HasSubstr("zeltoinit.ini"),
                            Not(HasSubstr("auch die der Installation"))));
  // The report stays one line however many installations it names, so the reasons it takes over
  // must not bring line breaks with them.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 0);
}

/// A small delivery of the test's own.
class InstallerTest : public testing::Test {
 protected:
  // Writes the least that makes a shop: the three start files, one report, the rows of two tables
  // and one list. In the rows, the line with # is a remark, and the first line after it names the
  // fields.
  InstallerTest() {
    Database::setDurable(false);
    deliver("program/zeltoinit.ini", delivered(SettingsFile::Start, {{"blue03", "RGB(1,2,3)"}}).toString());
    deliver("program/YolMain.ini", delivered(SettingsFile::Main, {{"EigFass", "Für Kunden"}}).toString());
    deliver("program/Reports/list.html", "delivered");
    deliver("workstation/YolLocal.ini", delivered(SettingsFile::Local).toString());
    deliver("rows/filialen/base.csv", "fil_nr;kurzname\n1;Zentrale\n");
    deliver("rows/employ/base.csv", "# staff\nem_kurz\nAA\nBB\n");
    deliver("lists/popdat/anrede.csv", "anrede\nHerr\nFrau\n");
  }
  // The body of a destructor runs before the members go, so the shop is closed while its temporary
  // folder still exists, also when a test stopped halfway.
  ~InstallerTest() override { closeShop(); }

  /// The start file as the program delivers it, with values of [Defaults] of the test's own.
  static IniText delivered(SettingsFile file, const IniEntries& values = {}) {
    // Starts from the complete start file, since a shop refuses one that lacks entries, and sets
    // only the values that a test looks at.
    IniText text = deliveredStartFile(file);
    for (const auto& [key, value] : values) text.set("Defaults", key, value);
    return text;
  }
  // Writes a file in place of one of the same name, which is how a test makes the next version of
  // the delivery. With another `folder` it builds a sample or an incomplete delivery beside the
  // usual one.
  void deliver(const QString& name, const QString& text, const QString& folder = "delivery") {
    writeFileWhole(folder_.filePath(folder + '/' + name), text.toUtf8());
  }
  void install(const QString& sample = {}, Create create = Create::Yes) {
    Installer installer(root());
    // An empty name has to stay empty, as it means no sample. Through filePath() it would become
    // the temporary folder itself.
    installer.install(folder_.filePath("delivery"), sample.isEmpty() ? sample : folder_.filePath(sample), create);
    installer.addWorkstation(folder_.filePath("delivery"), "PC1");
  }
  // The workstation was added as "PC1" and is opened as "pc1": the case of its name must not
  // matter.
  void open() { openShop(Installer::programFolder(root()), "pc1"); }
  // Runs the installer alone, without the leave to create a shop and without adding the
  // workstation again as install() does.
  void update() { Installer(root()).install(folder_.filePath("delivery"), {}, Create::No); }
  QString root() const { return folder_.filePath("shop"); }

  // Holds the day still, so that dates such as "today-17" in a sample have one known result.
  FixedClock clock_{QDateTime({2026, 3, 17}, {10, 0})};
  QTemporaryDir folder_;
};

TEST_F(InstallerTest, RunningAgainAddsWhatIsNewAndKeepsWhatTheShopChanged) {
  install();
  open();
  EXPECT_EQ(oSettings.EigFass, "Für Kunden");
  EXPECT_EQ(oSettings.retourfiliale, oSettings.ShopNumber);
  EXPECT_EQ(shopColours().gnBlue03, QColor(1, 2, 3));
  // The changes of the shop that a second installation has to respect: a setting, a delivered
  // report, a deleted employee and a list entry of its own.
  oSettings.store(&Settings::Cylinder, 1);
  // The name is given in lower case and with a backslash, and yet must reach Reports/list.html:
  // further down the file is read under its delivered name and holds "edited".
  writeFileWhole(programPath("reports\\list.html"), "edited");
  Session().rows<Employ>(Employ::em_kurz == "AA").remove();
  Session().rows<Popdat>(Popdat::anrede.isEmpty()).limit(1).update({Popdat::anrede.to("Familie")});

  // The next version brings a key, and a value that reaches new shops only.
  IniText later = delivered(SettingsFile::Main, {{"DptGenau", "8"}, {"dsgvoscreensavertimeout", "5"}});
  later.set("Auslieferung", "Stand", "99");
  // Neu99 belongs to Stand 99 and names, as section and key, the entries that this version brings
  // to existing shops. DptGenau is changed in the same file but not named here, so its 8 does not
  // reach this shop.
  later.set("Auslieferung", "Neu99", "Kalender\\Neuheit, Defaults\\dsgvoscreensavertimeout");
  deliver("program/YolMain.ini", later.toString());
  deliver("rows/employ/base.csv", "em_kurz\nAA\nBB\nCC\n");
  deliver("lists/popdat/anrede.csv", "anrede\nHerr\nFrau\nFirma\n");
  deliver("lists/popdat/titel.csv", "titel\nDr.\n");
  install();
  open();

  const Session session;
  EXPECT_EQ(oSettings.Cylinder, 1);
  // The shop keeps its 4 instead of the delivered 8, while dsgvoscreensavertimeout, which Neu99
  // names, takes the delivered 5.
  EXPECT_EQ(oSettings.DptGenau, 4);
  EXPECT_EQ(oSettings.dsgvoscreensavertimeout, 5);
  EXPECT_EQ(mainIni().value("Auslieferung", "Stand"), "99");
  EXPECT_EQ(readFile(programPath("Reports\\list.html")), "edited");
  // AA stays deleted although the delivery still lists it, BB is not doubled, and CC is added as
  // new.
  EXPECT_THAT(session.rows<Employ>().distinct(Employ::em_kurz), ElementsAre("BB", "CC"));
  EXPECT_EQ(session.rows<Terminal>().count(), 1);
  EXPECT_EQ(session.rows<Letztdat>().count(), 20);
  const Rows<Popdat> lists = session.rows<Popdat>().all();
  // The titles fill their own field from the first row on, so "Dr." comes to stand beside "Herr".
  // The third row keeps the shop's "Familie".
  EXPECT_EQ(lists[0][Popdat::anrede] + lists[0][Popdat::titel] + lists[2][Popdat::anrede], "HerrDr.Familie");
  // The last row still has an empty anrede after the new entries came in, so the shop can go on
  // adding its own.
  EXPECT_EQ(lists.back()[Popdat::anrede], "");
}

TEST_F(InstallerTest, AnUpdateRenewsTheDeliveredFilesThatTheShopNeverChangedAndNamesItsOwn) {
  deliver("program/Reports/card.html", "card 1");
  install();
  writeFileWhole(root() + "/program/Reports/list.html", "edited");
  // A line of the list holds the name, the SHA-256 of the content and what the version brings,
  // divided by tabs.
  const auto line = [](const QString& name, const QByteArray& content, const QString& brings) {
    return name + '\t' + QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + '\t' + brings + '\n';
  };
  deliver("program/Reports/list.html", "list 2");
  deliver("program/Reports/card.html", "card 2");
  // The list knows the old and the new content of both files. The shop's card.html still has the
  // hash of "card 1", so it may be replaced. The hash of "edited" is not in the list, so list.html
  // counts as the shop's own.
  deliver("delivered-files.tsv", "# versions\n" + line("program/Reports/list.html", "delivered", "") +
                                     line("program/Reports/list.html", "list 2", "Mit der Summe je Satz.") +
                                     line("program/Reports/card.html", "card 1", "") +
                                     line("program/Reports/card.html", "card 2", "Mit Foto."));
  const std::string report = Installer(root()).install(folder_.filePath("delivery"), {}, Create::No).toStdString();
  EXPECT_EQ(readFile(root() + "/program/Reports/card.html"), "card 2");
  EXPECT_EQ(readFile(root() + "/program/Reports/list.html"), "edited");
  // The new version lies beside the shop's own, to compare, wherever the delivery came from.
  EXPECT_EQ(readFile(root() + "/program/Reports/list.html.neu"), "list 2");
  EXPECT_FALSE(QFileInfo::exists(root() + "/program/Reports/card.html.neu"));
  const std::string beside = QDir::toNativeSeparators(root() + "/program/Reports/list.html.neu").toStdString();
  // Only the file that the shop keeps comes with what its new version brings. For card.html, which
  // was renewed, the text "Mit Foto" would ask for nothing and is left out.
  EXPECT_THAT(report, AllOf(HasSubstr("nie geändert: " + QDir::toNativeSeparators(root()).toStdString()),
                            HasSubstr("card.html."), HasSubstr("list.html hat das Geschäft geändert"),
                            HasSubstr("Die neue Fassung liegt in " + beside +
                                      " und bringt: Mit der Summe je Satz. "
                                      "Übernehmen"),
                            HasSubstr("Noch zu tun"), Not(HasSubstr("Mit Foto"))));

  // A line that is not of this form stops the update with its number, rather than being passed
  // over and its file taken for one that the shop changed.
  deliver("delivered-files.tsv", "program/Reports/list.html\tdelivered\n");
  EXPECT_THAT([&] { update(); }, ThrowsMessage<Error>(AllOf(HasSubstr("delivered-files.tsv, Zeile 1"))));
}

TEST_F(InstallerTest, PutsTheSampleShopOnTop) {
  deliver("rows/filialen/base.csv", "fil_nr;kurzname\n1;Linz\n2;Wels\n", "sample");
  // The values to be worked out: with the clock at 17 March 2026, today-40y is 17 March 1986 and
  // today-17 is 28 February 2026. The backslash and n in the note become a line break.
  deliver("rows/employ/base.csv", "em_kurz;em_gebdat;em_eindat;em_notiz\nCC;today-40y;today-17;a\\nb\n", "sample");
  deliver("files/katalog/glas.dbf.csv", "name:C20;preis:N8.2\nKlar;12.50\n", "sample");
  install("sample");
  // The second time finds the sample's rows already there and must leave the shop as the first
  // did.
  install("sample");
  open();

  const Session session;
  // The sample's branch 1 takes the place of the delivered one, so "Zentrale" is gone and no third
  // branch appears.
  EXPECT_THAT(session.rows<Filialen>().distinct(Filialen::kurzname), ElementsAre("Linz", "Wels"));
  // The rows that branch 1 gets from an installation are made for the sample's second branch as
  // well.
  EXPECT_TRUE(session.rows<Letztdat>(Letztdat::filiale == 2).exists());
  const Row<Employ> employee = *session.rows<Employ>().last();
  EXPECT_EQ(employee[Employ::em_gebdat], QDate(1986, 3, 17));
  EXPECT_EQ(employee[Employ::em_eindat], QDate(2026, 2, 28));
  EXPECT_EQ(employee[Employ::em_notiz], "a\nb");
  // The head of the .dbf.csv describes the fields, C20 for text and N8.2 for a number with two
  // decimals, and the file becomes a dBase table without the .csv in its name. Records count from
  // 1.
  EXPECT_EQ(tableAt(root() + "/katalog/glas.dbf").record(1).values, (PlainValues{QString("Klar"), 12.5_dec}));
}

// The sample's files go into the folders below the root as the rest of the installation does: a link that a member of
// the shop's group put in the place of one of them leads nothing outside.
TEST_F(InstallerTest, PutsTheSampleShopsFilesThroughNoLinkBelowTheRoot) {
  deliver("rows/filialen/base.csv", "fil_nr;kurzname\n1;Linz\n", "sample");
  deliver("files/katalog/glas.dbf.csv", "name:C20;preis:N8.2\nKlar;12.50\n", "sample");
  // The first run goes through and makes the real folder, so the link is the only difference when
  // the second is refused.
  install("sample");
  const QString outside = folder_.filePath("outside");
  makeFolder(outside);
  ASSERT_TRUE(QDir(root()).rename("katalog", "katalog.kept"));
  ASSERT_TRUE(QFile::link(outside, root() + "/katalog"));
  EXPECT_THAT([&] { install("sample"); }, ThrowsMessage<Error>(AllOf(HasSubstr("Verweis auf " + outside.toStdString()),
                                                                     HasSubstr("folgt das Programm keinem Verweis"))));
  // Nothing was written through the link before the refusal.
  EXPECT_THAT(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), testing::IsEmpty());
}

TEST_F(InstallerTest, KeepsTheSampleOutOfARealShopAndNeverReplacesLostDataByAnUpdate) {
  deliver("rows/filialen/base.csv", "fil_nr;kurzname\n1;Linz\n", "sample");
  install();
  // This shop was installed without the sample, so its data counts as real and the sample is
  // refused.
  EXPECT_THROW(install("sample"), Refusal);
  // From here on the container is lost. Neither the update nor the start may make an empty one in
  // its place, as the shop would then seem to have no data instead of missing it.
  ASSERT_TRUE(QFile::remove(root() + "/datamarlo/yoldaten"));
  EXPECT_THROW(install({}, Create::No), DataError);
  EXPECT_THROW(open(), DataError);
}

TEST_F(InstallerTest, TellsWhereADeliveredFileIsWrong) {
  // Each text goes into more.csv, beside the sound base.csv, in place of the one before. Records
  // count from 1 after the line of fields: AA is record 1 and TOOLONG record 2. "AA;BB" has two
  // values for one field.
  const std::pair<const char*, const char*> cases[] = {{"nofield\nx\n", "kein Feld \"nofield\""},
                                                       {"em_kurz\nAA\nTOOLONG\n", "Datensatz 2: \"TOOLONG\""},
                                                       {"em_gebdat\n31.02.2026\n", "em_gebdat"},
                                                       {"sortnum\neins\n", "sortnum"},
                                                       {"pwable\nja\n", "pwable"},
                                                       {"em_kurz\nAA;BB\n", "mehr Werte"}};
  for (const auto& [text, message] : cases) {
    deliver("rows/employ/more.csv", text);
    EXPECT_THAT([&] { install(); }, ThrowsMessage<Error>(HasSubstr(message)));
  }
  // The folder below rows is the name of a table, and there is none of this name. more.csv still
  // holds its last wrong text, yet the message has to name "absent".
  deliver("rows/absent/base.csv", "name\n");
  EXPECT_THAT([&] { install(); }, ThrowsMessage<Error>(HasSubstr("absent")));
}

TEST_F(InstallerTest, NamesTheFolderOfTheDeliveryOrSampleThatIsMissingBeforeItMakesAnything) {
  const QString nowhere = folder_.filePath("nowhere");
  const QString partial = folder_.filePath("partial");
  // A delivery with a program folder but no workstation folder, which is enough to begin with but
  // not to finish.
  deliver("program/YolMain.ini", delivered(SettingsFile::Main).toString(), "partial");
  const auto missing = [](const QString& folder) {
    return ThrowsMessage<Error>(
        HasSubstr(QString("Das Verzeichnis %1 ist nicht vorhanden.").arg(folder).toStdString()));
  };
  // A missing delivery is told by the first folder wanted from it, a missing sample by its own
  // name.
  EXPECT_THAT([&] { Installer(root()).install(nowhere); }, missing(nowhere + "/program"));
  EXPECT_THAT([&] { Installer(root()).install(folder_.filePath("delivery"), nowhere); }, missing(nowhere));
  EXPECT_THAT([&] { Installer(folder_.filePath("branch")).installBranch(partial, root(), 2, "KASSA2"); },
              missing(partial + "/workstation"));
  // All folders are looked for before the first one is made, so a wrong path leaves no half-made
  // installation behind.
  EXPECT_FALSE(QFileInfo::exists(root()));
  EXPECT_FALSE(QFileInfo::exists(folder_.filePath("branch")));
  install();
  EXPECT_THAT([&] { Installer(root()).addWorkstation(partial, "PC2"); }, missing(partial + "/workstation"));
}

// Any member of the group may write the start file: one that names another installation's program folder would
// have the administrator change that one.
TEST_F(InstallerTest, ActsOnlyOnTheProgramFolderOfTheInstallationItIsGiven) {
  const QString other = folder_.filePath("other");
  {
    Installer installer(other);
    installer.install(folder_.filePath("delivery"));
  }
  install();
  const QByteArray otherMain = readFile(other + "/program/YolMain.ini");
  // From now on the start file of the one installation leads to the program folder of the other.
  iniFileAt(root() + "/program/zeltoinit.ini").write("Defaults", "CurdirPath", other + "/program");
  // Setting the master password and updating both write into the program folder, so both have to
  // refuse before they write.
  for (const auto& act :
       std::vector<std::function<void()>>{[&] { Installer(root()).setMasterPassword("geheim"); }, [&] { update(); }}) {
    EXPECT_THAT(act, ThrowsMessage<Refusal>(AllOf(HasSubstr(QDir::toNativeSeparators(other).toStdString()),
                                                  HasSubstr("liegt nicht in der Installation"))));
  }
  EXPECT_EQ(readFile(other + "/program/YolMain.ini"), otherMain);
}

TEST_F(InstallerTest, StoresTheMasterPasswordAsAHash) {
  install();
  Installer(root()).setMasterPassword("Sesam");
  open();
  EXPECT_TRUE(isPasswordHash(mainIni().value("Zugriff", "MasterPassword")));
  // Set with a capital letter and matched in small ones: the case of the master password does not
  // count.
  EXPECT_TRUE(passwordMatches("sesam", oSettings.MasterPassword));
}

TEST_F(InstallerTest, SetsTheCountryWithItsRatesAndDiallingCodes) {
  install();
  // An unknown country is refused, while "ch" in small letters is taken and stored as "CH".
  EXPECT_THROW(Installer(root()).setCountry("X"), Refusal);
  Installer(root()).setCountry("ch");
  open();
  EXPECT_EQ(oSettings.CountryCode, "CH");
  EXPECT_EQ(oSettings.Mwst2, 8.1_dec);
  EXPECT_EQ(oSettings.mwst1, 2.6_dec);
  EXPECT_EQ(oSettings.LandVorwahl, "0041,+41");
  // Only what belongs to the country is changed, and the other settings of the main file stay.
  EXPECT_EQ(oSettings.EigFass, "Für Kunden");
}

}  // namespace

// Each damage as the update, the start after it and the workstation's setup meet it: all stop and name the file, and
// leave in its place what they found.
TEST_F(InstallerTest, TheStartAndTheUpdateStopAlikeOnADamagedStartFile) {
  install();
  QByteArray noise(3000, 0);
  // The fixed seed gives the same noise at each run, so a failure can be repeated.
  std::ranges::generate(noise, [random = QRandomGenerator(16)]() mutable { return char(random.bounded(256)); });
  namespace fs = std::filesystem;
  // A way to damage the file at the given path, with what the message has to say of it.
  struct Damage {
    testing::Matcher<std::string> said;
    std::function<void(const QString&)> make;
  };
  // The content of a file, else what stands in its place.
  const auto placeOf = [](const QString& file) {
    // symlink_status looks at the link itself. Without that, a link to a sound file would be read
    // as the file, and its replacement would go unseen.
    return fs::is_regular_file(fs::symlink_status(file.toStdString())) ? readFile(file) : notAFile(file).toUtf8();
  };
  const auto content = [](const QByteArray& bytes) {
    return [bytes](const QString& file) { writeFileWhole(file, bytes); };
  };
  for (const QString name : {"program/zeltoinit.ini", "program/YolMain.ini", "CLIENTSMARLO/PC1/YolLocal.ini"}) {
    const QString file = root() + '/' + name;
    const QByteArray sound = readFile(file);
    std::vector<Damage> damages{
        {HasSubstr("fehlt"), [](const QString& file) { QFile::remove(file); }},
        {HasSubstr("ist ein Ordner"), [](const QString& file) { QFile::remove(file), makeFolder(file); }},
        {HasSubstr("ist ein Verweis, der im Kreis führt"),
         [](const QString& file) { QFile::remove(file), fs::create_symlink(file.toStdString(), file.toStdString()); }},
        {HasSubstr("verweist auf"), [](const QString& file) { QFile::remove(file), QFile::link(file + ".weg", file); }},
        {HasSubstr("ist beschädigt"), content(noise)},
        {HasSubstr("ist beschädigt"), content("Einstellungen ohne Abschnitt\r\n")},
        {HasSubstr("ist beschädigt"), content(" \r\n")},
    };
    // Cut anywhere before the version, which a file from before it lacks.
    const auto cut = AnyOf(HasSubstr("ist abgeschnitten"), HasSubstr("fehlt unter"), HasSubstr("ist beschädigt"));
    // Cuts the file after 1, 18, 35 bytes and so on. Where the cut falls decides which of the
    // three messages comes, so any of them will do.
    for (qsizetype bytes = 1; bytes < sound.indexOf("\r\n; Die Version"); bytes += 17)
      damages.push_back({cut, content(sound.left(bytes))});
    for (const Damage& damage : damages) {
      damage.make(file);
      // Taken after the damage, as the damaged state is what each of the three steps has to leave.
      const QByteArray before = placeOf(file);
      for (const auto& [step, run] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
               {"update", [&] { update(); }},
               {"start after the update", [&] { open(); }},
               {"workstation", [&] { Installer(root()).addWorkstation(folder_.filePath("delivery"), "PC1"); }}}) {
        const std::string where = std::string(step) + ' ' + name.toStdString() + ": " + before.left(60).toStdString();
        EXPECT_THAT(run, ThrowsMessage<Error>(AllOf(damage.said, HasSubstr(QFileInfo(file).fileName().toStdString()))))
            << where;
        EXPECT_EQ(placeOf(file), before) << where;
      }
      // In the place there may now be a folder, a link or nothing. remove_all copes with each, and
      // it removes a link without following it.
      fs::remove_all(file.toStdString());
      writeFileWhole(file, sound);
    }
  }
  // With all three files put back the shop opens, so no refused step changed anything else that a
  // start needs.
  open();
}

// The shop's secrets are sealed with its key: a new one would lose them, so only a new installation makes one.
TEST_F(InstallerTest, TheStartAndTheUpdateStopOnAMissingOrDamagedKeyAndMakeNoOther) {
  install();
  const QString key = root() + "/program/yolzelto.key";
  const QByteArray sound = readFile(key);
  EXPECT_EQ(sound.size(), 44);
  struct Damage {
    const char* said;
    std::function<void()> make;
  };
  // Missing, empty, cut short and replaced by a folder. For the missing key above all, a step that
  // helped itself with a new one would seem to succeed.
  const Damage damages[] = {{"fehlt", [&] { QFile::remove(key); }},
                            {"ist beschädigt", [&] { writeFileWhole(key, ""); }},
                            {"ist beschädigt", [&] { writeFileWhole(key, sound.left(30)); }},
                            {"ist ein Ordner", [&] { QFile::remove(key), makeFolder(key); }}};
  for (const Damage& damage : damages) {
    damage.make();
    const auto place = [&] { return QFileInfo(key).isFile() ? readFile(key) : notAFile(key).toUtf8(); };
    const QByteArray before = place();
    // Installing again is tried too: it has the leave to create, but an existing shop must not get
    // a new key by it.
    for (const auto& [step, run] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"update", [&] { update(); }},
             {"installing again", [&] { install(); }},
             {"start", [&] { open(); }},
             {"workstation", [&] { Installer(root()).addWorkstation(folder_.filePath("delivery"), "PC1"); }}}) {
      // The message also has to speak of the sealed settings, so that nobody takes the key for a
      // file that can simply be made again.
      EXPECT_THAT(run, ThrowsMessage<Error>(AllOf(HasSubstr("yolzelto.key " + std::string(damage.said)),
                                                  HasSubstr("verschlüsselten Einstellungen"))))
          << step << ' ' << damage.said;
      EXPECT_EQ(place(), before) << step << ' ' << damage.said;
    }
    // The key may be a folder by now, which has to go before the sound bytes can be written back.
    std::filesystem::remove_all(key.toStdString());
    writeFileWhole(key, sound);
  }
  open();
}

// Any member of the shop's group can put a FIFO in the place of a start file or of the key, which every start and the
// administrator's update read: each stops at once and names it, in a child process that is ended should it wait.
TEST_F(InstallerTest, AFifoInTheStartFilesOrTheKeysPlaceStopsTheUpdateTheWorkstationAndTheStartAtOnce) {
  install();
  for (const QString name :
       {"program/YolMain.ini", "program/yolzelto.key", "program/zeltoinit.ini", "CLIENTSMARLO/PC1/YolLocal.ini"}) {
    const QString file = root() + '/' + name;
    const QByteArray sound = readFile(file);
    ASSERT_TRUE(QFile::remove(file));
    // Opening a FIFO for reading waits until someone opens it for writing, and here nobody does. A
    // step that opened the file without looking at its kind first would never return.
    ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0660), 0);
    for (const auto& [step, run] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"update", [&] { update(); }},
             {"workstation", [&] { Installer(root()).addWorkstation(folder_.filePath("delivery"), "PC1"); }},
             {"start", [&] { open(); }}}) {
      // The message must come from the child itself, naming the kind and the file. A child that
      // had to be ended gives no such text, and the test fails instead of hanging.
      EXPECT_THAT(errorInChild(run).toStdString(),
                  AllOf(HasSubstr("Warteschlange (FIFO)"), HasSubstr(QFileInfo(file).fileName().toStdString())))
          << step << ' ' << name.toStdString();
    }
    ASSERT_TRUE(QFile::remove(file));
    writeFileWhole(file, sound);
  }
  open();
}

// Where they lie, which register books, the country and its rates: a later version that named them could only guess.
TEST_F(InstallerTest, AnUpdateNeverFillsInTheDataFolderTheRegisterTheCountryOrTheRates) {
  install();
  struct Case {
    const char* file;
    SettingsFile kind;
    const char* section;
    const char* key;
  };
  // One or two entries from each start file, each with the kind of file that its next version is
  // made from.
  const Case cases[] = {{"program/zeltoinit.ini", SettingsFile::Start, "Defaults", "DatabasePath"},
                        {"CLIENTSMARLO/PC1/YolLocal.ini", SettingsFile::Local, "DefaultsPCKassa", "CashNumber"},
                        {"program/YolMain.ini", SettingsFile::Main, "Defaults", "CountryCode"},
                        {"program/YolMain.ini", SettingsFile::Main, "DefaultsKassaBuch", "Mwst2"}};
  for (const Case& each : cases) {
    const IniFile file = iniFileAt(root() + '/' + each.file);
    const QByteArray sound = readFile(file.path());
    // The shop lacks the entry, and the next version names the same entry as new in Neu99. That is
    // the very way by which an update otherwise fills in a value, so only the rule for these
    // entries can stop it.
    file.update([&](IniText& text) { text.remove(each.section, each.key); });
    IniText later = deliveredStartFile(each.kind);
    later.set("Auslieferung", "Stand", "99");
    later.set("Auslieferung", "Neu99", QString("%1\\%2").arg(each.section, each.key));
    const QString delivery = QString(each.file).replace("CLIENTSMARLO/PC1/", "workstation/");
    deliver(delivery, later.toString());
    const QByteArray lacking = readFile(file.path());
    EXPECT_THAT([&] { update(); },
                ThrowsMessage<Error>(HasSubstr(QString("der Eintrag %1").arg(each.key).toStdString())));
    // The file is still without the entry and otherwise the same, so the update stopped before it
    // wrote a part of the new version.
    EXPECT_EQ(readFile(file.path()), lacking) << each.key;
    writeFileWhole(file.path(), sound);
    // The delivery is put back as well as the shop's file. Otherwise the next case would still
    // meet version 99 of this one.
    deliver(delivery, deliveredStartFile(each.kind).toString());
  }
  update();
}

TEST_F(InstallerTest, StopsOnARateOrARegisterNumberThatIsNoNumberOfItsRange) {
  install();
  open();
  struct Case {
    IniFile file;
    const char* section;
    const char* key;
    const char* value;
  };
  // 4294967297 is 2 to the power of 32 plus 1: cut to 32 bits it would pass as register 1, so the
  // range has to be checked and not only the digits. A rate must be neither empty nor negative.
  const Case refused[] = {{localIni(), "DefaultsPCKassa", "CashNumber", "eins"},
                          {localIni(), "DefaultsPCKassa", "CashNumber", "4294967297"},
                          {mainIni(), "DefaultsKassaBuch", "Mwst2", ""},
                          {mainIni(), "DefaultsKassaBuch", "Mwst2", "-20"}};
  for (const Case& each : refused) {
    // Kept to be written back, so that the next case fails by its own value and not by this one.
    const QByteArray before = readFile(each.file.path());
    each.file.write(each.section, each.key, each.value);
    EXPECT_THAT([&] { open(); },
                ThrowsMessage<Error>(
                    AllOf(HasSubstr(QFileInfo(each.file.path()).fileName().toStdString()),
                          HasSubstr(QString("%1 \"%2\" keine Zahl").arg(each.key, each.value).toStdString()))));
    writeFileWhole(each.file.path(), before);
  }
  // A proper number in the same entry is taken, so it was the values above that were refused and
  // not a change of the entry by hand.
  localIni().write("DefaultsPCKassa", "CashNumber", "2");
  open();
  EXPECT_EQ(oSettings.CashNumber, 2);
}

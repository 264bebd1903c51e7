#include "data/installation/installer.h"

#include "core/colours.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/secrets.h"
#include "data/counters.h"
#include "data/engine/connection.h"
#include "data/installation/open_shop.h"
#include "data/tables/desktop/letztdat.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/frame/server_move.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/suppliers/lief_gl.h"
#include "formats/dbase/dbase_file.h"
#include "shop/test_shop.h"
#include "support/folders.h"
#include "support/postgres_server.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST_F(EmptyShopTest, IsReadyToWorkAsDelivered) {
  EXPECT_EQ(session.rows<Filialen>().count(), 1);
  EXPECT_EQ(session.rows<Letztdat>(Letztdat::filiale == 1).count(), 20);
  EXPECT_THAT(session.rows<Terminal>().distinct(Terminal::clientname), ElementsAre("PC1", "PC2"));
  EXPECT_FALSE(oSettings.kurzname.isEmpty());
  EXPECT_EQ(oSettings.DefaultEmployeePassword, "KVDT");
  EXPECT_FALSE(readFile(mainIni().path()).contains("KVDT"));
}

TEST_F(EmptyShopTest, BeginsItsVoucherNumbersAnewEachYear) {
  newkabuch_id(session);
  EXPECT_EQ(newkabuch_id(session).text, "2603K0002");
  shop.clock.set(QDate(2027, 1, 2));
  EXPECT_EQ(newkabuch_id(session).text, "2701K0001");
}

TEST_F(ShopTest, WorkstationsShareTheDataButNotTheirOwnSettings) {
  EXPECT_EQ(oSettings.PcKassaStatus, "ON");
  oSettings.store(&Settings::CashNumber, 7);
  oSettings.store(&Settings::MahnTg1, 9);
  shop.switchTo("PC2");
  EXPECT_EQ(folders().workstation, "PC2");
  EXPECT_EQ(oSettings.PcKassaStatus, "OFF");
  EXPECT_EQ(oSettings.CashNumber, 1);
  EXPECT_EQ(oSettings.MahnTg1, 9);
}

TEST_F(ShopTest, HoldsTheSamplePasswordsHashedOrSealed) {
  const auto employees = session.rows<Employ>(!Employ::em_pass.isEmpty()).all();
  ASSERT_FALSE(employees.empty());
  for (const Row<Employ>& employee : employees) {
    EXPECT_TRUE(isPasswordHash(employee[Employ::em_pass]) && passwordMatches("demo", employee[Employ::em_pass]));
  }
  const auto accesses = session.rows<LiefGl>(!LiefGl::liefpass.isEmpty()).all();
  ASSERT_FALSE(accesses.empty());
  for (const Row<LiefGl>& access : accesses) {
    EXPECT_TRUE(isSealed(access[LiefGl::liefpass]));
    EXPECT_EQ(unseal(access[LiefGl::liefpass]), "demo");
  }
}

TEST(ServerShop, WorksAndIsUpdatedOnTheServer) {
  const TestShop shop{TestShop::Sample, TestShop::Server};
  EXPECT_TRUE(Database::current().isServer());
  EXPECT_FALSE(readFile(mainIni().path()).contains(oSettings.pgPassword.toLatin1()));
  const qint64 employees = Session().rows<Employ>().count();
  EXPECT_GT(employees, 0);

  Installer(shop.path()).install(sourcePath("delivery"), sourcePath("tests/sample"));
  EXPECT_THROW(Installer(shop.path()).moveToServer({}), Refusal);
  openShop(shop.path("program"), "PC1");
  EXPECT_EQ(Session().rows<Employ>().count(), employees);
}

TEST(ServerShop, ACopyThatFailsLeavesNoEmptyShopAndCanBeRepeated) {
  const TestShop shop{TestShop::Sample, TestShop::Container};
  const ServerLogin login = PostgresServer::shared().newDatabase();
  const auto server = Database::openServer(login, Create::Yes, {.tables = std::vector<TablePtr>()});
  server->connection().execute("ALTER TABLE _counters ADD CONSTRAINT obstacle CHECK (value < 0)");
  EXPECT_THROW(Installer(shop.path()).moveToServer(login), DataError);
  EXPECT_THROW(Database::openServer(login, Create::No), DataError);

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
  const QByteArray moved = readFile(main);
  ASSERT_TRUE(moved.contains("\r\nUsePostGreSql=1\r\n"));
  const auto damaged = [&](const char* line) {
    return QByteArray(moved).replace("\r\nUsePostGreSql=1\r\n", QByteArray("\r\n") + line);
  };
  const std::pair<QByteArray, const char*> damages[] = {
      {damaged("UsePostGreSql=ja\r\n"), "UsePostGreSql \"ja\" weder 0 noch 1"},
      {damaged("UsePostGreSql=true\r\n"), "UsePostGreSql \"true\" weder 0 noch 1"},
      {damaged("UsePostGreSql=01\r\n"), "UsePostGreSql \"01\" weder 0 noch 1"},
      {damaged("UsePostGreSql=1;\r\n"), "UsePostGreSql \"1;\" weder 0 noch 1"},
      {damaged("UsePostGreSql=\r\n"), "fehlt unter [PostgreSQL] der Eintrag UsePostGreSql"},
      {damaged(""), "fehlt unter [PostgreSQL] der Eintrag UsePostGreSql"},
      {damaged("UsePostGreSql=0\r\n"), "ist ihr Stand von damals"},
      {QByteArray(moved).replace("[PostgreSQL]\r\n", ""), "ist ihr Stand von damals"},
  };
  for (const auto& [content, message] : damages) {
    writeFileWhole(main, content);
    EXPECT_THAT([&] { openShop(program, "PC1"); },
                ThrowsMessage<Error>(AllOf(HasSubstr(message), HasSubstr("YolMain.ini"))))
        << content.toStdString();
  }
  writeFileWhole(main, moved);
  openShop(program, "PC1");
  EXPECT_TRUE(Database::current().isServer());

  // A container that the move did not leave, such as one copied back, stops the start until it is put away.
  const QString container = folders().gcDatabase;
  Session(*Database::openContainer(container, Create::No)).rows<ServerMove>().remove();
  EXPECT_THAT([&] { openShop(program, "PC1"); },
              ThrowsMessage<Error>(AllOf(HasSubstr("nicht als Stand vor dem Umzug"), HasSubstr("yoldaten"))));
  QFile::rename(container, container + ".alt");
  openShop(program, "PC1");
  EXPECT_TRUE(Database::current().isServer());
}

TEST(ServerShop, AMoveSaysWhatItDidAndAsksForNoPasswordWhereItCannotMove) {
  const TestShop shop{TestShop::Empty, TestShop::Container};
  closeShop();
  ServerLogin login = PostgresServer::shared().newDatabase();
  const QString password = std::exchange(login.password, {});
  int asked = 0;
  const auto askPassword = [&] { return ++asked, password; };
  EXPECT_THAT(Installer(shop.path()).moveToServer(login, askPassword).toStdString(),
              AllOf(HasSubstr("liegt jetzt auf dem Server"), HasSubstr(login.database.toStdString()),
                    HasSubstr("die Arbeitsplätze verbinden sich beim nächsten Start dorthin")));
  EXPECT_EQ(asked, 1);
  EXPECT_THAT([&] { Installer(shop.path()).moveToServer(login, askPassword); },
              ThrowsMessage<Refusal>(HasSubstr("bereits auf dem Server")));
  IniFile(shop.path("program/YolMain.ini")).write("PostgreSQL", "UsePostGreSql", "0");
  EXPECT_THAT([&] { Installer(shop.path()).moveToServer(login, askPassword); },
              ThrowsMessage<Error>(HasSubstr("ist ihr Stand von damals")));
  EXPECT_EQ(asked, 1);
}

/// A small delivery of the test's own.
class InstallerTest : public testing::Test {
 protected:
  InstallerTest() {
    Database::setDurable(false);
    deliver("program/zeltoinit.ini",
            "[Defaults]\nDatabasePath=..\\datamarlo\\\nCurdirPath=\nAuf2Name=\nCauf2Name=\nblue03=RGB(1,2,3)\n");
    deliver("program/YolMain.ini", "[Defaults]\nEigFass=Für Kunden\nCylinder=2\n");
    deliver("program/Reports/list.html", "delivered");
    deliver("workstation/YolLocal.ini", "[Defaults]\n");
    deliver("rows/filialen/base.csv", "fil_nr;kurzname\n1;Zentrale\n");
    deliver("rows/employ/base.csv", "# staff\nem_kurz\nAA\nBB\n");
    deliver("lists/popdat/anrede.csv", "anrede\nHerr\nFrau\n");
  }
  ~InstallerTest() override { closeShop(); }

  void deliver(const QString& name, const QString& text, const QString& folder = "delivery") {
    writeFileWhole(folder_.filePath(folder + '/' + name), text.toUtf8());
  }
  void install(const QString& sample = {}, Create create = Create::Yes) {
    Installer installer(root());
    installer.install(folder_.filePath("delivery"), sample.isEmpty() ? sample : folder_.filePath(sample), create);
    installer.addWorkstation(folder_.filePath("delivery"), "PC1");
  }
  void open() { openShop(Installer::programFolder(root()), "pc1"); }
  QString root() const { return folder_.filePath("shop"); }

  FixedClock clock_{QDateTime({2026, 3, 17}, {10, 0})};
  QTemporaryDir folder_;
};

TEST_F(InstallerTest, RunningAgainAddsWhatIsNewAndKeepsWhatTheShopChanged) {
  install();
  open();
  EXPECT_EQ(oSettings.EigFass, "Für Kunden");
  EXPECT_EQ(oSettings.retourfiliale, oSettings.ShopNumber);
  EXPECT_EQ(shopColours().gnBlue03, QColor(1, 2, 3));
  oSettings.store(&Settings::Cylinder, 1);
  writeFileWhole(programPath("reports\\list.html"), "edited");
  Session().rows<Employ>(Employ::em_kurz == "AA").remove();
  Session().rows<Popdat>(Popdat::anrede.isEmpty()).limit(1).update({Popdat::anrede.to("Familie")});

  deliver("program/YolMain.ini", "[Defaults]\nCylinder=2\nDptGenau=8\n");
  deliver("rows/employ/base.csv", "em_kurz\nAA\nBB\nCC\n");
  deliver("lists/popdat/anrede.csv", "anrede\nHerr\nFrau\nFirma\n");
  deliver("lists/popdat/titel.csv", "titel\nDr.\n");
  install();
  open();

  const Session session;
  EXPECT_EQ(oSettings.Cylinder, 1);
  EXPECT_EQ(oSettings.DptGenau, 8);
  EXPECT_EQ(readFile(programPath("Reports\\list.html")), "edited");
  EXPECT_THAT(session.rows<Employ>().distinct(Employ::em_kurz), ElementsAre("BB", "CC"));
  EXPECT_EQ(session.rows<Terminal>().count(), 1);
  EXPECT_EQ(session.rows<Letztdat>().count(), 20);
  const Rows<Popdat> lists = session.rows<Popdat>().all();
  EXPECT_EQ(lists[0][Popdat::anrede] + lists[0][Popdat::titel] + lists[2][Popdat::anrede], "HerrDr.Familie");
  EXPECT_EQ(lists.back()[Popdat::anrede], "");
}

TEST_F(InstallerTest, PutsTheSampleShopOnTop) {
  deliver("rows/filialen/base.csv", "fil_nr;kurzname\n1;Linz\n2;Wels\n", "sample");
  deliver("rows/employ/base.csv", "em_kurz;em_gebdat;em_eindat;em_notiz\nCC;today-40y;today-17;a\\nb\n", "sample");
  deliver("files/katalog/glas.dbf.csv", "name:C20;preis:N8.2\nKlar;12.50\n", "sample");
  install("sample");
  install("sample");
  open();

  const Session session;
  EXPECT_THAT(session.rows<Filialen>().distinct(Filialen::kurzname), ElementsAre("Linz", "Wels"));
  EXPECT_TRUE(session.rows<Letztdat>(Letztdat::filiale == 2).exists());
  const Row<Employ> employee = *session.rows<Employ>().last();
  EXPECT_EQ(employee[Employ::em_gebdat], QDate(1986, 3, 17));
  EXPECT_EQ(employee[Employ::em_eindat], QDate(2026, 2, 28));
  EXPECT_EQ(employee[Employ::em_notiz], "a\nb");
  EXPECT_EQ(DbaseTable::load(root() + "/katalog/glas.dbf").record(1).values, (PlainValues{QString("Klar"), 12.5_dec}));
}

TEST_F(InstallerTest, KeepsTheSampleOutOfARealShopAndNeverReplacesLostDataByAnUpdate) {
  deliver("rows/filialen/base.csv", "fil_nr;kurzname\n1;Linz\n", "sample");
  install();
  EXPECT_THROW(install("sample"), Refusal);
  ASSERT_TRUE(QFile::remove(root() + "/datamarlo/yoldaten"));
  EXPECT_THROW(install({}, Create::No), DataError);
  EXPECT_THROW(open(), DataError);
}

TEST_F(InstallerTest, TellsWhereADeliveredFileIsWrong) {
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
  deliver("rows/absent/base.csv", "name\n");
  EXPECT_THAT([&] { install(); }, ThrowsMessage<Error>(HasSubstr("absent")));
}

TEST_F(InstallerTest, StoresTheMasterPasswordAsAHash) {
  install();
  Installer(root()).setMasterPassword("Sesam");
  open();
  EXPECT_TRUE(isPasswordHash(mainIni().value("Zugriff", "MasterPassword")));
  EXPECT_TRUE(passwordMatches("sesam", oSettings.MasterPassword));
}

TEST_F(InstallerTest, SetsTheCountryWithItsRatesAndDiallingCodes) {
  install();
  EXPECT_THROW(Installer(root()).setCountry("X"), Refusal);
  Installer(root()).setCountry("ch");
  open();
  EXPECT_EQ(oSettings.CountryCode, "CH");
  EXPECT_EQ(oSettings.Mwst2, 8.1_dec);
  EXPECT_EQ(oSettings.mwst1, 2.6_dec);
  EXPECT_EQ(oSettings.LandVorwahl, "0041,+41");
  EXPECT_EQ(oSettings.EigFass, "Für Kunden");
}

}  // namespace

TEST_F(InstallerTest, StartsOnlyOnASoundMainFileAndTakesTheDeliveredValueOfAMissingKey) {
  install();
  const QString file = Installer::programFolder(root()) + "/YolMain.ini";
  QByteArray noise(3000, 0);
  std::ranges::generate(noise, [random = QRandomGenerator(16)]() mutable { return char(random.bounded(256)); });
  const std::pair<QByteArray, const char*> damages[] = {
      {"Einstellungen ohne Abschnitt\n", "ist beschädigt"}, {noise, "ist beschädigt"}, {{}, "fehlt"}};
  for (const auto& [content, message] : damages) {
    QFile::remove(file);
    if (!content.isEmpty()) writeFileWhole(file, content);
    EXPECT_THAT([&] { open(); }, ThrowsMessage<Error>(AllOf(HasSubstr(message), HasSubstr("YolMain.ini"))));
  }
  makeFolder(file);
  EXPECT_THAT([&] { open(); }, ThrowsMessage<Error>(HasSubstr("kann nicht gelesen werden")));
  QDir(file).removeRecursively();

  // The workstation's file may be missing or hold no key yet, but is not left empty or garbled.
  writeFileWhole(file, "[Defaults]\r\nEigFass=Eigene\r\n");
  open();
  const QString local = localIni().path();
  const std::pair<QByteArray, const char*> workstation[] = {
      {"[Defaults]\n", ""}, {{}, "ist beschädigt"}, {" \r\n", "ist beschädigt"}, {noise, "ist beschädigt"}};
  for (const auto& [content, message] : workstation) {
    writeFileWhole(local, content);
    if (*message)
      EXPECT_THAT([&] { open(); }, ThrowsMessage<Error>(AllOf(HasSubstr(message), HasSubstr("YolLocal.ini"))));
    else
      EXPECT_NO_THROW(open());
  }
  QFile::remove(local);
  EXPECT_NO_THROW(open());

  // Cut in the middle of a line: what stands is read, the rest comes from the delivery.
  writeFileWhole(file, "[Defaults]\r\nEigFass=Eigene\r\nCylin");
  open();
  const IniText delivered(QString::fromUtf8(readFile(sourcePath("delivery/program/YolMain.ini"))));
  EXPECT_EQ(oSettings.EigFass, "Eigene");
  EXPECT_EQ(oSettings.Cylinder, delivered.value("Defaults", "Cylinder").toInt());
  EXPECT_GT(oSettings.Mwst2, 0);
  EXPECT_EQ(oSettings.Mwst2, Decimal(delivered.value("DefaultsKassaBuch", "Mwst2").toInt()));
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
  const Case refused[] = {{localIni(), "DefaultsPCKassa", "CashNumber", "eins"},
                          {localIni(), "DefaultsPCKassa", "CashNumber", "4294967297"},
                          {mainIni(), "DefaultsKassaBuch", "Mwst2", ""},
                          {mainIni(), "DefaultsKassaBuch", "Mwst2", "-20"}};
  for (const Case& each : refused) {
    const QByteArray before = readFile(each.file.path());
    each.file.write(each.section, each.key, each.value);
    EXPECT_THAT([&] { open(); },
                ThrowsMessage<Error>(
                    AllOf(HasSubstr(QFileInfo(each.file.path()).fileName().toStdString()),
                          HasSubstr(QString("%1 \"%2\" keine Zahl").arg(each.key, each.value).toStdString()))));
    writeFileWhole(each.file.path(), before);
  }
  localIni().write("DefaultsPCKassa", "CashNumber", "2");
  open();
  EXPECT_EQ(oSettings.CashNumber, 2);
}

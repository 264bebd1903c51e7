/*
 * Runs the launcher's daily, monthly and repair routines against an empty shop and checks the
 * rows, files and messages they leave behind. The message queue tests share an ini file of
 * defaults and a helper that inserts one customer with one order. The others insert their own
 * rows, and where a routine depends on oSettings or the date they set that first. The clock starts
 * at 17 March 2026, so expected dates and file names are counted from that day, and some tests
 * move the clock on before they call a routine again.
 */
#include "core/files.h"
#include "core/ini_file.h"
#include "core/shop_folders.h"
#include "data/dbase_rows.h"
#include "data/procedures/last_sale.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/launcher/evaluation.h"
#include "data/tables/messaging/messages.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/stock/clartik.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/lager.h"
#include "data/tables/subscriptions/abo.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "launcher/shell/rules/message_queue.h"
#include "launcher/shell/rules/monthly_routine.h"
#include "launcher/shell/rules/subscription_export.h"
#include "launcher/shell/windows/maintenance.h"
#include "support/hostile_names.h"
#include "support/independent_readers.h"

namespace launcher {
namespace {

using testing::ElementsAre;

class MessageQueue : public EmptyWindowTest {
 protected:
  MessageQueue() {
    // The last run lies one day before the clock's today, so the first start has orders to look
    // at. Two weeks are added to an order's date to get the day of sending, and 300 is the amount
    // an order has to exceed.
    ini.write("Defaults", {{"lastdate", "16.03.2026"},
                           {"timeretourwochen", "2"},
                           {"abbetrag", "300"},
                           {"text", "Zufrieden?"},
                           {"bemerkexclu", "Personal"}});
  }

  // Customer and order share one number, so an entry in the queue can be traced to its call. The
  // order is dated daysAgo before the clock's today, and the two amounts go into different price
  // fields of the same surcharge row.
  void sell(qint64 number, const QString& phone, int daysAgo, Decimal pair1, Decimal pair2 = 0,
            const QString& remark = {}) {
    session.insert<Stamm>({Stamm::kd_nr.to(number), Stamm::name.to("Huber"), Stamm::telefon1.to(phone)});
    session.insert<Auftrag>(
        {Auftrag::kd_nr.to(number), Auftrag::lf_nr.to(number), Auftrag::datumrech.to(today().addDays(-daysAgo))});
    session.insert<Aufpreis>({Aufpreis::lf_nr.to(number), Aufpreis::pr_f1.to(pair1), Aufpreis::pr_gl2.to(pair2),
                              Aufpreis::refbez.to(remark)});
  }

  IniFile ini{dataFolder(), R"(zelto\kalender\messages.ini)"};
};

TEST_F(MessageQueue, TheFirstStartOfADayQueuesEachQualifyingOrderOnce) {
  // Orders 1 and 2 alone qualify. Order 1 is dated 16 March, the day of the last run itself, and
  // gets 30 March; order 2 reaches the amount through its second price and gets 31 March. Order 3
  // has exactly 300, which is not enough, order 4 has a number written with +43, order 5 is dated
  // 15 March, before the last run, and the remark of order 6 matches the excluded word in spite of
  // its capitals.
  sell(1, "0664 / 12-34 (privat)", 1, 301);
  sell(2, "06641234", 0, 50, 400);
  sell(3, "06641234", 0, 300);
  sell(4, "+43 664 1234", 0, 500);
  sell(5, "06641234", 2, 500);
  sell(6, "06641234", 0, 500, 0, "PERSONAL");
  // The dialog comes up while the launcher opens, so its handling has to be set up beforehand.
  user.inDialog("messages", [](Screen queue) {
    EXPECT_THAT(queue.grid("grdMessages").column("Senden am"), ElementsAre("30.03.2026", "31.03.2026"));
    queue.grid("grdMessages").choose("10001").type("Text", "Alles gut?");
    queue.picture("messages-filled");
    queue.click("speichern und weiter");
  });
  open(windows::launcher);
  EXPECT_EQ(ini.value("Defaults", "lastdate"), "17.03.2026");
  // A second run on the same day reports that there was nothing to do.
  EXPECT_FALSE(setmessages(session));

  // The last run is now 17 March, the date of order 2, and that day is looked at again. The list
  // below therefore also proves that an order already queued is not queued twice, and that the
  // edited text of entry 10001 survives.
  shop.clock.set(today().addDays(1));
  EXPECT_TRUE(setmessages(session));
  QStringList entries;
  for (const auto& row : readDbase<Messages>(messageQueue())) {
    entries << QString("%1 %2 %3 %4")
                   .arg(row[Messages::mess_nr])
                   .arg(row[Messages::mess_lf])
                   .arg(row[Messages::mess_art], row[Messages::message]);
  }
  EXPECT_THAT(entries, ElementsAre("10001 1 SMS Alles gut?", "10002 2 SMS Zufrieden?"));
}

TEST_F(MessageQueue, AFailedRunKeepsItsOrdersForTheNext) {
  // With an unreadable queue file the run throws before lastdate moves on. Had the date become 17
  // March, orders dated 16 March would be left out of the next run.
  messageQueue().folder.write(messageQueue().name, "kaputt");
  EXPECT_THROW(setmessages(session), Error);
  EXPECT_EQ(ini.value("Defaults", "lastdate"), "16.03.2026");
}

using Routines = EmptyWindowTest;

TEST_F(Routines, TheMonthCountsAsDoneOnlyAfterItsStockWasSaved) {
  oSettings.ClientToCode = "VANTERO";
  session.insert<Lager>({Lager::fa_modell.to("Wachau"), Lager::fa_vk_prei.to(129), Lager::ek_datum.to({2026, 1, 5})});
  checkevaluation(session);
  EXPECT_FALSE(session.rows<Evaluation>().exists()) << "not on the 17th";

  shop.clock.set(QDate(2026, 4, 4));
  // A plain file under the folder's name makes saving the stock fail. No Evaluation row may exist
  // after that, or the month would count as done without its files.
  const QString folder = dataPath(R"(zelto\evaluation\save2026_4)");
  writeFileWhole(folder, "in the way");
  EXPECT_THROW(checkevaluation(session), Error);
  EXPECT_FALSE(session.rows<Evaluation>().exists());

  QFile::remove(folder);
  checkevaluation(session);
  // The second call finds the month's row and adds none.
  checkevaluation(session);
  EXPECT_EQ(session.rows<Evaluation>().count(), 1);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 6);
  // The leading comma lets the first field of the file be matched like the others, with a comma on
  // both sides. Text stands between semicolons, amounts have two decimals and a point, and dates
  // are written as year, month, day.
  const QString line = ',' + fromWindowsText(readFile(folder + "/lager.csv"));
  for (const char* part : {",;Wachau;,", ",129.00,", ",20260105,"}) EXPECT_THAT(line, HasText(part));
}

TEST_F(Routines, SubscriptionsAreExportedForListedInstallationsFifteenDaysAhead) {
  session.insert<Abo>({Abo::filiale.to(1), Abo::name.to("Gruber Anna")});
  oSettings.kurzname = "St.Au";
  oSettings.Location = "Graz";
  oSettings.CrmAboExportNumbers = "4711;815";
  // The date in the name is 1 April 2026, fifteen days after 17 March.
  const QString file = dataPath("STAGRAZ01\\STAGRAZ01042026crmabo.csv");
  // 47 is the beginning of the listed 4711 but no entry itself, so nothing may be exported: the
  // numbers are compared whole.
  oSettings.store(&Settings::crm, 47);
  crmaufbereit(session);
  EXPECT_FALSE(QFile::exists(file));
  oSettings.store(&Settings::crm, 815);
  crmaufbereit(session);
  EXPECT_THAT(fromWindowsText(readFile(file)), HasText("Gruber Anna"));
}

TEST_F(Routines, HostileNamesKeepTheRecordsOfTheExportedFiles) {
  for (const QString& name : hostileNames) {
    session.insert<Lager>({Lager::fa_modell.to(name)});
    session.insert<Abo>({Abo::filiale.to(1), Abo::name.to(name)});
  }
  // Called directly, the export takes year and month as given and does not wait for the clock to
  // reach April.
  evalvantero(session, 2026, 4);
  const QStringList rows = fromWindowsText(readFile(dataPath(R"(zelto\evaluation\save2026_4\lager.csv)")))
                               .split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), hostileNames.size());
  // Semicolons enclose the text fields and so come in pairs. A single one left over from a name
  // would make the count odd, and a line break in a name would already have changed the number of
  // rows above.
  for (const QString& row : rows) EXPECT_EQ(row.count(';') % 2, 0) << row;
  for (const QChar c : rows.join("")) EXPECT_FALSE(c.category() == QChar::Other_Control) << rows.join("\n");

  oSettings.kurzname = "St.Au";
  oSettings.Location = "Graz";
  oSettings.CrmAboExportNumbers = "815";
  oSettings.store(&Settings::crm, 815);
  crmaufbereit(session);
  const QString file = dataPath("STAGRAZ01\\STAGRAZ01042026crmabo.csv");
  // Each physical line is parsed by itself, so a line break inside a quoted name shows up as extra
  // lines or a wrong field count. Expected are one line more than there are names, each with 11
  // fields.
  const QString records = runPython(
      "import csv, sys\n"
      "for line in open(sys.argv[1], encoding='cp1252', newline=''):\n"
      "    print(len(next(csv.reader([line], delimiter=';'))))\n",
      {file});
  EXPECT_EQ(records.split('\n', Qt::SkipEmptyParts), QStringList(hostileNames.size() + 1, "11"));
}

TEST_F(Routines, RepairsChangeOnlyTheRowsTheyAreFor) {
  // Article A1 has both a png and a jpg, and the jpg is the one entered. A2 has no picture and
  // keeps its old value.
  for (const char* file : {"a1.png", "a1.jpg"}) writeFileWhole(programPath("Linsenbilder_dazorezer") + '/' + file, "x");
  for (const char* id : {"A1", "A2"}) session.insert<Clartik>({Clartik::articleid.to(id), Clartik::bmpfile.to("alt")});
  for (const qint64 order : {1, 2}) {
    const QString number = QString("HG%1").arg(order);
    session.insert<Hggeraet>({Hggeraet::hg_nr.to(number), Hggeraet::kd_nr.to(7), Hggeraet::lf_nr.to(order),
                              Hggeraet::hg_retour.to("zur Probe")});
    session.insert<Hgauftr>({Hgauftr::lf_nr.to(order), Hgauftr::kd_nr.to(7), Hgauftr::hgr_nr.to(number),
                             Hgauftr::hgr_retour.to("zur Probe")});
    // Both orders have a device out on trial, but only order 1 has a payment date. Its device,
    // history and order row change together, while order 2 stays as it was.
    session.insert<Rechnung>({Rechnung::kd_nr.to(7), Rechnung::lf_nr.to(order), Rechnung::rechorkv.to("Rechnung"),
                              Rechnung::bezdat.to(order == 1 ? today() : QDate())});
  }
  // The size is put together from width, bridge and height, as in 52/18-40. Without a width there
  // is nothing to build it from, and the old "M" stays.
  for (const char* width : {"52", ""}) {
    session.insert<Lager>(
        {Lager::breite.to(width), Lager::azg.to("18"), Lager::hohe.to("40"), Lager::fa_grosse.to("M")});
  }
  for (const int repair : {1, 2, 3}) {
    // Each repair asks before it changes anything, so the answer is given anew for each one.
    user.willAnswer("Ja");
    dointern(session, repair);
  }
  EXPECT_THAT(session.rows<Clartik>().distinct(Clartik::bmpfile),
              testing::UnorderedElementsAre("alt", R"(\Linsenbilder_dazorezer\A1.JPG)"));
  EXPECT_THAT(session.rows<Hggeraet>(Hggeraet::hg_retour == "verkauft" && Hggeraet::hg_vkdat == today())
                  .distinct(Hggeraet::lf_nr),
              ElementsAre(1));
  EXPECT_THAT(session.rows<Hghistorie>().distinct(Hghistorie::lf_nr), ElementsAre(1)) << "with its history";
  EXPECT_EQ(session.find<Hgauftr>(Hgauftr::lf_nr == 1).value()[Hgauftr::hgr_retour], "verkauft");
  EXPECT_THAT(session.rows<Lager>().distinct(Lager::fa_grosse), ElementsAre("52/18-40", "M"));
}

TEST_F(Routines, OnlyTheSlotsOfInvoicedAndPaidOrdersAreCleared) {
  for (const qint64 order : {1, 2}) {
    session.insert<Auftrag>(
        {Auftrag::lf_nr.to(order), Auftrag::datumrech.to(today()), Auftrag::zahlcode.to(order == 1 ? "B1" : "")});
    // The slots are already there in an empty shop, so they are filled by an update and not
    // inserted. Both orders are invoiced, but only order 1 has a payment code.
    session.rows<Aktiv>(Aktiv::aknummer == order)
        .update({Aktiv::modul.to(1), Aktiv::lf_nr.to(order), Aktiv::akname.to("Huber")});
  }
  delaktivfornotaktuell(session);
  EXPECT_THAT(user.told(), HasText("Fertig 1 von "));
  EXPECT_THAT(session.rows<Aktiv>(Aktiv::akname.isFilled()).distinct(Aktiv::lf_nr), ElementsAre(2));
  // A cleared slot keeps its row and number and has its order set to 0.
  EXPECT_TRUE(session.find<Aktiv>(Aktiv::aknummer == 1 && Aktiv::lf_nr == 0));
}

TEST_F(Routines, ALaterOfferDoesNotEndTheLastSale) {
  for (const auto& [number, kind] : {std::pair{1, "VERKAUF"}, {2, "Verkauf"}, {3, "ANGEBOT"}}) {
    session.insert<Auftrag>({Auftrag::kd_nr.to(7), Auftrag::lf_nr.to(number), Auftrag::reklamatio.to(kind)});
  }
  // Order 2 is a later sale, its kind being recognised in either spelling, so order 1 is not the
  // last. Order 3 is only an offer and leaves order 2 as the last sale.
  EXPECT_FALSE(checkoblastauftrag(session, 7, 1));
  EXPECT_TRUE(checkoblastauftrag(session, 7, 2));
}

}  // namespace
}  // namespace launcher

#include <QDir>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "data/dbase_rows.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/desktop/formausdesktop.h"
#include "data/tables/optics/prtrefday.h"
#include "desktop/commands/tests/stand_in.h"
#include "desktop/shell/rules/new_order.h"
#include "desktop/shell/tests/desktop_test.h"
#include "driver/input_events.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/devices.h"
#include "frame/contracts/messaging.h"
#include "frame/contracts/optics.h"
#include "messaging/dispatch/rules/messages.h"
#include "support/folders.h"
#include "support/web_server.h"

namespace desktop {
namespace {

class Menus : public ShellTest {
 protected:
  /// Without a path it is only looked at. Answers its captions.
  QString menu(const QString& button, const QStringList& path = {}) {
    // An empty path queues no entry, so the click only fills lastMenu. The captions come back
    // joined by a bar, so that one text search covers the whole menu.
    user.willChoose(path);
    screen.click(button);
    return user.lastMenu().join('|');
  }
  void tabMenu(const QString& entry) {
    user.willChoose({entry});
    // Aims at the middle of the current tab, so the menu concerns the order being shown.
    sendRightClick(&tabBar(), tabBar().tabRect(tabBar().currentIndex()).center());
  }
  QString shownTab() const { return tabBar().tabText(tabBar().currentIndex()); }
};

TEST_F(Menus, OpenTheirWindowsForWhatIsShownAfterSaving) {
  StandIn history(windows::custhist);
  StandIn notification(windows::kontrolle);
  show(huber, lenses);
  desk().editing.stammenable();
  // The number is typed into the record but not saved by the test. Finding it in customer()
  // afterwards proves that choosing the entry stored it before the window opened.
  desk().stamm.set(Stamm::telefon, "0732 1");
  menu("Menü", {"Kunden Historie"});
  EXPECT_EQ(customer()[Stamm::telefon], "0732 1");
  EXPECT_EQ(history.calls.at(0).kd_nr, huber);
  EXPECT_TRUE(session.find<Formausdesktop>(Formausdesktop::formname == "CUSTHIST"));

  menu("Menü", {"Benachrichtigung"});
  EXPECT_EQ(notification.calls.at(0).lf_nr, lenses.lf_nr);
  EXPECT_EQ(notification.calls.at(0).datum, stored<Cauftrag>(lenses)[Cauftrag::datum]);
  desk().navigation.seek(withoutOrders);
  EXPECT_THAT(menu("cmdAllgemein", {"Benachrichtigung"}), HasText("Kundenstamm löschen"));
  EXPECT_EQ(notification.calls.at(1).lf_nr, 0);
  EXPECT_FALSE(notification.calls.at(1).datum.isValid());
}

TEST_F(Menus, DeleteTheShownOrder) {
  show(huber, openSpectacles);
  // The handler runs while the menu choice is still in progress. The question comes from the
  // delete button inside the dialog, so its answer is queued there, just before that click.
  user.inDialog("loschen", [&](Screen choice) {
    user.willAnswer("Ja");
    choice.click("cmdDelete");
  });
  menu("Menü", {"Brillenauftrag löschen"});
  EXPECT_EQ(desk().kd_nr(), huber);
  EXPECT_FALSE(desk().orders().find(openSpectacles));
}

TEST_F(Menus, OfferTheDevicesThatTakeCustomersAndWriteTheHandOverFile) {
  // An empty birth date and a gesch of 0 lead to the blank date pattern and Gender=Other in the
  // file checked below.
  session.rows<Stamm>(Stamm::kd_nr == huber).update({Stamm::gebdat.to({}), Stamm::gesch.to(0)});
  // The first three parameters are references, so one call fills the three settings of a device
  // slot. Ways 3 and 1 are offered as targets for customer data; way 2 is expected to be missing
  // from the menu.
  const auto connect = [](QString& system, int& direction, QString& flags, const QString& name, int way) {
    std::tie(system, direction, flags) = std::tuple(name, way, "1,0,0");
  };
  Settings& s = oSettings;
  connect(s.KombiSystem, s.KombiImpExp, s.KombiInForm, "VisuConsult", 3);
  connect(s.MesSystem, s.MesImpExp, s.MesInForm, "VOX", 1);
  connect(s.PhorSystem, s.PhorImpExp, s.PhorInForm, "NURIMPORT", 2);
  s.KombiPath = shop.path("kombi/");
  QDir().mkpath(s.KombiPath);
  show(huber, lenses);
  // Contact lenses are shown here, so VOX is offered but choosing it only yields the message that
  // a spectacles order must be on display.
  EXPECT_FALSE(menu("Menü", {"Kundendaten an VOX System senden..."}).contains("NURIMPORT"));
  EXPECT_THAT(user.told(), HasText("nur mit angezeigtem Brillenauftrag"));

  menu("Menü", {"Kundendaten an VisuConsult"});
  // The decoded text is compared with plain line feeds; the next test compares raw bytes, where
  // lines end in carriage return and line feed.
  const QString file = fromWindowsText(readFile(s.KombiPath + "Einstellungen.ini"));
  EXPECT_THAT(file, HasText("[iComMobile]\nValue_Patient=100001\nFamily=Huber\n"));
  EXPECT_THAT(file, HasText("DateOfBirth=    -  -  \nGender=Other\n"));
  EXPECT_TRUE(file.endsWith("CountryCode=AT\nCountry=\nStateOrProvice=\nToDoStatus=1\n"));
}

TEST_F(Menus, EachMeasuringSystemIsHandedTheCustomerInItsOwnWay) {
  // Names and street contain ß and ö so that the byte comparison reveals the encoding: one byte
  // each, DF and F6, where UTF-8 would take two.
  session.rows<Stamm>(Stamm::kd_nr == huber)
      .update({Stamm::name.to("Groß"), Stamm::vorname.to("Jörg"), Stamm::anrede.to("Herr"), Stamm::titel.to("Dr."),
               Stamm::gebdat.to(QDate(1961, 3, 7)), Stamm::gesch.to(1), Stamm::telefon.to("0732 11"),
               Stamm::telefon1.to("0664 22"), Stamm::telefon2.to(""), Stamm::telefon4.to("jg@example.at"),
               Stamm::strasse.to("Hauptstraße 5"), Stamm::plz.to("4020"), Stamm::ort.to("Linz")});
  Settings& s = oSettings;
  std::tie(s.MesImpExp, s.MesInForm, s.MesPath) = std::tuple(3, "1,0,0", shop.path("mess/"));
  QDir().mkpath(s.MesPath);
  // The caption is built from the name just set, so the choice is found only if the menu reads
  // MesSystem anew each time it opens.
  const auto send = [&](const QString& system) {
    s.MesSystem = system;
    menu("Menü", {"Kundendaten an " + system + " System senden..."});
  };
  show(huber, paidSpectacles);
  send("VisuConsult");
  // The street is split into two literals after its ß because a hex escape in C++ swallows every
  // hex digit that follows; the "e" would otherwise become part of the escape.
  EXPECT_EQ(readFile(s.MesPath + "Einstellungen.ini"),
            QByteArray("[iComMobile]\r\nValue_Patient=100001\r\nFamily=Gro\xdf\r\nGiven=J\xf6rg\r\nPrefix=Herr\r\n"
                       "Suffix=Dr.\r\nDateOfBirth=1961-03-07\r\nGender=Herr\r\nPhoneNumber=0732 11\r\n"
                       "CellularPhone=0664 22\r\nFax=\r\nEmail=jg@example.at\r\nStreet=Hauptstra\xdf"
                       "e 5\r\n"
                       "ZipOrPostalCode=4020\r\nCity=Linz\r\nCountryCode=AT\r\nCountry=\r\nStateOrProvice=\r\n"
                       "ToDoStatus=1\r\n"));
  EXPECT_EQ(user.told(), "");

  send("ICOM");
  EXPECT_EQ(user.told(), NOMODULE_LOC);
  StandIn icom(windows::icomstart);
  send("ICOM");
  EXPECT_EQ(icom.calls.at(0).order, paidSpectacles);

  send("Visionix");
  EXPECT_EQ(user.told(), "");
  // A system name without a branch of its own falls through to the message that none is set.
  send("Sonstwas");
  EXPECT_EQ(user.told(), "Kein Messsystem eingestellt!");
}

TEST_F(Menus, AnOutsideProgramGetsTheCustomerAsAFile) {
  oSettings.ClientToCode = "DORVANT";
  const QString folder = shop.path("extern/");
  // The number 02 ties the three keys together: one gives the menu caption, the other two the
  // folder and name of the program.
  localIni().write("DorvantExe", {{"exetitel02", "Sehtest"}, {"exe02path", folder}, {"exe02programm", "start.sh"}});
  show();
  menu("Menü", {"Sehtest"});
  EXPECT_THAT(user.told(), HasText("start.sh ist nicht vorhanden!"));

  writeFileWhole(folder + "start.sh", "#!/bin/sh\n");
  // A script needs both read and execute permission to be started through its first line.
  QFile::setPermissions(folder + "start.sh", QFile::ReadOwner | QFile::ExeOwner);
  menu("Menü", {"Sehtest"});
  // The customer is handed over as a dBase table in the program's own folder.
  EXPECT_EQ(readDbase<Stamm>(fileAt(folder + "stamm.dbf")).at(0)[Stamm::name], "Huber");
}

TEST_F(Menus, TheMarkOfTheCurrentOrderIsStoredAtOnce) {
  show(huber, paidSpectacles);
  ASSERT_FALSE(shownTab().contains("<*>"));
  tabMenu("Als aktuelle Brille kennzeichnen!");
  EXPECT_TRUE(shownTab().startsWith(" <*> "));
  // The mark is the order's number in the customer row, and 0 stands for no mark. It is read back
  // without any save by the test.
  EXPECT_EQ(customer()[Stamm::aktbrille], paidSpectacles.lf_nr);
  tabMenu("Kennzeichen 'Aktuelle Brille' entfernen!");
  EXPECT_FALSE(shownTab().contains("<*>"));
  EXPECT_EQ(customer()[Stamm::aktbrille], 0);
}

TEST_F(Menus, TheOrderDateChangesWithItsRightAndNeverToNothing) {
  const auto enter = [&](const QString& date) {
    user.inDialog("datumhol", [date](Screen box) { box.type("txtDatum", date, Qt::Key_Return); });
    tabMenu("Für den aktiven Auftrag");
  };
  show(huber, openSpectacles);
  enter("");
  EXPECT_THAT(user.told(), HasText("Ein Auftragsdatum darf nicht leer sein."));
  enter("01.02.2026");
  EXPECT_EQ(stored<Auftrag>(openSpectacles)[Auftrag::datum], QDate(2026, 2, 1));
  // The tab shortens the year to two digits, so 1 February 2026 reads 01.02.26.
  EXPECT_THAT(shownTab(), HasText("01.02.26"));
  // No date box is queued for the entry after this, since the refused right has to stop it before
  // the box opens.
  refuseRight("editdate");
  tabMenu("Für den aktiven Auftrag");
}

TEST_F(Menus, ImportTakesARefractionIntoTheOrderAndSaves) {
  // Dated one day after the test's today, 17.03.2026, which is why the menu path below names
  // 18.03.2026.
  const auto newest = session.insert(Row<Prtrefday>{Prtrefday::kd_nr.to(huber), Prtrefday::wann.to(today().addDays(1)),
                                                    Prtrefday::refart.to("Subjektiv")});
  std::tie(oSettings.KombiSystem, oSettings.KombiImpExp, oSettings.KombiInForm) = std::tuple("ESSIBOX", 3, "1");
  StandIn view(windows::dioptrienview);
  // Plays the user's part while the view is open: it writes the sphere into the order record of
  // the session it was given. The value 7 found in the stored order, with editing over, shows that
  // the import saved by itself.
  view.whileOpen = [&] { view.calls.back().session->fileselect<Auftrag>().set(Auftrag::r_sph, 7); };
  StandIn hub(windows::interfacestart);
  show(huber, openSpectacles);
  const QString offered = menu("Import", {REFRAKPROT_LOC, "18.03.2026 Subjektiv"});
  EXPECT_FALSE(offered.contains("ESSIBOX"));
  EXPECT_EQ(view.calls.at(0).refday_nr, newest[Prtrefday::refday_nr]);
  EXPECT_EQ(stored<Auftrag>(openSpectacles)[Auftrag::r_sph], 7);
  EXPECT_FALSE(desk().editsOrder());

  menu("Import", {EXISTORDER_LOC, formatDate(stored<Cauftrag>(lenses)[Cauftrag::datum])});
  EXPECT_EQ(hub.calls.at(0).source, lenses);
  // Taking over an existing order leaves the desk in edit mode, unlike the refraction import
  // above.
  EXPECT_TRUE(desk().editsOrder());
}

TEST_F(Menus, ImportIntoAnInvoicedOrderNeedsTheRight) {
  // With this setting on, an invoiced order can be edited only with the right refused below, so
  // clicking Import must not start editing.
  oSettings.auftragdisable = 1;
  show(huber, paidSpectacles);
  refuseRight("aufnredit");
  screen.click("Import");
  EXPECT_FALSE(desk().editsOrder());
}

TEST_F(Menus, ARepurchaseIsDeletedAfterAQuestion) {
  show(100005, {OrderKind::ContactLenses, 1000002});
  screen.page("Nachkäufe");
  screen.picture("repurchases");
  user.willAnswer("Ja");
  menu("cmdNachkauf", {"Nachkauf löschen"});
  // Checked in the table and in the grid, since a deleted row could otherwise linger on the
  // screen.
  EXPECT_FALSE(session.find<Prtnachk>(Prtnachk::lf_nr == 1000002));
  EXPECT_THAT(screen.grid("grdnachkauf").rows(), testing::IsEmpty());
}

TEST_F(Menus, StaffAreToldOfNewOrdersButNotOfACancelledCustomer) {
  WebServer service;
  service.answer("/sendSimpleSMS", "4001 kein Guthaben");
  oSettings.store(&Settings::smsautonum1, QString("436641"));
  oSettings.store(&Settings::smsautonum2, QString("436642"));
  oSettings.SmsServiceHost = service.address();
  oSettings.SendXmlSms = 1;
  oSettings.ClientToCode = "KESTRANOVA";
  show();
  user.inDialog("custadd", [](Screen form) { form.close(); });
  screen.click("neuer Kunde");
  // The form was closed without saving, so no customer was stored and there is nothing to tell the
  // staff.
  EXPECT_TRUE(service.requests().isEmpty());

  // One of an earlier order whose send was cut off: it is asked about by name before the next goes out.
  messaging::oweMessageBegun(session,
                             {.recipient = "436641 (Hinweis „KUNDE NEU für Huber Franz“)",
                              .number = "436641",
                              .text = "KUNDE NEU für Huber Franz",
                              .owed = true},
                             std::nullopt);
  // Settles the interrupted message as delivered, so it is not sent again. The two requests
  // counted below are therefore both for the new hearing aid order, one per staff number, and
  // index 1 is the one to 436642.
  user.willAnswer("Angekommen");
  desk().records.addnew({.kind = OrderKind::HearingAids});
  const QString told = user.told();
  EXPECT_THAT(told, HasText("Die SMS an 436641 (Hinweis „KUNDE NEU für Huber Franz“) wurde am"));
  ASSERT_EQ(service.requests().size(), 2);
  EXPECT_THAT(QString(service.requests()[1].body),
              HasText(R"("436642","message":"HÖRGERÄT NEU für Huber Franz 0 17.03.2026 Fil.1 Vk.--")"));
  EXPECT_THAT(told, HasText("kein Guthaben"));
  EXPECT_TRUE(outbox::owedJobs(session, {messaging::staffSmsKind(messaging::SmsService::Channel)}).empty())
      << "the one asked about is settled, a refused one forgotten";
}

}  // namespace
}  // namespace desktop

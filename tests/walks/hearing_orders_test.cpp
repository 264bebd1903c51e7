/*
 * Drives the order desk's hearing-aid dialogs as a user would and checks what they leave in the
 * database, in printed PDFs and at a local mail server. Each test starts from a new order that the
 * fixture creates and leaves in editing. Menu picks, dialog scripts and answers are registered on
 * the user object first, because the click that follows opens the menu or dialog that consumes
 * them. What a dialog shows is checked inside its script; what it stored is checked after the
 * click has returned.
 */
#include <QFileInfo>
#include "core/settings.h"

#include "core/paths.h"
#include "data/tables/customers/vorlagentab.h"
#include "data/tables/hearing/anpasd.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/hearing/otofax.h"
#include "data/tables/money/lastid32.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/stock/hgartik.h"
#include "data/tables/stock/hggeraet.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "printing/printed.h"
#include "support/mail_server.h"

namespace {

// Every test works on a fresh hearing-aid order of one customer, with the desktop already in edit
// mode. The order's lf_nr is the key by which the tests find the rows the dialogs wrote.
class HearingAidOrder : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    desktop = open(windows::desktop, {customer});
    order = oDesktop()->newOrder(OrderKind::HearingAids);
    desktop.click("cmdaufedit");
  }

  // Picks the entry from the menu behind cmdorder and runs the work in the dialog that the entry
  // opens. Both are queued before the click; rows the dialog saves can be read once this returns.
  void openChoice(const QString& entry, std::function<void(Screen)> work) {
    user.willChoose({entry});
    user.inDialog("hoer", std::move(work));
    desktop.click("cmdorder");
  }

  void openHistory(std::function<void(Screen)> work) {
    user.willChoose({"Hg-Historie"});
    user.inDialog("hghistoplus", std::move(work));
    desktop.click("cmdorder");
  }

  Row<Hgauftr> stored() { return *session.find<Hgauftr>(Hgauftr::lf_nr == order.lf_nr); }
  Row<Hggeraet> device(const QString& number) { return *session.find<Hggeraet>(Hggeraet::hg_nr == number); }

  static constexpr qint64 customer = 100016;
  Screen desktop;
  OrderRef order;
};

TEST_F(HearingAidOrder, TakesADeviceFromStockAndEarMouldsFromTheCatalogue) {
  // Article 2 becomes the one catalogue article, so the catalogue list below can be compared with
  // exactly one number.
  session.update(session.find<Hgartik>(Hgartik::art_nr == 2)->set(Hgartik::katalog, true));
  openChoice("Hörgeräte aus Lager oder Katalog …", [&](Screen choice) {
    const QStringList stock = choice.grid("grdHggeraet").column("Hg.Nr.");
    EXPECT_TRUE(stock.contains("AU241101"));
    EXPECT_FALSE(stock.contains("AU241109")) << "another branch's";
    EXPECT_FALSE(stock.contains("AU10004R")) << "on trial";
    EXPECT_FALSE(choice.isEnabled("comboHgArt"));
    choice.choose("comboHgLief", "AURISON");
    EXPECT_TRUE(choice.isEnabled("comboHgArt"));
    choice.click("Favoriten");
    const QStringList favourites = choice.grid("grdHgartik").column("Kat. Nr.");
    choice.click("Katalog");
    EXPECT_EQ(choice.grid("grdHgartik").column("Kat. Nr."), QStringList{"2"});
    EXPECT_FALSE(favourites.contains("2"));
    choice.click("cmdGridLayout");
    EXPECT_FALSE(choice.grid("grdHgartik")->isColumnHidden(1)) << "the pictures";
    EXPECT_TRUE(choice.grid("grdHgartik")->isColumnHidden(2));
    choice.click("cmdGridLayout");

    choice.click("Lager");
    choice.choose("comboSeek", "Hörgeräte Nr.");
    choice.type("txtSeekValue", "AU241103");
    choice.click("cmdSeek");
    choice.click("rechts");
    const Screen right = choice.within("conthoerhg1");
    EXPECT_EQ(right.text("hgr_nr"), "AU241103");
    EXPECT_EQ(right.text("hgr_lief"), "AURISON");
    EXPECT_EQ(right.text("pr_hg01"), "1.590,00");
    EXPECT_EQ(right.text("hgr_retour"), "zur Probe");
    EXPECT_EQ(right.text("hg_re"), "HdO Aurison Vivo 5 Komfort Beige");
    // The device is already on the right side, so putting the same number on the left is refused
    // and the message names the right side.
    choice.click("links");
    EXPECT_EQ(user.told(), "Diese HG-Nummer wurde bereits für das rechte HG vergeben!!");
    choice.picture("hearing_aid_choice");
    choice.click("speichern");
  });
  const Row<Hggeraet> taken = device("AU241103");
  EXPECT_EQ(taken[Hggeraet::kd_nr], customer);
  EXPECT_EQ(taken[Hggeraet::lf_nr], order.lf_nr);
  EXPECT_EQ(taken[Hggeraet::hg_retour], "zur Probe");
  EXPECT_EQ(taken[Hggeraet::transstat], "A");
  EXPECT_FALSE(taken[Hggeraet::hg_name].isEmpty());
  const auto history = session.rows<Hghistorie>(Hghistorie::hg_nr == "AU241103").last();
  ASSERT_TRUE(history);
  EXPECT_EQ((*history)[Hghistorie::event_code], "16");
  EXPECT_EQ((*history)[Hghistorie::seite], "re");
  EXPECT_EQ((*history)[Hghistorie::lf_nr], order.lf_nr);
  EXPECT_EQ(desktop.within("pageHgauftr").text("hgr_nr"), "AU241103");

  openHistory([&](Screen history) {
    const GridDriver rows = history.grid("grdHgHistorie");
    EXPECT_EQ(rows.column("HG-Nr"), QStringList{"AU241103"});
    // Adding puts the device's number into a second row. Row 0 is then made current, so the status
    // set by the context menu is read back from that row.
    history.click("Historie hinzufügen...");
    EXPECT_EQ(rows.column("HG-Nr"), (QStringList{"AU241103", "AU241103"}));
    rows.choose(0);
    user.willChoose({"Status", "Retour"});
    rows.rightClick("AU241103");
    EXPECT_EQ(rows.cell("Status"), "Retour");
    history.choose("opgKundeorGeraet", "Gerätehistorie");
    EXPECT_THAT(history.text("txtHoergeraet"), HasText("AU241103, Aurison, Vivo 5"));
    history.picture("device_history");
    history.close();
  });

  // The mail settings are pointed at a local server for this test; the rollback restores oSettings
  // when the test ends.
  const QScopedValueRollback settings{oSettings};
  const MailServer mails(MailServer::Mode::StartTls);
  oSettings.Pop3Server = mails.host();
  oSettings.SmtpPort = QString::number(mails.port());
  oSettings.email = "filiale@example.at";
  user.willChoose({"Reparaturscheine Hörgeräte"});
  user.inDialog("hghistoplus", [&](Screen repairs) {
    repairs.choose("opgrepreli", "RE - AU241103");
    repairs.click("Reparatur HG");
    const GridDriver tickets = repairs.grid("grdVorlagen");
    EXPECT_EQ(tickets.column("Gerätenummer"), QStringList{"AU241103"});
    user.willChoose({"Reparaturauftrag"});
    tickets.rightClick("AU241103");
    EXPECT_EQ(tickets.cell("Status"), "Reparaturauftrag");
    // Mailed, the ticket keeps the address it went to.
    user.willChoose({"Mit email versenden"});
    // The mail dialog opens from within the ticket dialog, so its script is registered here,
    // before the right click that starts it.
    user.inDialog("comunic", [](Screen mail) {
      mail.type("txtEmpfaenger", "werkstatt@example.at");
      sendText(mail.control("edtText"), "Anbei der Reparaturschein.");
      mail.click("cmdSenden");
    });
    tickets.rightClick("AU241103");
    EXPECT_EQ(mails.mails().size(), 1) << user.told().toStdString();
    EXPECT_EQ(tickets.cell("Email"), "werkstatt@example.at");
    repairs.picture("repair_tickets");
    repairs.close();
  });
  desktop.click("cmdorder");
  const auto ticket = session.find<Vorlagentab>(Vorlagentab::kd_nr == customer);
  ASSERT_TRUE(ticket);
  EXPECT_EQ((*ticket)[Vorlagentab::vorlage], "REPSCHEINHG");
  EXPECT_EQ((*ticket)[Vorlagentab::email], "werkstatt@example.at");
  EXPECT_TRUE(QFileInfo::exists(resolvePath((*ticket)[Vorlagentab::filename])));
  const QString printed = pdfText(resolvePath((*ticket)[Vorlagentab::filename]));
  for (const char* text : {"AU241103", "Hörgerät", "Fehlerbeschreibung", "Unterschrift Kunde"})
    EXPECT_THAT(printed, HasText(text));

  openChoice("Otoplastiken aus Katalog …", [&](Screen choice) {
    choice.grid("grdOtoartik").choose("Ohrpassstück Ring");
    choice.click("rechts");
    const Screen moulds = choice.within("conthoeroto1");
    EXPECT_EQ(moulds.text("oto_re"), "Ring, Acryl, transparent, 1,4 mm");
    moulds.choose("se_mat_re", "Silikon");
    // Copying comes after the change of material, so the left side takes over Silikon as well; the
    // earlier Acryl must not show up on either side.
    moulds.click("copy to left");
    choice.picture("ear_mould_choice");
    choice.click("speichern");
  });
  const Row<Hgauftr> moulds = stored();
  EXPECT_EQ(moulds[Hgauftr::oto_re], "Ring, Silikon, transparent, 1,4 mm");
  EXPECT_EQ(moulds[Hgauftr::oto_li], moulds[Hgauftr::oto_re]);
  // The copy carries the description but no price: 69 on the right, 0 on the left.
  EXPECT_EQ(moulds[Hgauftr::pr_sere], 69);
  EXPECT_EQ(moulds[Hgauftr::pr_seli], 0);
  EXPECT_EQ(moulds[Hgauftr::otopos_r], "1") << "outside Germany the article number is the position";
  EXPECT_EQ(moulds[Hgauftr::otopos_l], "1");
}

TEST_F(HearingAidOrder, OrdersEarMouldsFromTheLaboratoryAndKeepsTheDefinitiveOne) {
  // Reads the number counter from the database on each call, so calls before and after a step show
  // whether that step drew a number.
  const auto counter = [&] {
    return session.find<Lastid32>(Lastid32::key_name == "OTOLF_NR")->value(Lastid32::value).toText().trimmed();
  };
  // A right-hand number is OTR, month and two-digit year, then the counter's next value: with the
  // counter at 41 in March 2026 it is OTR032642.
  const QString prefix = "OTR" + today().toString("MMyy");
  user.willChoose({"Otoplastik bestellen …"});
  user.inDialog("otoplastik", [&](Screen moulds) {
    // Taken before anything is drawn: the right mould must get this value plus 1 and the left copy
    // plus 2.
    const QString before = counter();
    user.inDialog("hoer", [](Screen choice) {
      EXPECT_FALSE(choice.isVisible("cmdLager"));
      choice.grid("grdOtoartik").choose("Ohrpassstück Ring");
      choice.click("übernehmen");
    });
    moulds.click("cmdHoerR");
    const auto row = [&] { return *session.rows<Otofax>(Otofax::olf_nr == order.lf_nr).first(); };
    EXPECT_EQ(moulds.grid("Grid1").rows().size(), 1);
    EXPECT_EQ(moulds.text("otoid_r"), prefix + QString::number(before.toLongLong() + 1));
    EXPECT_EQ(moulds.text("se_pr_re"), "69,00");

    moulds.click("copy->>");
    EXPECT_EQ(moulds.text("otoid_l"), "OTL" + today().toString("MMyy") + QString::number(before.toLongLong() + 2));
    EXPECT_EQ(moulds.text("se_form_l"), "Ring");
    moulds.type("art_nr_l", "2");
    EXPECT_EQ(moulds.text("se_form_l"), "Schale");
    // A price typed by hand has to survive when the same article number is entered again; a
    // changed number, as in the step from Ring to Schale, triggers the look-up.
    moulds.type("se_pr_li", "75,00");
    moulds.type("art_nr_l", "2");
    EXPECT_EQ(moulds.text("se_pr_li"), "75,00") << "an unchanged number is not looked up again";

    // Ticking the definitive mould stores the row at once: its status can be read here, before the
    // dialog's save button is clicked.
    moulds.tick("chkReDefOto");
    EXPECT_EQ(row()[Otofax::status], "O");
    EXPECT_EQ(row()[Otofax::kd_nr], customer);
    moulds.picture("ear_mould_order");
    moulds.click("speichern");
  });
  desktop.within("pageHgauftr").click("cmdOtoR");
  ASSERT_TRUE(session.rows<Otofax>(Otofax::olf_nr == order.lf_nr).first()) << user.told().toStdString();
  // This local hides the fixture's stored(), so the order row is reached through this->stored()
  // below.
  const Row<Otofax> stored = *session.rows<Otofax>(Otofax::olf_nr == order.lf_nr).first();
  EXPECT_GT(stored[Otofax::oto_lf_id], 0);
  EXPECT_TRUE(stored[Otofax::redefoto]);
  EXPECT_EQ(this->stored()[Hgauftr::otor_nr], stored[Otofax::otoid_r]);
  EXPECT_EQ(this->stored()[Hgauftr::otol_nr], stored[Otofax::otoid_l]);
  EXPECT_EQ(this->stored()[Hgauftr::pr_seli], 75);

  const QString kept = counter();
  user.willChoose({"Otoplastik bestellen …"});
  user.inDialog("otoplastik", [&](Screen moulds) {
    moulds.click("Neue Otoplastik");
    moulds.tick("chkse_re");
    EXPECT_NE(counter(), kept);
    user.willAnswer("Nein");
    moulds.click("zurück");
  });
  desktop.within("pageHgauftr").click("cmdOtoR");
  EXPECT_EQ(session.rows<Otofax>(Otofax::olf_nr == order.lf_nr).count(), 1);
  // Leaving with Nein discards the new mould and gives its number back, so neither a second row
  // nor a gap in the numbering remains.
  EXPECT_EQ(counter(), kept);
}

TEST_F(HearingAidOrder, WritesTheFittingReportInItsOwnSessionOrWithTheDesktop) {
  oSettings.CountryCode = "D";
  oSettings.Location = "Linz";
  // SetUp left the order in editing. Ending that first lets the report open in a session of its
  // own, with its own save and cancel buttons.
  oDesktop()->checkexit();
  // The report fills itself from these order fields: HDO sets verhdo, and Schale appears as
  // anotor.
  session.rows<Hgauftr>(Hgauftr::lf_nr == order.lf_nr)
      .update({Hgauftr::hgr_art.to("HDO"), Hgauftr::hgr_marke.to("Aurison"), Hgauftr::se_form_re.to("Schale")});
  // This window is not scripted through inDialog; the click returns with the report open, and it
  // is picked up as the active form.
  const auto openReport = [&] {
    user.willChoose({"Anpassbericht"});
    desktop.click("cmdorder");
    return Screen(Form::active());
  };
  const Screen report = openReport();
  report.type("frohhr", "60");
  report.type("frmithr", "85");
  report.click("Ausfüllen");
  // frhoerar is the difference of the two typed values, 85 - 60 = 25.
  EXPECT_EQ(report.text("frhoerar"), "25");
  EXPECT_EQ(report.text("anotor"), "Schale");
  report.page("Bemerkung zur Anpassung");
  report.click(">>>");
  report.picture("fitting_report");
  report.click("Speichern");
  const auto stored = [&] { return session.rows<Anpasd>(Anpasd::lf_nr == order.lf_nr); };
  ASSERT_EQ(stored().count(), 1);
  EXPECT_EQ(stored().first()->value(Anpasd::ortdat).toText(), "Linz, " + formatDate(today()));
  EXPECT_TRUE(stored().first()->value(Anpasd::verhdo).toBool());
  const Screen again = openReport();
  EXPECT_EQ(again.text("frhoerar"), "25");
  again.click("Abbrechen");

  stored().remove();
  // With the desktop in editing, the report belongs to the desktop's session: OK stores nothing
  // yet. A second cmdaufedit saves the report with the order, while cmdRevert drops it.
  for (const bool saved : {true, false}) {
    desktop.click("cmdaufedit");
    const Screen shared = openReport();
    EXPECT_FALSE(shared.isVisible("Abbrechen"));
    shared.click("OK");
    EXPECT_EQ(stored().count(), 0) << "the desktop stores the report";
    desktop.click(saved ? "cmdaufedit" : "cmdRevert");
    oDesktop()->checkexit();
    EXPECT_EQ(stored().count(), saved ? 1 : 0);
    stored().remove();
  }
}

}  // namespace

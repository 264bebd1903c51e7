/*
 * The buttons of the customer window are clicked as a user would, and the results are read from
 * the stored rows, the workstation's locks, the messages told and the windows called. `StandIn`
 * objects take the place of the windows that a button opens: they record the calls, give a
 * prepared answer and can run checks while the window is open. Most preparations therefore come
 * before the click that needs them.
 */
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/customers/adress.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/subscriptions/szkdata.h"
#include "desktop/commands/tests/stand_in.h"
#include "desktop/shell/tests/desktop_test.h"
#include "formats/dbase/dbase_file.h"
#include "frame/contracts/accounts.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/insurers.h"
#include "frame/contracts/money.h"
#include "frame/contracts/subscriptions.h"
#include "support/dbase_files.h"

namespace desktop {
namespace {

class Buttons : public ShellTest {
 protected:
  // Makes a second workstation hold the lock. Its row has to exist before it can be updated, and
  // its nickname is what the refusals quote.
  void lockElsewhere(const Assignment& lock) {
    addWorkstationRow(session, "PC2");
    workstation("PC2").update({lock, Terminal::nickname.to("Werkstatt")});
  }
  // Keeps the order of `names`, so that a test can compare the result with a plain list.
  QStringList visible(const QStringList& names) const {
    QStringList shown;
    for (const QString& name : names) {
      if (screen.isVisible(name)) shown << name;
    }
    return shown;
  }
};

TEST_F(Buttons, TheEditButtonLocksTheOrderAndStoresIt) {
  show(huber, openSpectacles);
  screen.picture("commands");
  // The first click takes the lock and turns the button into the one for saving; the second stores
  // the order and sets the lock back to 0.
  screen.click("cmdaufedit");
  EXPECT_EQ(ownLock(Terminal::orderlock), openSpectacles.lf_nr);
  EXPECT_EQ(screen.control("cmdaufedit")->toolTip(), "Auftragsdaten speichern");
  desk().aufpreis.set(Aufpreis::arbeit, 33);
  screen.click("cmdaufedit");
  EXPECT_EQ(stored<Aufpreis>(openSpectacles)[Aufpreis::arbeit], 33);
  EXPECT_EQ(stored<Auftrag>(openSpectacles)[Auftrag::transstat], "A");
  EXPECT_EQ(ownLock(Terminal::orderlock), 0);

  // Set only after the own lock is released, so that the refusal can come from the other
  // workstation alone.
  lockElsewhere(Terminal::orderlock.to(openSpectacles.lf_nr));
  screen.click("cmdaufedit");
  EXPECT_THAT(user.told(), HasText("Der gewählte Kundenauftrag wird auf PC 'Werkstatt' bearbeitet!"));
  EXPECT_FALSE(desk().editsOrder());
}

TEST_F(Buttons, SavingLensesPointsOutAnOpenSupplierLineThatDiffers) {
  show(200006, {OrderKind::ContactLenses, 1000006});
  // The open line has -1.00 ordered. "-1,0" is the same number, so the check at the start of the
  // second round still finds no message; "-2.00" differs and is told after the loop.
  for (const QString power : {"-1,0", "-2.00"}) {
    EXPECT_EQ(user.told(), "");
    screen.click("cmdaufedit");
    desk().cauftrag.set(Cauftrag::re_sta, power);
    screen.click("cmdaufedit");
  }
  EXPECT_THAT(user.told(), HasText("Stärke rechts: bestellt -1.00, im Auftrag -2.00"));
}

TEST_F(Buttons, ALensOrderIsListedAsActiveOnce) {
  session.rows<Cauftrag>(Cauftrag::lf_nr == lenses.lf_nr).update({Cauftrag::akbis1.to(today().addDays(5))});
  // Set up before the click but read after it, so that it finds the row which the button adds.
  const auto slots = session.rows<Aktiv>(Aktiv::lf_nr == lenses.lf_nr);
  show(huber, lenses);
  screen.click("cmdaktiv");
  screen.picture("active-lenses");
  EXPECT_EQ(slots.first().value()[Aktiv::akstatus1], "Bestellt");
  EXPECT_EQ(slots.max(Aktiv::akbis1), today().addDays(5));
  // A second click must reuse the row of the first instead of adding another.
  screen.click("cmdaktiv");
  EXPECT_EQ(slots.count(), 1);
}

TEST_F(Buttons, TheAccountOpensAfterSavingAndTheAddressFollows) {
  session.insert(Row<Adress>{Adress::kd_nr.to(huber), Adress::welche.to(2)});
  StandIn account(windows::deskkonto);
  // Runs while the account is open, so the street has to be saved before the window appears and
  // not just by the time it closes.
  account.whileOpen = [&] { EXPECT_EQ(customer()[Stamm::strasse], "Neuer Weg 1"); };
  show();
  desk().editing.stammenable();
  desk().stamm.set(Stamm::strasse, "Neuer Weg 1");
  screen.click("Konto");
  EXPECT_EQ(account.calls.at(0).kd_nr, huber);
  const Row<Adress> address = *session.find<Adress>(Adress::kd_nr == huber);
  EXPECT_EQ(address[Adress::zeile14], "Neuer Weg 1");
  // The address row takes over the new street but keeps its own choice in `welche`.
  EXPECT_EQ(address[Adress::welche], 2);
}

TEST_F(Buttons, FollowTheKindOfTheOrder) {
  // Everything that could hide these buttons by setting is switched on first, so that the
  // differences below come from the kind of order shown.
  oSettings.Zizo40 = oSettings.yolproject = oSettings.ZizoJournal = oSettings.cpkzeig = 1;
  oSettings.useszk = "1";
  oSettings.ClientToCode = "VANTERO";
  const QStringList buttons{"cmdRefraktion", "cmdMZ", "cmdZizo", "cmdvisiall", "cmdWZ", "cmdflat"};
  show(huber, openSpectacles);
  EXPECT_EQ(visible(buttons), QStringList({"cmdRefraktion", "cmdvisiall", "cmdWZ", "cmdflat"}));
  EXPECT_EQ(screen.text("lblStinfo"), formatDate(customer()[Stamm::anlegdat]) + "-100001-100009");
  EXPECT_EQ(screen.text("txtauftrag"), "2");
  desk().tabs.show(lenses);
  screen.picture("commands-all");
  // Checked while the lens order is shown, the kind with the most of these buttons visible: the
  // window must still fit into 1366 pixels.
  EXPECT_LE(screen.widget()->minimumSizeHint().width(), 1366);
  EXPECT_EQ(visible(buttons), QStringList({"cmdRefraktion", "cmdMZ", "cmdvisiall", "cmdWZ", "cmdflat"}));
  EXPECT_EQ(screen.text("cmdWZ") + screen.text("cmdflat"), "CLAbo");
  desk().tabs.show(hearingAids);
  EXPECT_EQ(visible(buttons), QStringList({"cmdZizo", "cmdflat"}));
  // For a customer without orders just the refraction button is left, though the settings are
  // unchanged.
  desk().navigation.seek(withoutOrders);
  EXPECT_EQ(visible(buttons), QStringList({"cmdRefraktion"}));
}

TEST_F(Buttons, TheLensSessionsOfACustomerAreOpenOnOneWorkstationOnly) {
  StandIn sessions(windows::prtanpas);
  // The lock holds the customer's number, not the order's, and only for as long as the window is
  // open.
  sessions.whileOpen = [&] { EXPECT_EQ(ownLock(Terminal::kontrolock), huber); };
  show(huber, lenses);
  screen.click("cmdMZ");
  EXPECT_EQ(sessions.calls.at(0).lf_nr, lenses.lf_nr);
  EXPECT_EQ(ownLock(Terminal::kontrolock), 0);

  lockElsewhere(Terminal::kontrolock.to(huber));
  screen.click("cmdMZ");
  EXPECT_THAT(user.told(), HasText("Der CL-Protokolle dieses Kunden werden auf PC 'Werkstatt' bearbeitet!"));
  // Still the one call from before: the refused click opened no window.
  EXPECT_EQ(sessions.calls.size(), 1);
}

TEST_F(Buttons, TheMemoShowsTheImportanceOfTheFirstRemarkAndOpensByItself) {
  session.rows<Stamm>(Stamm::kd_nr == huber)
      .update({Stamm::bbem.to(""), Stamm::cbem.to("X2 Allergie"), Stamm::xcmem.to(0), Stamm::hbem.to("Batterien"),
               Stamm::xhmem.to(1)});
  oSettings.store(&Settings::memopen, QString("2"));
  StandIn memo(windows::stmem);
  // The customer without orders comes first. The single call counted below has the kind
  // HearingAids, so it stems from the second customer, and the first one opened no memo.
  show(withoutOrders);
  EXPECT_EQ(screen.control("cmdMemo")->property("level"), 0);
  desk().navigation.seek(huber, hearingAids);
  EXPECT_EQ(screen.control("cmdMemo")->property("level"), 3);
  // An ASSERT, since the next line reads the first call and must not run without one.
  ASSERT_EQ(memo.calls.size(), 1);
  EXPECT_EQ(memo.calls[0].kind, OrderKind::HearingAids);
}

TEST_F(Buttons, FamilyAndRecentCustomersLeadToOthers) {
  show();
  EXPECT_EQ(screen.entries("comboFamilyData").size(), 3);
  screen.choose("comboFamilyData", "Huber Lena");
  EXPECT_EQ(desk().kd_nr(), 100003);

  // Prepared before the click, because the dialog is worked while the click is still running.
  user.inDialog("popupview", [](Screen recent) {
    recent.picture("recent-customers");
    recent.grid("grdLetzte").doubleClick("Huber Franz");
  });
  screen.click("letzte");
  EXPECT_EQ(desk().kd_nr(), huber);
  EXPECT_THAT(screen.text("comboFamilyData"), HasText("Huber Franz"));
}

TEST_F(Buttons, TheClaimWindowDependsOnCountryAndClaimAndSetsTheShares) {
  // Each click may lead to another claim window: the presets while the order has no claim row,
  // `custkk` once it has one, and `custkk_d` for the country "D". The shares follow: 80 from the
  // chosen amounts, still 80 after the claim window, then 0 when the German window answers with no
  // insurers.
  StandIn presets(windows::kkvorgab), claim(windows::custkk), german(windows::custkk_d);
  StandIn choice(windows::ka_abwahl);
  StandIn print(windows::vorlagenrechnungen);
  // A lambda, so that each check reads the stored row anew.
  const auto share = [&] { return stored<Aufpreis>(openSpectacles)[Aufpreis::kk_za]; };
  show(huber, openSpectacles);
  presets.answer = {.lnKKAnzahl = 2, .printsEstimate = true};
  choice.answer = {.retbetrag = 80, .retsbbetrag = 8};
  screen.click("KrKasse");
  EXPECT_EQ(share(), 80);
  ASSERT_EQ(print.calls.size(), 1);
  EXPECT_EQ(print.calls[0].tcREorKV, "KV");

  // From here on the order has a claim, and the window must be called with the id of just this
  // row.
  const Row<KaAb> added = session.insert(Row<KaAb>{KaAb::lf_nr.to(openSpectacles.lf_nr)});
  screen.click("KrKasse");
  EXPECT_EQ(claim.calls.at(0).ka_ab_id, added[KaAb::ka_ab_id]);
  EXPECT_EQ(share(), 80);

  oSettings.CountryCode = "D";
  german.answer = {.lnKKAnzahl = 0};
  screen.click("KrKasse");
  EXPECT_EQ(share(), 0);
  EXPECT_EQ(ownLock(Terminal::orderlock), 0);
}

TEST_F(Buttons, AClaimWithoutInsurerLeavesNoEditModeOn) {
  // Without an insurer the click ends in a message, and must leave neither the edit mode nor the
  // order's lock behind.
  session.rows<Stamm>(Stamm::kd_nr == huber).update({Stamm::kasse.to("")});
  show(huber, openSpectacles);
  screen.click("KrKasse");
  EXPECT_EQ(user.told(), NOKKDATA_LOC);
  EXPECT_FALSE(desk().editsOrder());
  EXPECT_EQ(ownLock(Terminal::orderlock), 0);
}

TEST_F(Buttons, TheListOfInsurancesComesFirstAndMayEndIt) {
  oSettings.useszk = "1";
  oSettings.ClientToCode = "KALVO";
  // The insurance belongs to another order of the same customer than the one shown, and the button
  // is coloured all the same.
  session.insert(Row<Szkdata>{Szkdata::kd_nr.to(huber), Szkdata::lf_nr.to(paidSpectacles.lf_nr)});
  StandIn list(windows::szkaufstellung);
  StandIn insurance(windows::szk);
  show(huber, openSpectacles);
  EXPECT_THAT(screen.control("cmdSZK")->styleSheet(), HasText("#82ff82"));
  // The calls add up over both rounds, so the round in which the list ends it comes first and must
  // leave the count at 0; the second brings it to 1.
  for (const bool ends : {true, false}) {
    list.answer = ends;
    user.willAnswer("Ja");
    screen.click("SZK");
    EXPECT_EQ(insurance.calls.size(), ends ? 0 : 1);
  }
}

TEST_F(Buttons, EarlierDataAreOfferedByKindAndDate) {
  oSettings.ClientToCode = "VANTERO";
  DbaseTable entries({{"INFOTEXT", DbaseType::Character, 20},
                      {"CUSTIDFELD", DbaseType::Character, 10},
                      {"VORFILTER", DbaseType::Character, 1},
                      {"AALLBAR", DbaseType::Numeric, 2},
                      {"ORDER1", DbaseType::Numeric, 1},
                      {"ORDER2", DbaseType::Numeric, 1},
                      {"ORDER3", DbaseType::Numeric, 1}});
  const auto add = [&](const QString& text, const QString& filter, qint64 kind) {
    entries.append({text, QString("guid"), filter, qint64(1), qint64(0), kind});
  };
  // Three entries for the menu: one without a filter, one with the filter "x", and one of kind 2,
  // which the spectacles order must not be offered on either day.
  add("Immer", "", 1);
  add("Umstellung", "x", 1);
  add("Linsen", "", 2);
  saveTableAt(entries, dataPath("dbfexport\\aallshow.dbf"));
  show(huber, openSpectacles);
  // The two sides of the date limit: an order of 9 October 2023 still gets the filtered entry, one
  // of 10 October does not.
  for (const int day : {9, 10}) {
    desk().auftrag.set(Auftrag::datum, QDate(2023, 10, day));
    // Nothing is chosen, so only the menu's entries are under test.
    user.willChoose({});
    screen.click("Vantero");
    EXPECT_EQ(user.lastMenu().join(' '), day == 9 ? "Immer Umstellung" : "Immer");
  }
}

TEST_F(Buttons, ACompanionWindowFollowsTheOrderOrCloses) {
  // A minimal companion: it notes the order it is told to show, and the test decides through
  // `stays` whether it remains open.
  struct Companion : Form, OrderCompanion {
    Companion() : Form({.name = "wCompanion"}) {}
    bool staysOpen() const override { return stays; }
    void reshow(const windows::CustomerOrder& shown) override { order = shown.order; }
    bool stays = true;
    OrderRef order;
  };
  show(huber, openSpectacles);
  auto* companion = new Companion;
  companion->open();
  desk().tabs.show(lenses);
  EXPECT_EQ(companion->order, lenses);
  // Changed between two tabs: the first change must reach the open window, the second must close
  // it. After that the window is looked up by name and the pointer is no longer used.
  companion->stays = false;
  desk().tabs.show(hearingAids);
  EXPECT_EQ(findWindow("wCompanion"), nullptr);
}

}  // namespace
}  // namespace desktop

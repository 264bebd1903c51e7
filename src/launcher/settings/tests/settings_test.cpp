/*
 * Drives the settings windows as a user would and then checks what reached the ini files, the
 * database and oSettings. The steps for a window are handed to work() as a function, which runs
 * while the window is open; the checks after work() see the state once it has closed. Where a test
 * calls oSettings.load() before a check, it does so to compare what was stored and not what memory
 * still holds. Answers to questions and choosers are lined up on user before the step that brings
 * them up.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "data/installation/open_shop.h"
#include "data/procedures/branches.h"
#include "driver/giving_up_waits.h"
#include "driver/window_test.h"
#include "frame/branches/branch_data_panel.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/settings.h"
#include "launcher/settings/rules/server_logins.h"
#include "messaging/credit/rules/sms_credit.h"
#include "platform/http.h"
#include "support/mail_server.h"
#include "support/postgres_server.h"
#include "support/web_server.h"

namespace launcher {
namespace {

// Adds the one way in which these tests open a window that takes no arguments.
class SettingsTest : public WindowTest {
 protected:
  template <class R>
  void work(WindowName<NoArguments, R> name, std::function<void(Screen)> steps) {
    // The steps have to be known before DoForm opens the window, since DoForm does not return
    // until the window is closed again.
    user.inDialog(name.name, std::move(steps));
    DoForm(name);
  }
};

TEST_F(SettingsTest, BranchDataAndSettingsAreStoredTogetherAndApplyAtOnce) {
  // Set beforehand and not touched in the window, so that the check further down shows that saving
  // leaves it as it was.
  mainIni().write("DefaultsKassaBuch", "FibuExportType", "RZL-Sonder");
  work(windows::defaults, [](Screen window) {
    EXPECT_FALSE(window.isEditable("fil_nr"));
    window.type("strasse", "Hauptplatz 9");
    window.type("wechslgeld", "150");
    window.choose("comboBuchhaltungSchnittstelle", "BMD NTCS");
    window.type("txtMwst2", "19");
    window.type("txtCashNumber", "3");
    window.tick("chkPcKassaStatus", false);
    window.type("txtSmtpPasswort", "geheim");
    window.click("speichern");
  });
  EXPECT_EQ(oSettings.Street, "Hauptplatz 9");
  // The change money belongs to the branch's row in the database, while most other values typed
  // here are read back through oSettings.
  EXPECT_EQ((*findBranch(session, 1))[Filialen::wechslgeld], 150);
  // From here on the values come from storage; without the reload the checks could pass on what
  // the window left in memory.
  oSettings.load();
  // The choice is shown as "BMD NTCS" but stored without the space.
  EXPECT_EQ(oSettings.BuchhaltungSchnittstelle, "BMDNTCS");
  EXPECT_EQ(oSettings.Mwst2, 19);
  EXPECT_EQ(oSettings.FibuExportType, "RZL-Sonder");
  EXPECT_EQ(oSettings.SmtpPasswort, "geheim");
  // The password is readable through oSettings, yet its plain text must not stand in the ini file.
  EXPECT_FALSE(readFile(mainIni().path()).contains("geheim"));
  // Two values in one comparison: register number "3" and status "OFF". The number is read from
  // the local ini, as it belongs to the workstation and not to the shop.
  EXPECT_EQ(localIni().value("DefaultsPCKassa", "CashNumber") + oSettings.PcKassaStatus, "3OFF");
}

// The shop's own branch has one row: a settings window that found none joins the one that another desk made
// meanwhile, with the other desk's data kept.
TEST_F(SettingsTest, TheShopsBranchThatAnotherDeskMadeMeanwhileIsJoinedNotMadeTwice) {
  // Without this row the window opens on a branch that does not exist yet.
  session.rows<Filialen>(Filialen::fil_nr == 1).remove();
  work(windows::defaults, [](Screen window) {
    window.type("strasse", "Hauptplatz 9");
    // A database connection of its own plays the other desk. It inserts the row after the window
    // has opened and before it saves, which is the moment the test is about.
    const auto database = openShopDatabase();
    Row<Filialen> made;
    made.assign(newBranchValues(1));
    Session(*database).insert(made.set(Filialen::kurzname, "Wien").set(Filialen::wechslgeld, 150));
    window.click("speichern");
  });
  // Joining the other row is no error, so the user is told nothing.
  EXPECT_EQ(user.told(), "");
  const auto branches = session.rows<Filialen>(Filialen::fil_nr == 1).all();
  ASSERT_EQ(branches.size(), 1u);
  // The street was typed in this window and the short name comes from the other desk; both have to
  // end up in the same row.
  EXPECT_EQ(std::pair(branches[0][Filialen::strasse], branches[0][Filialen::kurzname]),
            std::pair(QString("Hauptplatz 9"), QString("Wien")));
  // The window never touched this field, so its own empty or default value must not replace the
  // 150.
  EXPECT_EQ(branches[0][Filialen::wechslgeld], 150);
}

// Each register of a branch books into a daily closing and a cash book of its own number.
TEST_F(SettingsTest, ARegisterGetsANumberThatNoOtherRegisterOfTheBranchHas) {
  // PC1 already holds register 1 of the branch, so PC2 has to get another number.
  shop.switchTo("PC2");
  work(windows::defaults, [&](Screen window) {
    window.page("PC-Kassa");
    window.tick("chkPcKassaStatus");
    EXPECT_EQ(window.text("txtCashNumber"), "2") << "the next free one, since PC1 is register 1";
    window.type("txtCashNumber", "1");
    window.click("speichern");
    EXPECT_THAT(user.told(), HasText("Die Kassennummer 1 hat schon die PC-Kassa PC1 dieser Filiale."));
    // The refusal puts the free number back into the box, which is why the second click on
    // "speichern" succeeds without further typing.
    EXPECT_EQ(window.text("txtCashNumber"), "2");
    EXPECT_EQ(localIni().value("DefaultsPCKassa", "PcKassaStatus"), "OFF") << "nothing stored";
    window.click("speichern");
  });
  // Number "2" and status "ON", joined.
  EXPECT_EQ(localIni().value("DefaultsPCKassa", "CashNumber") + oSettings.PcKassaStatus, "2ON");
}

// A register books for the branch of its installation, where the next start takes it back; the other branch's
// register is a workstation of that branch's own installation.
TEST_F(SettingsTest, AWorkstationThatWorksForAnotherBranchIsMadeNoRegisterOfIt) {
  shop.switchTo("PC2");
  const Screen main = open(windows::launcher);
  user.willChoose({"Wels"});
  main.click("Filiale wechseln");
  // A precondition: if the switch to Wels had failed, the checks below would say nothing about a
  // foreign branch.
  ASSERT_EQ(oSettings.ShopNumber, 2);
  work(windows::defaults, [&](Screen window) {
    window.page("PC-Kassa");
    window.tick("chkPcKassaStatus");
    // The refusal comes when the box is ticked, not when the window is saved, and names both
    // branches and the command to use instead.
    EXPECT_THAT(user.told(), testing::AllOf(HasText("gehört zur Installation der Filiale 1 (Linz)"),
                                            HasText("zurzeit für die Filiale 2 (Wels)"), HasText("yolinstall branch")));
    EXPECT_FALSE(window.isChecked("chkPcKassaStatus"));
    // The tick has been taken back, so the save goes through without making a register.
    window.click("speichern");
  });
  EXPECT_EQ(localIni().value("DefaultsPCKassa", "PcKassaStatus"), "OFF");
  // toInt() gives 0 for an empty or absent entry as well as for "0", so either way of having no
  // number passes.
  EXPECT_EQ(localIni().value("DefaultsPCKassa", "CashNumber").toInt(), 0);
}

TEST_F(SettingsTest, TheOpeningTextsOfAnyBranchAreWrittenFromTheirTimes) {
  work(windows::defaults, [this](Screen window) {
    window.page("Zeiten und Ziele");
    // Wels is not the branch of this window, so the texts have to be written to the row of the
    // chosen branch.
    window.choose("comboFiliale", "Wels");
    window.type("txtdmovovon", "08.00");
    window.type("txtdmovobis", "12.00");
    EXPECT_EQ(window.text("txtmovo"), "08.00 - 12.00");
    window.type("txtoffnung1", "Text 1");
    // A single digit lacks the form of two digits, a dot and two digits, so the time is refused
    // with an example.
    window.type("txtdmonavon", "8");
    EXPECT_THAT(user.told(), HasText("Bitte die Zeit als 08.00 eingeben."));
    window.type("txtdmonavon", "");
    // Going to Linz and back makes the window fill its time boxes anew. They have no storage of
    // their own and are split out of the text "08.00 - 12.00".
    window.choose("comboFiliale", "Linz");
    window.choose("comboFiliale", "Wels");
    EXPECT_EQ(window.text("txtdmovobis"), "12.00") << "read back from the text";
    window.click("speichern");
  });
  // Both fields are looked up in branch 2, though the window worked for branch 1.
  EXPECT_EQ((*findBranch(session, 2))[Filialen::movo], "08.00 - 12.00");
  EXPECT_EQ((*findBranch(session, 2))[Filialen::offnung1], "Text 1");
  EXPECT_EQ(oSettings.ShopNumber, 1) << "the own branch stays the window's";
}

// The one bound of every wait for a receiver is set on the settings page: a number of seconds from 1 to 3600, or
// empty for a minute. What is stored there is what a web request waits for a silent server.
TEST_F(SettingsTest, TheWaitForAReceiverIsBoundAsThePageSetsIt) {
  WebServer silent;
  // With an empty raw answer the server takes the request but sends nothing back, so the request
  // can end only by its own time limit.
  silent.answerRaw("/sms", {});
  // Gives the milliseconds until the request gave up, and fails if it ends in any way other than
  // unanswered.
  const auto waitedForTheServer = [&] {
    QElapsedTimer waited;
    waited.start();
    EXPECT_THROW(sendHttp(HttpRequest::post(serviceUrl(silent.address(), "/sms"), "text/plain", "a")), HttpUnanswered);
    return waited.elapsed();
  };
  work(windows::defaults, [&](Screen window) {
    window.page("Internet");
    EXPECT_EQ(window.text("txtReceiverTimeout"), "") << "a minute";
    // 0 and 3601 lie just outside the two bounds; -5 shows that a sign does not get through
    // either.
    for (const char* wrong : {"0", "3601", "-5"}) {
      window.type("txtReceiverTimeout", wrong);
      EXPECT_THAT(user.told(), HasText("Bitte eine Zahl von 1 bis 3600 eingeben oder das Feld leer lassen.")) << wrong;
    }
    window.type("txtReceiverTimeout", "1");
    window.click("speichern");
  });
  EXPECT_EQ(mainIni().value("Schnittstellen", "ReceiverTimeout"), "1");
  const qint64 waited = waitedForTheServer();
  // With a bound of 1 second the request may not give up before 1000 ms. The upper limit leaves
  // room for a slow machine and is still far below the minute that applies without a setting.
  EXPECT_GE(waited, 1000);
  EXPECT_LT(waited, 3000);

  work(windows::defaults, [&](Screen window) {
    window.page("Internet");
    EXPECT_EQ(window.text("txtReceiverTimeout"), "1");
    window.type("txtReceiverTimeout", "");
    window.click("speichern");
  });
  EXPECT_EQ(mainIni().value("Schnittstellen", "ReceiverTimeout"), "");
  // The stored value is now empty, and the reload shows that an empty entry is read as one minute
  // and not as zero.
  oSettings.load();
  EXPECT_EQ(receiverBound(), std::chrono::minutes(1));
}

TEST_F(SettingsTest, TheSmsCreditIsSetForTheWholeShop) {
  messaging::setSmsCredit(session, 4);
  work(windows::defaults, [&](Screen window) {
    EXPECT_EQ(window.text("txtSmsGuthaben"), "4");
    // The window still shows 4 while the database now holds 3. A save that wrote every box would
    // bring the spent message back.
    messaging::changeSmsCredit(session, -1);  // sent meanwhile on another desk
    window.click("speichern");
  });
  EXPECT_EQ(messaging::smsCredit(session), 3) << "an untouched credit is not stored";
  work(windows::defaults, [](Screen window) {
    EXPECT_EQ(window.text("txtSmsGuthaben"), "3");
    // A credit that was typed does replace the stored one: 250, whatever was there before.
    window.type("txtSmsGuthaben", "250");
    window.click("speichern");
  });
  EXPECT_EQ(messaging::smsCredit(session), 250);
  // There is no reload before this check, so the save itself has to bring oSettings up to date.
  EXPECT_EQ(oSettings.SMSCnt, 250);
}

TEST_F(SettingsTest, ACountryIsOfferedItsRatesAndDiallingCodes) {
  work(windows::defaults, [&](Screen window) {
    // Declining keeps the tax rate at 20,00 even though the country has been changed to Italy.
    user.willAnswer("Nein");
    window.choose("comboCountryCode", "Italien");
    EXPECT_THAT(user.told(), HasText("Für Italien die Steuersätze 22,00 % und 10,00 %"));
    EXPECT_EQ(window.text("txtMwst2"), "20,00");
    user.willAnswer("Ja");
    window.choose("comboCountryCode", "Deutschland");
    // Three boxes in one comparison: "19,00", "7,00" and "0049,+49".
    EXPECT_EQ(window.text("txtMwst2") + window.text("txtmwst1") + window.text("txtLandVorwahl"), "19,007,000049,+49");
    window.click("speichern");
  });
  oSettings.load();
  // The country is shown by its name but stored by its code.
  EXPECT_EQ(oSettings.CountryCode, "D");
  EXPECT_EQ(oSettings.Mwst2, 19);
  EXPECT_EQ(oSettings.mwst1, 7);
  EXPECT_EQ(oSettings.LandVorwahl, "0049,+49");
}

TEST_F(SettingsTest, OffersOnlyWhatTheCountryAndTheFirmMakeUseOf) {
  const auto shown = [&](Screen window, const QString& page, const QString& control) {
    // A control on a page that is not in front counts as invisible, so its page has to be brought
    // up before it is asked for.
    window.page(page);
    return window.isVisible(control);
  };
  // Austria is the starting point; the later windows of this test rely on it too, since the first
  // one is cancelled.
  oSettings.store(&Settings::CountryCode, "A");
  work(windows::defaults, [&](Screen window) {
    EXPECT_FALSE(shown(window, "Buchhaltung", "comboFibuExportType"));
    EXPECT_TRUE(shown(window, "Buchhaltung", "txtFibuExportSavepfad"));
    EXPECT_FALSE(shown(window, "PC-Kassa", "txtDsFinVkProg"));
    EXPECT_TRUE(shown(window, "Krankenkassen", "txtEldaProg"));
    EXPECT_FALSE(shown(window, "Internet", "txtEldaPortalHost"));
    // The question about the tax rates has to be answered, but the answer does not matter for what
    // is shown.
    user.willAnswer("Nein");
    window.page("Allgemein");
    window.choose("comboCountryCode", "Deutschland");
    // The field appears as soon as the country is chosen, before anything is saved.
    EXPECT_TRUE(shown(window, "PC-Kassa", "txtDsFinVkProg"));
    window.page("PC-Kassa");
    window.picture("program_settings_register_germany");
    window.click("abbrechen");
  });
  // Set in memory alone, unlike the country above, which is stored.
  oSettings.ClientToCode = "DORVANT";
  work(windows::defaults, [&](Screen window) {
    EXPECT_TRUE(shown(window, "Buchhaltung", "comboFibuExportType"));
    window.picture("program_settings_accounting_closing_export");
    window.click("abbrechen");
  });
  oSettings.ClientToCode = "VANTERO";
  work(windows::defaults, [&](Screen window) {
    EXPECT_FALSE(shown(window, "Krankenkassen", "txtEldaProg"));
    EXPECT_TRUE(shown(window, "Internet", "txtEldaPortalHost"));
    window.click("abbrechen");
  });
}

TEST_F(SettingsTest, ClosingAsksAboutAChangedSetting) {
  // The question comes up inside window.close(), so the answer has to be ready before the window
  // opens.
  user.willAnswer("Nein");
  work(windows::defaults, [](Screen window) {
    window.choose("comboCylinder", "Plus");
    window.close();
  });
  EXPECT_EQ(oSettingSeek(&Settings::Cylinder), 2);
}

TEST_F(SettingsTest, TheTestMailUsesWhatWasJustEntered) {
  const MailServer server(MailServer::Mode::StartTls, "laden", "pw");
  work(windows::defaults, [&](Screen window) {
    window.type("email", "linz@example.org");
    window.type("txtPop3Server", server.host());
    window.type("txtSmtpPort", QString::number(server.port()));
    window.type("txtSmtpUser", "laden");
    window.type("txtSmtpPasswort", "pw");
    // Nothing has been saved at this point, so the mail can reach the server only with the values
    // typed above.
    window.click("cmdTestmail");
    window.close();
  });
  ASSERT_EQ(server.mails().size(), 1) << user.told().toStdString();
  EXPECT_EQ(server.mails()[0].recipients, QStringList{"linz@example.org"});

  // A server that never answers is waited for in the wait window, which the user gives up.
  const GivingUpWaits waits([](qsizetype) { return true; });
  // A full minute, so that the time limit cannot be what ends the wait; only the user giving up
  // can do that in time.
  oSettings.ReceiverTimeout = 60;
  QElapsedTimer waited;
  waited.start();
  work(windows::defaults, [&](Screen window) {
    window.type("email", "silent@example.org");
    window.click("cmdTestmail");
    window.close();
  });
  // Less than the 3 seconds of the server and the 60 of the setting, which leaves giving up as the
  // cause.
  EXPECT_LT(waited.elapsed(), 2500) << "the silent server hangs up by itself after 3 seconds";
  EXPECT_THAT(waits.said.join('\n'), HasText("Warten auf Mailserver 127.0.0.1 seit"));
  EXPECT_THAT(user.told(),
              HasText("Das Warten auf den Mailserver 127.0.0.1 wurde nach der ganzen E-Mail abgebrochen."));
  // The second mail counts as well: it had been handed over completely, and only the server's
  // reply was missing.
  EXPECT_EQ(server.mails().size(), 2);
}

TEST_F(SettingsTest, OnlyWhoKnowsTheMasterPasswordChangesIt) {
  oSettings.store(&Settings::MasterPassword, "alt");
  work(windows::defaults, [&](Screen window) {
    window.type("txtNeu", "neu");
    window.type("txtWiederholung", "neu");
    // The box for the present password is still empty here, so the change is refused.
    window.click("cmdMasterpasswort");
    EXPECT_THAT(user.told(), HasText("stimmt nicht"));
    // The refusal leaves the new password and its repetition in their boxes, so only the missing
    // one is typed.
    window.type("txtBisher", "alt");
    window.click("cmdMasterpasswort");
    // The window is closed without "speichern", since the button stores the password by itself.
    window.close();
  });
  // A hash is stored, not the text, so the new password has to be checked with passwordMatches
  // instead of a comparison.
  EXPECT_TRUE(isPasswordHash(oSettingSeek(&Settings::MasterPassword)));
  EXPECT_TRUE(passwordMatches("neu", oSettings.MasterPassword));
}

TEST_F(SettingsTest, DunningPeriodsMustNotShrink) {
  work(windows::setdefault, [&](Screen window) {
    window.type("txtMahnTg1", "30");
    window.click("speichern");
    // The refused save stored nothing: 30 days for the first level exceed those of the second, so
    // the old 14 stay.
    EXPECT_EQ(oSettingSeek(&Settings::MahnTg1), 14);
    // 30 and 35 rise again, and the second click saves both.
    window.type("txtMahnTg2", "35");
    window.click("speichern");
  });
  EXPECT_EQ(mainIni().value("Rechnung", "MahnTg1"), "30");
}

TEST_F(SettingsTest, AServerLoginIsTriedBeforeItIsTaken) {
  const ServerLogin login = PostgresServer::shared().newDatabase();
  // The whole file is kept, so that any write during a failed attempt would show.
  const QByteArray before = readFile(mainIni().path());
  work(windows::sqldata, [&](Screen window) {
    window.tick("chkServer");
    window.choose("comboKennung", "SV2");
    window.type("txtServer", login.host);
    window.type("txtPort", QString::number(login.port));
    window.type("txtDatenbank", login.database);
    window.type("txtBenutzer", login.user);
    window.type("txtKennwort", login.password);
    // The first of three attempts, each getting one step further: no root certificate, then no
    // shop on the server, then success.
    window.click("übernehmen");
    EXPECT_THAT(user.told(), HasText("Stammzertifikat fehlt"));
    EXPECT_EQ(readFile(mainIni().path()), before) << "the installation knows no root that vouches for the server";
    copyFile(login.rootCertificate, serverRootCertificate());
    window.click("übernehmen");
    EXPECT_EQ(readFile(mainIni().path()), before) << "the server holds no shop yet";
    // Creates the shop on the server, the last thing that was missing.
    Database::openServer(login, Create::Yes);
    user.willAnswer("Ja");
    window.click("übernehmen");
  });
  // The login was also kept under its identifier, not just made the one in use.
  EXPECT_EQ(storedServerLogin("SV2").database, login.database);
  oSettings.load();
  EXPECT_TRUE(openShopDatabase()->isServer());

  // The container, set aside by the switch, opens again only when the shop is switched back to it.
  oSettings.UsePostGreSql = false;
  EXPECT_THAT([] { openShopDatabase(); }, testing::ThrowsMessage<Error>(testing::HasSubstr("Stand von damals")));
  // Takes up the server setting from the ini again, which undoes the change above.
  oSettings.load();
  work(windows::sqldata, [&](Screen window) {
    window.tick("chkServer", false);
    user.willAnswer("Ja");
    window.click("übernehmen");
  });
  oSettings.load();
  EXPECT_FALSE(openShopDatabase()->isServer());
}

TEST_F(SettingsTest, AColourSchemeIsKeptOnlyWhenSaved) {
  const QColor delivered = theme().gnBlue01;
  work(windows::schemata, [&](Screen window) {
    window.click("Grün");
    // A scheme shows at once, before it is saved; cancelling has to bring the delivered colours
    // back.
    EXPECT_NE(theme().gnBlue01, delivered);
    window.click("abbrechen");
  });
  EXPECT_EQ(theme().gnBlue01, delivered);
  // The answer to the colour chooser that the click on "cmdblue01" opens.
  user.willChooseColour(Qt::darkRed);
  work(windows::schemata, [](Screen window) {
    window.click("cmdblue01");
    window.choose("opgGeltung", "nur für diese");
    window.click("speichern");
  });
  EXPECT_EQ(theme().gnBlue01, QColor(Qt::darkRed));
  // The colour was saved for this branch alone, so branch 3 keeps the delivered one.
  EXPECT_EQ(branchColours(3).gnBlue01, delivered);
}

}  // namespace
}  // namespace launcher

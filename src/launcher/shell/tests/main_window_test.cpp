/*
 * Drives the launcher's main window by clicks, typed text and direct calls, and checks what it
 * shows, opens and stores. The tests share a fixture that adds menu entries to the launcher's
 * table. Rows, ini values and entries are mostly prepared before the window opens, and the user's
 * answers to logins and choices are queued before the click that asks for them. Settings and theme
 * are global, so several checks read them directly beside the screen.
 */
#include "core/files.h"
#include "core/ini_file.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/launcher/launchernew.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "launcher/shell/windows/window_place.h"
#include "platform/opener.h"
#include "platform/waiting.h"
#include "support/folders.h"

namespace launcher {
namespace {

class MainWindowTest : public WindowTest {
 protected:
  // The key doubles as the visible text, and all entries hang under the same parent. Without a
  // right given, pwkurz stays empty.
  void addEntry(const QString& key, const QString& type, const QString& file, const QString& right = {}) {
    session.insert<Launchernew>({Launchernew::key.to(key), Launchernew::parent.to("0_"), Launchernew::text.to(key),
                                 Launchernew::type.to(type), Launchernew::file.to(file),
                                 Launchernew::pwkurz.to(right)});
  }
};

TEST_F(MainWindowTest, ShowsBranchAndDateAndFreesTheOrderLock) {
  const auto ownRow = session.rows<Terminal>(Terminal::clientname.is("PC1"));
  // Makes sure that a lock is really held. Without exactly one changed row, the 0 expected after
  // opening would prove nothing.
  ASSERT_EQ(ownRow.update({Terminal::orderlock.to(100008)}), 1);
  startIni().write("Filialenfarbe1", "blue01", "RGB(10,120,60)");
  const Screen main = open(windows::launcher);
  EXPECT_THAT(main.text("ltxtPostCodeLocation"), HasText("  Linz"));
  EXPECT_EQ(main.text("ltxtDay") + main.text("ltxtdayNum") + main.text("ltxtMonthYear"), "Dienstag17März 2026");
  EXPECT_EQ(main.text("txtFilialetext4"), "Filiale 1");
  EXPECT_EQ(theme().gnBlue01, QColor(10, 120, 60));
  EXPECT_EQ((*ownRow.first())[Terminal::orderlock], 0);

  // A branch renamed in its settings is named anew on both cards.
  session.rows<Filialen>(Filialen::fil_nr == 1).update({Filialen::kurzname.to("Urfahr")});
  // Row and setting are changed by hand here, so the refresh only has to carry the new name to the
  // cards.
  oSettings.kurzname = "Urfahr";
  Form::active()->RefreshForm();
  EXPECT_EQ(main.text("txtFilialetext1") + main.text("txtFilialetext3"), "UrfahrUrfahr");
}

TEST_F(MainWindowTest, AStartButtonUnfoldsAndItsEntryOpensOneWindow) {
  const Screen main = open(windows::launcher);
  const Screen menu = main.within("startbutton");
  menu.click("Lager");
  main.picture("launcher-unfolded");
  // Filialen stays hidden while Lager is unfolded and can be clicked once Stammdaten has been.
  EXPECT_FALSE(menu.isVisible("Filialen"));
  menu.click("Stammdaten");
  EXPECT_FALSE(menu.isVisible("Fassungen"));
  menu.click("Filialen");
  Form* branches = Form::active();
  EXPECT_EQ(branches->objectName(), "wFilialen");
  // The second click must bring back the same window. The count of two is the main window plus
  // this one.
  menu.click("Filialen");
  EXPECT_EQ(Form::active(), branches);
  EXPECT_EQ(Form::openForms().size(), 2);
}

TEST_F(MainWindowTest, EntriesThatOpenNothingSayWhy) {
  const std::vector<std::array<QString, 3>> cases{{"R", "fehlt.exe -x", NOMODULE_LOC},
                                                  {"V", "NoSuchSetting", NOMODULE_LOC},
                                                  {"F", "'nosuchwindow', Thisform, 3", NOMODULE_LOC},
                                                  {"M", "Thisform.tsinfo()", "Ihre aktuelle Version lautet: "},
                                                  {"P", "", "Stammdaten ist noch nicht eingepflegt!"}};
  // The type serves as the key too, so openprog(type) finds its entry. All entries are in the
  // table before the window opens.
  for (const auto& [type, file, message] : cases) addEntry(type, type, file);
  open(windows::launcher);
  for (const auto& [type, file, message] : cases) {
    // True means that the key is known, not that something opened; the last line shows false for
    // an unknown key.
    EXPECT_TRUE(oLauncher()->openprog(type));
    EXPECT_THAT(user.told(), HasText(message)) << file;
  }
  EXPECT_FALSE(oLauncher()->openprog("nokey"));
}

TEST_F(MainWindowTest, StartsAProgramWhosePathHasABlankAndOneWithArguments) {
  // The blank occurs in the folder and in the first program's name, so a command split at the
  // first blank would not start it.
  const QString folder = shop.path("Eigene Programme");
  for (const char* name : {"/mein programm", "/werkzeug"}) {
    copyFile(sourcePath("tests/standins/record_call.py"), folder + name);
    QFile::setPermissions(folder + name, QFile::ReadOwner | QFile::ExeOwner);
  }
  addEntry("blank", "R", "mein programm");
  addEntry("arguments", "R", "werkzeug -a 1");
  // addEntry sets no path, so both programs get their folder here, before the launcher opens.
  session.rows<Launchernew>(Launchernew::type == "R").update({Launchernew::path.to(folder)});
  open(windows::launcher);
  // The empty result shows that "mein programm" was not taken for a program with an argument.
  // "werkzeug -a 1" must arrive as two arguments, one on each line.
  for (const auto& [key, arguments] : {std::pair{"blank", ""}, {"arguments", "-a\n1"}}) {
    oLauncher()->openprog(key);
    // The program runs by itself, so its file may appear late and is waited for.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(folder + "/call.txt"); }, std::chrono::seconds(20)));
    EXPECT_EQ(QString(readFile(folder + "/call.txt")), arguments);
    // Removed so that the second round waits for its own file and does not read the first one's.
    QFile::remove(folder + "/call.txt");
  }
}

TEST_F(MainWindowTest, AnEntrysRightGuardsItsWindowAndIsAskedOnce) {
  addEntry("guarded", "F", "'filialen'", "progeinst");
  addEntry("presets", "F", "'feldvorgaben'", "progeinst");
  askRight("progeinst");
  open(windows::launcher);
  willCancelLogin(user);
  oLauncher()->openprog("guarded");
  EXPECT_FALSE(findWindow("filialen"));

  // The presets ask the same right themselves.
  willLogIn(user);
  // Entry and window both ask for progeinst, but only one login is queued. The window must
  // therefore open on the grant already given to the entry.
  oLauncher()->openprog("presets");
  EXPECT_TRUE(findWindow("feldvorgaben"));
  // The cancelled login is the answer should the right be asked again, which it must be once the
  // step is over.
  willCancelLogin(user);
  EXPECT_FALSE(granted("progeinst")) << "granted within the step only";
}

TEST_F(MainWindowTest, TheActiveOrdersAskTheirRight) {
  askRight("activ");
  const Screen main = open(windows::launcher);
  willCancelLogin(user);
  main.click("cmdAuftrag");
  // After the cancelled login the panel must still be showing; only the granted click may bring up
  // the grid of active orders.
  EXPECT_TRUE(main.isVisible("pgfExtras"));
  willLogIn(user);
  main.click("cmdAuftrag");
  EXPECT_TRUE(main.isVisible("grdAktiv"));
}

TEST_F(MainWindowTest, SwitchesTheBranchWithItsRightAndBackWithout) {
  askRight("filchange");
  const Screen main = open(windows::launcher);
  main.click("Filiale wechseln");
  EXPECT_THAT(user.told(), HasText("am PC der PC-Kassa nicht geändert"));

  // Lifts the first obstacle, so that the next refusal can come only from the other open window.
  oSettings.store(&Settings::PcKassaStatus, "OFF");
  const Screen desk = open(windows::filialen);
  main.click("Filiale wechseln");
  EXPECT_THAT(user.told(), HasText("Filialumschaltung nicht möglich!"));
  // Has to be closed again, as an open window blocks the switch.
  desk.close();

  const QString homeAccount = oSettings.Iban1;
  user.willChoose({"Wels"});
  // The branch is chosen and the login then cancelled, so the shop number must still be 1. Both
  // answers are queued again for the second try.
  willCancelLogin(user);
  main.click("Filiale wechseln");
  EXPECT_EQ(oSettings.ShopNumber, 1);
  user.willChoose({"Wels"});
  willLogIn(user);
  main.click("Filiale wechseln");
  main.picture("launcher-branch");
  EXPECT_EQ(main.text("txtFilialetext2") + main.text("txtFilialetext4"), "Filiale 1Filiale 2");
  EXPECT_THAT(main.text("ltxtPostCodeLocation"), HasText("Wels"));
  // The account must follow the branch, not just the name shown. The value kept before the switch
  // serves for the comparison here and after the return.
  EXPECT_NE(oSettings.Iban1, homeAccount);
  EXPECT_EQ(theme().gnBlue03, QColor(14, 98, 76));

  // No login is queued for the way back, although the right is still set to be asked.
  main.click("zurück zur Stammfiliale");
  EXPECT_EQ(oSettings.Iban1, homeAccount);
  EXPECT_EQ(theme().gnBlue03, ShopColours().gnBlue03);
}

TEST_F(MainWindowTest, ShowsTheBranchAsAnotherDeskRenamedItOnceTheUserIsBack) {
  const Screen main = open(windows::launcher);
  const Screen desk = open(windows::filialen);
  // A session of its own stands for the other desk, and the settings are deliberately left alone.
  Session().rows<Filialen>(Filialen::fil_nr == 1).update({Filialen::kurzname.to("Linz-Mitte")});
  desk.close();
  // Closing the window must be enough to load the new name; unlike the first test, nothing calls
  // RefreshForm.
  EXPECT_EQ(oSettings.kurzname, "Linz-Mitte");
  EXPECT_EQ(main.text("txtFilialetext3"), "Linz-Mitte");
}

TEST_F(MainWindowTest, TheSuperUserButtonNamesItsUser) {
  askRight("superuser");
  const Screen main = open(windows::launcher);
  willLogIn(user);
  main.click("User aktivieren");
  // The button now carries the signed-in user's initials, and clicking it under that caption ends
  // the superuser state.
  main.click("User AB");
  EXPECT_FALSE(oSettings.isSuperuser);
}

TEST_F(MainWindowTest, TheTimeClockAsksWhoItIsAlthoughItsRightIsFree) {
  // A superuser is already named and no right is set to be asked, yet the clock must still want a
  // login.
  oSettings.SuperUserName = "MH";
  const Screen main = open(windows::launcher);
  willCancelLogin(user);
  main.click("Zeiterfassung");
  // Cancelling must end quietly: no message, and the main window remains the only open form.
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(Form::openForms().size(), 1);
}

TEST_F(MainWindowTest, TypingANameTurnsThePanelIntoTheCustomerList) {
  const Screen main = open(windows::launcher);
  // The part before the comma is the surname and the part after it the beginning of the first
  // name; case does not matter.
  main.typeOnly("txtSuchName", "müller, s");
  EXPECT_THAT(main.grid("grdClient").currentRow(), HasText("Müller Sabine"));
  EXPECT_FALSE(main.isVisible("cmdAuftrag"));
  EXPECT_FALSE(main.isVisible("cmdupdate"));
  main.picture("launcher-customer");
  main.click("Hauptmenü");
  // Going back must clear the search as well as bring back the buttons.
  EXPECT_EQ(main.text("txtSuchName"), "");
  EXPECT_TRUE(main.isVisible("cmdupdate"));
}

TEST_F(MainWindowTest, ALinkPictureOpensItsAddress) {
  makeFolder(shop.path("logo/launcher"));
  QImage picture(80, 60, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(shop.path("logo/launcher/launcher7bild.bmp")));
  // The address comes from record 3, while picture file and control both carry the number 7. All
  // of it must be in place before the window opens.
  Row<Popdat> third = *session.findRecno<Popdat>(3);
  session.update(third.set(Popdat::internet, "www.example.at"));
  // Must exist before the click, as it collects the addresses that are opened.
  RecordingOpener opener;
  open(windows::launcher).click("Image7");
  EXPECT_THAT(opener.opened.join(' '), HasText("www.example.at"));
}

TEST_F(MainWindowTest, TheStoredPlaceIsTakenAtTheNextStart) {
  QWidget before;
  before.setGeometry(30, 40, 1300, 660);
  saveresolution(before, false, false);
  oSettings.store(&Settings::Resolution, 9);
  // Reads the settings again as a start would, so that the second widget gets its place from what
  // was stored. The geometry must come back unchanged in position and size.
  oSettings.ReadFromIni();
  QWidget after;
  takeStoredPlace(after);
  EXPECT_EQ(after.geometry(), before.geometry());
}

}  // namespace
}  // namespace launcher

/*
 * Drives the employee window as a user would and then reads the stored records back. The fixture
 * reads through the session, so its checks see what was saved and not what the window still holds
 * pending. Answers, logins and dialog steps are queued on `user` before the click or key that
 * needs them. Besides the window, the tests cover the colour texts, the memo window, a printed
 * working time statement and the start with no employees at all.
 */
#include "core/secrets.h"
#include "data/procedures/employees.h"
#include "data/tables/staff/employsecure.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/staff.h"
#include "frame/printing/print.h"
#include "staff/employees/rules/employee_records.h"

namespace staff {
namespace {

class Employees : public WindowTest {
 protected:
  // Reads the record anew at each call; a code that is not stored makes `value()` throw and the
  // test fail.
  Row<Employ> stored(const QString& code) { return findEmployee(session, code).value(); }
  static QStringList listed(const Screen& window) { return window.grid("lstSource").column("Kürzel"); }
};

TEST_F(Employees, ANewOneNeedsABranchAndGetsTheDefaultPassword) {
  askRight("mitarbeiter");
  willCancelLogin(user);
  // With the right asked for and the login cancelled, the window must not open at all.
  EXPECT_FALSE(open(windows::employee).isOpen());
  willLogIn(user);
  const Screen window = open(windows::employee);
  // EL is stored too but missing from this list, so later checks on EL show what saving does to
  // employees who are not listed.
  EXPECT_EQ(listed(window), QStringList({"AB", "MH", "TS"}));

  window.click("neu");
  // Comes out as "KW": capitals, no dot, and only two characters kept.
  window.type("em_kurz", "k.wx");
  window.type("em_name", "Wimmer");
  window.type("em_plz", "4050");
  user.willChooseColour(Qt::red);
  window.click("cmdEm_Color");
  window.click("Standard Arbeitszeiten");
  // Typed after the standard times were filled in, so that this value replaces the standard one.
  window.type("em_monvv", "8,30");
  window.picture("employee-neu");
  EXPECT_EQ(window.grid("lstSource").currentRow(), "KW|Wimmer|4050 Traun|");
  window.type("em_cfil", "1, 2");
  window.click("speichern und zurück");
  EXPECT_FALSE(window.isOpen());
  const Row<Employ> added = stored("KW");
  EXPECT_EQ(added[Employ::em_cfil], "1;2;");
  // Red sits in the lowest byte of the colour number, so pure red is 255 and its text
  // RGB(255,0,0).
  EXPECT_EQ(added[Employ::em_color], 255);
  EXPECT_EQ(added[Employ::em_colorgb], "RGB(255,0,0)");
  EXPECT_EQ(added[Employ::em_monvv], 8.30_dec);
  EXPECT_EQ(added[Employ::sortnum], 4);
  EXPECT_TRUE(isPasswordHash(added[Employ::em_pass]) && passwordMatches("kvdt", added[Employ::em_pass]));
  // An employee who already had a password keeps it through the save, even when not in the list.
  EXPECT_TRUE(passwordMatches("demo", stored("EL")[Employ::em_pass]));

  // One left without a branch list works in every branch, his home branch among them; a list that was stored stays.
  session.rows<Employ>(Employ::em_kurz == "AB").update({Employ::em_cfil.to("1;")});
  willLogIn(user);
  const Screen again = open(windows::employee);
  again.click("neu");
  again.type("em_kurz", "LM");
  again.type("em_main", "2");
  again.click("speichern und zurück");
  EXPECT_FALSE(again.isOpen()) << user.told().toStdString();
  EXPECT_EQ(stored("LM")[Employ::em_cfil], "");
  // An empty branch list means no restriction, so branches other than the home branch 2 count as
  // well.
  for (const qint64 branch : {1, 2, 3}) EXPECT_TRUE(worksAt(stored("LM"), branch)) << branch;
  EXPECT_EQ(stored("AB")[Employ::em_cfil], "1;");
  EXPECT_FALSE(worksAt(stored("AB"), 2));
}

TEST_F(Employees, SavingStoresTheOrderAndDropsThoseWithoutCode) {
  const qint64 before = session.rows<Employ>().count();
  const Screen window = open(windows::employee);
  window.grid("lstSource").choose("TS");
  // TS is already last, so this step leads nowhere. The two moves up bring TS to the top, where
  // stepping back has no effect either, and the window must still show Steiner.
  window.click("cmdNext");
  window.click("cmdUp");
  window.click("cmdUp");
  window.click("cmdPrior");
  EXPECT_EQ(window.text("em_name"), "Steiner");
  // Two records with neither name nor code: saving drops both and says so, and the count stays
  // what it was.
  window.click("neu");
  window.click("neu");
  window.click("speichern und zurück");
  EXPECT_THAT(user.told(), HasText("2 Mitarbeiter hat/haben keine Kurzbezeichnung"));
  EXPECT_EQ(session.rows<Employ>().count(), before);
  // EL is not listed, yet is numbered behind the three listed employees instead of keeping a place
  // among them.
  EXPECT_EQ(stored("EL")[Employ::sortnum], 4);
  EXPECT_EQ(listed(open(windows::employee)), QStringList({"TS", "AB", "MH"}));
}

TEST_F(Employees, OneWithANameButNoCodeIsKeptAndAsksForTheCode) {
  const Screen window = open(windows::employee);
  window.click("neu");
  window.type("em_name", "Wimmer");
  window.type("em_vorname", "Karl");
  window.type("em_cfil", "1;");
  window.click("speichern und zurück");
  // A name is enough to keep the record, so saving stops, asks for the code and puts the focus in
  // its field. The second save, with the code typed, goes through.
  EXPECT_THAT(user.told(), HasText("Bitte für Karl Wimmer eine Kurzbezeichnung eingeben."));
  EXPECT_TRUE(window.hasFocus("em_kurz"));
  EXPECT_EQ(window.grid("lstSource").currentRow(), "|Wimmer Karl||");
  window.type("em_kurz", "kw");
  window.click("speichern und zurück");
  EXPECT_EQ(stored("KW")[Employ::em_name], "Wimmer");
}

TEST_F(Employees, ChangesSurviveTheBranchFilterAndClosingSavesThem) {
  const Screen window = open(windows::employee);
  window.type("em_main", "2");
  window.choose("comboFiliale", "Wels");
  // AB appears under Wels through the branch typed just before, which is not stored yet; the
  // filter works on the pending values.
  EXPECT_EQ(listed(window), QStringList({"AB", "EL"}));
  user.inDialog("popupedit", [](Screen list) { list.grid("lstPopup").doubleClick("MH"); });
  window.press(QKeySequence::Find);
  // MH is not in the filtered list, but the search finds and shows him all the same.
  EXPECT_EQ(window.text("em_name"), "Huber");
  window.close();
  // The change made before filtering and searching was stored by closing alone, without the save
  // button.
  EXPECT_EQ(stored("AB")[Employ::em_main], 2);
}

TEST_F(Employees, DeletingTakesTheSecureRowsAlong) {
  // The lower-case "mh" must go along with MH, whereas "MHX" merely begins with the same letters
  // and must stay.
  for (const char* code : {"mh", "MHX"}) session.insert(Row<Employsecure>{Employsecure::eskurz.to(code)});
  const Screen window = open(windows::employee);
  window.grid("lstSource").choose("MH");
  user.willAnswer("Ja");
  window.click("löschen");
  EXPECT_THAT(user.told(), HasText("Den Mitarbeiter Huber Markus löschen ?"));
  EXPECT_EQ(listed(window), QStringList({"AB", "TS"}));
  EXPECT_FALSE(findEmployee(session, "MH"));
  EXPECT_EQ(session.rows<Employsecure>().distinct(Employsecure::eskurz), QStringList{"MHX"});
}

TEST_F(Employees, TheLastOneWhoMayComeInHereStays) {
  askRight("mitarbeiter");
  willLogIn(user);
  const Screen window = open(windows::employee);
  user.willAnswer("Ja");
  window.click("löschen");
  // Even after the deletion is confirmed it is refused, since nobody would be left who may open
  // this window.
  EXPECT_THAT(user.told(), HasText("käme niemand mehr"));
  window.tick("pwable", false);
  // Taking away the password right would lock everyone out just as deleting would, so closing is
  // refused and the stored value stays true. Once the tick is back, the window closes.
  window.close();
  EXPECT_THAT(user.told(), HasText("käme niemand mehr"));
  EXPECT_TRUE(stored("AB")[Employ::pwable]);
  window.tick("pwable");
  window.close();
  EXPECT_FALSE(window.isOpen());
}

TEST_F(Employees, ColourTextsFollowTheNumbersAndAreOnlyParsed) {
  session.rows<Employ>(Employ::em_kurz == "AB").update({Employ::em_color.to(0)});
  session.rows<Employ>(Employ::em_kurz == "MH").update({Employ::em_color.to(noColour)});
  // Opening the window is what rewrites the colour texts. The number 0 becomes white, and a
  // negative number leaves an empty text, which gives no calendar colour.
  open(windows::employee);
  EXPECT_EQ(stored("AB")[Employ::em_colorgb], "RGB(255,255,255)");
  EXPECT_FALSE(calendarColour(stored("MH")));
  // Capitals and blanks do not matter, but the whole text has to fit the form: a missing prefix,
  // anything after the bracket or a negative part is refused below.
  EXPECT_EQ(calendarColour({Employ::em_colorgb.to("rgb (1, 2,3)")}), QColor(1, 2, 3));
  for (const char* text : {"1,2,3", "RGB(1,2,3)+1", "RGB(-1,0,0)", "quit()"}) {
    EXPECT_FALSE(calendarColour({Employ::em_colorgb.to(text)})) << text;
  }
}

TEST_F(Employees, AMemoTextCountsHoweverItsWindowCloses) {
  user.inDialog("memotext", [](Screen window) {
    window.typeOnly("edtMemotext", "Bank");
    // Closed without any button, the window still returns the typed text in place of "Post".
    window.close();
  });
  EXPECT_EQ(DoFormRetVal(windows::memotext, {"Grund", "Post"}), "Bank");
}

TEST_F(Employees, TheWorkingTimeStatementAddsUpItsHours) {
  const ReportData day{{"hmitarb", "Berger Anna"},
                       {"hkurz", "AB"},
                       {"kalwoch", 12},
                       {"hdatum", today()},
                       {"hurlaub", ""},
                       {"hfeiertag", ""},
                       {"verrvon", "08,00"},
                       {"verrbis", "17,30"},
                       {"zverrstd", 9.30_dec},
                       {"abzugstd", 1},
                       {"dplstdh", 8.25_dec},
                       {"stddiffh", 1.25_dec},
                       {"stddiffhp", 0.75_dec}};
  // Two equal days of 8.25 hours make 16.50. No other column doubles to that figure, so finding it
  // shows that the right one was added up.
  print([&] { return lilaReportOf(10135, ReportData().set("rows", std::vector{day, day})); }, Destination::screen());
  EXPECT_THAT(printed(), HasText("16,50"));
}

using NoEmployees = EmptyWindowTest;

// With no employees stored, the window asks whether to create one. No colour is chosen here, so
// the new record must carry `noColour`, not 0, which would count as white.
TEST_F(NoEmployees, TheFirstOneIsOffered) {
  user.willAnswer("Ja");
  const Screen window = open(windows::employee);
  window.type("em_kurz", "ch");
  window.type("em_cfil", "1;");
  window.click("speichern und zurück");
  EXPECT_EQ(findEmployee(session, "CH").value()[Employ::em_color], noColour);
}

}  // namespace
}  // namespace staff

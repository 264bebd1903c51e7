/*
 * Takes the whole refraction window through the work on one customer: typing and checking powers,
 * picking a refractionist, recording pressure, topometry and prevention tests, changing between
 * entries and showing pictures. Each test opens the window on a new or a prepared entry, acts
 * through the controls and compares the stored rows. Questions are given their answers before the
 * click that raises them.
 */
#include <QImage>

#include "core/paths.h"
#include "core/settings.h"
#include "data/installation/open_shop.h"
#include "data/tables/optics/doctor.h"
#include "data/tables/optics/prtrefrak.h"
#include "driver/window_test.h"
#include "frame/contracts/optics.h"
#include "optics/refraction/rules/refraction_records.h"
#include "platform/opener.h"

namespace optics {
namespace {

using E = Prtrefday;

class RefractionWindow : public WindowTest {
 protected:
  static constexpr qint64 customer = 100020;

  // GoogleTest builds a new fixture for each test, so these settings are put back even after a
  // test has changed `dptformat`. They have to be in place before the window opens.
  RefractionWindow() {
    oSettings.store(&Settings::DptGenau, 4);
    oSettings.dptformat = 0;
    oSettings.AutoCalcExcentricity = 1;
  }
  void openWithNewEntry() {
    screen = open(windows::prtrefraktion, {customer});
    screen.click("neu");
  }
  // Inserts the entry under the customer before opening, so the window finds it already stored.
  void openWith(Row<E> entry) {
    session.insert(entry.set(E::kd_nr, customer));
    screen = open(windows::prtrefraktion, {customer});
  }
  template <class T>
  Query<T> stored() const {
    return session.rows<T>(T::kd_nr == customer);
  }
  // Saves through the window and returns the customer's last stored entry, so it suits tests whose
  // entry is the last one.
  Row<E> saved() const {
    screen.click("cmdSave");
    return stored<E>().last().value();
  }

  Screen screen;
};

TEST_F(RefractionWindow, CompletesAndChecksTypedPowers) {
  openWithNewEntry();
  // Without a cylinder there is no axis to type, and without an addition no sum to show.
  EXPECT_FALSE(screen.isEnabled("r_ax") || screen.isVisible("txtR_sphAdd"));
  screen.type("r_sph", "-1,2");
  screen.type("r_cyl", "-0,5");
  screen.press(Qt::Key_Tab);
  // Leaving the right eye with a cylinder but no axis brings a message.
  EXPECT_THAT(user.told(), HasText(BADVALUE_LOC));
  screen.type("r_ax", "181");
  EXPECT_THAT(user.told(), HasText("Der eingegebene Wert ist ungültig!\nAchse (Rechts): 1 bis 180"));
  screen.type("r_ax", "90");
  screen.type("r_add", "2");
  // The sum is the completed sphere plus the addition: -1,25 + 2,00 = +0,75.
  EXPECT_EQ(screen.text("txtR_sphAdd"), "+0,75");
  // 8,25 lies beyond the limit of 8,00 and is refused, so 2,5 is the next value that counts.
  screen.type("r_add", "8,25");
  screen.type("r_add", "2,5");
  screen.tick("chkfa_r");
  screen.tick("chkfa_l");
  screen.type("l_cyl", "1");
  screen.type("l_ax", "180");
  screen.type("l_cyl", "-0,3");
  // A refused cylinder holds the focus. The left eye's earlier cylinder and axis are gone by then,
  // as the zeros below show.
  EXPECT_TRUE(screen.hasFocus("l_cyl"));
  // Under this format the digits are typed without a separator, so -125 means -1,25.
  oSettings.dptformat = 1;
  screen.type("l_sph", "-125");

  const Row<E> entry = saved();
  EXPECT_EQ(std::tuple(entry[E::r_sph], entry[E::r_cyl], entry[E::r_ax]), std::tuple(-1.25_dec, -0.5_dec, 90));
  EXPECT_EQ(std::tuple(entry[E::l_sph], entry[E::l_cyl], entry[E::l_ax]), std::tuple(-1.25_dec, 0, 0));
  // The first addition was carried over to the empty left eye; the later change to 2,5 on the
  // right did not overwrite it.
  EXPECT_EQ(std::pair(entry[E::r_add], entry[E::l_add]), std::pair(2.5_dec, 2_dec));
  // The two boxes exclude each other, so ticking the left one cleared the right.
  EXPECT_TRUE(entry[E::l_fa] && !entry[E::r_fa]);
  // The window had blank companions ready, but nothing was entered into them, so neither may be
  // stored.
  EXPECT_FALSE(stored<Prttopo>().exists() || stored<Screening>().exists());
  screen.picture("refraction-filled");
}

// A refused value is told with the caption of its box, the side of the eye and what the box takes.
TEST_F(RefractionWindow, NamesTheBoxAndWhatItTakesWhenItRefusesAValue) {
  openWithNewEntry();
  // The cylinder opens the axis box, which the last case needs.
  screen.type("r_cyl", "-1");
  const struct {
    const char* box;
    const char* typed;
    const char* told;
  } cases[] = {{"r_sph", "1,3", "Sph (Rechts): in Schritten von 0,25"},
               {"l_cyl", "-0,3", "Cyl (Links): in Schritten von 0,25"},
               {"l_add", "9", "Add (Links): -8,00 bis 8,00"},
               {"r_add", "1,1", "Add (Rechts): in Schritten von 0,25"},
               {"r_ax", "181", "Achse (Rechts): 1 bis 180"}};
  for (const auto& c : cases) {
    screen.type(c.box, c.typed);
    EXPECT_EQ(user.told(), QString("Der eingegebene Wert ist ungültig!\n") + c.told) << c.box;
    // A box that keeps the user is left with a value that it takes.
    screen.type(c.box, "1");
  }
}

TEST_F(RefractionWindow, VisitingChangesNoValueOfADevice) {
  // These powers lie between the quarter steps that the window accepts from typing. If leaving a
  // box checked or completed an unchanged value, they would be refused or altered.
  openWith({E::r_sph.to(1.12_dec), E::r_cyl.to(-0.37_dec), E::r_ax.to(12), E::r_add.to(1.87_dec)});
  screen.press("r_sph", Qt::Key_Tab);
  for (int box = 0; box < 4; ++box) screen.press(Qt::Key_Tab);
  screen.click("schließen");
  EXPECT_FALSE(screen.isOpen());
  // No question on closing means that the entry did not count as changed.
  EXPECT_EQ(user.told(), "");
}

TEST_F(RefractionWindow, PicksAnyDoctorAsRefractionist) {
  session.insert(
      Row<Doctor>{Doctor::dc_name.to("österreicher"), Doctor::dc_titel.to("Dr."), Doctor::dc_filiale.to("11;")});
  oSettings.arztsort = 0;
  openWithNewEntry();
  // The refractionist box leaves this doctor out, so the right click has to offer a way to him
  // that does not depend on its list.
  EXPECT_THAT(screen.entries("comborefraktionist").join('|'), testing::Not(HasText("österreicher")));
  screen.rightClick("comborefraktionist");
  screen.choose("lstTeil03", "Sommer");
  EXPECT_EQ(screen.text("txtvpnr"), "900101");
  screen.picture("doctor-picker");
  screen.choose("lstTeil02", "österreicher");
  // The double click takes the doctor over and closes the picker; selecting him in the list does
  // not do so yet.
  screen.doubleClick("lstTeil02");
  EXPECT_FALSE(screen.isVisible("contarztwahl1"));
  EXPECT_EQ(saved()[E::refraktion], "Dr. österreicher");
}

TEST_F(RefractionWindow, KeepsPressureFindingsAndTestsWithTheirEntry) {
  openWithNewEntry();
  screen.click("Tscommandbutton2");
  screen.choose("comboDruckR3", "16");
  screen.type("comboDruckL3", "45");
  screen.tick("cmdBox01");
  screen.type("comboHoHaL", "Narbe");
  screen.choose("opgStereotest", "2'");
  // The right eye gets all its radii, the left just its measuring angle, so its total has to stay
  // 0.
  for (const auto& [field, value] : {std::pair{"re_mw", "30"},
                                     {"re_h", "7,8"},
                                     {"re_v", "7,7"},
                                     {"re_n", "8,05"},
                                     {"re_t", "7,95"},
                                     {"re_s", "7,9"},
                                     {"re_i", "7,9"},
                                     {"li_mw", "30"}}) {
    screen.type(field, value);
  }
  // Computed eccentricities are locked until the manual mode is ticked.
  EXPECT_FALSE(screen.isEditable("re_xn"));
  screen.tick("Exc. manuell");
  screen.type("re_xs", "0,6");
  // In manual mode a changed radius must not start the computation, which would put 0,45 over the
  // typed 0,6.
  screen.type("re_i", "7,91");

  const Row<E> entry = saved();
  // Filling the third pressure reading enters the time beside it; the first reading's text stays
  // empty.
  EXPECT_EQ(
      QStringList({entry[E::r_text], entry[E::r_text3], entry[E::r_druck3], entry[E::l_druck3], entry[E::l_hohau]}),
      QStringList({"", timeText(), "16", "45", "Narbe"}));
  EXPECT_TRUE(entry[E::x_perrla]);
  EXPECT_EQ(stored<Screening>().max(Screening::dswinkel), 3);
  const Row<Prttopo> cornea = stored<Prttopo>().first().value();
  // Nasal 0,49 and temporal 0,39 average to 0,44. The vertical meridian gives 0,45, and the total
  // of 0,445 rounds to 0,45, a value from before the manual input.
  EXPECT_EQ(std::tuple(cornea[Prttopo::re_xh], cornea[Prttopo::re_xs], cornea[Prttopo::re_ges_exc],
                       cornea[Prttopo::li_ges_exc]),
            std::tuple(0.44_dec, 0.6_dec, 0.45_dec, 0));

  // A new entry must not show the previous cornea. Going back without having typed anything
  // removes it again.
  screen.click("neu");
  EXPECT_EQ(screen.text("re_h"), "");
  screen.grid("contrefliste1").choose(1);
  EXPECT_EQ(screen.text("re_h"), "7,80");
  EXPECT_EQ(screen.grid("contrefliste1").rows().size(), 1) << "the untouched entry is gone";
}

TEST_F(RefractionWindow, PreventionTestsThatAnotherDeskStoredForTheDayMeanwhileAreJoined) {
  // The entry is dated today because prevention tests are matched by customer and day.
  openWith(Row<E>{E::wann.to(today())});
  screen.click("Tscommandbutton2");
  screen.choose("opgStereotest", "2'");
  const auto database = openShopDatabase();
  // Inserted after the test was chosen in the window and before the save, so the save meets a
  // record that it had not read.
  Session(*database).insert(
      Row<Screening>{Screening::kd_nr.to(customer), Screening::datum.to(today()), Screening::prisinnen.to(2)});
  saved();
  const auto tests = stored<Screening>().all();
  ASSERT_EQ(tests.size(), 1u) << "A customer has one record of prevention tests a day.";
  EXPECT_EQ(std::pair(tests[0][Screening::dswinkel], tests[0][Screening::prisinnen]), std::pair(qint64(3), qint64(2)))
      << "The other desk's test stays.";
}

TEST_F(RefractionWindow, AsksBeforeLeavingAChangedEntryAndDeletesWithTheProtocol) {
  openWithNewEntry();
  screen.type("r_sph", "1");
  screen.click("cmdSave");
  screen.click("neues Protokoll");
  screen.type("r_sph", "2");
  // Cancelling has to keep the window on the changed entry, with the typed +2,00 still in its box.
  user.willAnswer("Abbrechen");
  screen.grid("contrefliste1").choose(1);
  EXPECT_EQ(screen.text("r_sph"), "+2,00");
  // Agreeing stores the change before the window moves on; the +2,00 that returns after the
  // deletion proves it.
  user.willAnswer("Ja");
  screen.grid("contrefliste1").choose(1);
  EXPECT_EQ(screen.text("r_sph"), "+1,00");
  EXPECT_EQ(stored<Prtrefrak>().count(), 2);

  user.willAnswer("Ja");
  screen.click("löschen");
  EXPECT_EQ(screen.text("r_sph"), "+2,00");
  // The deleted entry was the last one of its protocol, so the protocol goes with it.
  EXPECT_EQ(stored<Prtrefrak>().count(), 1);
}

TEST_F(RefractionWindow, ShowsOnlyThePicturesOfTheChosenEntry) {
  QImage image(320, 240, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(programPath("tono.png")));
  // The entry spells the first name in capitals, unlike the file on disk, and names a second file
  // that does not exist.
  openWith({E::re_img.to("TONO.png"), E::li_img.to("missing.png")});
  // Has to exist before the double click, since it records the path that the window opens.
  RecordingOpener opener;
  screen.doubleClick("Tsimage1");
  EXPECT_EQ(opener.opened, QStringList{programPath("tono.png")});
  EXPECT_FALSE(screen.isVisible("Tsimage2"));
  screen.picture("pressure-picture");
  screen.click("neu");
  // Turns to the pressure page so that the picture is looked for where it would be shown.
  screen.page("Augendruck");
  EXPECT_FALSE(screen.isVisible("Tsimage1"));
}

}  // namespace
}  // namespace optics

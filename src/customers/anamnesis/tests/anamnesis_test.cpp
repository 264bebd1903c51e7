/*
 * Drives the anamnesis window from the outside and checks both the screen and the stored rows.
 * Each test opens the window for the same customer, mostly through openAnswered(), which leaves
 * one stored anamnesis behind. Replies to menus, questions and dialogs are queued on `user` before
 * the click that brings them up. The expected texts contain a fixed date and time, so the tests
 * depend on the clock standing at 17.03.2026 10:00:00.
 */
#include "customers/anamnesis/rules/anamnesis.h"

#include "data/tables/customers/crmrequest.h"
#include "driver/grid_driver.h"
#include "driver/window_test.h"
#include "frame/contracts/customers.h"

namespace {

// The tests count this customer's rows exactly, so they rely on the customer having no anamneses
// or vision profiles beforehand.
constexpr qint64 zoehrer = 100020;

class Anamnesis : public WindowTest {
 protected:
  /// A stored anamnesis of the general questions, of which only the second is answered.
  Screen openAnswered() {
    const Screen window = open(windows::prtanam, {.kd_nr = zoehrer, .cbearbeiter = "Berger Anna"});
    window.choose("combokatag", "Allgemeine Gesundheit");
    // The reply must be queued first, because the click on "rechts" in the next line opens the
    // rating menu. "gut" is the third rating and is stored as 3.
    user.willChoose({"gut"});
    window.grid("grdAnamnese").choose("Medikamente").type("Antwort", "Betablocker").click("rechts");
    window.picture("prtanam-neu");
    window.click("speichern");
    return window;
  }
  // Without a condition this covers the answers from all of the customer's anamneses, not just the
  // latest.
  Query<Prtanamday> answers(const Condition& condition = {}) {
    return session.rows<Prtanamday>(Prtanamday::kd_nr == zoehrer && condition);
  }
};

}  // namespace

TEST_F(Anamnesis, IsStoredListedAndPrinted) {
  const Screen window = openAnswered();
  EXPECT_EQ(answers(Prtanamday::bem_b == "Betablocker" && Prtanamday::zustand_r == 3).count(), 1);
  // All questions of the questionnaire are stored, also the empty ones, while the grid shows one
  // row because a stored anamnesis opens with the filter for answered questions.
  EXPECT_GT(answers().count(), 2);
  EXPECT_EQ(window.grid("grdAnamnese").rows().size(), 1);

  user.inDialog("zuweisanam", [](Screen overview) {
    // General questions have no kind prefix, so the caption starts with "Anamnese" and not with
    // "Brillen-Anamnese".
    EXPECT_EQ(overview.grid("lstBereichR").rows(),
              QStringList{"Anamnese vom: 17.03.2026 um 10:00:00 Bearbeiter: Berger Anna"});
    EXPECT_EQ(overview.entries("lstBereichL"),
              (QStringList{"Welche Medikamente nehmen Sie ein?", "    Beidseits: Betablocker"}));
    overview.click("Übernehmen");
  });
  window.click("Übersicht");
  user.willAnswer("Anzeigen");
  window.click("Drucken");
  EXPECT_THAT(printed(), HasText("Betablocker"));
}

TEST_F(Anamnesis, AClearedAnswerIsStoredThoughTheFilterHidesIt) {
  const Screen window = openAnswered();
  // Emptying the text makes the row fail the filter and vanish from the grid while its change is
  // still unsaved. Closing must write it nevertheless.
  window.grid("grdAnamnese").choose("Betablocker").type("Antwort", "");
  window.click("Schließen");
  EXPECT_FALSE(answers(Prtanamday::bem_b.isFilled()).exists());
}

TEST_F(Anamnesis, AStoredOneIsTakenOverIntoANewOne) {
  const Screen window = openAnswered();
  const qint64 before = answers().count();
  // Choosing a questionnaire first starts a new anamnesis; the click on the stored one then brings
  // its answers into it and does not merely show them.
  window.choose("combokatag", "Allgemeine Gesundheit");
  window.grid("lstAnamnesen").click("Datum");
  window.grid("grdAnamnese").type("Antwort", "keine mehr");
  // Closing with a new anamnesis under way asks whether to store it.
  user.willAnswer("Ja");
  window.click("Schließen");
  EXPECT_EQ(session.rows<Prtanam>(Prtanam::kd_nr == zoehrer).count(), 2);
  // The takeover switches the filter on, and only the rows that pass it are stored. The copy
  // therefore adds one row, not a whole questionnaire.
  EXPECT_EQ(answers().count(), before + 1);
  // The edit went into the copy; the first anamnesis keeps its text.
  EXPECT_EQ(answers(Prtanamday::bem_b == "Betablocker").count(), 1);
}

TEST_F(Anamnesis, AVisionProfileIsMadePrintedAndDeleted) {
  const Screen window = open(windows::prtanam, {zoehrer});
  user.inDialog("sehprofil", [](Screen profile) {
    profile.type("abstbild", "65");
    profile.typeOnly("empfehlung", "Bildschirmbrille");
    profile.click("Speichern");
  });
  window.click("Sehprofil neu");
  user.willAnswer("Anzeigen");
  window.click("Sehprofil drucken");
  EXPECT_THAT(printed(), HasText("Bildschirmbrille"));
  user.willChoose({"Sehprofil löschen"});
  window.grid("lstSehprofile").rightClick("17.03.2026");
  // The customer had this one profile only, so after the deletion no row may be found.
  EXPECT_FALSE(session.find<Crmrequest>(Crmrequest::kd_nr == zoehrer));
}

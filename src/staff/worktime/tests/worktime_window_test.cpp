/*
 * Drives the staff windows as a user would and checks the fields shown, the messages told and the
 * records stored. It covers the clock page and the start panel, the printed statement, the
 * accounts, the year planner and the opening hours of rooms. Answers, logins and colours are
 * arranged before the step that asks for them, because the dialog opens within that step. Controls
 * are addressed by their caption or by their internal name.
 */
#include <gmock/gmock.h>
#include "data/installation/open_shop.h"

#include "core/clock.h"
#include "data/database.h"
#include "data/procedures/employees.h"
#include "data/tables/calendar/raumdata.h"
#include "data/tables/calendar/raumzuteilung.h"
#include "data/tables/staff/jahresplaner.h"
#include "data/tables/staff/zeiterfass.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/staff.h"
#include "staff/worktime/windows/vacation_overview.h"

namespace staff {
namespace {

class WorkingTime : public WindowTest {
 protected:
  // Reads the records afresh on each call, limited to today and to one employee's code.
  Rows<Zeiterfass> clocked(const QString& code) {
    return session.rows<Zeiterfass>(Zeiterfass::kurznam == code && Zeiterfass::datum == today()).all();
  }
  Screen timePage() {
    const Screen window = open(windows::employee);
    window.page("Zeiterfassung");
    return window;
  }
};

// The placeholder of the employee box counts as nobody: it disables the button and empties the
// grid.
TEST_F(WorkingTime, TheClockPageClocksThePickedEmployee) {
  const Screen window = timePage();
  window.choose("Combo1", "bitte auswählen");
  EXPECT_FALSE(window.isEnabled("Command1"));
  EXPECT_TRUE(window.grid("grdZeitzeig").rows().isEmpty());

  window.choose("Combo1", "Huber Markus");
  for (const char* button : {"Arbeitsantritt", "in Pause gehen", "von Pause kommen", "Arbeitsende"})
    window.click(button);
  // Four clicks give two records, as each end closes the record its start wrote.
  EXPECT_EQ(window.grid("grdZeitzeig").column("ARBEIT/PAUSE"), QStringList({"Arbeit", "Pause"}));
  // The earlier shift is closed, so the first click opens a new one, and only the second is
  // refused.
  window.click("Arbeitsantritt");
  window.click("Arbeitsantritt");
  EXPECT_THAT(user.told(), HasText("Sie sind bereits gemeldet und noch nicht abgemeldet!"));

  // Has to be in place before the errand button is clicked, since the memo is answered while that
  // click is still running.
  user.inDialog("memotext", [](Screen memo) {
    EXPECT_THAT(memo.texts(), HasText("Bitte Gegründung für den Dienstgang eingeben!"));
    memo.typeOnly("edtMemotext", "Post");
    memo.close();
  });
  window.click("in Dienstgang");
  EXPECT_EQ(clocked("MH").back()[Zeiterfass::memtext], "Post");
  // Four records exist by now: two of work, a break and an errand. This page leaves the errand out
  // of its grid.
  EXPECT_EQ(window.grid("grdZeitzeig").rows().size(), 3);
  window.picture("employee-zeiterfassung");
}

TEST_F(WorkingTime, TheStartPanelClockShowsErrandsAndRefusesInBoxes) {
  const Screen window = open(windows::zeiterfass, {"AB"});
  EXPECT_EQ(window.text("txtShowName"), "Berger Anna");
  // No errand is open, so this is refused with the text that breaks and errands share.
  window.click("von Dienstgang");
  EXPECT_THAT(user.told(), HasText("Ende der Pause nicht möglich"));
  window.click("Arbeitsantritt");
  // The refused end wrote nothing; the only record is the one from starting work.
  EXPECT_EQ(clocked("AB").size(), 1u);
  EXPECT_EQ(window.grid("grdZeitzeig").rows().size(), 1);
  EXPECT_FALSE(window.isVisible("Tscommandbutton1"));
  window.picture("zeiterfass");
}

TEST_F(WorkingTime, TheStatementCountsPlanAgainstClock) {
  const Screen window = timePage();
  window.choose("Combo1", "Berger Anna Mag.");
  // The list shows the title after the name, this field does not.
  EXPECT_EQ(window.text("txtShowName"), "Berger Anna");
  window.type("txtDateFrom", formatDate(today().addDays(-3)));
  window.type("txtDateTo", formatDate(today().addDays(-1)));
  // Printing asks for the right, so the login and the choice of the preview are both arranged
  // before the click.
  askRight("zeiterfass");
  willLogIn(user);
  user.willAnswer("Anzeigen");
  window.click("AZ-Aufzeichnung drucken");
  const QString shown = printed();
  EXPECT_THAT(shown, HasText("Berger Anna"));
  EXPECT_THAT(shown, HasText("freier Tag"));
  EXPECT_THAT(shown, HasText("17,30"));

  // The first login does not carry over: printing asks again, and a cancelled login ends in the
  // refusal.
  willCancelLogin(user);
  window.click("AZ-Aufzeichnung drucken");
  EXPECT_THAT(user.told(), HasText("Sie sind nicht berechtigt die Zeiterfassungsdaten zu drucken!"));
}

TEST_F(WorkingTime, TheAccountsFollowTheirStartValues) {
  const Screen window = open(windows::employee);
  askRight("zeiterfass");
  willLogIn(user);
  window.page("Stundenverwaltung - Urlaub");
  window.choose("Combo1", "Berger Anna Mag.");
  window.type("txtEm_BegStd", formatDate(QDate(today().year(), 1, 1)));
  window.type("txtEm_AnzStd", "38,5");
  // Too early a start is raised to 1 January of last year as soon as it is typed. This year's
  // start is then entered for the account itself.
  window.type("txtEm_BegUrl", "01.01.2020");
  EXPECT_EQ(window.text("txtEm_BegUrl"), formatDate(QDate(today().year() - 1, 1, 1)));
  window.type("txtEm_BegUrl", formatDate(QDate(today().year(), 1, 1)));
  window.type("txtEm_AnzUrl", "200");
  EXPECT_FALSE(window.grid("grdCurStd").rows().isEmpty());
  EXPECT_FALSE(window.grid("grdCurUrl").rows().isEmpty());
  EXPECT_THAT(window.text("txtDiffUrl"), HasText("191"));
  window.picture("employee-stundenverwaltung");
  user.willAnswer("Anzeigen");
  window.click("cmdUrlPrint");
  EXPECT_THAT(printed(), HasText("Urlaub"));
  window.click("speichern und zurück");
  // Saving the window also writes the fields of the accounts page to the employee's record.
  EXPECT_EQ(findEmployee(session, "AB").value()[Employ::em_anzurl], 200_dec);
}

// Cancelling the login keeps the page closed, and the employee list stays in view.
TEST_F(WorkingTime, TheHoursPageNeedsTheRight) {
  const Screen window = open(windows::employee);
  askRight("zeiterfass");
  willCancelLogin(user);
  window.page("Stundenverwaltung - Urlaub");
  EXPECT_TRUE(window.isVisible("lstSource"));
}

}  // namespace
}  // namespace staff

namespace staff {
namespace {

// Goes through the three answers to the question about unsaved changes when another year is
// chosen. The entry is left in a different state by each, and the titles in the table show which.
TEST_F(WorkingTime, TheYearPlannerAsksAboutTheShownEntryBeforeAnotherYear) {
  const Screen window = open(windows::jahresplaner);
  const QString thisYear = QString::number(today().year()), nextYear = QString::number(today().year() + 1);
  const auto titles = [&] {
    QStringList stored;
    for (const auto& entry : session.rows<Jahresplaner>().all()) stored << entry[Jahresplaner::kurztitel];
    return stored.join(' ');
  };
  window.click("neu");
  window.type("Tstextbox5", "Seminar");
  // Cancelling puts the year box back and keeps the entry in the popup, so it can still be saved
  // below.
  user.willAnswer("Abbrechen");
  window.choose("cboJahr", nextYear);
  EXPECT_EQ(window.text("cboJahr"), thisYear);
  window.click("speichern und zurück");
  EXPECT_EQ(titles(), "Seminar");

  window.click("neu");
  window.type("Tstextbox5", "Messe");
  // "Nein" changes the year and drops the entry, so the table stays as it was.
  user.willAnswer("Nein");
  window.choose("cboJahr", nextYear);
  EXPECT_EQ(titles(), "Seminar");

  window.click("neu");
  window.type("Tstextbox5", "Kurs");
  user.willAnswer("Ja");
  // The box stands at next year since the step before, so going back to this year is again a
  // change. The answer "Ja" stores the entry first.
  window.choose("cboJahr", thisYear);
  EXPECT_EQ(titles(), "Seminar Kurs");
  // The same question once for each of the three changes of year, and nothing else told.
  EXPECT_EQ(user.told(), QString("%1\n%1\n%1").arg(SAVECHANGES_LOC));
}

TEST_F(WorkingTime, TheYearPlannerAsksAboutTheShownEntryOnEveryWayOutAndStoresNoneWithoutTitle) {
  const auto titles = [&] {
    QStringList stored;
    for (const auto& entry : session.rows<Jahresplaner>().all()) stored << entry[Jahresplaner::kurztitel];
    return stored.join('|');
  };
  // A marker's name ends in the record number of its entry, so it can be looked up only once the
  // entry is stored.
  const auto marker = [&](const QString& title) {
    return QString("semlabel%1").arg(session.find<Jahresplaner>(Jahresplaner::kurztitel.is(title))->recno());
  };
  // One way of leaving a shown entry, with the answer given, the titles left in the table and the
  // one message expected. closes is set where the step itself shuts the planner.
  struct Case {
    const char* way;
    const char* answer;
    std::function<void(const Screen&)> out;
    QString stored;
    QString told;
    bool closes = false;
  };
  const QString deleteShown = "Den Eintrag \"Seminar\" löschen?";
  const auto anotherNewEntry = [](const Screen& window) {
    window.click("neu");
    window.type("Tstextbox5", "Messe");
    window.click("speichern und zurück");
  };
  // Each case begins with "Kurs" stored and selected and "Seminar" typed but not saved. "Ja"
  // stores "Seminar" before the step goes on, "Nein" drops it, and "Abbrechen" stops the step, so
  // "Seminar" is still in the popup afterwards. Deleting asks a question of its own, and "Ja" then
  // drops the shown entry while the selected "Kurs" stays.
  const std::vector<Case> cases{
      {"a second new entry, the first stored", "Ja", anotherNewEntry, "Kurs|Seminar|Messe", SAVECHANGES_LOC},
      {"a second new entry, the first dropped", "Nein", anotherNewEntry, "Kurs|Messe", SAVECHANGES_LOC},
      {"another marker, the shown entry stored", "Ja",
       [&](const Screen& window) {
         window.doubleClick(marker("Kurs"));
         EXPECT_EQ(window.text("Tstextbox5"), "Kurs");
         window.click("speichern und zurück");
       },
       "Kurs|Seminar", SAVECHANGES_LOC},
      {"another marker, the step cancelled", "Abbrechen",
       [&](const Screen& window) {
         window.doubleClick(marker("Kurs"));
         EXPECT_EQ(window.text("Tstextbox5"), "Seminar");
         window.click("Tscommandbutton1");
       },
       "Kurs", SAVECHANGES_LOC},
      {"\"löschen\" drops the shown new entry, not the selected one", "Ja",
       [&](const Screen& window) {
         window.click("löschen");
         EXPECT_FALSE(window.isVisible("contjahresplan1"));
       },
       "Kurs", deleteShown},
      {"closing the planner", "Ja", [&](const Screen& window) { window.click("zurück"); }, "Kurs|Seminar",
       SAVECHANGES_LOC, true},
  };
  for (const Case& test : cases) {
    // Empties the table, so the titles compared below come from this case alone.
    for (const auto& entry : session.rows<Jahresplaner>().all()) session.remove(entry);
    const Screen window = open(windows::jahresplaner);
    window.click("neu");
    window.type("Tstextbox5", "Kurs");
    window.click("speichern und zurück");
    // A single click only selects. The case for deleting needs a selected entry that differs from
    // the shown one.
    window.click(marker("Kurs"));
    window.click("neu");
    window.type("Tstextbox5", "Seminar");
    user.willAnswer(test.answer);
    test.out(window);
    EXPECT_EQ(titles(), test.stored) << test.way;
    EXPECT_EQ(user.told(), test.told) << test.way;
    // The planner has to be closed before the next case opens it again.
    if (!test.closes) window.click("zurück");
  }

  // A stored entry shown goes, not the one selected after it was opened.
  for (const auto& entry : session.rows<Jahresplaner>().all()) session.remove(entry);
  {
    const Screen window = open(windows::jahresplaner);
    for (const char* title : {"Kurs", "Messe"}) {
      window.click("neu");
      window.type("Tstextbox5", title);
      window.click("speichern und zurück");
    }
    // A double click opens the entry in the popup, the single click below merely moves the
    // selection. Deleting must follow the popup.
    window.doubleClick(marker("Kurs"));
    window.type("Tstextbox5", "Kurs neu");
    window.click(marker("Messe"));
    user.willAnswer("Ja");
    window.click("löschen");
    // The question names the title as stored, not the unsaved "Kurs neu".
    EXPECT_EQ(user.told(), "Den Eintrag \"Kurs\" löschen?");
    EXPECT_EQ(titles(), "Messe");
    window.click("zurück");
  }

  // Nothing typed, nothing asked; a heading without a short title is refused and stays in the popup.
  for (const auto& entry : session.rows<Jahresplaner>().all()) session.remove(entry);
  const Screen window = open(windows::jahresplaner);
  window.click("neu");
  // The entry is still untouched, so another new one replaces it without a question; no answer is
  // arranged for one.
  window.click("neu");
  window.type("Tstextbox6", "Messe ohne Titel");
  window.click("speichern und zurück");
  EXPECT_TRUE(window.isVisible("contjahresplan1"));
  EXPECT_EQ(window.text("Tstextbox6"), "Messe ohne Titel");
  EXPECT_THAT(user.told(), HasText("Titel kurz"));
  // Agreeing to save leads to the same refusal, as the short title is still missing. The entry can
  // then be left only by discarding it with the button below.
  user.willAnswer("Ja");
  window.click("neu");
  EXPECT_THAT(user.told(), HasText("Titel kurz"));
  window.click("Tscommandbutton1");
  EXPECT_EQ(titles(), "");
}

// Follows one entry from the popup to the table and back to its marker, then looks at the vacation
// overview of the same window.
TEST_F(WorkingTime, TheYearPlannerKeepsEntriesAsMarkers) {
  const Screen window = open(windows::jahresplaner);
  window.click("neu");
  window.type("Tstextbox4", "07.03.2026");
  // The date typed is spread over the boxes for day, month and year. The year box shows two
  // digits, yet the record below holds 2026.
  EXPECT_EQ(window.text("Tstextbox1"), "7");
  EXPECT_EQ(window.text("Tstextbox2"), "3");
  EXPECT_EQ(window.text("Tstextbox3"), "26");
  // The blanks around the title are gone in the stored entry and on the marker.
  window.type("Tstextbox5", "  Kontaktlinsen-Seminar ");
  user.willChooseColour(QColor(255, 0, 0));
  window.click("Tsshape2");
  EXPECT_EQ(window.text("Tstextbox8"), "RGB(255,0,0)");
  window.choose("Tscombobox3", "alle Filialen");
  window.click("speichern und zurück");
  const auto entry = session.rows<Jahresplaner>().first().value();
  EXPECT_EQ(entry[Jahresplaner::jahr], 2026);
  EXPECT_EQ(entry[Jahresplaner::kurztitel], "Kontaktlinsen-Seminar");
  EXPECT_EQ(entry[Jahresplaner::farbergb], "RGB(255,0,0)");
  // All branches together are stored as branch 0.
  EXPECT_EQ(entry[Jahresplaner::filiale], 0);
  const QString marker = QString("semlabel%1").arg(entry.recno());
  EXPECT_EQ(window.text(marker), "7. Kontaktlinsen-Seminar");

  window.doubleClick(marker);
  window.type("Tstextbox5", "Anders");
  window.picture("jahresplaner-eintrag");
  window.click("Tscommandbutton1");
  // Discarding the change leaves both the marker and the record with the old title.
  EXPECT_EQ(window.text(marker), "7. Kontaktlinsen-Seminar");
  EXPECT_EQ(session.rows<Jahresplaner>().first().value()[Jahresplaner::kurztitel], "Kontaktlinsen-Seminar");
  window.picture("jahresplaner");

  window.page("Urlaub");
  window.choose("combofilialen", "März");
  const auto& bars = window.get<VacationOverview>("conturlauboverview").bars();
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(bars[0].name, "Berger Anna");
  // The shop's plan has a vacation day three days from today, and the bar lists it by its number
  // in the month.
  EXPECT_EQ(bars[0].days, std::vector<int>{today().addDays(3).day()});
  window.picture("jahresplaner-urlaub");
}

}  // namespace
}  // namespace staff

namespace staff {
namespace {

// Fills a room's hours from a block. "SET" fills the week at once, a button beside a field takes
// over only that one time, and "X" clears them all.
TEST_F(WorkingTime, ARoomTakesTheOpeningHoursOfTheChosenBlock) {
  session.database().createTable(tableOf<Raumdata>());
  session.insert(Row<Raumdata>{Raumdata::raum.to(QString("Anpassraum 1"))});
  session.insert(Row<Raumdata>{Raumdata::raum.to(QString("Anpassraum 2"))});
  const Screen window = open(windows::raumzuteilung);
  window.grid("grdRaum").choose("Anpassraum 2");
  window.click("SET");
  EXPECT_EQ(window.text("monvon"), "09:00");
  EXPECT_EQ(window.text("monbis"), "12:30");
  // Choosing a block changes no hours yet; the button for Monday then fetches that block's start,
  // 14:00 in place of 09:00.
  window.choose("opgblock", "Block 2");
  EXPECT_EQ(window.text("cmdblock"), "v SET v");
  window.click("cmdmonvon");
  EXPECT_EQ(window.text("monvon"), "14:00");
  window.click("X");
  EXPECT_EQ(window.text("satbis"), "");
  // After the clearing this is the only time set, so Tuesday is stored with 14:00 and Monday as an
  // empty text.
  window.click("cmdtuevon");
  window.picture("raumzuteilung");
  window.click("speichern und zurück");
  const auto hours = session.find<Raumzuteilung>(Raumzuteilung::raum == QString("Anpassraum 2")).value();
  EXPECT_EQ(hours[Raumzuteilung::tuevon], "14:00");
  EXPECT_EQ(hours[Raumzuteilung::monvon], "");
}

}  // namespace
// Two desks give the same room its first hours. The other desk writes after the window has shown
// the room without hours and before the window saves. Different days are merged into one record;
// the same time set on both is refused.
TEST_F(WorkingTime, ARoomGivenItsFirstHoursOnTwoDesksKeepsOneRecordWithTheHoursOfBoth) {
  session.database().createTable(tableOf<Raumdata>());
  session.insert(Row<Raumdata>{Raumdata::raum.to(QString("Anpassraum 1"))});
  session.insert(Row<Raumdata>{Raumdata::raum.to(QString("Anpassraum 2"))});
  // Works through a database connection and session of its own, so its row arrives as if from
  // another workstation.
  const auto otherDesk = [](const std::vector<Assignment>& hours) {
    const auto database = openShopDatabase();
    Session other{*database};
    Row<Raumzuteilung> row{Raumzuteilung::raum.to(QString("Anpassraum 2"))};
    row.assign(hours);
    other.insert(row);
  };
  // Builds the query anew on each call, so the checks see what the other desk wrote.
  const auto stored = [&] { return session.rows<Raumzuteilung>(Raumzuteilung::raum == QString("Anpassraum 2")); };

  Screen window = open(windows::raumzuteilung);
  window.grid("grdRaum").choose("Anpassraum 2");
  window.click("cmdtuevon");
  // The order matters: the window has already read the room, so its save meets a record it did not
  // know of.
  otherDesk({Raumzuteilung::monvon.to("08:00"), Raumzuteilung::monbis.to("12:00")});
  window.click("speichern und zurück");
  EXPECT_EQ(user.told(), "");
  ASSERT_EQ(stored().count(), 1) << "Every room has one record of hours.";
  EXPECT_EQ(stored().first().value()[Raumzuteilung::monvon], "08:00") << "The other desk's Monday stays.";
  // Tuesday comes from the window's own change, with the start of the first block.
  EXPECT_EQ(stored().first().value()[Raumzuteilung::tuevon], "09:00");

  // The same day set on both is refused, and the window shows the other desk's hours.
  stored().remove();
  window = open(windows::raumzuteilung);
  window.grid("grdRaum").choose("Anpassraum 2");
  window.click("cmdmonvon");
  // This time the other desk fills the very field that the window has changed and not yet saved.
  otherDesk({Raumzuteilung::monvon.to("07:30")});
  window.click("speichern und zurück");
  EXPECT_THAT(user.told().toStdString(), testing::HasSubstr("inzwischen an einem anderen Arbeitsplatz"));
  EXPECT_EQ(window.text("monvon"), "07:30");
  // The refused save added no second record beside the other desk's.
  EXPECT_EQ(stored().count(), 1);
}

}  // namespace staff

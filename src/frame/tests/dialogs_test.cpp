/*
 * Tests the shared dialogs and the larger controls by playing the user. A dialog blocks its caller
 * until it is closed, so the keys and clicks for it are handed to user.inDialog first and run once
 * it is open; only then does the test call the function and check its answer. The fixture replaces
 * the post codes in the database with four known places, which serve both as plain rows for the
 * pick list and as table rows. The last tests compare searches with and without the full-text
 * index and stop a progress window.
 */
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/yolplz.h"
#include "data/tables/orders/order_key.h"
#include "driver/window_test.h"
#include "frame/controls/date_range.h"
#include "frame/controls/movers_list.h"
#include "frame/controls/post_code.h"
#include "frame/controls/view_chooser.h"
#include "frame/dialogs/find_table.h"
#include "frame/dialogs/info_text.h"
#include "frame/dialogs/pick_list.h"
#include "frame/dialogs/progress.h"
#include "frame/dialogs/prompts.h"
#include "frame/dialogs/sort_dialog.h"

namespace {

using testing::ElementsAre;

class DialogsTest : public EmptyWindowTest {
 protected:
  DialogsTest() {
    // Clears the rows already there, so that the counts and positions below depend on the four
    // places alone. The member places is initialised before this body runs.
    session.rows<Yolplz>().remove();
    for (const QStringList& place : places)
      session.insert(Row<Yolplz>{Yolplz::pstlz.to(place[0]), Yolplz::ort.to(place[1])});
  }

  // Has to be called before the dialog is opened, since the opening call returns only after the
  // dialog has closed.
  void willPress(const QString& dialog, const QKeySequence& key) {
    user.inDialog(dialog, [key](Screen screen) { screen.press(key); });
  }

  // Linz has two codes and 4040 has two towns, so neither column identifies a row. The answers of
  // the pick list are positions in this list, from 0 to 3.
  const std::vector<QStringList> places = {
      {"8010", "Graz"}, {"4020", "Linz"}, {"4040", "Linz"}, {"4040", "Lichtenberg"}};
};

TEST_F(DialogsTest, PickListStartsAtTheSeekValueAndFollowsTyping) {
  willPress("popupedit", Qt::Key_Return);
  // The leading blank is ignored and "404" matches as a beginning. Of the two rows with 4040 the
  // first one, at 2, is taken.
  EXPECT_EQ(popupedit({"Plz", "Ort"}, places, {.seek = " 404"}), 2);
  willPress("popupedit", Qt::Key_Return);
  // No town begins with "Wien", so the list starts on its first row and Return answers 0.
  EXPECT_EQ(popupedit({"Plz", "Ort"}, places, {.seek = "Wien", .seekColumn = 1}), 0);
  user.inDialog("popupedit", [](Screen list) {
    list.grid("lstPopup").keys("lic");
    list.click("OK");
  });
  EXPECT_EQ(popupedit({"Plz", "Ort"}, places, {.seekColumn = 1}), 3);

  const auto towns = session.fileselect<Yolplz>();
  // Moves the cursor off the first row, so that the check after Escape can tell an untouched
  // cursor from one that was reset.
  towns.last();
  willPress("popupedit", Qt::Key_Escape);
  EXPECT_FALSE(popupedit(towns, {{.caption = "Ort", .field = Yolplz::ort}}));
  EXPECT_EQ(towns[Yolplz::ort], "Lichtenberg");
}

TEST_F(DialogsTest, AFixedLabourSettingIsChangedForOnePickOnly) {
  bool llarbmat = true;
  user.inDialog("popupedit", [&](Screen list) {
    // The caller passed true, but by the time the dialog is open the variable has been set to
    // false.
    EXPECT_FALSE(llarbmat);
    list.tick("chkArbMat");
    // Fixing while chkArbMat is ticked stores true as the setting. The tick taken away afterwards
    // reaches the caller's variable alone, so the two differ at the end.
    list.tick("chkFix");
    list.tick("chkArbMat", false);
    list.grid("lstPopup").doubleClick("4020");
  });
  EXPECT_EQ(popupedit({"Plz", "Ort"}, places, {.llarbmat = &llarbmat}), 1);
  EXPECT_FALSE(llarbmat);
  EXPECT_TRUE(oSettingSeek(&Settings::arbmathg));
}

TEST_F(DialogsTest, PostCodeAndTownFillEachOther) {
  const auto address = workingList<Yolplz>({Row<Yolplz>()});
  const Screen form = host(new PostCodeAndTown(address, Yolplz::pstlz, Yolplz::ort));
  form.picture("post_code");
  form.type("ort", "graz");
  EXPECT_EQ(address[Yolplz::pstlz], "8010");
  form.type("pstlz", "4020", Qt::Key_Return);
  // 4020 belongs to Linz, but a town that is already filled in is not overwritten by a new code.
  EXPECT_EQ(address[Yolplz::ort], "graz");

  // With the town empty, the list opens at the code that is still in its box, and the row chosen
  // there replaces both fields.
  address.set(Yolplz::ort, "");
  user.inDialog("popupedit", [](Screen list) {
    EXPECT_EQ(list.grid("lstPopup").currentRow(), "4020|Linz");
    list.grid("lstPopup").doubleClick("Lichtenberg");
  });
  form.press("pstlz", Qt::ALT | Qt::Key_Down);
  EXPECT_EQ(form.text("pstlz") + form.text("ort"), "4040Lichtenberg");
}

TEST_F(DialogsTest, PostCodesAreListedAsNumbersWithinTheirCountry) {
  for (const char* code : {"50667", "5071", "01067", "A-1"}) session.insert(Row<Yolplz>{Yolplz::pstlz.to(code)});
  const auto address = workingList<Yolplz>({Row<Yolplz>()});
  const Screen form = host(new PostCodeAndTown(address, Yolplz::pstlz, Yolplz::ort));
  user.inDialog("popupedit", [](Screen list) {
    // Four-digit codes come before five-digit ones, and each group is in numeric order. Sorted as
    // text, or by plain value with 01067 as 1067, the German code would come first. A-1 is no
    // number and goes last.
    EXPECT_EQ(list.grid("lstPopup").column("Plz"),
              QStringList({"4020", "4040", "4040", "5071", "8010", "01067", "50667", "A-1"}));
    list.press(Qt::Key_Escape);
  });
  form.press("pstlz", Qt::ALT | Qt::Key_Down);
}

TEST_F(DialogsTest, SortingAnswersTheOldPositions) {
  user.inDialog("sortself", [](Screen list) {
    list.choose("lstSort", "Firma");
    // Two steps take the third entry to the top; the third click has nowhere to go and must do no
    // harm.
    for (int step = 0; step < 3; ++step) list.click("cmdUp");
    list.click("speichern");
  });
  // The answer gives the old position for each new place: Firma was at 2, Herr at 0 and Frau at 1.
  EXPECT_EQ(sortself({"Herr", "Frau", "Firma"}), (QList{2, 0, 1}));
  user.inDialog("sortself", [](Screen list) { list.click("fertig"); });
  EXPECT_FALSE(sortself({"Herr", "Frau"}));
}

TEST_F(DialogsTest, PromptsAnswerWhatWasEnteredOrNothing) {
  user.inDialog("getkabu", [](Screen box) { box.type("txtAntwort", " 17 ", Qt::Key_Return); });
  EXPECT_EQ(getkabu("Bon?", "12"), "17");
  willPress("getkabu", Qt::Key_Escape);
  // Escape answers an empty text and not the "12" that was offered.
  EXPECT_EQ(getkabu("Bon?", "12"), "");
  user.inDialog("dnumhol", [](Screen box) { box.type("spiAnzahl", "3", Qt::Key_Return); });
  EXPECT_EQ(dnumhol("Stückzahl eingeben!", 1), Decimal(3));
  user.inDialog("datumhol", [](Screen box) { box.type("txtDatum", "", Qt::Key_Return); });
  // An emptied date box confirmed with Return is an answer of its own, the null date, and does not
  // fall back on the date offered.
  EXPECT_EQ(datumhol("Datum?", today()), QDate());
  user.inDialog("datepicker", [](Screen box) {
    box.press(Qt::Key_Right);
    box.press(Qt::Key_Return);
  });
  // 2026 is no leap year, so one day after 28 February is 1 March.
  EXPECT_EQ(datepicker({2026, 2, 28}), QDate(2026, 3, 1));

  user.inDialog("datvonbis", [&](Screen box) {
    // The new start lies after the end, which is still today. The dialog must refuse and stay open
    // so that the end can be corrected.
    box.type("txtDateFrom", "1.1.2030");
    box.click("weiter");
    EXPECT_THAT(user.told(), HasText("liegt nach"));
    box.type("txtDateTo", "2.1.2030", Qt::Key_Return);
  });
  EXPECT_EQ(datvonbis({{}, today()}), (Period{{2030, 1, 1}, {2030, 1, 2}}));

  willPress("infofrage", Qt::Key_Escape);
  EXPECT_EQ(infofrage("Weiter?"), InfoAnswer::Cancel);
}

TEST_F(DialogsTest, MonthYearRangeSetsTheDates) {
  auto* dates = new DateRange;
  auto* range = (new MonthYearRange(dates))->SetMonth(MonthYearRange::Entry::MonthToToday);
  const Screen form = host(ui::row({range, dates, ui::tscombomonth("comboMonat", 3)}));
  form.picture("date_range");
  EXPECT_EQ(dates->period(), (Period{firstOfMonth(today()), today()}));
  form.choose("comboRange", "4. Quartal");
  form.choose("comboYear", "2024");
  EXPECT_EQ(dates->period(), (Period{{2024, 10, 1}, {2024, 12, 31}}));
  range->SetMonth(MonthYearRange::month(2));
  // Setting a month goes back to the current year, although 2024 was chosen just before.
  EXPECT_EQ(dates->period(), Period::monthOf({today().year(), 2, 1}));
  EXPECT_EQ(form.get<ComboBox>("comboMonat").value().toText(), "03_MÄRZ");
}

TEST_F(DialogsTest, MoversListKeepsTheOrderOfChoice) {
  auto* movers = new MoversList({"Name", "Ort", "Plz", "Geburtstag"});
  const Screen form = host(movers);
  for (const char* entry : {"Plz", "Name", "Geburtstag"}) form.grid("lstSource").doubleClick(entry);
  form.grid("lstSelected").choose("Name");
  form.click("cmdRemove");
  form.picture("movers_list");
  // These are positions in the list given to the constructor: Plz is 2 and Geburtstag is 3. Name,
  // once removed, returns to its old place before Ort and not to the end.
  EXPECT_THAT(movers->selected(), ElementsAre(2, 3));
  EXPECT_THAT(form.grid("lstSource").rows(), ElementsAre("Name", "Ort"));
}

TEST_F(DialogsTest, ViewChooserHandsOverTheChoice) {
  OverviewChoice chosen;
  const Screen form = host(new ViewChooser({}, [&](const OverviewChoice& choice) { chosen = choice; }));
  form.tick("Kontrollen", false);
  form.choose("combocombozeitraum", "Daten 2");
  form.picture("view_chooser");
  form.click("weiter");
  EXPECT_TRUE(chosen.fchkauftrag && !chosen.fchkkontrl);
  EXPECT_EQ(chosen.since(), today().addYears(-2));
}

TEST_F(DialogsTest, FindTableSearchesTheNamedFields) {
  const auto hits = [&](FindTable search) {
    int count = 0;
    search.table = tableOf<Yolplz>();
    search.DoFind(session, [&](const Record&) { ++count; });
    return count;
  };
  // Finds Linz twice and Lichtenberg once. With case matched there is no hit, as both towns begin
  // with a capital L.
  EXPECT_EQ(hits({.cFindString = "li"}), 3);
  EXPECT_EQ(hits({.cFindString = "li", .lMatchCase = true}), 0);
  // "04" lies inside 4040, which occurs twice, so a hit need not be at the beginning of a value.
  EXPECT_EQ(hits({.cFindString = "04"}), 2);
  EXPECT_EQ(hits({.cFindString = "04", .cFields = {"ORT"}}), 0);
}

TEST_F(DialogsTest, FindTableFindsThroughTheIndexWhatASiftFinds) {
  // A copy of the table's definition that differs in fullText alone. Both definitions read the
  // same rows, so any difference between the results comes from the way of searching.
  auto unindexed = std::make_shared<TableDef>(*tableOf<Stamm>());
  unindexed->fullText = false;
  const auto add = [&](qint64 number, const QString& name, const QString& street, QDate born, const QString& note) {
    session.insert(Row<Stamm>{Stamm::kd_nr.to(number), Stamm::name.to(name), Stamm::strasse.to(street),
                              Stamm::plz.to("4020"), Stamm::ort.to("Linz"), Stamm::gebdat.to(born),
                              Stamm::kasse.to("ÖGK"), Stamm::bbem.to(note)});
  };
  add(1, "Huber", "Kastanienweg 17", {1956, 3, 14}, "");
  add(2, "Müller", "Römerstraße 64", {1971, 9, 30}, "50% Nachlass auf die Straße");
  add(3, "Lindner", "Obere Strasse 2", {1959, 9, 2}, "Kastanienweg fragen");
  const auto hits = [&](FindTable search, const TablePtr& table) {
    QStringList found;
    search.table = table;
    search.DoFind(session, [&](const Record& row) {
      QStringList values;
      // Joins the values as displayed, so the comparison covers the fields and their order as well
      // as the number of hits.
      for (const FieldInfo& field : row.table().fields()) values << row.value(field).display(field.decimals);
      found << values.join('|');
    });
    return found;
  };
  // What a hit list keeps: a number, a date and a field that the customers lack.
  const TablePtr number = std::make_shared<TableDef>(
      QString(), std::vector<FieldInfo>{Stamm::kd_nr, Stamm::gebdat, OrderKey::lf_nr, Stamm::name});
  // Covers blanks around the text, case, umlauts, ß against ss, parts of dates and memos. In "0%
  // N" the percent sign has to be taken literally: it stands in "50% Nachlass", which is in a
  // memo, so skipping memos loses that hit.
  const std::vector<FindTable> searches = {
      {.cFindString = " kastanienWEG "},
      {.cFindString = "Kastanienweg", .lMatchCase = true},
      {.cFindString = "kastanienweg", .lMatchCase = true},
      {.cFindString = "RÖMER", .kept = number},
      {.cFindString = "STRASSE", .kept = number},
      {.cFindString = "straße", .kept = number},
      {.cFindString = "0% N", .kept = number},
      {.cFindString = "0% N", .lSkipMemos = true, .kept = number},
      {.cFindString = "14.03.1956", .kept = number},
      {.cFindString = ".09.", .kept = number},
      {.cFindString = "4020", .cFields = {"plz"}, .kept = number},
      {.cFindString = "4020", .cFields = {"ort"}},
      {.cFindString = "ÖG"},
      {.cFindString = "li", .kept = number},
  };
  for (const FindTable& search : searches) {
    const QStringList found = hits(search, tableOf<Stamm>());
    EXPECT_EQ(found, hits(search, unindexed)) << search.cFindString.toStdString();
    // Two empty results would agree without proving anything. Nothing found is accepted only where
    // case, skipped memos or named fields narrow the search, such as 4020 looked for in the town.
    EXPECT_FALSE(found.isEmpty() && !search.lMatchCase && !search.lSkipMemos && search.cFields.isEmpty())
        << search.cFindString.toStdString();
  }
}

TEST_F(DialogsTest, EscapeStopsWorkInProgress) {
  Progress progress("Preise werden berechnet", Progress::Escape::Stops, 0);
  EXPECT_TRUE(progress.step(2, 5));
  const Screen window(QApplication::activeModalWidget());
  window.picture("progress");
  window.press(Qt::Key_Escape);
  // The key press does not interrupt anything by itself; the work learns of it from the answer of
  // its next step and has to stop there.
  EXPECT_FALSE(progress.step(3, 5));
}

}  // namespace

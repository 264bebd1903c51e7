/*
 * Drives a Grid bound to a cursor and checks that the cursor's record, the current row and the
 * edited cell stay in step. GridTest hosts the grid in an empty window and hands back a
 * GridDriver, through which the tests type, click and read cells as text. Most tests work on a
 * short in-memory list, while others fill a table and scroll, filter or change it from a second
 * session. Changes go both ways: moving or setting the cursor must show in the grid, and keys sent
 * to the grid must move or change the cursor. The grid has to be shown before the fixture's
 * helpers for the visible rows are asked, since they use the pointer set on showing.
 */
#include "frame/controls/grid.h"

#include "data/tables/accounts/konto.h"
#include "data/tables/frame/yolplz.h"
#include "driver/window_test.h"

namespace {

using testing::ElementsAre;

struct Line {
  FIELDS(Line);
  TEXT_FIELD(artikel, 20);
  INT_FIELD(stk, 3);
  DECIMAL_FIELD(preis, 8, 2);
  INT_FIELD(art, 1);
  BOOL_FIELD(bezahlt);
};

// Leaves art and bezahlt unset, so a test that needs them sets them through the grid.
Row<Line> line(const QString& artikel, int stk, Decimal preis) {
  return {Line::artikel.to(artikel), Line::stk.to(stk), Line::preis.to(preis)};
}

class GridTest : public EmptyWindowTest {
 protected:
  // Keeps the grid in the fixture before hosting it, so that tests can reach scroll bar, viewport
  // and window besides the driver. A second call in the same test would point the fixture at the
  // newer grid.
  GridDriver show(const AnyCursor& source, std::vector<GridColumn> columns) {
    grid = new Grid("grid", source, std::move(columns));
    host(grid);
    return GridDriver(*grid);
  }

  // Stück can be edited in each row, Preis in each but the one of "Etui", and Artikel and Summe in
  // none. Summe has no field and is worked out from the row, so a new quantity shows there too: 3
  // pieces at 120 give 360,00.
  GridDriver showLines() {
    return show(lines,
                {{.caption = "Artikel", .field = Line::artikel},
                 {.caption = "Stück", .field = Line::stk, .editable = true, .edited = [this] { ++edits; }},
                 {.caption = "Preis",
                  .field = Line::preis,
                  .blankZero = true,
                  .editable = [](const Record& row) { return row[Line::artikel] != "Etui"; },
                  .validate =
                      [](const Value& price) {
                        // Runs on the converted value, so "-1" gets here while "abc" fails
                        // earlier. Throwing keeps the old price in the record; 0 passes.
                        if (price.toDecimal() < 0) throw Refusal("Kein negativer Preis!");
                        return price;
                      }},
                 {.caption = "Summe", .value = [](const Record& row) { return row[Line::stk] * row[Line::preis]; }}});
  }

  /// Post codes from 10000 upwards.
  Cursor<Yolplz> manyTowns(int count) {
    Transaction transaction(session);
    session.rows<Yolplz>().remove();
    // With up to 3000 towns the codes run from 10000 to 12999. They keep five digits, so their
    // order as text is also their order as numbers, on which the scrolling test relies.
    for (int i = 0; i < count; ++i) session.insert(Row<Yolplz>{Yolplz::pstlz.to(QString::number(10000 + i))});
    transaction.commit();
    auto towns = session.newCursor<Yolplz>();
    towns.neworderset(Yolplz::by_pstlz);
    return towns;
  }

  // Reads column 0 of the row at the upper edge of the viewport, so the post code has to be the
  // first column where a test turns the result into a number.
  QString topRow() const { return grid->model()->index(grid->rowAt(0), 0).data().toString(); }
  // The whole cell must lie inside the viewport; a row cut off at the edge counts as not shown.
  bool showsCurrentRow() const { return grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex())); }

  // The prices 120, 0 and 45.5 are in neither rising nor falling order, so sorting by them moves
  // rows whichever way it goes. The zero serves the blank price and the row without a button.
  Cursor<Line> lines = workingList<Line>({line("Fassung", 1, 120), line("Etui", 1, 0), line("Glas", 2, 45.5_dec)});
  // Counts the runs of the callback on Stück; changes of Preis do not add to it.
  int edits = 0;
  Grid* grid = nullptr;
};

TEST_F(GridTest, RowAndRecordFollowEachOther) {
  const GridDriver list = showLines();
  // The zero price of "Etui" is blank because of blankZero, while its sum, a column without that
  // flag, reads 0,00.
  EXPECT_THAT(list.rows(), ElementsAre("Fassung|1|120,00|120,00", "Etui|1||0,00", "Glas|2|45,50|91,00"));
  int changes = 0;
  list->onRowChanged([&] { ++changes; });

  list.choose("Glas");
  EXPECT_EQ(lines[Line::artikel], "Glas");
  // The record moves twice here, to "Fassung" and on to "Etui", but the total expected below is 2
  // with the choice of "Glas" included. Both moves must therefore reach the callback as one change
  // of row.
  lines.first();
  lines.set(Line::stk, 3);
  lines.next();
  EXPECT_EQ(list.cell("Artikel"), "Etui");
  EXPECT_EQ(list.rows()[0], "Fassung|3|120,00|360,00");
  EXPECT_EQ(changes, 2);

  // Deletes "Etui", and the following record takes its place as the current one. Past the end
  // there is no record, so the current row reads as empty.
  lines.newtabledelete();
  EXPECT_EQ(list.cell("Artikel"), "Glas");
  lines.goEof();
  EXPECT_EQ(list.currentRow(), "");

  // A callback that returns false vetoes leaving the row. The next line tries it by choosing, by
  // Down and by Ctrl+End, and neither the cursor nor the grid may move.
  list.choose("Fassung")->onLeavingRow([] { return false; });
  list.choose("Glas").press(Qt::Key_Down).press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(lines[Line::artikel], "Fassung");
  EXPECT_EQ(list.cell("Artikel"), "Fassung");
}

TEST_F(GridTest, EnterAndTabGoThroughTheEditableCells) {
  const GridDriver list = showLines();
  Decimal pieces;
  list->SumColumn(Line::stk, [&](Decimal sum) { pieces = sum; });
  // The 4 goes into Stück of "Fassung", and Return leads to its Preis. Tab after 99,5 goes on to
  // Stück of "Etui"; from there Return skips the locked price and lands on "Glas".
  list.keys("4").press(Qt::Key_Return).keys("99,5").press(Qt::Key_Tab).keys("2").press(Qt::Key_Return);
  EXPECT_EQ(lines[Line::artikel], "Glas");
  // Escape drops the 7, so "Glas" keeps its 2 pieces, edits stays at 2 and the sum is 4 + 2 + 2 =
  // 8.
  list.keys("7").press(Qt::Key_Escape);

  EXPECT_THAT(list.rows(), ElementsAre("Fassung|4|99,50|398,00", "Etui|2||0,00", "Glas|2|45,50|91,00"));
  EXPECT_EQ(edits, 2);
  EXPECT_EQ(pieces, 8);
}

TEST_F(GridTest, AmountsGroupTheirThousandsAsSumsDo) {
  const GridDriver list = showLines();
  // The point groups thousands and the comma starts the decimals, so this is 1594.5 and not
  // 1.5945.
  list.type("Preis", "1.594,5");
  EXPECT_EQ(lines[Line::preis], 1594.5_dec);
  EXPECT_EQ(list.rows()[0], "Fassung|1|1.594,50|1.594,50");
  list->editCell(2);
  // The editor shows the amount without grouping. Return on the untouched text must then read back
  // the same amount.
  EXPECT_EQ(list.editor()->property("text"), "1594,50");
  list.press(Qt::Key_Return);
  EXPECT_EQ(list.rows()[0], "Fassung|1|1.594,50|1.594,50");
}

TEST_F(GridTest, ColumnsWithSharesKeepTheirProportionsUnlessOneWouldBeCut) {
  show(lines, {{.caption = "Artikel", .field = Line::artikel, .share = 250},
               {.caption = "Stück", .field = Line::stk, .share = 40},
               {.caption = "Preis", .field = Line::preis, .share = 110}});
  // Adds what the grid needs around its viewport, so that the viewport itself comes out about 900
  // wide. The shares add up to 400, which gives widths near 562, 90 and 247.
  grid->resize(900 + grid->width() - grid->viewport()->width(), 200);
  settle();
  int available = grid->viewport()->width();
  EXPECT_NEAR(grid->columnWidth(0), available * 250 / 400, 1);
  EXPECT_NEAR(grid->columnWidth(1), available * 40 / 400, 1);
  EXPECT_NEAR(grid->columnWidth(2), available * 110 / 400, 1);

  // Narrow, the pieces keep the room that their caption and numbers need, and the others share the rest.
  grid->resize(400 + grid->width() - grid->viewport()->width(), 200);
  settle();
  // Read again after the layout has settled, because the expected widths rest on the real viewport
  // and not on the 400 asked for.
  available = grid->viewport()->width();
  const int pieces = grid->columnWidth(1);
  EXPECT_GT(pieces, available * 40 / 400);
  // Measured in a bold copy of the header's font, so the column must have room for the caption in
  // bold and 10 pixels more.
  QFont bold = grid->horizontalHeader()->font();
  bold.setBold(true);
  EXPECT_GE(pieces, QFontMetrics(bold).horizontalAdvance("Stück") + 10);
  // Without the pieces' 40 the shares left are 250 + 110 = 360. If the pieces took 58 of 400, the
  // other two would share 342 as about 237 and 104.
  EXPECT_NEAR(grid->columnWidth(0), (available - pieces) * 250 / 360, 1);
  EXPECT_NEAR(grid->columnWidth(2), (available - pieces) * 110 / 360, 1);
}

// Thirteen digits do not fit into a 32-bit integer, so a detour through one would spoil the code.
// It is compared as text, first in the cell and then, after saveAll(), by a search for the record.
TEST_F(GridTest, ABarCodeKeepsItsThirteenDigits) {
  const auto positions = session.fileselect<Konto>();
  positions.newappendblank();
  const GridDriver list = show(positions, {{.caption = "Barcode", .field = Konto::barcode, .editable = true}});
  EXPECT_EQ(list.type("Barcode", "9783161484100").cell("Barcode"), "9783161484100");
  session.saveAll();
  EXPECT_TRUE(session.find<Konto>({Konto::barcode, Condition::Test::Equal, {Value("9783161484100")}}));
}

TEST_F(GridTest, BadInputIsToldAndStays) {
  const GridDriver list = showLines();
  list.type("Preis", "abc").choose("Glas");
  // The rejected text holds the row: choosing "Glas" must not move the record while "abc" stands
  // in the editor.
  EXPECT_EQ(lines[Line::artikel], "Fassung");
  EXPECT_EQ(list.editor()->property("text"), "abc");
  list.press(Qt::Key_Escape).type("Preis", "-1");
  // The first two entries belong to "abc", which is no number. The last comes from the column's
  // own validate, since "-1" does convert.
  EXPECT_THAT(user.told().split('\n'),
              ElementsAre(HasText("keine gültige Zahl"), HasText("Zahl"), "Kein negativer Preis!"));
  EXPECT_EQ(lines[Line::preis], 120);

  // Nor may it reach another record.
  list.press(Qt::Key_Escape)->editCell(2);
  list.keys("5");
  // The cursor moves to "Glas" while the editor opened on "Fassung" still holds the 5. Finishing
  // the edit afterwards must not write it into the new record, whose price stays 45.5.
  lines.last();
  list->finishEditing();
  EXPECT_EQ(lines[Line::preis], 45.5_dec);
}

TEST_F(GridTest, ButtonsBoxesChoicesAndMenusActOnTheirRow) {
  QStringList log;
  // Reads the article from the cursor when the callback runs, so the log also proves that the
  // click had moved the record to its row by then.
  const auto note = [&](const QString& what) { log << what + " " + lines[Line::artikel]; };
  const GridDriver list =
      show(lines, {{.caption = "Artikel", .field = Line::artikel},
                   {.caption = "Art", .field = Line::art, .editable = true, .choices = QStringList{"Ware", "Arbeit"}},
                   {.caption = "bezahlt", .field = Line::bezahlt, .editable = true},
                   {.caption = "Aktion",
                    .button = [](const Record& row) { return row[Line::preis] > 0 ? "öffnen" : ""; },
                    .clicked = [&] { note("Knopf"); }}});
  list->onActivated([&] { note("aktiviert"); })->onRightClick([&](int column) {
    note(QString("Menü %1").arg(column));
  });

  list.choose("Glas").click("öffnen").click("bezahlt").type("Art", "Arbeit");
  EXPECT_EQ(list.currentRow(), "Glas|Arbeit|x|öffnen");
  // The field stores the position of the choice counted from 1, so "Arbeit", the second one, is 2.
  EXPECT_EQ(lines[Line::art], 2);
  // "Etui" costs nothing and has no button, so the click on its Aktion cell adds nothing to the
  // log. The right click moves to "Fassung" before its callback runs and reports column 1, counted
  // from 0.
  list.choose("Etui").click("Aktion").rightClick("Fassung", "Art");
  list.doubleClick("Etui");
  list.press(Qt::Key_Down).press(Qt::Key_Return);
  EXPECT_THAT(log, ElementsAre("Knopf Glas", "Menü 1 Fassung", "aktiviert Etui", "aktiviert Glas"));
}

TEST_F(GridTest, HeadersSortAndKeepTheRecord) {
  const GridDriver list = showLines();
  list->setSortable();
  list.clickHeader("Preis");
  // The first click sorts upwards, 0, 45.5, 120, and the second downwards. The current record
  // stays "Fassung" although its row goes from first to last.
  EXPECT_THAT(list.column("Artikel"), ElementsAre("Etui", "Glas", "Fassung"));
  EXPECT_EQ(list.cell("Artikel"), "Fassung");
  list.clickHeader("Preis");
  EXPECT_THAT(list.column("Artikel"), ElementsAre("Fassung", "Glas", "Etui"));

  // Stays empty if the callback never runs; the check below tests that first, before it looks into
  // the value.
  std::optional<HeaderClick> click;
  list->onHeaderClicked([&](const HeaderClick& clicked) { click = clicked; });
  list.clickHeader("Summe", Qt::RightButton);
  EXPECT_TRUE(click && click->column == 3 && click->button == Qt::RightButton);
}

// Another desk changes a row that the list shows and adds one: the list, and its current record, show what is stored
// once its window is active again after another.
TEST_F(GridTest, ReadsItsRowsAgainWhenItsWindowIsActiveAgain) {
  const auto towns = manyTowns(3);
  const GridDriver list =
      show(towns, {{.caption = "Plz", .field = Yolplz::pstlz}, {.caption = "Ort", .field = Yolplz::ort}});
  // A session of its own, so that its changes do not pass through the one the list's cursor
  // belongs to.
  Session elsewhere;
  elsewhere.rows<Yolplz>(Yolplz::pstlz == "10000").update({Yolplz::ort.to("Straubing")});
  elsewhere.insert(Row<Yolplz>{Yolplz::pstlz.to("10003")});
  const auto send = [&](QEvent::Type type) {
    QEvent event(type);
    // sendEvent() delivers at once; processEvents() then lets work that was posted in answer to
    // the event run before the rows are read.
    QApplication::sendEvent(grid->window(), &event);
    QApplication::processEvents();
  };
  // Before the window is active again, the list still shows what it read at first.
  EXPECT_THAT(list.column("Ort"), ElementsAre("", "", ""));
  send(QEvent::WindowDeactivate);
  send(QEvent::WindowActivate);
  EXPECT_THAT(list.column("Plz"), ElementsAre("10000", "10001", "10002", "10003"));
  EXPECT_THAT(list.column("Ort"), ElementsAre("Straubing", "", "", ""));
  EXPECT_EQ(towns[Yolplz::ort], "Straubing");
}

TEST_F(GridTest, SlidesOverABigTable) {
  const auto towns = manyTowns(3000);
  const GridDriver list = show(towns, {{.caption = "Plz", .field = Yolplz::pstlz}});
  // Moves the cursor and not the grid, which has to follow and scroll the row into view.
  towns.newseek(Yolplz::by_pstlz, "12000");
  EXPECT_EQ(list.currentRow(), "12000");
  EXPECT_TRUE(showsCurrentRow());
  // The grid holds a stretch of the 3000 rows around the current one, not the whole table.
  EXPECT_LT(list.rows().size(), 200);

  // Taken before "12002" is chosen, so neither that choice nor the requery may scroll the list.
  const QString top = topRow();
  list.choose("12002");
  towns.requery();
  EXPECT_EQ(list.currentRow(), "12002");
  EXPECT_EQ(topRow(), top);

  // Scrolling passes every row once and leaves the record alone, even when its row is let go.
  for (int step = 1; step <= 300; ++step) {
    // Starts from the bar's present value each time, so the check does not depend on that value
    // staying put when rows are loaded or let go. 300 steps of 5 pass 1500 codes, from about 12000
    // to about 10500, and so stay clear of the table's start.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() - 5);
    ASSERT_EQ(topRow().toInt(), top.toInt() - 5 * step);
  }
  EXPECT_LT(list.rows().size(), 1000);
  // The record was still 12002 after the scrolling, so Down leads to 12003 and 200 more to 12203.
  EXPECT_EQ(list.press(Qt::Key_Down).currentRow(), "12003");
  for (int step = 0; step < 200; ++step) list.press(Qt::Key_Down);
  EXPECT_EQ(towns[Yolplz::pstlz], "12203");

  EXPECT_EQ(list.press(Qt::Key_End, Qt::ControlModifier).currentRow(), "12999");
  EXPECT_TRUE(showsCurrentRow());
  EXPECT_EQ(list.press(Qt::Key_Home, Qt::ControlModifier).currentRow(), "10000");
  // Leaves 12340 to 12349, ten rows.
  towns.setFilter(Yolplz::pstlz.beginsWith("1234"));
  EXPECT_EQ(list.rows().size(), 10);
}

/// Each of the three grids shows the text in its first row; the two others are hidden, and so unpainted, until they
/// are the picture of what the first must show.
TEST_F(GridTest, ACellPaintsItsNewTextAndElidesItAnewWhenNarrowed) {
  const std::vector<GridColumn> columns = {{.caption = "Artikel", .field = Line::artikel}};
  const QString longName = "Etui aus Leder mit Magnet";
  // Grabs just the rectangle of the first cell, so other rows, which differ between the grids, do
  // not enter the comparison.
  const auto firstRow = [](Grid* list) {
    return list->viewport()->grab(list->visualRect(list->model()->index(0, 0))).toImage();
  };
  const auto reference = [&](const QString& name) {
    const Cursor<Line> rows = workingList<Line>({line(longName, 1, 0), line("Glas", 2, 0)});
    // Makes the second row the current one, as in the grid under test. Otherwise the mark of the
    // current row could make the first rows differ.
    rows.next();
    auto* list = new Grid(name, rows, columns);
    list->hide();
    return list;
  };
  lines.next();
  auto* changing = new Grid("changing", lines, columns);
  Grid* changed = reference("changed");
  Grid* narrowed = reference("narrowed");
  host(ui::column({changing, changed, narrowed}));
  const QImage before = firstRow(changing);

  lines.first();
  lines.set(Line::artikel, longName);
  // Back to the second row, so that the first is painted as an ordinary row again; catchUp() then
  // brings the grid up to date before it is grabbed.
  lines.next();
  changing->catchUp();
  changed->show();
  EXPECT_NE(firstRow(changing), before);
  EXPECT_EQ(firstRow(changing), firstRow(changed));

  changing->window()->resize(changing->window()->width() * 2 / 5, changing->window()->height());
  QApplication::processEvents();
  narrowed->show();
  QApplication::processEvents();
  // The pictures can be compared only at equal widths, and only a name too long for the column
  // shows that the text was elided anew.
  ASSERT_EQ(changing->columnWidth(0), narrowed->columnWidth(0));
  ASSERT_GT(changing->fontMetrics().horizontalAdvance(longName), changing->columnWidth(0));
  EXPECT_EQ(firstRow(changing), firstRow(narrowed));
}

}  // namespace

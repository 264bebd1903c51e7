/*
 * Checks the layout engine from end to end: a layout text and some data go through layOut, and the
 * printed document is read back so that pages, order and sums can be compared. The Layout fixture
 * supplies what the layouts lean on, a program folder, a clock fixed to one moment and a branch
 * record, so that dates and letterheads come out the same on each run. Many tests take their rows
 * from articles(), whose regular values let the sums be worked out by hand. Two tests go below
 * that level, to the painted pixels of a TextFlow and to the pruning of style sheets.
 */
#include <malloc.h>

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "data/tables/frame/filialen.h"
#include "printing/printed.h"
#include "reports/general_list.h"
#include "reports/layout/qt_html.h"
#include "reports/layout/text_flow.h"
#include "support/folders.h"
#include "support/test.h"

using testing::AllOf;
using testing::Not;

namespace {

struct Article {
  FIELDS(Article);
  INT_FIELD(number, 13);
  TEXT_FIELD(supplier, 30);
  TEXT_FIELD(model, 200);
  DATE_FIELD(bought);
  INT_FIELD(pieces, 4);
  DECIMAL_FIELD(price, 10, 2);
};

// The rows follow from the index i. The supplier changes after 20 rows, so 41 rows make groups of
// 20, 20 and 1. Pieces and price stay the same, so a sum is the number of rows times 2 or times
// 100,50.
Rows<Article> articles(int count) {
  Rows<Article> rows;
  for (int i = 0; i < count; ++i) {
    // The x after the index in the model closes the number: a search for M1x cannot hit M10x or
    // M11x, so a test can count the print of a single row.
    rows.push_back({Article::number.to(10'000'001 + i), Article::supplier.to(QString("Brillenwerk %1").arg(i / 20 + 1)),
                    Article::model.to(QString("Modell M%1x Titan, flexible Bügel").arg(i)),
                    Article::bought.to(QDate(2026, 3, 1).addDays(i)), Article::pieces.to(2),
                    Article::price.to(100.5_dec)});
  }
  return rows;
}

// Only pieces and price are summed. The group column turns up in the sum line, as in "Summe
// Lieferant: Brillenwerk 1 40 2.010,00".
const std::vector<ListColumn> columns{{"Lieferant", Article::supplier, ListColumn::Group},
                                      {"Artikel", Article::number},
                                      {"Modell", Article::model},
                                      {"Einkauf", Article::bought},
                                      {"Stück", Article::pieces, ListColumn::Sum},
                                      {"Preis", Article::price, ListColumn::Sum}};

// The folder settings outlive a single test, so the fixture sets them before each test and clears
// them after it; a folder left behind would reach the tests that follow.
class Layout : public testing::Test {
 protected:
  Layout() { folders().gcCurDir = sourcePath("delivery/program/"); }
  ~Layout() override { folders() = {}; }

  // Adds the branch to the caller's data before laying out. Tests that want what layOut itself
  // returns, such as unknownNames or a Document held in memory, call it directly and have no
  // branch unless they set one.
  Printout print(const QString& text, ReportData data = {}, int firstLabel = 1) {
    return readBack(layOut({.data = data.set("branch", branch), .firstLabel = firstLabel}, text));
  }

  // This is the day that {{today}} prints as 24.12.2026; with the real clock the expected texts
  // would hold on one day only.
  const FixedClock clock{QDateTime({2026, 12, 24}, {9, 30})};
  const Row<Filialen> branch{Filialen::titel.to("Optik Sonnleitner"),
                             Filialen::name1.to("Sonnleitner GmbH"),
                             Filialen::strasse.to("Hauptplatz 12"),
                             Filialen::plz.to("4020"),
                             Filialen::ort.to("Linz"),
                             Filialen::telefon.to("0732 555 010"),
                             Filialen::email.to("linz@sonnleitner.example"),
                             Filialen::atunr.to("ATU00000000"),
                             Filialen::bank1.to("Musterbank"),
                             Filialen::iban1.to("AT00 0000 0000 0000 0001"),
                             Filialen::swift1.to("MUSTATWW")};
};

TEST_F(Layout, FormatsValuesByTypeAndFilter) {
  // The empty optional for doctor makes {{doctor.name}} print nothing and its section disappear.
  // The value of evil holds template and HTML marks, which must come out as plain letters in
  // double and in triple braces, neither filled in nor taken for a page.
  const ReportData data = ReportData{{"amount", 1234.5_dec},
                                     {"zero", 0_dec},
                                     {"sph", 1.25_dec},
                                     {"day", QDate(2026, 3, 1)},
                                     {"kind", 2},
                                     {"none", ""},
                                     {"evil", "<b>{{kind}}</b> & <page roll>"}}
                              .set("rows", articles(21))
                              .set("doctor", std::optional<Record>());
  // In the grouping case the first supplier has 20 rows at 100,50, so 2.010,00, and the 21st row
  // stands alone in the second group. The number 10000002 belongs to one row only, hence "1 von
  // 21".
  const std::pair<QString, QString> cases[] = {
      {"{{AMOUNT}} {{day}} {{kind}} {{today}}", "1.234,50 01.03.2026 2 24.12.2026"},
      {"{{sph | signed}} {{sph | places 1}} {{kind | digits 3}} {{kind | money}}", "+1,25 1,3 002 2,00"},
      {"[{{zero | blank | signed}}{{doctor.name}}] {{none | or keine}} {{absent | or nichts}}", "[] keine nichts"},
      {"{{day | date dddd, d. MMMM}}", "Sonntag, 1. März"},
      {"{{#zero}}a{{/zero}}{{^none}}b{{/none}}{{#kind | is 1 2}}c{{/kind}}{{#doctor}}d{{/doctor}}", "bc"},
      {"{{#rows | group supplier}}{{@number}}: {{rows | sum price}}{{^@last}}; {{/@last}}{{/rows}}",
       "1: 2.010,00; 2: 100,50"},
      {"{{rows | where number 10000002 | count}} von {{rows | count}}", "1 von 21"},
      {"{{evil}} {{{evil}}}", "<b>{{kind}}</b> & <page roll> <b>{{kind}}</b> & <page roll>"},
      {"Auflage 12mm", "Auflage 12mm"}};
  for (const auto& [layout, text] : cases) EXPECT_EQ(print(layout, data).text, text) << layout;
}

TEST_F(Layout, TellsItsFaults) {
  // Sections opened or closed alone, an unclosed tag and unknown filters, includes, fields or
  // papers all have to end in Error. So do labels that cannot fit: three of 90 mm need 270 mm side
  // by side, more than the 210 mm of an A4 sheet.
  for (const char* layout : {"{{#rows}}", "{{/rows}}", "{{today", "{{today | shout}}", "{{>nothing}}", "{{>../../x}}",
                             "{{rows | sum cost}}", "<page paper=\"B9\">", "<page labels=\"3x8\" label=\"90x37\">"}) {
    // The row is there so that "sum cost" fails for its unknown field and not for want of rows.
    EXPECT_THROW(layOut({.data = ReportData().set("rows", articles(1))}, layout), Error) << layout;
  }
  // A misspelt value does not stop the print but is listed, in order of appearance. A name that is
  // only asked as a condition, like optional, may be absent and is not listed.
  EXPECT_EQ(layOut({}, "{{totl}} {{branch.nme}} {{#optional}}x{{/optional}}").unknownNames,
            QStringList({"totl", "branch.nme"}));
  // A layout requested by a name that does not exist ends in Refusal, while a fault within a
  // layout's text ends in Error.
  EXPECT_THROW(layOut({"no_such_layout"}), Refusal);
}

TEST_F(Layout, ALayoutPrintedAgainIsFilledAnewAndAChangedOneParsedAnew) {
  const QString layout = "{{#rows}}{{number}} {{/rows}}{{missing}}";
  // The same text runs several times with different data, to show that nothing stays from an
  // earlier run: neither the second row, nor the old value, nor the list of unknown names.
  EXPECT_EQ(print(layout, ReportData().set("rows", articles(2)).set("missing", "da")).text, "10000001 10000002 da");
  EXPECT_EQ(print(layout, ReportData().set("rows", articles(1)).set("missing", "hier")).text, "10000001 hier");
  EXPECT_EQ(layOut({}, layout).unknownNames, QStringList({"missing"}));
  EXPECT_TRUE(layOut({.data = ReportData().set("missing", "da")}, layout).unknownNames.isEmpty());
  // The added words make this a different text. The data has no rows here, so the section prints
  // nothing.
  EXPECT_EQ(print(layout + " und mehr", ReportData().set("missing", "da")).text, "da und mehr");
  // The second attempt matters: a text that failed once must fail again and not pass as one
  // already parsed.
  for (int attempt = 0; attempt < 2; ++attempt) EXPECT_THROW(layOut({}, "{{#rows}}"), Error) << attempt;
}

TEST_F(Layout, ListRepeatsItsHeadAndPrintsEveryRowOnce) {
  Report report = generalList("Lagerliste", columns, articles(90), "Fassungen, Filiale 1");
  report.data.set("branch", branch);
  const Printout list = readBack(layOut(report));
  // A wrong number of pages ends the test here, since the loop below indexes three of them.
  ASSERT_EQ(list.pages.size(), 3);
  for (int page = 0; page < 3; ++page) {
    EXPECT_THAT(list.pages[page],
                AllOf(HasText("Artikel Modell Einkauf Stück Preis"), HasText(QString("Seite %1 von 3").arg(page + 1))));
  }
  // A count of exactly one finds a row lost at a page break as well as one printed on both sides
  // of it.
  for (int i = 0; i < 90; ++i) EXPECT_EQ(list.text.count(QString("M%1x").arg(i)), 1) << i;
  // The first supplier has 20 rows: 20 × 2 = 40 pieces and 20 × 100,50 = 2.010,00. All 90 rows
  // give 180 pieces and 9.045,00.
  EXPECT_THAT(list.text, AllOf(HasText("Summe Lieferant: Brillenwerk 1 40 2.010,00"), HasText("Gesamt 180 9.045,00")));
}

TEST_F(Layout, NeverPartsHeadingsOrSumsFromTheirRows) {
  // Eight paper heights from 60 to 81 mm move the page break to different places in the list. The
  // 41st row forms a group of its own, where heading, only row and sum follow each other directly.
  for (int height = 60; height < 84; height += 3) {
    const QString layout = QString(R"(<page paper="150x%1" margins="5"><list><group field="supplier">
        <column caption="Modell" field="model"><column caption="Preis" field="price" sum></list>)");
    for (const QString& page : print(layout.arg(height), ReportData().set("rows", articles(41))).pages) {
      // Below the head, "Modell Preis", a page must go on with an article or a group heading; a
      // sum torn from its rows would match neither. The M after Modell tells an article from the
      // head.
      EXPECT_TRUE(page.section('\n', 1, 1).contains(QRegularExpression("^(Modell M|Brillenwerk)"))) << page;
      EXPECT_FALSE(page.section('\n', -1).startsWith("Brillenwerk")) << page;
    }
  }
}

// A column that only some may see goes with its head, its cells and its sums; the sums stay under their columns.
TEST_F(Layout, LeavesOutAColumnWhereItsNameIsFalse) {
  const QString layout = R"(<page orientation="landscape"><list total="Gesamt"><group field="supplier">
      <column caption="Artikel" field="number"><column caption="Einkauf" field="bought" when="shown">
      <column caption="Stück" field="pieces" sum><column caption="Preis" field="price" sum when="shown">
      <column caption="Modell" field="model"></list>)";
  struct Case {
    bool shown;
    const char* head;
    const char* total;
  };
  // Two articles make 4 pieces and 201,00. The single price 100,50 and the date 01.03.2026 come
  // only from cells, so the checks on them show that the cells go along with the captions.
  for (const auto& [shown, head, total] : {Case{true, "Artikel Einkauf Stück Preis Modell", "Gesamt 4 201,00"},
                                           Case{false, "Artikel Stück Modell", "Gesamt 4"}}) {
    const Printout list = print(layout, ReportData{{"shown", shown}}.set("rows", articles(2)));
    EXPECT_THAT(list.text, AllOf(HasText(head), HasText(total), HasText("Brillenwerk 1"))) << shown;
    EXPECT_EQ(list.text.contains("100,50"), shown);
    EXPECT_EQ(list.text.contains("01.03.2026"), shown);
  }
}

namespace {

/// The thickness in millimetres of each line that a straight path through the painted text crosses, in its order.
std::vector<double> linesCrossed(const TextFlow& text, QPointF from, bool down) {
  // At 20 pixels per millimetre a pixel is 0.05 mm. The path must miss the letters, because a dark
  // stroke of a letter would count like a border.
  constexpr int perMm = 20;
  // One extra millimetre above and below keeps the outer borders in the picture. The painter's
  // translation and the start point are moved down by the same amount, so from still counts from
  // the top of the text.
  QImage picture(qCeil(text.width() * perMm), qCeil(text.height() * perMm) + 2 * perMm, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.translate(0, perMm);
  painter.scale(perMm, perMm);
  text.paint(painter, {0, text.height()});
  painter.end();
  std::vector<double> lines;
  int run = 0;
  const QPoint start = (from * perMm).toPoint() + QPoint(0, perMm);
  for (QPoint at = start; picture.rect().contains(at); at += down ? QPoint(0, 1) : QPoint(1, 0)) {
    if (qGray(picture.pixel(at)) < 128) {
      ++run;
    } else if (run > 0) {
      // Rounds to half millimetres, so that a pixel more or less at an edge does not matter: 21
      // pixels give 2.1, rounded to 2, halved to 1.0. Runs of 15 to 24 pixels all count as 1 mm.
      lines.push_back(qRound(run * 2.0 / perMm) / 2.0);
      run = 0;
    }
  }
  // A line that ends at the picture's edge has no white pixel after it to close the run. This
  // concerns the right border above all, as the picture has no margin at its sides.
  if (run > 0) lines.push_back(qRound(run * 2.0 / perMm) / 2.0);
  return lines;
}

}  // namespace

TEST_F(Layout, NeighbouringCellsShowOneLineBetweenThemTheWiderOfTheirBorders) {
  const QString css = styleForQt(
      "table { border-collapse: collapse; } table.list, table.grid { border-collapse: separate; }"
      "table.list td { padding: 2mm; border-bottom: 1mm solid #000000; }"
      "table.list tr.sum td { border-top: 2mm solid #000000; border-bottom: 0 none; }"
      "table.grid td { padding: 2mm; border: 1mm solid #000000; } table.grid td.thick { border-top: 2mm solid #000000; "
      "}");
  // Each case gives a path and the lines it must meet. In the grid, neighbouring cells both have a
  // 1 mm border, yet the path may meet just one line between them, 2 mm wide where the lower cell
  // is thick. At 50 mm it runs beside that cell and meets 1, 1, 1.
  const struct {
    QString html;
    QPointF from;
    bool down;
    std::vector<double> lines;
  } cases[] = {
      // The row before a sum has a line of its own, which the sum's wider one replaces.
      {R"(<table class="list"><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr>
          <tr class="sum"><td colspan="2">s</td></tr><tr><td>e</td><td>f</td></tr></table>)",
       {10, 0},
       true,
       {1, 2, 1}},
      {R"(<table class="grid"><tr><td>a</td><td>b</td><td>c</td></tr><tr><td class="thick">d</td><td>e</td><td>f</td>
          </tr></table>)",
       {10, 0},
       true,
       {1, 2, 1}},
      {R"(<table class="grid"><tr><td>a</td><td>b</td><td>c</td></tr><tr><td class="thick">d</td><td>e</td><td>f</td>
          </tr></table>)",
       {50, 0},
       true,
       {1, 1, 1}},
      {R"(<table class="grid"><tr><td>a</td><td>b</td><td>c</td></tr></table>)", {0, 4}, false, {1, 1, 1, 1}},
  };
  for (const auto& [html, from, down, lines] : cases) {
    const TextFlow text(html, css, {}, 90);
    EXPECT_EQ(linesCrossed(text, from, down), lines) << html.toStdString() << " " << from.x() << "," << from.y();
  }
}

TEST_F(Layout, LeavesOutOnlyTheStyleRulesThatNoElementCouldTake) {
  // The first two cases lose a rule, since nothing in the HTML matches table.grid or .left. They
  // also show that class names match in either case and that one usable selector keeps a whole
  // comma list. In the last four the sheet comes back untouched, with its idle .right rule: it
  // holds a comment, an @media block, an attribute selector or :not.
  const struct {
    QString css, html, kept;
  } cases[] = {
      {"td { a: 1 } .right { b: 2 } table.grid td { c: 3 }", R"(<td class="right">x</td>)",
       "td { a: 1 } .right { b: 2 }"},
      {".muted, td.foot { a: 1 } .left { b: 2 }", R"(<td class="FOOT">x</td>)", ".muted, td.foot { a: 1 }"},
      // A word of the text keeps a rule as well: what cannot apply is left out, not all that does not.
      {"tr.sum td { a: 1 }", "<td>Zwischensumme sum</td>", "tr.sum td { a: 1 }"},
      {".right { a: 1 } /* note */", "<td>x</td>", ".right { a: 1 } /* note */"},
      {R"(@media print { .right { a: 1 } })", "<td>x</td>", R"(@media print { .right { a: 1 } })"},
      {R"(td[class="x"] { a: 1 } .right { b: 2 })", "<td>x</td>", R"(td[class="x"] { a: 1 } .right { b: 2 })"},
      {"td:not(.right) { a: 1 } .right { b: 2 }", "<td>x</td>", "td:not(.right) { a: 1 } .right { b: 2 }"},
  };
  for (const auto& [css, html, kept] : cases) EXPECT_EQ(rulesThatCanApply(css, html), kept) << css.toStdString();

  // With the sheet that all layouts share, a document gets the same formats from the rules that are left.
  QString shared = readFile(sourcePath("delivery/program/reports/shared/style.html"));
  // The file is read raw, without passing through layOut, so its template comments are taken out
  // here. The pattern finds those within one line, as the dot stops at a line break.
  shared = shared.remove(QRegularExpression(R"(\{\{!.*?\}\})")).section("<style>", 1).section("</style>", 0, 0);
  const QString css = styleForQt(shared);
  for (const QString& html :
       {QString(R"(<h1>Liste</h1><p>Zeitraum</p><table class="list"><thead><tr><th>A</th><th class="right">B</th>
           </tr></thead><tr class="group"><td colspan="2">G</td></tr><tr><td class="nowrap">a</td><td class="right">1
           </td></tr><tr class="sum"><td>S</td><td class="right">1</td></tr><tr class="total"><td>T</td>
           <td class="right">1</td></tr><tr class="more"><td>m</td><td></td></tr></table>)"),
        QString(R"(<table class="grid"><tr><th class="left">R</th><td class="center small">+1,25</td></tr></table>
           <table class="fields"><tr><th>Datum</th><td class="right bold">1.3.</td></tr></table>
           <table><tr><td class="signature">U</td><td class="foot muted">F</td></tr></table>)")}) {
    // The pruning has to look at the HTML in the form that Qt receives, since its elements are the
    // ones that take the rules.
    const QString qtHtml = htmlForQt(html);
    QTextDocument whole, pruned;
    // The sheet has to be set before the HTML: QTextDocument applies it only to content that is
    // inserted afterwards.
    whole.setDefaultStyleSheet(css);
    whole.setHtml(qtHtml);
    pruned.setDefaultStyleSheet(rulesThatCanApply(css, qtHtml));
    pruned.setHtml(qtHtml);
    // Without this check, a function that returned the whole sheet would pass the comparison
    // below. At least a third of the sheet must go.
    EXPECT_LT(rulesThatCanApply(css, qtHtml).size(), css.size() * 2 / 3);
    EXPECT_EQ(pruned.toHtml(), whole.toHtml()) << html.toStdString();
  }
}

TEST_F(Layout, LongTextRunsOverPagesWithoutLossAndEachLineOnce) {
  QString text;
  for (int i = 0; i < 150; ++i) text += QString("Zeile%1x\n").arg(i);
  // The second layout puts the 150 lines into a single cell, so the table row itself has to be cut
  // at the page ends.
  for (const char* layout :
       {"<p>{{text}}</p>", "<table class=\"list\"><tr><td>Memo</td><td>{{text}}</td></tr></table>"}) {
    const Printout memo = print(layout, {{"text", text}});
    EXPECT_EQ(memo.pages.size(), 3);
    // A line that pdftotext reads twice is in the PDF's text twice, although a page shows it once.
    for (int i = 0; i < 150; ++i) EXPECT_EQ(memo.text.count(QString("Zeile%1x").arg(i)), 1) << layout << i;
  }
}

TEST_F(Layout, ARowToBeKeptGoesWholeToTheNextPageWhereItFitsThere) {
  const auto lines = [](int row, int count) {
    QStringList text{QString("Anfang%1x").arg(row)};
    for (int i = 1; i + 1 < count; ++i) text << QString("Zeile%1x%2y").arg(row).arg(i);
    return text << QString("Ende%1x").arg(row);
  };
  std::vector<ReportData> rows;
  // The size is read before the new row is added, so the rows are numbered 0, 1 and 2.
  for (const int count : {20, 20, 45}) rows.push_back({{"text", lines(int(rows.size()), count).join('\n')}});
  const Printout list = print(R"(<page paper="150x140" margins="5"><table class="list">
      <thead><tr><th>Kopf</th><th>Text</th></tr></thead>
      {{#rows}}<tr class="keep"><td>Seite {{@number}}</td><td>{{text}}</td></tr>{{/rows}}</table>)",
                              ReportData().set("rows", rows));
  // Only the two rows of 20 lines fit on a page and must stay whole, with beginning and end on the
  // same one. Since @number starts at 1, the row with index 0 prints "Seite 1".
  for (int row = 0; row < 2; ++row) {
    const auto page = std::find_if(list.pages.begin(), list.pages.end(),
                                   [&](const QString& text) { return text.contains(QString("Anfang%1x").arg(row)); });
    ASSERT_NE(page, list.pages.end());
    EXPECT_THAT(*page, AllOf(HasText(QString("Seite %1 Anfang").arg(row + 1)), HasText(QString("Ende%1x").arg(row))));
  }
  // A row higher than a page is cut all the same, and loses nothing.
  for (const QString& line : lines(2, 45)) EXPECT_EQ(list.text.count(line), 1) << line;
}

TEST_F(Layout, AGroupStaysTogetherWhereItFitsAndBeginsEachOfItsPagesWhereNot) {
  const auto lines = [](const QString& row, int count) {
    QStringList text{"Anfang" + row};
    for (int i = 1; i + 1 < count; ++i) text << QString("Zeile%1x%2").arg(row).arg(i);
    return (text << "Ende" + row).join('\n');
  };
  // Two groups that fit on a page each, but not both on one, and a third that is higher than a page.
  std::vector<ReportData> groups;
  // Groups A and B come to 2 × 10 = 20 lines of text each, C to 3 × 12 = 36.
  for (const auto& [name, rows, count] : {std::tuple("A", 2, 10), std::tuple("B", 2, 10), std::tuple("C", 3, 12)}) {
    std::vector<ReportData> lensRows;
    for (int row = 0; row < rows; ++row)
      lensRows.push_back({{"text", lines(QString("%1%2").arg(name).arg(row), count)}});
    groups.push_back(ReportData{{"name", QString("Gruppe %1").arg(name)}}.set("rows", lensRows));
  }
  const Printout list = print(R"(<page paper="150x140" margins="5"><table class="list together">
      <thead><tr><th>Kopf</th></tr></thead>
      {{#groups}}<tr class="group"><td>{{name}}</td></tr>
      {{#rows}}<tr class="keep"><td>{{text}}</td></tr>{{/rows}}{{/groups}}</table>)",
                              ReportData().set("groups", groups));
  // Returns a position in the list of pages, so two texts share a page when their results are
  // equal. A text that is not found gives end(), which must not be dereferenced; hence the
  // ASSERT_NE in the loop.
  const auto pageOf = [&](const QString& text) {
    return std::find_if(list.pages.begin(), list.pages.end(), [&](const QString& page) { return page.contains(text); });
  };
  EXPECT_EQ(pageOf("EndeA1"), pageOf("Gruppe A"));
  EXPECT_EQ(pageOf("EndeB1"), pageOf("Gruppe B"));
  EXPECT_NE(pageOf("Gruppe A"), pageOf("Gruppe B"));
  for (const char* row : {"C0", "C1", "C2"}) {
    const QString start = QString("Anfang") + row;
    ASSERT_NE(pageOf(start), list.pages.end()) << row;
    EXPECT_EQ(pageOf(start), pageOf(QString("Ende") + row)) << "each row whole";
    // The group's row stands on each of its pages, under the head and above the first of its rows there.
    EXPECT_THAT(pageOf(start)->section(start, 0, 0), AllOf(HasText("Kopf"), HasText("Gruppe C"))) << *pageOf(start);
  }
  // Group C has to spread over more than one page, or the repetition of its heading would not be
  // tried at all. Group A fits on one, so its heading may appear only once.
  EXPECT_NE(pageOf("AnfangC0"), pageOf("EndeC2"));
  EXPECT_EQ(list.text.count("Gruppe A"), 1);
}

TEST_F(Layout, EachLetterHasItsOwnHeadAndPageNumbers) {
  const auto customer = [](const char* name, int positions) {
    return ReportData{{"anrede", "Frau"},         {"vorname", "Anna"}, {"name", name},
                      {"strasse", "Lindenweg 3"}, {"plz", "4040"},     {"ort", "Linz"}}
        .set("positions", articles(positions));
  };
  // Each customer becomes a letter of its own. The title stands in the outer data and is still
  // found within a letter, while name and positions come from the customer.
  const Printout letters = print(
      R"({{>letter}}<page each="rows" copies="2">{{>address}}
      <box x="132" y="62" width="60"><table class="fields">
        <tr><th>Datum</th><td class="right">{{today}}</td></tr><tr><th>Kundennummer</th><td class="right">4711</td></tr>
      </table></box>
      <h1>{{title}}</h1><p>Sehr geehrte Frau {{name}},</p><p>wir danken für Ihren Auftrag und berechnen:</p>
      <table class="grid"><tr><th></th><th>Sphäre</th><th>Zylinder</th></tr>
        <tr><th>R</th><td class="center">+1,25</td><td class="center">-0,50</td></tr></table>
      <list of="positions"><column caption="Pos." field="@number" width="12mm"><column caption="Artikel" field="model">
        <column caption="Betrag" field="price" sum width="30mm">
        <tr class="more"><td colspan="2">darin 20 % USt.</td><td class="right">50,25</td></tr></list>
      <p>Zahlbar binnen 14 Tagen. {{title | check}}</p>
      <table class="keep" style="margin-top: 14mm"><tr><td class="signature" width="60mm">Unterschrift</td><td></td></tr></table>)",
      ReportData{{"title", "Rechnung 26-0815"}}.set("rows", std::vector{customer("Huber", 3), customer("Maier", 40)}));
  // Three positions fill one page, forty fill two. The second copy adds no pages; the number of
  // copies is returned separately.
  ASSERT_EQ(letters.pages.size(), 3);
  EXPECT_EQ(letters.copies, 2);
  EXPECT_THAT(letters.pages[0], AllOf(HasText("Anna Huber"), HasText("Seite 1 von 1"), HasText("IBAN AT00")));
  EXPECT_THAT(letters.pages[1], AllOf(HasText("Anna Maier"), HasText("Seite 1 von 2")));
  // A following page carries its number within its own letter but no address. The sum is 40 ×
  // 100,50 = 4.020,00.
  EXPECT_THAT(letters.pages[2], AllOf(Not(HasText("Lindenweg")), HasText("Seite 2 von 2"), HasText("Gesamt 4.020,00")));
}

TEST_F(Layout, LabelsBeginAtTheStartPosition) {
  const QString layout = R"(<page labels="3x8" label="70x36">
      <div class="center"><b>{{model}}</b><br>{{#pieces}}{{number | code128 44 9}}{{/pieces}}<br>{{number}} · € {{price}}</div>)";
  // A sheet has 3 × 8 = 24 places. Starting at the fifth leaves four blank, so 20 of the 22 labels
  // go on the first sheet and 2 on the next.
  const Printout sheets = print(layout, ReportData().set("rows", articles(22)), 5);
  ASSERT_EQ(sheets.pages.size(), 2);
  EXPECT_EQ(sheets.pages[0].count("Modell"), 20);
  // The topmost text comes from the second row of labels, where place 4 is blank and places 5 and
  // 6 are filled.
  EXPECT_EQ(sheets.pages[0].section('\n', 0, 0).count("Modell"), 2);
  EXPECT_THROW(print(layout, ReportData().set("rows", articles(0))), Refusal);
}

TEST_F(Layout, ASheetOfAThousandLabelsKeepsNoStyleSheetForEachLabel) {
  const QString layout = R"(<page labels="3x8" label="70x36">
      <div class="center"><b>{{model}}</b><br>{{number}} · € {{price}}</div>)";
  // uordblks is the number of bytes in use on the heap. The limit of 30 MB lies between the
  // roughly 16 MB and 85 MB that a thousand labels take without and with their style sheets.
  const size_t before = mallinfo2().uordblks;
  // The Document has to stay alive until the memory is measured, so layOut is called directly. At
  // 24 labels a sheet, 1000 labels need 42 sheets.
  const Document sheets = layOut({.data = ReportData().set("rows", articles(1000))}, layout);
  EXPECT_EQ(sheets.pages.size(), 42);
  // Some 16 KB a label; with the parsed style sheet kept, 85 KB.
  EXPECT_LT(mallinfo2().uordblks - before, 30'000'000);
}

TEST_F(Layout, ReceiptIsAsLongAsItsLines) {
  const QString layout = R"({{>receipt}}<h1>Kassenbeleg</h1><table>
      {{#rows}}<tr><td>{{model}}</td><td class="right">{{price}}</td></tr>{{/rows}}
      <tr class="total"><td>Summe EUR</td><td class="right">{{rows | sum price}}</td></tr></table>
      <p class="center">Vielen Dank!<br>{{code | ean13}}</p>)";
  // Twelve digits lack the check digit of an EAN-13, and the code of the larger receipt is no
  // number at all; both receipts have to print without an error.
  const Printout small = print(layout, ReportData{{"code", "400638133393"}}.set("rows", articles(4)));
  const Printout large = print(layout, ReportData{{"code", "Bon 12345-a"}}.set("rows", articles(90)));
  // Ninety rows still make one page, because the paper grows in length while its width stays at
  // 80.
  EXPECT_EQ(large.pages.size(), 1);
  EXPECT_EQ(small.paper.width(), 80);
  EXPECT_LT(small.paper.height(), 100);
  EXPECT_THAT(large.text, HasText("Summe EUR 9.045,00"));
}

}  // namespace

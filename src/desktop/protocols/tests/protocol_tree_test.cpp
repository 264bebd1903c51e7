/*
 * Checks the protocol tree in two ways: through the open window, where the texts of the items are
 * read, and through newnode, which builds the nodes straight from the session. Building a tree can
 * also write, as the test about handing over shows, so the order of the newnode calls matters
 * there. The last test needs no tree and formats a repurchase row held in memory.
 */
#include "desktop/protocols/rules/protocol_tree.h"

#include <QTreeWidget>

#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prtrefrak.h"
#include "desktop/shell/tests/desktop_test.h"

namespace desktop {
namespace {

class ProtocolTree : public ShellTest {
 protected:
  QString shownLines() const {
    QStringList lines;
    // The iterator walks a parent before its children and includes collapsed items, so
    // neighbouring lines in the joined text are neighbours in the tree. The check for "R- ..."
    // followed directly by "\nL- " relies on this.
    for (QTreeWidgetItemIterator item(&screen.get<QTreeWidget>("oleTree")); *item; ++item) lines << (*item)->text(0);
    return lines.join('\n');
  }
  qint64 addRefraction(qint64 kd_nr, qint64 lf_nr, QDate date) {
    using R = Prtrefrak;
    // The caller sets no refrak_nr; it is read from the row that insert answers.
    return session.insert(
        Row<R>({R::kd_nr.to(kd_nr), R::lf_nr.to(lf_nr), R::wann.to(date), R::auftrdate.to(date)}))[R::refrak_nr];
  }
};

TEST_F(ProtocolTree, ShowsProtocolsUnderTheirOrders) {
  screen = open(windows::protokollezorkin, {huber, lenses});
  screen.picture("protocols");
  for (const char* text : {"Sitzungen", "BR-Auftrag - 100001", "HG-Auftrag - 10002", "KONTROLLE... - ",
                           "L- Lentica Month bas1:8.60 sph:+1.50 dia:14.20"}) {
    EXPECT_THAT(shownLines(), HasText(text));
  }
  EXPECT_TRUE(shownLines().contains("R- Sub Fer Pho   1,25 -0,50  90 2,25 1,00\nL- "));
  // In this view both eyes share one line, which is why the next text holds the right values and
  // "L-" together.
  screen.choose("opgrlview", "R-L");
  EXPECT_TRUE(shownLines().contains("2,25  L-  1,50   -0,75    85   2,25  B1.00 R1,00 L1,00"));
  // The window was opened on the order `lenses`; narrowed to it, the tree loses the spectacle
  // orders.
  screen.choose("optKunde", "Auftrag");
  EXPECT_FALSE(shownLines().contains("BR-Auftrag"));
  EXPECT_TRUE(screen.isVisible("cmdNachkauf"));
}

TEST_F(ProtocolTree, HandsAProtocolOverOnlyWhenItsCustomerHasNoSuchOrder) {
  // The number exceeds the signed 32-bit maximum of 2147483647, so a narrower integer on the way
  // to the caption would spoil the text. It belongs to a spectacle order of one customer and to a
  // lens order of the other.
  constexpr qint64 twice = 4'000'000'001;
  session.insert(Row<Auftrag>({Auftrag::lf_nr.to(twice), Auftrag::kd_nr.to(huber)}));
  session.insert(Row<Cauftrag>({Cauftrag::lf_nr.to(twice), Cauftrag::kd_nr.to(withoutOrders)}));
  addRefraction(withoutOrders, twice, today());
  // This refraction names an order that its customer does not have, so it is the one to be handed
  // over.
  const qint64 stray = addRefraction(withoutOrders, paidSpectacles.lf_nr, today());
  session.insert(Row<Prtrefday>({Prtrefday::refrak_nr.to(stray), Prtrefday::kd_nr.to(withoutOrders)}));

  const TreeNode root = newnode(session, {withoutOrders});
  // Just the refraction under the customer's own lens order is left, although huber has a
  // spectacle order of the same number.
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_THAT(root.children[0].text, HasText("CL-Auftrag - 4000000001"));
  EXPECT_EQ(root.children[0].children.size(), 1u);

  newnode(session, {huber});
  const auto entry = session.find<Prtrefday>(Prtrefday::refrak_nr == stray).value();
  // The entry was inserted with the other customer and no order number; building the trees has
  // written both.
  EXPECT_EQ(entry[Prtrefday::kd_nr], huber);
  EXPECT_EQ(entry[Prtrefday::lf_nr], paidSpectacles.lf_nr);
}

TEST_F(ProtocolTree, SortsByTheFullYear) {
  addRefraction(huber, 0, QDate(1999, 5, 1));
  // The oldest comes first. Compared by two digits, 99 would stand behind a year such as 05.
  EXPECT_THAT(newnode(session, {huber, TreeView::Refractions}).children.front().text, HasText("01.05.1999"));
}

TEST_F(ProtocolTree, ARepurchaseShowsAMinusCylinder) {
  const Row<Prtnachk> row({Prtnachk::refsph_r.to("-2.00"), Prtnachk::refcyl_r.to("-0.75"), Prtnachk::refax_r.to("10")});
  EXPECT_EQ(repurchaseLine(row, Side::Right), "R- sph:-2.00 cyl:-0.75 ax:10 ");
  // An empty sphere keeps its caption, while empty cylinder and axis vanish together with theirs.
  EXPECT_EQ(repurchaseLine(row, Side::Left), "L- sph: ");
}

}  // namespace
}  // namespace desktop

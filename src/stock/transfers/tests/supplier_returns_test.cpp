/*
 * Tests the life of a supplier return in an empty shop: findReturnItem looks a piece up,
 * returnQuestions tells what the user must confirm, addToReturns lists it and marks its stock row,
 * and then takeOffReturns undoes that or closeReturns archives the list. The stock row and the
 * list line are checked separately, because both must change together. Several tests place two
 * rows with one number, or a change from a second session, between these calls to prove that the
 * right row is hit.
 */
#include "stock/transfers/rules/supplier_returns.h"

#include "core/error.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/list_fields.h"
#include "shop/test_shop.h"

namespace stock {
namespace {

class SupplierReturns : public EmptyShopTest {
 protected:
  const Stock& frames = stockOf(StockKind::Frames);
  const Stock& devices = stockOf(StockKind::HearingAids);

  // Without a sale date the frame counts as unsold. The supplier on the stock row is the same
  // DANUBIA that the tests pass when listing.
  Row<Lager> frame(qint64 number, qint64 branch, QDate sold = {}) {
    return session.insert(Row<Lager>{Lager::art_nr.to(number), Lager::filiale.to(branch), Lager::vk_datum.to(sold),
                                     Lager::firm_nam.to("DANUBIA")});
  }
};

TEST_F(SupplierReturns, ListAFrameOnceAndCloseItUnderTheBranchNumber) {
  const auto item = frame(10000001, 1);
  const auto found = findReturnItem(session, frames, 1, "10000001");
  EXPECT_TRUE(returnQuestions(frames, found).isEmpty());
  addToReturns(session, frames, found, "DANUBIA");
  EXPECT_EQ((*session.findRecno<Lager>(item.recno()))[Lager::retour], today());
  // The return date set by the listing is what makes a second lookup fail, so a duplicate is
  // stopped before addToReturns is reached.
  EXPECT_EQ(refusalOf([&] { findReturnItem(session, frames, 1, "10000001"); }),
            "Lagernummer wurde bereits in den Retouren aufgenommen");
  const auto lists = openReturns(session, frames, 1);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].supplier, "DANUBIA");
  EXPECT_EQ(lists[0].lines, 1);
  // The stock row has today's return date by now, while the line's copy of that column is still
  // empty.
  EXPECT_TRUE(returnLines(session, frames, 1, "DANUBIA")[0].value(Lager::retour).toDate().isNull())
      << "the line keeps the item as it was";

  // The supplier is matched without regard to case or trailing blanks: "danubia " closes the list
  // opened as "DANUBIA", and the archived row keeps the latter spelling.
  const ClosedList closed = closeReturns(session, frames, 1, "danubia ");
  EXPECT_EQ(closed.number, "10001");
  EXPECT_TRUE(openReturns(session, frames, 1).empty());
  const auto archived =
      session.rows<ReturnFields>(listTable(session, frames, ListKind::SupplierReturn, true)).records();
  ASSERT_EQ(archived.size(), 1u);
  EXPECT_EQ(archived[0].value(ReturnFields::tocfil).toText(), "DANUBIA");
  EXPECT_EQ(archived[0].value(ListFields::number).toText(), "10001");
  // With no open line left, a second closing is refused instead of giving out an empty list.
  EXPECT_EQ(refusalOf([&] { closeReturns(session, frames, 1, "DANUBIA"); }),
            "Bitte wählen Sie zuvor einen Lieferanten aus der 'angefangene Retourlisten' aus");
}

TEST_F(SupplierReturns, SayWhyAnItemCannotGoBack) {
  // Both frames are sold, and just the branch differs. From branch 1, 10000002 in branch 2 is
  // refused with both reasons in one message, while 10000003 in branch 1 is found and its sale
  // becomes one question for the user.
  frame(10000002, 2, today());
  frame(10000003, 1, today());
  EXPECT_EQ(refusalOf([&] { findReturnItem(session, frames, 1, "10000002"); }),
            "Artikelnummer wurde gefunden, jedoch mit: \n - falscher Filiale 2 - Verkaufsdatumdatum bereits vorhanden "
            "\nArtikel kann daher nicht in die Liste aufgenommen werden!");
  EXPECT_EQ(refusalOf([&] { findReturnItem(session, frames, 1, "19999999"); }),
            "Artikelnummer wurde nicht im Lager gefunden!");
  // Zero is a readable number but names no piece here, so it ends in the same refusal as an
  // unknown number.
  EXPECT_EQ(refusalOf([&] { findReturnItem(session, frames, 1, "0"); }),
            "Artikelnummer wurde nicht im Lager gefunden!");
  EXPECT_EQ(returnQuestions(frames, findReturnItem(session, frames, 1, "10000003")).size(), 1);
}

TEST_F(SupplierReturns, GiveADeviceBackItsStatusWhenItLeavesTheList) {
  // The device is entered by its hg_nr, "SN1", and not by its lg_nr. Its hg_retour text is the
  // state that must come back later.
  session.insert(Row<Hggeraet>{Hggeraet::lg_nr.to(7001), Hggeraet::hg_nr.to("SN1"), Hggeraet::filiale.to(1),
                               Hggeraet::hg_lief.to("AUDIO"), Hggeraet::hg_retour.to("auf Lager")});
  // A second row with the same lg_nr in branch 2 makes the number alone ambiguous, which is why
  // the lookups below also ask for branch 1.
  session.insert(Row<Hggeraet>{Hggeraet::lg_nr.to(7001), Hggeraet::filiale.to(2), Hggeraet::hg_retour.to("auf Lager")});
  addToReturns(session, devices, findReturnItem(session, devices, 1, "SN1"), "AUDIO");
  EXPECT_EQ(session.find<Hggeraet>(Hggeraet::filiale == 1)->value(Hggeraet::hg_retour).toText(), "Retour");
  const qint64 line = returnLines(session, devices, 1, "AUDIO").at(0).recno();
  // A valid line passed with the wrong branch is left alone without an exception; the same call
  // with branch 1 then removes it.
  takeOffReturns(session, devices, 2, line);
  EXPECT_EQ(openReturns(session, devices, 1).size(), 1u) << "only the line's branch";
  takeOffReturns(session, devices, 1, line);
  const auto device = session.find<Hggeraet>(Hggeraet::filiale == 1);
  EXPECT_EQ(device->value(Hggeraet::hg_retour).toText(), "auf Lager");
  // A device carries its return in two columns, the text and the date, and both have to be reset.
  EXPECT_FALSE(device->value(Hggeraet::retour).toDate().isValid());
  EXPECT_TRUE(openReturns(session, devices, 1).empty());
}

// The returns desk finds a frame unsold and asks nothing; before it adds the frame, the register sells it, or another
// desk's list returns it. The add finds that on the row it holds, and lists nothing; a frame that was shown as sold,
// which the user was asked about, goes on the list.
TEST_F(SupplierReturns, APieceSoldOrReturnedSinceItWasShownIsNotListedUnasked) {
  struct Case {
    const char* meanwhile;
    // Holding the column in the case lets one loop body write either a sale date or a return date.
    FieldOf<QDate> date;
    const char* refusal;
  };
  const Case cases[] = {{"sold at the register", Lager::vk_datum, "wurde inzwischen verkauft"},
                        {"returned on another list", Lager::retour, "wurde inzwischen an anderer Stelle retourniert"}};
  // Incremented before each use, so the cases get 10000011 and 10000012 and the sold frame after
  // the loop gets 10000013; no case meets the row of another.
  qint64 number = 10000010;
  for (const Case& meanwhile : cases) {
    SCOPED_TRACE(meanwhile.meanwhile);
    const auto item = frame(++number, 1);
    const Record shown = findReturnItem(session, frames, 1, QString::number(number));
    ASSERT_TRUE(returnQuestions(frames, shown).isEmpty());
    // A second session plays the other desk. It must write after the lookup and before the add:
    // `shown` then still reads as unsold and unreturned while the stored row does not.
    Session other;
    other.rows<Lager>(Lager::art_nr == number).update({meanwhile.date.to(today())});
    EXPECT_THAT(refusalOf([&] { addToReturns(session, frames, shown, "DANUBIA"); }), HasText(meanwhile.refusal));
    EXPECT_TRUE(returnLines(session, frames, 1, "DANUBIA").empty());
  }
  // Here the sale is older than the lookup, so returnQuestions reports it and the add accepts the
  // same column value that it refused in the loop.
  const auto sold = frame(++number, 1, today());
  const Record shown = findReturnItem(session, frames, 1, QString::number(number));
  ASSERT_EQ(returnQuestions(frames, shown).size(), 1);
  addToReturns(session, frames, shown, "DANUBIA");
  EXPECT_EQ(returnLines(session, frames, 1, "DANUBIA").size(), 1u) << "listed as the user agreed";
  EXPECT_EQ((*session.findRecno<Lager>(sold.recno()))[Lager::retour], today());
}

// A branch holds frame 10000001 sold to a customer and a second, unsold 10000001 that came by transfer. The list takes
// the unsold one, and taking it off, listing it again and closing the list act on that one: the customer's frame
// never reads as returned. A line of an older version, which names no row, acts on the row that its listing marked.
TEST_F(SupplierReturns, TheListActsOnThePieceItListedNotOnItsNumber) {
  // Each pass has its own number, and the first pass closes its list, so the second starts with no
  // open DANUBIA line.
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "a line of an older version" : "a line that names its row");
    const qint64 number = older ? 10000002 : 10000001;
    // The sold frame is inserted first, so code that took the first row of the number would hit
    // the customer's piece.
    const auto customers = frame(number, 1, QDate(2026, 2, 2));
    const auto transferred = frame(number, 1);
    const auto retourOf = [&](const Row<Lager>& row) {
      return (*session.findRecno<Lager>(row.recno()))[Lager::retour];
    };
    // Lists the number and returns the recno of the resulting line. Index 0 is enough because the
    // supplier has no other open line whenever this is called.
    const auto list = [&] {
      addToReturns(session, frames, findReturnItem(session, frames, 1, QString::number(number)), "DANUBIA");
      const TablePtr open = listTable(session, frames, ListKind::SupplierReturn, false);
      // Clearing lagerrec right after the listing leaves a line without a reference to its stock
      // row. The return date is already set by then, and it is what tells the two frames apart.
      if (older) session.rows<ReturnFields>(open, ListFields::lagerrec != 0).update({ListFields::lagerrec.to(0)});
      return returnLines(session, frames, 1, "DANUBIA").at(0).recno();
    };
    takeOffReturns(session, frames, 1, list());
    EXPECT_FALSE(retourOf(transferred).isValid()) << "the listed frame is back in stock";
    EXPECT_TRUE(returnLines(session, frames, 1, "DANUBIA").empty());
    list();
    EXPECT_EQ(retourOf(transferred), today());
    // Closing archives the line but keeps the return date on the stock row, unlike taking it off.
    closeReturns(session, frames, 1, "DANUBIA");
    EXPECT_EQ(retourOf(transferred), today());
    EXPECT_FALSE(retourOf(customers).isValid()) << "the customer's frame went nowhere";
  }
}

}  // namespace
}  // namespace stock

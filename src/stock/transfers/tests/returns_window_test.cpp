/*
 * Drives the returns window the way a user does: enter a frame, take it off by the context menu,
 * enter it again, close the list and print its delivery note. The steps run in a callback given to
 * user.inDialog before DoForm opens the window. Each step builds on the one before, and the test
 * checks the grids, the stock row and the closed table in turn.
 */
#include "core/dates.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/list_fields.h"
#include "driver/window_test.h"
#include "frame/contracts/stock.h"
#include "stock/transfers/rules/list_tables.h"

namespace stock {
namespace {

using ReturnsWindow = WindowTest;

TEST_F(ReturnsWindow, ListsAFrameClosesTheListAndOnlyShowsOtherBranches) {
  // Reads the stock row afresh at each call, so the checks see what the window has written and not
  // an earlier copy.
  const auto retourOf = [&] { return session.find<Lager>(Lager::art_nr == 10000001)->value(Lager::retour).toDate(); };
  user.inDialog("wretourneu", [&](Screen window) {
    window.type("txtArtikelnummer", "10000001", Qt::Key_Return);
    EXPECT_EQ(window.grid("lstRetour").rows().size(), 1);
    EXPECT_EQ(window.grid("lstAktiv").cell("Anzahl"), "Stk. 1");
    EXPECT_EQ(retourOf(), today());
    window.type("txtArtikelnummer", "10000001", Qt::Key_Return);
    EXPECT_THAT(user.told(), HasText("Lagernummer wurde bereits in den Retouren aufgenommen"));

    // The menu answer is queued before the right click that asks for it. Taking the row off clears
    // the return date, without which the same number would be refused again below.
    user.willChoose({"Artikel aus der Liste entfernen!"});
    window.grid("lstRetour").rightClick("10000001");
    EXPECT_FALSE(retourOf().isValid());
    EXPECT_TRUE(window.grid("lstRetour").rows().isEmpty());

    window.type("txtArtikelnummer", "10000001", Qt::Key_Return);
    window.click("cmdAbschluss");
    // The last argument selects the table of closed lists; with false it would be the open one,
    // which the closing has just emptied of this line.
    const TablePtr closed = listTable(session, stockOf(StockKind::Frames), ListKind::SupplierReturn, true);
    const auto lines = session.rows<ListFields>(closed).records();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value(ListFields::closed).toDate(), today());
    EXPECT_FALSE(lines[0].value(ListFields::number).toText().isEmpty());

    // The delivery note goes with the frame to its supplier, who learns what it cost, not what it sells for.
    window.click("cmdEditClosed");
    const Screen notes(findWindow("retourenclosed"));
    user.willAnswer("Anzeigen");
    notes.click("Lieferschein drucken");
    const QString note = printed();
    for (const QString& text :
         QStringList{"Danubia Brillenmode GmbH", "Donaulände 40", "A-3500 Krems an der Donau", "Kastanienplatz 5",
                     "Lieferschein " + lines[0].value(ListFields::number).toText(), "Datum " + formatDate(today()),
                     "Wachau Marille Havanna 52/17-40 2000100000014 LS-8850 vom " + formatDate(today().addDays(-152)) +
                         " 1 53,00"})
      EXPECT_THAT(note, HasText(text));
    EXPECT_THAT(note, testing::Not(HasText("159,00")));
    notes.close();

    // Another branch's lists can be looked at, but the entry field and the closing button
    // disappear.
    window.choose("comboFiliale", "Wels");
    EXPECT_FALSE(window.isVisible("txtArtikelnummer"));
    EXPECT_FALSE(window.isVisible("cmdAbschluss"));
    window.close();
  });
  DoForm(windows::retourneu, {StockKind::Frames});
}

}  // namespace
}  // namespace stock

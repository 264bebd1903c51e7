/*
 * Drives the position window as a user would and then checks what reached the order's prices, the
 * stock, the movements and the device history. `edit` opens the window, runs the test's steps
 * inside it and closes it; expectations after `edit` therefore concern stored data, those inside
 * it mostly what the window shows. Answers to questions are queued before the step that raises
 * them. Many tests share one spectacle order of the sample data, whose existing amounts enter into
 * the expected sums.
 */
#include "accounts/positions/rules/rebuild.h"
#include "accounts/positions/rules/stock_log.h"
#include "core/settings.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/accounts/umsatz.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/plager.h"
#include "data/tables/stock/wgruppen.h"
#include "driver/window_test.h"
#include "frame/contracts/accounts.h"

namespace accounts {
namespace {

using P = Aufpreis;
constexpr OrderRef spectacles{OrderKind::Spectacles, 100009}, hearingAids{OrderKind::HearingAids, 10004};
constexpr qint64 spectacleCase = 30000001;

class PositionWindow : public WindowTest {
 protected:
  /// Closes the window with "Schließen" unless `work` has closed it.
  void edit(const windows::OrderPositions& arguments, const std::function<void(Screen, GridDriver)>& work) {
    // The steps are registered before `DoForm`, which opens the window they are to run in.
    user.inDialog("konto", [&](Screen window) {
      work(window, window.grid("grdKonto"));
      if (window.isOpen()) window.click("cmdBack");
    });
    DoForm(windows::konto, arguments);
  }
  // Adds a row and types the number into it. `booksOut` is the answer to the question whether to
  // book the article out; empty means that no question is expected.
  void enter(const Screen& window, qint64 number, const QString& booksOut = {}) {
    window.click("Eintrag hinzufügen");
    // Queued first, since typing the number is what raises the question.
    if (!booksOut.isEmpty()) user.willAnswer(booksOut);
    window.grid("grdKonto").type("Art.Nr.", QString::number(number));
  }
  Row<P> prices() { return *session.find<P>(P::lf_nr == spectacles.lf_nr); }
  qint64 stock(qint64 number, const TablePtr& table = tableOf<Artikel>()) {
    // `value()` throws when the branch lacks the article, so a wrong number fails the test instead
    // of passing for an empty stock.
    return findStockArticle(session, table, number).value()[QuantityStock::bestand];
  }
  QList<qint64> movements() {
    QList<qint64> quantities;
    // Only movements logged with the origin "Konto", that is IssuedAt::Positions, are collected.
    for (const auto& row : session.rows<Umsatz>(Umsatz::vonwo == "Konto").all()) quantities << row[Umsatz::stueck];
    return quantities;
  }
};

TEST_F(PositionWindow, ShowsTheOrdersOwnItemsWithoutEditingThem) {
  edit({spectacles}, [](Screen window, GridDriver grid) {
    EXPECT_EQ(grid.column("Type").join(','), "Fassung 1,Glas 1 rechts,Glas 1 links,Dienstleistung,Nachlass,Anzahlung");
    EXPECT_EQ(window.text("txtGesamt"), "650,00");
    grid.choose("Nachlass").press(Qt::Key_F2);
    // F2 opens no editor on the discount until "Artikelzeilen bearbeiten" is clicked; the frame
    // stays closed to editing even after that.
    EXPECT_FALSE(grid.editor());
    window.click("Artikelzeilen bearbeiten");
    grid.choose("Fassung 1").press(Qt::Key_F2);
    EXPECT_FALSE(grid.editor());
    grid.choose("Nachlass").type("Preis", "12");
    // The discount falls from 62 to 12, which raises the total by 50, from 650 to 700.
    EXPECT_EQ(window.text("txtGesamt"), "700,00");
  });
  // The window was closed with "Schließen" and without saving, so the stored discount is still 62.
  EXPECT_EQ(prices()[P::nachl], 62);
}

TEST_F(PositionWindow, BooksMerchandiseOnceWithItsFinalQuantityAndTakesItBack) {
  edit({spectacles}, [&](Screen window, GridDriver grid) {
    enter(window, spectacleCase, "Ja");
    // One of 24 pieces has been confirmed, and the label already counts it as gone.
    EXPECT_EQ(window.text("lblArtikel"), "Lagerbestand: 23");
    EXPECT_EQ(window.text("txtArtikel05"), "Hartschalenetui");
    window.picture("konto-booking");
    // Typing the same number and the same quantity again must not book a second time. The row ends
    // with 3 pieces at 14,90, which makes 44,70.
    grid.type("Art.Nr.", grid.cell("Art.Nr.")).type("Menge", "3").type("Menge", "3");
    EXPECT_EQ(grid.cell("Type") + grid.cell("Betrag"), "Handel-CL-PF-HG44,70");
    window.click("cmdSave");
  });
  // 24 less the final 3. The single movement of 3 shows that the first piece was not logged
  // separately.
  EXPECT_EQ(stock(spectacleCase), 21);
  EXPECT_EQ(movements(), QList<qint64>{3});
  EXPECT_EQ(prices()[P::handel], 44.70_dec);

  // From here on another branch is current, and the pieces come back to that one: the 3 pieces
  // make 13 there, while the branch that sold them is not touched.
  oSettings.ShopNumber = 2;
  edit({spectacles}, [&](Screen window, GridDriver grid) {
    grid.choose("Etui");
    // The first answer confirms the removal, the second returns the pieces to the stock.
    user.willAnswer("Ja"), user.willAnswer("Ja");
    window.click("Eintrag entfernen");
  });
  EXPECT_EQ(stock(spectacleCase), 13);
  // A rebuild derives positions from the order's charges, so the row would reappear here if its
  // amount had been left in the order.
  fillkonto(session, spectacles);
  EXPECT_FALSE(session.find<Konto>(Konto::lf_nr == spectacles.lf_nr && Konto::pos_typ == "16"));
}

TEST_F(PositionWindow, NeverLosesAConfirmedBooking) {
  edit({spectacles}, [&](Screen window, GridDriver grid) {
    enter(window, spectacleCase, "Ja");
    // Moving to another row is enough to carry out the confirmed booking, without saving the
    // window.
    grid.choose("Fassung 1");
    EXPECT_EQ(stock(spectacleCase), 23);

    window.click("Eintrag hinzufügen");
    grid.type("Type", "Handel-CL-PF-HG").type("Menge", "5");
    user.willAnswer("Ja");
    // An entry of the list joins name, number and price; the cell keeps the name alone.
    grid.type("Artikel", "Lupe/Leuchtlupe 3-fach  ·  30000004  ·  45,00");
    EXPECT_EQ(grid.cell("Artikel"), "Lupe/Leuchtlupe 3-fach");
    user.willAnswer("Ja");
    // This barcode belongs to article 30000002 and replaces the article in the same row. The
    // booking already confirmed for 30000004 is carried out all the same.
    grid.type("Art.Nr.", "2000300000029");
    EXPECT_EQ(stock(30000004), 0);
  });
  EXPECT_EQ(stock(30000002), 35);
  // One case, then 5 pieces for each of the two articles that the second row has held.
  EXPECT_EQ(movements(), (QList<qint64>{1, 5, 5}));
  // Three movements but two positions, since the second row changed its article.
  EXPECT_EQ(prices()[P::hanbez], "2 x Handelsware");
}

TEST_F(PositionWindow, LooksANumberUpByItsRange) {
  // `answer` is empty where no question may come, `text` is what the row shows afterwards, and
  // `told` is part of the message, or empty if none may appear. A number that is turned down
  // leaves "Refraktion" in the row. The order matters: 20000001 is sold by its first entry, so the
  // second is refused with the date of that sale.
  const struct {
    qint64 number;
    const char *answer, *text, *told;
  } cases[] = {{10001, "", "Halbjahrespaket Kombilösung", ""},
               {10099, "", "Refraktion", ""},
               {20000001, "Ja", "DANUBIA Riviera Capri,", "ausbuchen"},
               {20000001, "", "Refraktion", "bereits am"},
               {20000006, "", "Refraktion", FASSNOTFOUND_LOC},
               {60000001, "Nein", "Lentica Month sphärisch", "ausbuchen"},
               {2000700000018, "Ja", "Lentica Allround", "ausbuchen"},
               {80000002, "", "Lentica Oxy", ""},
               {30000005, "", "Fertigbrille", ""},
               {79999999, "", "Refraktion", "falsche Filiale"},
               {4711, "", "Refraktion", "falsche Filiale"}};
  edit({spectacles}, [&](Screen window, GridDriver grid) {
    for (const auto& entry : cases) {
      SCOPED_TRACE(entry.number);
      enter(window, entry.number, entry.answer);
      EXPECT_EQ(grid.cell("Artikel"), entry.text);
      const QString told = user.told();
      EXPECT_TRUE(*entry.told ? told.contains(entry.told) : told.isEmpty()) << told.toStdString();
    }
  });
  EXPECT_EQ(stock(70000001, tableOf<Plager>()), 16);
  // Sunglasses and lenses were booked out above, but none of that is logged as a movement from
  // "Konto".
  EXPECT_TRUE(movements().isEmpty());
}

TEST_F(PositionWindow, FillsARowFromGoodsGroupAndGroupArticle) {
  edit({spectacles}, [&](Screen window, GridDriver grid) {
    window.click("Eintrag hinzufügen");
    // No price is typed: the 18,00 comes with the chosen article, as does its text, while the
    // short name comes from the goods group.
    grid.type("Type", "Arbeit").type("Kürzel", "RP  Reparatur").type("Artikel", "Bügel löten  ·  905  ·  18,00");
    window.click("cmdSave");
  });
  EXPECT_EQ(prices()[P::arbkurz] + prices()[P::arbbez], "RPBügel löten");
  EXPECT_EQ(prices()[P::arbeit], 18);
  EXPECT_EQ((*session.find<Konto>(Konto::art_nr == 905))[Konto::warenart], "A - Allgemein");
}

TEST_F(PositionWindow, GivesAFurtherSetPriceToTheSecondPair) {
  // Gives the order a second pair, whose positions are recognised by "Fern", the first four
  // letters of this entry.
  session.rows<Auftrag>(Auftrag::lf_nr == spectacles.lf_nr).update({Auftrag::fer_naeh2.to("Ferne")});
  session.insert(Row<Wgruppen>{Wgruppen::nummer.to(51500099), Wgruppen::kurznam.to("SP"),
                               Wgruppen::gruppe.to("Setpreis"), Wgruppen::warenart.to("O"),
                               Wgruppen::zeiggruppe.to("S")});
  edit({spectacles}, [&](Screen window, GridDriver grid) {
    for (const char* price : {"199", "99"}) {
      window.click("Eintrag hinzufügen");
      grid.type("Type", "Sonstiges").type("Kürzel", "SP  Setpreis").type("Preis", price);
    }
    window.click("cmdSave");
  });
  // 99 and not 298: the first set price stays with the first pair, and only the second is assigned
  // to the other.
  EXPECT_EQ(session.rows<Konto>(Konto::kurznam == "SP" && Konto::zubehoer == "Fern").sum(Konto::preis), 99);
}

TEST_F(PositionWindow, KeepsTheHistoryOfHearingTechnology) {
  const auto history =
      session.rows<Hghistorie>(Hghistorie::hg_nr == "TV-77120" && Hghistorie::lf_nr == spectacles.lf_nr);
  edit({spectacles}, [&](Screen window, GridDriver) {
    // Although booking out is declined, the device's history gets its entry for the order.
    enter(window, 30000008, "Nein");
    EXPECT_EQ(history.count(), 1);
    // Removal is confirmed and the return to stock declined; the history must still say
    // "entfernt".
    user.willAnswer("Ja"), user.willAnswer("Nein");
    window.click("Eintrag entfernen");
  });
  EXPECT_EQ((*history.last())[Hghistorie::grund], "entfernt");
  EXPECT_EQ(stock(30000008), 1);
}

TEST_F(PositionWindow, ShowsOnlyTheRowsOwnDeviceAndListsAccessoriesApart) {
  const auto order = session.rows<Hgauftr>(Hgauftr::lf_nr == hearingAids.lf_nr);
  // The left serial number now matches no device, so the left row must show an empty field and not
  // the right device's data. `arbeit` is set to prove below that it survives a save.
  order.update({Hgauftr::hgl_nr.to("unbekannt"), Hgauftr::arbeit.to(20)});
  edit({hearingAids}, [&](Screen window, GridDriver grid) {
    EXPECT_EQ(window.text("txthg01"), (*order.first())[Hgauftr::hgr_nr]);
    window.picture("konto-device");
    grid.choose("Hörgerät links");
    EXPECT_EQ(window.text("txthg01"), "");
  });
  // With `accessoriesOnly` the grid holds just the accessory row, so saving must not take the
  // charges it doesn't show for removed.
  edit({.order = hearingAids, .accessoriesOnly = true}, [&](Screen window, GridDriver grid) {
    window.click("Eintrag hinzufügen");
    grid.type("Preis", "8");
    EXPECT_EQ(grid.column("Kürzel"), QStringList{"HZ"});
    window.click("cmdSave");
  });
  EXPECT_EQ((*order.first())[Hgauftr::handel], 8);
  EXPECT_EQ((*order.first())[Hgauftr::arbeit], 20);
}

TEST_F(PositionWindow, ReducesQuickArticlesAndStoresThatAtOnce) {
  oSettings.ClientToCode = "DORVANT";
  edit({spectacles}, [&](Screen window, GridDriver grid) {
    window.click("Anpassung");
    // Typing the percentage that is already there must not reduce the price again: 50,00 less 10 %
    // stays 45,00.
    grid.type("Prozente", grid.cell("Prozente"));
    EXPECT_EQ(grid.cell("Bruttobetrag") + '/' + grid.cell("Preis"), "50,00/45,00");
    grid.type("Prozente", "25").type("Bruttobetrag", "9,99");
    window.picture("konto-quick");
  });
  // 9,99 less 25 % is 7.4925, rounded to 7.49; it joins the 35.00 that the order has already.
  // `cmdSave` was not clicked, so the amount was stored at once.
  EXPECT_EQ(prices()[P::refrak], 42.49_dec);
}

}  // namespace
}  // namespace accounts

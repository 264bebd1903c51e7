/*
 * Drives the stock desk and its windows as a user would and then checks the stored rows, the
 * messages and what the windows show. A dialog's steps are registered before the click that opens
 * it, and answers and sign-ins are likewise prepared before the action that asks for them. Steps
 * for a dialog inside a dialog are registered within the outer one's steps. The tests cover
 * entering, changing, copying and deleting articles, booking quantities, delivery notes, and the
 * rights to pages and purchase prices.
 */
#include "data/tables/accounts/umsatz.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/clager.h"
#include "data/tables/stock/etartikel.h"
#include "data/tables/stock/etlager.h"
#include "data/tables/stock/faktor.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/importlager.h"
#include "data/tables/stock/lager.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/access/access.h"
#include "frame/contracts/stock.h"
#include "frame/controls/grid.h"
#include "stock/rules/bookkeeping.h"
#include "stock/rules/stock_kinds.h"

namespace {

class Desk : public WindowTest {
 protected:
  Screen openDesk(StockKind kind) { return open(windows::wHauptFormLager, {kind}); }
  template <class T>
  Row<T> newest() {
    // The table must hold at least one row, since the value is taken without a check. The last row
    // counts as the newest, so a test calls this right after the step that stores.
    return session.rows<T>().last().value();
  }
};

TEST_F(Desk, ANewFrameGetsNumberPriceAndLabelAndIsFoundByTheSearch) {
  const Screen desk = openDesk(StockKind::Frames);
  user.inDialog("wLagerArtikel", [this](Screen form) {
    // Saving without a supplier or model is refused and leaves the form open, so the same steps
    // can go on to fill it in.
    form.click("speichern");
    EXPECT_THAT(user.told(), HasText("Lieferanten oder ein Modell"));
    form.type("txtBarcode", "4012345678901");
    form.type("firm_nam", "DANUBIA");
    form.type("unfirm_nam", "Junior");
    form.type("fa_modell", "Kobold");
    form.type("txtekpreis", "40");
    EXPECT_EQ(form.text("txtVkPreis"), "99,00");
    form.type("txtStueck", "2");
    form.click("speichern");
  });
  desk.click("neu");
  const Row<Lager> frame = newest<Lager>();
  const QString number = QString::number(frame[Lager::art_nr]);
  EXPECT_EQ(desk.grid("grdLager").cell("Art.Nr."), number);
  // The net price is 40 less 10 percent: 40 * 90 / 100 = 36.
  EXPECT_EQ(frame[Lager::nettoek], 36);
  EXPECT_EQ(frame[Lager::barcode], 4012345678901);
  // Two pieces were entered, and an item stock keeps one row for each piece, so there must be two
  // labels with different article numbers.
  EXPECT_EQ(session.rows<Etlager>(Etlager::fa_modell == "Kobold").distinct(Etlager::art_nr).size(), 2);

  for (const QString& text : {number, QString("4012345678901"), QString("kobo")}) {
    user.inDialog("fassung", [&](Screen search) {
      search.type("txtSuche", text);
      // The article number belongs to one piece, while the barcode and the model are shared by
      // both, so these two searches list two rows.
      EXPECT_EQ(search.grid("grdArtikel").rows().size(), text == number ? 1 : 2);
      search.grid("grdArtikel").doubleClick(number);
    });
    EXPECT_EQ(DoFormRetVal(windows::fassung)->retval, frame.recno());
  }
}

TEST_F(Desk, AFrameWithoutACodeOfItsOwnCarriesItsNumberAsBarcode) {
  const Screen desk = openDesk(StockKind::Frames);
  user.inDialog("wLagerArtikel", [](Screen form) {
    form.type("firm_nam", "DANUBIA");
    form.type("fa_modell", "Zwerg");
    form.click("speichern");
  });
  desk.click("neu");
  const Row<Lager> frame = newest<Lager>();
  // With no code typed, the frame's own number serves as its barcode, both in the numeric and in
  // the text column, and the label takes it over.
  EXPECT_EQ(frame[Lager::barcode], frame[Lager::art_nr]);
  EXPECT_EQ(frame[Lager::cbarcode], QString::number(frame[Lager::art_nr]));
  EXPECT_EQ(newest<Etlager>()[Etlager::barcode], frame[Lager::art_nr]);

  user.inDialog("wLieferschein", [](Screen note) {
    // Return on an empty scan box starts a frame without a code; after the import it must carry
    // its own number just like one entered by hand.
    note.type("txtScan", "", Qt::Key_Return);
    note.type("firm_nam", "DANU");
    note.type("fa_modell", "Riese");
    note.click("In die Importdatei übernehmen");
    note.click("ins Lager übernehmen");
    note.click("zurück");
  });
  desk.click("Lieferschein");
  const Row<Lager> received = newest<Lager>();
  EXPECT_EQ(received[Lager::fa_modell], "Riese");
  EXPECT_EQ(received[Lager::barcode], received[Lager::art_nr]);
}

TEST_F(Desk, AChangeKeepsASaleThatHappenedMeanwhileAndASoldFrameIsNotDeleted) {
  const Screen desk = openDesk(StockKind::Frames);
  user.inDialog("wLagerArtikel", [this](Screen form) {
    // Stands for a sale booked elsewhere while the form is open with the older row. Saving the
    // form must store the new price without writing its outdated, empty sale date back.
    session.rows<Lager>(Lager::art_nr == 10000002)
        .update({Lager::vk_datum.to(today()), Lager::zugrifftim.to("09:00:00")});
    form.type("txtVkPreis", "149");
    // Leaving the purchase price box unchanged must not calculate the sale price anew, or the
    // typed 149 would be lost.
    form.press("txtekpreis", Qt::Key_Tab);
    form.click("speichern");
  });
  desk.grid("grdLager").doubleClick("10000002");
  const auto frame = *session.find<Lager>(Lager::art_nr == 10000002);
  EXPECT_EQ(frame[Lager::fa_vk_prei], 149);
  EXPECT_EQ(frame[Lager::vk_datum], today());

  // The frame now has a sale date, so the list is switched to show sold frames too before one is
  // chosen for deletion.
  desk.choose("optBestand", "alle");
  for (const char* number : {"10000002", "10000001"}) {
    desk.grid("grdLager").choose(number);
    user.willAnswer("Ja");
    desk.click("löschen");
  }
  EXPECT_THAT(user.told(), HasText("kann nicht gelöscht werden"));
  // One number proves both outcomes: 10000001 is gone, and the sold 10000002 is still there as the
  // lowest.
  EXPECT_EQ(session.rows<Lager>().min(Lager::art_nr), 10000002);
}

TEST_F(Desk, TheNetPriceFollowsACorrectedPurchasePrice) {
  const Screen desk = openDesk(StockKind::Frames);
  user.inDialog("wLagerArtikel", [](Screen form) {
    // The form is saved straight after typing, with no other box visited in between, so the net
    // price must be brought up to date by then: 60 less 10 percent is 54.
    form.typeOnly("txtekpreis", "60");
    form.click("speichern");
  });
  desk.grid("grdLager").doubleClick("10000001");
  EXPECT_EQ(session.find<Lager>(Lager::art_nr == 10000001).value()[Lager::nettoek], 54);
}

TEST_F(Desk, QuantitiesAreAdjustedButNotBelowZero) {
  const Screen desk = openDesk(StockKind::Merchandise);
  desk.grid("grdLager").choose("30000001");
  // The first withdrawal of 5 leaves 19, so the second one of 20 must be refused.
  for (const char* count : {"5", "20"}) {
    user.inDialog("zugang", [=](Screen dialog) {
      dialog.choose("opgZuAb", "Abgang");
      dialog.type("spStuck", count);
      dialog.click("speichern");
    });
    desk.click("Zugang/Abgang");
  }
  desk.picture("lager-handel");
  EXPECT_THAT(user.told(), HasText("nur 19 Stück"));
  EXPECT_EQ(desk.grid("grdLager").cell("Bestand"), "19");
  // The last booking is still the one of 5 pieces, so the refused withdrawal left no entry behind.
  EXPECT_EQ(newest<Umsatz>()[Umsatz::stueck], 5);
  EXPECT_TRUE(newest<Umsatz>()[Umsatz::abgang]);
  // The same article in branch 2 keeps its 10 pieces; a withdrawal touches the row of one branch.
  EXPECT_TRUE(session.find<Artikel>(Artikel::art_nr == 30000001 && Artikel::filiale == 2 && Artikel::bestand == 10));
}

TEST_F(Desk, ABranchIsNamedByItsNumberAcrossAGap) {
  // The new branch has number 5, so its name is found only if the window looks for the number and
  // does not take it as a position in a list of branches.
  session.insert(Row<Filialen>{Filialen::fil_nr.to(5), Filialen::kurzname.to("Steyr")});
  user.inDialog("zugang", [](Screen dialog) {
    EXPECT_EQ(dialog.text("txtFiliale"), "Steyr");
    dialog.click("speichern");
  });
  EXPECT_EQ(DoFormRetVal(windows::zugang, {.article = Row<Artikel>{Artikel::filiale.to(5)}}), 1);
}

TEST_F(Desk, AnArticleHasOneNumberInAllBranches) {
  const Screen desk = openDesk(StockKind::Merchandise);
  // Without this removal branch 2 would already hold the article, and there would be no free place
  // for the copy.
  session.rows<Artikel>(Artikel::art_nr == 30000001 && Artikel::filiale == 2).remove();
  user.inDialog("wLagerArtikel", [this](Screen form) {
    // This is the barcode form of 30000001: 2000, the article number and the check digit 2. The
    // first save is refused because the chosen branch already has that article.
    form.type("barcode", "2000300000012");
    form.type("txtStueck", "4");
    form.picture("artikel-handel");
    form.click("speichern");
    EXPECT_THAT(user.told(), HasText("bereits der Artikel 30000001"));
    form.choose("filiale", "Wels");
    form.click("speichern");
  });
  desk.click("kopieren");
  // The copy in the other branch keeps the article number instead of drawing a new one, and with
  // it the dealer's data.
  EXPECT_EQ(newest<Artikel>()[Artikel::art_nr], 30000001);
  EXPECT_EQ(newest<Artikel>()[Artikel::hdl_nr], 302);
  // A quantity stock gets one label row with a count, here the 4 pieces typed, where an item stock
  // gets a row for each piece.
  EXPECT_EQ(newest<Etartikel>()[Etartikel::etiketten], 4);
  EXPECT_EQ(desk.text("comboFiliale"), "Wels");
}

TEST_F(Desk, LensesAndDevicesComeFromTheirCatalogues) {
  const Screen desk = openDesk(StockKind::ContactLenses);
  // Called from within the article form's steps: it prepares the catalogue search first, because
  // the click on the next line opens it at once.
  const auto fromCatalogue = [this](Screen form) {
    user.inDialog("fassung", [](Screen search) { search.click("übernehmen"); });
    form.click("Katalog");
  };
  user.inDialog("wLagerArtikel", [&](Screen form) {
    fromCatalogue(form);
    form.type("sta", "-3.25");
    form.type("barcode", "9783161484100");
    // The box must show the 13 digits unshortened and not in another number format.
    EXPECT_EQ(form.text("barcode"), "9783161484100");
    form.picture("artikel-linse");
    form.click("speichern");
  });
  desk.click("neu");
  desk.picture("lager-linsen");
  EXPECT_EQ(newest<Clager>()[Clager::kat_nr], 1);
  EXPECT_GT(newest<Clager>()[Clager::art_nr], 60000006);

  desk.page("Hörgeräte");
  user.inDialog("wLagerArtikel", [&](Screen form) {
    fromCatalogue(form);
    // A device number that is already recorded is refused and the form stays open, so another one
    // can be typed and saved.
    form.type("hg_nr", "au241101");
    form.picture("artikel-geraet");
    form.click("speichern");
    EXPECT_THAT(user.told(), HasText("bereits erfasst"));
    form.type("hg_nr", "AU999");
    form.click("speichern");
  });
  desk.click("neu");
  desk.picture("lager-geraete");
  // For a device art_nr is not the stock's own number; Stock::numberField takes lg_nr instead.
  EXPECT_EQ(newest<Hggeraet>()[Hggeraet::art_nr], 1);
  EXPECT_EQ(desk.grid("grdLager").cell("Gerätenummer"), "AU999");
}

TEST_F(Desk, EachPageAsksItsRightAlsoWhenTheSearchLeadsThere) {
  askRight("laguhren");
  willCancelLogin(user);
  // When the sign-in is cancelled, the desk does not open at all if the protected page is the one
  // asked for.
  EXPECT_FALSE(openDesk(StockKind::Watches).isOpen());
  const Screen desk = openDesk(StockKind::Frames);
  willCancelLogin(user);
  desk.page("Uhren");
  // On an open desk a cancelled sign-in leaves the user on the page he came from.
  EXPECT_EQ(dynamic_cast<StockDesk&>(*desk.widget()).flstartlager(), StockKind::Frames);

  user.inDialog("seeklager", [](Screen prompt) {
    // kindOfNumber would answer contact lenses for this number, yet the search has to end at the
    // watch. That page asks for its right again, so the sign-in is prepared after the search
    // steps.
    prompt.type("txtSuchwert", "50000002", Qt::Key_Return);
    prompt.click("weiter >>");
  });
  willLogIn(user);
  desk.click("suchen");
  EXPECT_EQ(desk.grid("grdLager").cell("Art.Nr."), "50000002");
}

TEST_F(Desk, ADeliveryNoteIsCollectedAndThenTakenIntoStock) {
  const Screen desk = openDesk(StockKind::Frames);
  user.inDialog("wLieferschein", [this](Screen note) {
    note.type("txtScan", "X-77", Qt::Key_Return);
    note.type("firm_nam", "DANU");
    note.type("txtBreite", "52");
    note.type("txtAzg", "18");
    note.type("txtHohe", "40");
    note.type("txtekpreis", "100");
    note.type("txteinbonus", "12.5");
    note.type("txtLfsNummer", "LS-1");
    // The bonus may have decimals: 100 * 87.5 / 100 = 87,50.
    EXPECT_EQ(note.text("txtnettoek"), "87,50");
    // The size is put together from the three boxes as width, slash, second measure, dash and
    // height.
    EXPECT_EQ(note.text("fa_grosse"), "52/18-40");
    // Nested steps: the factor window opens from the delivery note, so they are registered before
    // the click that follows them.
    user.inDialog("wFaktor", [](Screen factor) {
      EXPECT_THAT(factor.texts(), HasText("Neuen Faktor bestimmen ?"));
      factor.type("fakto", "2.8");
      factor.click("speichern");
    });
    note.click("VK Preis Faktor");
    note.choose("comboart", "HMN");
    note.press("comboart", Qt::Key_Tab);
    note.picture("lieferschein-eingabe");
    note.click("In die Importdatei übernehmen");
    EXPECT_EQ(newest<Importlager>()[Importlager::lager], "FRAME");
    EXPECT_FALSE(note.isEnabled("firm_nam"));
    // Storing a frame empties its price but keeps the number of the delivery note, and the
    // supplier is locked, so the next frame belongs to the same note. Joining the two texts checks
    // both boxes at once.
    EXPECT_EQ(note.text("txtekpreis") + note.text("txtLfsNummer"), "0,00LS-1");

    // The second scan of the same code needs no further typing, because the data of the first
    // frame is taken over.
    note.type("txtScan", "X-77", Qt::Key_Return);
    note.click("In die Importdatei übernehmen");
    note.picture("lieferschein");
    note.click("ins Lager übernehmen");
    note.click("zurück");
  });
  desk.click("Lieferschein");
  // The factor typed with a point is stored with the decimal separator, as checkedFactor does it.
  EXPECT_EQ(newest<Faktor>()[Faktor::fakto], "2,8");
  // Taking the frames into stock empties the import file, so the same delivery cannot be taken in
  // twice.
  EXPECT_FALSE(session.rows<Importlager>().exists());
  const Row<Lager> frame = newest<Lager>();
  // Four columns are joined into one text, so a wrong value in one of them fails the check.
  EXPECT_EQ(frame[Lager::gend] + frame[Lager::mate] + frame[Lager::arte] + frame[Lager::mode], "HMENYSP");
  // 2.8 times the full purchase price of 100 would be 280; 2.8 times the net price of 87.50 is
  // 245, so the factor works on the net price.
  EXPECT_EQ(frame[Lager::fa_vk_prei], 250);
  desk.type("txtSuche", "x-77");
  EXPECT_EQ(desk.text("lblSumme"), "2 Artikel");
}

// The shop's first delivery note: the list began empty, and its footer counts what it lists now.
TEST_F(Desk, TheFooterCountsTheArticlesThatTheListShows) {
  session.rows<Lager>().remove();
  const Screen desk = openDesk(StockKind::Frames);
  EXPECT_EQ(desk.text("lblSumme"), "0 Artikel");
  for (const char* model : {"Kobold", "Nixe"}) {
    // The rows go directly into the import file instead of through the form. The mark and the
    // branch number tie them to this shop's frames.
    session.insert<Importlager>({Importlager::lager.to(stock::importMark(stock::stockOf(StockKind::Frames))),
                                 Importlager::filiale.to(oSettings.ShopNumber), Importlager::firm_nam.to("DANUBIA"),
                                 Importlager::fa_modell.to(model), Importlager::fa_ek_prei.to(40)});
  }
  user.inDialog("wLieferschein", [](Screen note) {
    note.click("ins Lager übernehmen");
    note.click("zurück");
  });
  desk.click("Lieferschein");
  // The rows and the footer are checked apart, since the footer could still show the count from
  // when the desk was opened.
  EXPECT_EQ(desk.grid("grdLager").rows().size(), 2);
  EXPECT_EQ(desk.text("lblSumme"), "2 Artikel");
}

// A list asks nobody: whoever holds the right without a dialog sees the purchase prices, in superuser mode too.
TEST_F(Desk, PurchasePricesShowOnlyWhereTheRightIsHeldWithoutADialog) {
  // Reads the column captions and then closes the window, so the next call meets a newly opened
  // one.
  const auto captions = [](const Screen& window, const QString& grid) {
    QStringList shown;
    for (const GridColumn& column : window.get<Grid>(grid).columns()) shown << column.caption;
    window.close();
    return shown.join('|');
  };
  // Opens both lists anew at each call, because the rights may have changed since the last one.
  const auto prices = [&] {
    return std::array{captions(openDesk(StockKind::Frames), "grdLager"),
                      captions(open(windows::etiketten, {StockKind::Merchandise}), "grdEtiketten")};
  };
  EXPECT_THAT(prices(), testing::Each(HasText("EK-Preis")));

  // From here on the right needs a sign-in. No sign-in is prepared for the next check, as the
  // lists must leave the column out without asking.
  askRight("bonitat");
  EXPECT_THAT(prices(), testing::Each(testing::Not(HasText("EK-Preis"))));
  const qint64 frames = session.rows<Lager>().count();
  user.inDialog("wLagerArtikel", [this](Screen form) {
    EXPECT_FALSE(form.isVisible("txtekpreis") || form.isVisible("txtnettoek")) << "nobody types what he cannot see";
    EXPECT_THAT(form.texts(), testing::AllOf(testing::Not(HasText("EK-Preis")), testing::Not(HasText("NettoNetto")),
                                             HasText("VK-Preis")));
    form.type("firm_nam", "DANUBIA");
    form.type("fa_modell", "Kobold");
    // Answers the question that follows the message about the missing purchase price; with no, the
    // frame is not stored and the form stays open until it is closed below.
    user.willAnswer("Nein");
    form.click("speichern");
    EXPECT_THAT(user.told(), HasText("Der Einkaufspreis dieses Artikels ist nicht erfasst."));
    form.close();
  });
  user.willAnswer("Nein");  // to saving what was typed, when the form closes
  openDesk(StockKind::Frames).click("neu");
  EXPECT_EQ(session.rows<Lager>().count(), frames) << "a new frame is not stored at a price that nobody typed";

  // Whoever holds the right signs in at the desk's list.
  {
    const Screen desk = openDesk(StockKind::Frames);
    willLogIn(user);
    desk.click("Einkaufspreise anzeigen");
    EXPECT_THAT(desk.grid("grdLager").column("EK-Preis"), testing::Contains("53,00"));
    EXPECT_FALSE(desk.isVisible("Einkaufspreise anzeigen"));
    desk.picture("lager-angemeldet");
    desk.close();
  }

  // Superuser mode itself takes a sign-in here, and the right to the prices would still ask for
  // one. The columns must show all the same, without a further dialog.
  for (const char* right : {"superuser", "bonitat"}) askRight(right);
  willLogIn(user);
  toggleSuperuser();
  EXPECT_THAT(prices(), testing::Each(HasText("EK-Preis")));
}

// Where the prices are left out, whoever holds the right signs in where they are typed; a frame whose price nobody
// could see or type does not go into the import file at 0,00.
TEST_F(Desk, ADeliveryNoteOffersTheSignInForThePurchasePriceAndStoresNoneUnseen) {
  askRight("bonitat");
  const Screen desk = openDesk(StockKind::Frames);
  user.inDialog("wLieferschein", [this](Screen note) {
    const auto columns = [&] {
      QStringList captions;
      for (const GridColumn& column : note.get<Grid>("grdImport").columns()) captions << column.caption;
      return captions.join('|');
    };
    note.type("txtScan", "X-88", Qt::Key_Return);
    note.type("firm_nam", "DANUBIA");
    note.type("fa_modell", "Kobold");
    note.type("txtVkPreis", "99");
    EXPECT_FALSE(note.isVisible("txtekpreis"));
    EXPECT_THAT(columns(), testing::Not(HasText("EK-Preis")));
    for (const char* answer : {"Nein", "Ja"}) {
      user.willAnswer(answer);
      // Only the answer yes leads to a sign-in, so a cancelled one is prepared for that round
      // alone. Both rounds must end alike: nothing stored, the price still hidden.
      if (QString(answer) == "Ja") willCancelLogin(user);
      note.click("In die Importdatei übernehmen");
      EXPECT_THAT(user.told(), HasText("Der Einkaufspreis dieser Fassung ist nicht erfasst.")) << answer;
      EXPECT_FALSE(session.rows<Importlager>().exists()) << answer;
      EXPECT_FALSE(note.isVisible("txtekpreis")) << answer;
    }
    // After two refused attempts the typed data must still be there, so that the user can sign in
    // and go on.
    EXPECT_EQ(note.text("fa_modell"), "Kobold") << "the frame stays on screen";

    note.picture("lieferschein-ohne-ek");
    // Signing in by the price box, or when storing, shows the prices in this window.
    willLogIn(user);
    // The sign-in works on the open window: the price box and the list's column appear without
    // reopening it, and the button goes away.
    note.click("Einkaufspreise anzeigen");
    EXPECT_TRUE(note.isVisible("txtekpreis"));
    EXPECT_FALSE(note.isVisible("Einkaufspreise anzeigen"));
    EXPECT_THAT(columns(), HasText("EK-Preis"));
    note.type("txtekpreis", "40");
    note.picture("lieferschein-angemeldet");
    note.click("In die Importdatei übernehmen");
    // With the box visible, the typed price is stored and the same frame that was refused before
    // now goes into the import file.
    EXPECT_EQ(newest<Importlager>()[Importlager::fa_ek_prei], 40);
    note.click("zurück");
  });
  desk.click("Lieferschein");
  user.told();

  // The sign-in lasts while the window is open.
  user.inDialog("wLieferschein", [](Screen note) {
    // The window is opened a second time without a sign-in, so the price must be hidden again
    // although the first window had shown it.
    EXPECT_FALSE(note.isVisible("txtekpreis"));
    note.close();
  });
  desk.click("Lieferschein");
}

}  // namespace

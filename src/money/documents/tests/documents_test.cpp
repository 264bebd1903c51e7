/*
 * Works the supplier document windows the way a user does and checks the stored rows, the copied
 * file and the controls that show. What happens inside a dialog is handed to the user driver
 * first, and the call that opens the window comes after it. A document recorded from the list
 * therefore takes two nested dialogs, which the fixture sets up for the tests. The rows a test
 * needs are inserted or changed at its start, before a window reads them.
 */
#include "core/files.h"
#include "data/procedures/linked_files.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/linkliefers.h"
#include "driver/grid_driver.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/money.h"

namespace {

using F = Linkliefers;

class SupplierDocuments : public WindowTest {
 protected:
  /// Records a new document from the list of a supplier.
  void record(const std::function<void(Screen)>& work) {
    // Both handlers must be in place before DoForm opens the list. Its "neu" opens the document
    // window, where work runs, and "Schließen" follows only after work has left that window
    // through a button such as "Speichern" or "Abbrechen".
    user.inDialog("custliefers", [](Screen list) {
      list.click("neu");
      list.click("Schließen");
    });
    user.inDialog("dokuslfs", work);
    DoForm(windows::custliefers, {"DANUBIA"});
  }
};

}  // namespace

TEST_F(SupplierDocuments, AnInvoiceIsStoredWithBonusSharesAndACopyOfItsFile) {
  writeFileWhole(shop.path("scan.pdf"), "new");
  // Occupies the name scan.pdf with other content in a folder where the copy could land. The two
  // readFile checks at the end show that the new document got its own copy and that this file was
  // not overwritten.
  writeFileWhole(linkedFilePath("2026\\03\\scan.pdf"), "another document's");
  record([&](Screen window) {
    window.choose("lfsart", "Fassungen");
    window.type("lfsnum", "R-77");
    window.type("lfsek", "200");
    window.type("lfsbonus", "10");
    window.type("lfsbtto", "216");
    // Books the whole 216 as the first share. Typing 200 over it then leaves 216 - 200 = 16 as the
    // proposal for the second.
    window.click("cmdSplit");
    window.type("lfsbtto01", "200");
    window.choose("lfsart02", "Werbung");
    // Passes through the second share without typing: the proposed 16 stays, and leaving the field
    // brings the total from 200 to 200 + 16 = 216.
    window.press("lfsbtto02", Qt::Key_Tab);
    user.willChooseFile(shop.path("scan.pdf"));
    window.click("Datei zuweisen >");
    window.picture("dokuslfs-neu");
    window.click("Speichern");
  });

  const auto stored = session.find<F>(F::lfsnum == "R-77").value();
  // No pair is chosen in the window; brille becomes 1 because the goods kind Fassungen belongs to
  // one pair.
  EXPECT_TRUE((F::kurzname == "DANUBIA" && F::lfs == true && F::brille == 1).matches(stored));
  EXPECT_EQ(stored[F::lfsnetto], 180);
  EXPECT_EQ(stored[F::lfskonto01] + ' ' + stored[F::lfskonto02], "5010 7650");
  EXPECT_EQ(stored[F::lfsbtto02], 16);
  EXPECT_EQ(stored[F::lfsbttoges], 216);
  EXPECT_EQ(readFile(linkedFilePath(stored[F::linkfile])), "new");
  EXPECT_EQ(readFile(linkedFilePath("2026\\03\\scan.pdf")), "another document's");
}

TEST_F(SupplierDocuments, KindAndSupplierDecideWhatIsEntered) {
  // A bonus together with schonweg makes the window accept only the net amount after the bonus,
  // which the check on lfsek relies on.
  session.rows<Firmen>(Firmen::kurzname == "ALPENGLAS").update({Firmen::gmbonus.to(5), Firmen::schonweg.to(true)});
  // Takes the number L-1 before the window opens, so that typing it there brings up the notice.
  // The count is read afterwards and includes this row.
  session.insert(Row<F>{F::lfsnum.to("L-1")});
  const qint64 before = session.rows<F>().count();
  record([&](Screen window) {
    window.choose("lfskenn", "Lieferschein");
    EXPECT_FALSE(window.isVisible("lfsbezdat"));
    // The goods kind comes before the supplier, because choosing the supplier looks up the bonus
    // for the goods kind entered by then.
    window.choose("lfsart", "Brillengläser");
    window.choose("kurzname", "ALPENGLAS");
    EXPECT_EQ(window.text("lfsbonus"), "5,00");
    EXPECT_FALSE(window.isEditable("lfsek"));
    // The side of a lens is asked for only when there is exactly one piece and the goods are
    // Brillengläser.
    window.type("lfsstk", "1");
    EXPECT_TRUE(window.isVisible("txtreli"));
    window.type("lfsnum", "L-1");
    EXPECT_THAT(user.told(), HasText("Rechnungsnummer bereits vorhanden"));
    window.click("Abbrechen");
  });
  EXPECT_EQ(session.rows<F>().count(), before);
}

// A supplier's invoice is what the shop paid for its goods: its amounts go with the purchase prices, in the list and
// in the document, and whoever holds the right signs in for them there.
TEST_F(SupplierDocuments, TheAmountsAreShownOnlyWithThePurchasePrices) {
  // The amounts before bonus, net and gross all differ, so each can be searched for by its own
  // text.
  session.insert(Row<F>{F::kurzname.to("DANUBIA"), F::lfs.to(true), F::lfskenn.to("Rechnung"), F::lfsnum.to("R-90"),
                        F::lfsek.to(987.65_dec), F::lfsnetto.to(876.54_dec), F::lfsbtto.to(1051.08_dec),
                        F::lfsbtto01.to(1051.08_dec), F::lfsbttoges.to(1051.08_dec)});
  const qint64 recno = session.find<F>(F::lfsnum == "R-90")->recno();
  const QStringList amounts{"987,65", "876,54", "1.051,08"};
  const auto showsAny = [&](const QString& seen) {
    return std::ranges::any_of(amounts, [&](const QString& amount) { return seen.contains(amount); });
  };
  // The captions are added to the rows because the column itself has to be gone, not merely its
  // values.
  const auto seenInList = [&](const Screen& list) {
    const GridDriver grid = list.grid("grdBelege");
    QStringList seen = grid.rows();
    for (const GridColumn& column : list.get<Grid>("grdBelege").columns()) seen << column.caption;
    return seen.join('\n');
  };
  askRight("bonitat");
  const Screen invoices = open(windows::liefers);
  EXPECT_FALSE(showsAny(seenInList(invoices)) || seenInList(invoices).contains("Netto"));
  invoices.picture("liefers-ohne-ek");
  invoices.close();
  // The handler is prepared for the DoForm further down. It changes only the remark, so saving
  // must carry the hidden amounts through unchanged.
  user.inDialog("dokuslfs", [&](Screen document) {
    EXPECT_FALSE(showsAny(document.texts())) << document.texts().toStdString();
    EXPECT_FALSE(document.isVisible("lfsek") || document.isVisible("lfsnetto") || document.isVisible("lfsbtto"));
    document.picture("dokuslfs-ohne-ek");
    document.type("bem", "geprüft");
    document.click("Speichern");
  });
  DoForm(windows::dokuslfs, {.recno = recno});
  const auto stored = session.find<F>(F::lfsnum == "R-90").value();
  EXPECT_EQ(stored[F::bem], "geprüft");
  EXPECT_EQ(stored[F::lfsek], 987.65_dec) << "what nobody saw stays";

  // A new document whose amounts nobody could type is not stored with 0,00.
  const qint64 documents = session.rows<F>().count();
  record([&](Screen document) {
    document.type("lfsnum", "R-91");
    // The answer has to be given in advance, since the question comes up during the click on
    // "Speichern". After "Nein" the window is still open and has to be left with "Abbrechen".
    user.willAnswer("Nein");
    document.click("Speichern");
    EXPECT_THAT(user.told(), HasText("Die Beträge dieses Belegs sind nicht erfasst."));
    document.click("Abbrechen");
  });
  EXPECT_EQ(session.rows<F>().count(), documents);

  // Signed in at the list, its amounts and those of the documents opened from it show.
  user.inDialog("custliefers", [&](Screen list) {
    willLogIn(user);
    list.click("Einkaufspreise anzeigen");
    EXPECT_THAT(list.grid("grdBelege").column("Netto"), testing::Contains("876,54"));
    // Waits for the document window that the double click below opens; the sign-in at the list
    // must already apply there.
    user.inDialog("dokuslfs", [&](Screen document) {
      EXPECT_EQ(document.text("lfsek"), "987,65");
      document.picture("dokuslfs-angemeldet");
      document.click("Abbrechen");
    });
    list.grid("grdBelege").doubleClick("R-90");
    list.picture("custliefers-angemeldet");
    list.click("Schließen");
  });
  DoForm(windows::custliefers, {"DANUBIA"});
}

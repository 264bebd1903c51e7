#include "core/files.h"
#include "data/procedures/linked_files.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/linkliefers.h"
#include "driver/grid_driver.h"
#include "driver/window_test.h"
#include "frame/contracts/money.h"

namespace {

using F = Linkliefers;

class SupplierDocuments : public WindowTest {
 protected:
  /// Records a new document from the list of a supplier.
  void record(const std::function<void(Screen)>& work) {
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
  writeFileWhole(linkedFilePath("2026\\03\\scan.pdf"), "another document's");
  record([&](Screen window) {
    window.choose("lfsart", "Fassungen");
    window.type("lfsnum", "R-77");
    window.type("lfsek", "200");
    window.type("lfsbonus", "10");
    window.type("lfsbtto", "216");
    window.click("cmdSplit");
    window.type("lfsbtto01", "200");
    window.choose("lfsart02", "Werbung");
    window.press("lfsbtto02", Qt::Key_Tab);
    user.willChooseFile(shop.path("scan.pdf"));
    window.click("Datei zuweisen >");
    window.picture("dokuslfs-neu");
    window.click("Speichern");
  });

  const auto stored = session.find<F>(F::lfsnum == "R-77").value();
  EXPECT_TRUE((F::kurzname == "DANUBIA" && F::lfs == true && F::brille == 1).matches(stored));
  EXPECT_EQ(stored[F::lfsnetto], 180);
  EXPECT_EQ(stored[F::lfskonto01] + ' ' + stored[F::lfskonto02], "5010 7650");
  EXPECT_EQ(stored[F::lfsbtto02], 16);
  EXPECT_EQ(stored[F::lfsbttoges], 216);
  EXPECT_EQ(readFile(linkedFilePath(stored[F::linkfile])), "new");
  EXPECT_EQ(readFile(linkedFilePath("2026\\03\\scan.pdf")), "another document's");
}

TEST_F(SupplierDocuments, KindAndSupplierDecideWhatIsEntered) {
  session.rows<Firmen>(Firmen::kurzname == "ALPENGLAS").update({Firmen::gmbonus.to(5), Firmen::schonweg.to(true)});
  session.insert(Row<F>{F::lfsnum.to("L-1")});
  const qint64 before = session.rows<F>().count();
  record([&](Screen window) {
    window.choose("lfskenn", "Lieferschein");
    EXPECT_FALSE(window.isVisible("lfsbezdat"));
    window.choose("lfsart", "Brillengläser");
    window.choose("kurzname", "ALPENGLAS");
    EXPECT_EQ(window.text("lfsbonus"), "5,00");
    EXPECT_FALSE(window.isEditable("lfsek"));
    window.type("lfsstk", "1");
    EXPECT_TRUE(window.isVisible("txtreli"));
    window.type("lfsnum", "L-1");
    EXPECT_THAT(user.told(), HasText("Rechnungsnummer bereits vorhanden"));
    window.click("Abbrechen");
  });
  EXPECT_EQ(session.rows<F>().count(), before);
}

/*
 * Works the windows for attached files, archived documents and supplier orders as a user would,
 * and compares grid columns, table rows and file contents with what should result. The first test
 * goes through the desktop's button and reads the rows back from the database, while the other two
 * open their window directly with arguments.
 */
#include "core/files.h"
#include "data/procedures/linked_files.h"
#include "data/tables/customers/vorlagentab.h"
#include "data/tables/suppliers/linkfiles.h"
#include "desktop/shell/tests/desktop_test.h"
#include "frame/contracts/customers.h"

namespace desktop {
namespace {

using DocumentWindows = ShellTest;

TEST_F(DocumentWindows, ACustomerHasOnePhotoAndKeptCopiesOfHisFiles) {
  QImage picture(60, 80, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  picture.save(shop.path("foto.png"));
  writeFileWhole(shop.path("befund.txt"), "o.B.");
  // The script is handed over before the click on "Dokus", because the window is modal and has to
  // be served while that click is still running.
  user.inDialog("custfiles", [&](Screen files) {
    const auto add = [&](const QString& button, const QString& name) {
      user.willChooseFile(shop.path(name));
      files.click(button);
    };
    // The refusal comes before anything is stored, so this attempt adds no row to the count below.
    add("Kundenbild", "befund.txt");
    EXPECT_THAT(user.told(), HasText("kein Bild"));
    add("hinzufügen", "befund.txt");
    files.grid("grdDateien").type("Bemerkung", "Befund Dr. Auer");
    add("Kundenbild", "foto.png");
    add("Kundenbild", "foto.png");
    // Three rows exist by now: the document, the first photo without its mark and the second with
    // it. Deleting one picture must leave two rows, with the mark on the remaining picture.
    files.picture("customer-files");
    files.grid("grdDateien").choose("foto.png");
    user.willAnswer("Ja");
    files.click("löschen");
    files.click("schließen");
  });
  show();
  screen.click("Dokus");
  const Rows<Linkfiles> kept = session.rows<Linkfiles>(Linkfiles::kd_nr == huber).all();
  ASSERT_EQ(kept.size(), 2);
  EXPECT_EQ(kept[0][Linkfiles::bem], "Befund Dr. Auer");
  EXPECT_EQ(readFile(linkedFilePath(kept[0][Linkfiles::linkfile])), "o.B.");
  EXPECT_EQ(kept[1][Linkfiles::kurzname], "Kundenbild");
}

TEST_F(DocumentWindows, TheArchiveStartsWithTheCustomersDocuments) {
  using V = Vorlagentab;
  session.rows<V>().remove();
  session.insert(
      Row<V>{V::kd_nr.to(huber), V::name.to("Huber"), V::vo_name.to("Arbeitsblatt"), V::vo_datum.to(today())});
  session.insert(Row<V>{V::kd_nr.to(100004), V::name.to("Müller"), V::vo_name.to("Arztbrief")});
  const Screen archive = open(windows::docarchive, {huber});
  EXPECT_EQ(archive.grid("grdArchiv").column("Dokument"), QStringList{"Arbeitsblatt"});
  archive.tick("nur dieser Kunde", false);
  archive.picture("archive");
  // With the customer filter off, lower-case "mü" has to find "Müller" and drop "Huber".
  archive.typeOnly("txtName", "mü");
  EXPECT_EQ(archive.grid("grdArchiv").column("Dokument"), QStringList{"Arztbrief"});
}

TEST_F(DocumentWindows, SupplierLinesShowHowFarTheyHaveCome) {
  const Screen spectacles = open(windows::showorders, {OrderKind::Spectacles, {100007, 100009, 100013}});
  EXPECT_THAT(spectacles.grid("grdBestellungen").column("Status"),
              testing::UnorderedElementsAre("Geliefert", "Bestellt", "Offen"));
  const Screen contactLenses = open(windows::showorders, {OrderKind::ContactLenses, {1000006}});
  EXPECT_EQ(contactLenses.grid("grdBestellungen").column("Sph"), QStringList({"-1.00", "-1.25"}));
}

}  // namespace
}  // namespace desktop

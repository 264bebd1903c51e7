/*
 * Covers the supplier's printed matter from the report dialog to the stored document, and the
 * rules for file names and turnover beneath it. The print tests drive the supplier window and read
 * back the printed text, while the rule tests call the functions directly on an empty shop.
 * Expected names and remarks contain the test's fixed day, 17.03.2026.
 */
#include "core/files.h"
#include "data/tables/stock/lager.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/linkfiles.h"
#include "driver/window_test.h"
#include "frame/contracts/suppliers.h"
#include "printing/printed.h"
#include "suppliers/master/rules/supplier_documents.h"
#include "suppliers/master/rules/turnover.h"

namespace suppliers {
namespace {

class SupplierPrints : public WindowTest {
 protected:
  // Handlers for the dialogs are registered before the click on "drucken" that leads to them.
  // isKept announces the additional question for a remark, which is answered with Return and so
  // keeps the suggested text.
  QString print(
      const QString& report, const QString& scope, const std::function<void(Screen)>& fillIn = [](Screen) {},
      bool isKept = false) {
    user.inDialog("choicereport", [&](Screen choice) {
      choice.choose("lstReports", report);
      choice.choose("optLiefber", scope);
      fillIn(choice);
      choice.click("drucken");
    });
    if (isKept) user.inDialog("getvorwahltext", [](Screen remark) { remark.press(Qt::Key_Return); });
    const Screen window = open(windows::firmen);
    window.click("drucken");
    window.close();
    return printed();
  }
};

TEST_F(SupplierPrints, ALetterIsPrintedOnceAndKept) {
  const auto write = [](Screen choice) {
    choice.type("txtBetreff", "Reklamation");
    choice.type("edtText", "Bitte um Ersatz für zwei Gläser.");
  };
  // The count is exactly 1, so keeping the PDF must not print the letter a second time.
  EXPECT_EQ(print("Brief", "angezeigter", write, true).count("Bitte um Ersatz"), 1);
  const auto document = session.rows<Linkfiles>(Linkfiles::kurzname == "ALPENGLAS").last().value();
  EXPECT_EQ(document[Linkfiles::filetype], 6);
  EXPECT_EQ(document[Linkfiles::bem], "Reklamation 17.03.2026");
  EXPECT_TRUE(document[Linkfiles::linkfile].startsWith("2026\\03\\ALPENGLAS17.03.2026-"));
  // The stored name is relative to linkedfiles, and the copy there must be a real PDF, not just a
  // recorded name.
  EXPECT_TRUE(readFile(programPath("linkedfiles\\" + document[Linkfiles::linkfile])).startsWith("%PDF"));

  // After this change of PdfExeFile the letter is still printed, but no remark is asked for and
  // the newest document remains the earlier one.
  oSettings.store(&Settings::PdfExeFile, QString());
  EXPECT_THAT(print("Brief", "angezeigter", write), HasText("Reklamation"));
  EXPECT_EQ(session.rows<Linkfiles>().last()->recno(), document.recno());
}

// With no printer installed the letter goes to the screen, and saving it from there has to lead to
// the same question and the same record as printing does.
TEST_F(SupplierPrints, WithoutAPrinterALetterSavedFromTheScreenIsKept) {
  user.printers.installed.clear();
  const QString saved = programPath("Pdf\\Reklamation.pdf");
  user.inDialog("choicereport", [&](Screen choice) {
    choice.choose("lstReports", "Brief");
    choice.choose("optLiefber", "angezeigter");
    choice.type("txtBetreff", "Reklamation");
    choice.click("drucken");
  });
  user.willSaveFromTheScreen(saved);
  user.inDialog("getvorwahltext", [](Screen remark) { remark.press(Qt::Key_Return); });
  const Screen window = open(windows::firmen);
  window.click("drucken");
  window.close();
  EXPECT_THAT(pdfText(saved), HasText("Reklamation"));
  const auto document = session.rows<Linkfiles>(Linkfiles::kurzname == "ALPENGLAS").last();
  ASSERT_TRUE(document);
  EXPECT_EQ((*document)[Linkfiles::bem], "Reklamation 17.03.2026");
}

TEST_F(SupplierPrints, LabelsComePerSupplierAndContact) {
  // With anz_eti at 0 the displayed supplier still gets one label for itself and one for its
  // contact, hence 2.
  session.rows<Firmen>().update({Firmen::anz_eti.to(0), Firmen::etidruck.to(true)});
  EXPECT_EQ(print("Adressetiketten", "angezeigter").count("Schleiferweg"), 2);
  session.rows<Firmen>(Firmen::kurzname == "ALPENGLAS").update({Firmen::anz_eti.to(2)});
  // For marked suppliers anz_eti counts: 2 labels each for supplier and contact make 4. Only
  // ALPENGLAS was given a number above 0, so Danubia must be absent.
  const QString marked = print("Adressetiketten", "markierte", [](Screen choice) { choice.type("txtAbzeile", "23"); });
  EXPECT_EQ(marked.count("Schleiferweg"), 4);
  EXPECT_FALSE(marked.contains("Danubia"));
  // The scope "alle" gives 2 again, although anz_eti is now 2 for this supplier.
  EXPECT_EQ(print("Adressetiketten", "alle").count("Schleiferweg"), 2);

  const QString list = print("Lieferantenliste", "alle");
  EXPECT_EQ(list.count("Schleiferweg"), 1);
  EXPECT_THAT(list, HasText("Sabine Moser"));
}

using SupplierRules = EmptyShopTest;

TEST_F(SupplierRules, ADocumentNeverReplacesAnotherOrLeavesItsFolder) {
  // Both rounds write to the same path with different content. The content also serves as the
  // remark, so that each copy can be compared with its own row below.
  for (const char* content : {"erster", "zweiter"}) {
    writeFileWhole(shop.path("Angebot.pdf"), content);
    EXPECT_TRUE(dateisave(session, "Müller", shop.path("Angebot.pdf"), content));
  }
  EXPECT_FALSE(dateisave(session, "Müller", shop.path("fehlt.pdf"), {}));
  // This file already lies below linkedfiles, written here in another case. It gets a third row
  // but no further copy, so only two different linkfile values remain.
  EXPECT_TRUE(dateisave(session, "Müller", "LINKEDFILES\\2026\\03\\angebot.pdf", "erster"));
  EXPECT_EQ(session.rows<Linkfiles>().distinct(Linkfiles::linkfile).size(), 2);
  for (const auto& row : session.rows<Linkfiles>().all()) {
    EXPECT_EQ(readFile(programPath("linkedfiles\\" + row[Linkfiles::linkfile])), row[Linkfiles::bem].toUtf8());
  }
  // Three rows exist by now, which gives the 3 at the end; the slashes are gone and the space has
  // become a hyphen.
  EXPECT_EQ(letterPdfName(session, "Optik M/ü\\ller"), "Pdf\\Optik-Müller17.03.2026-3.PDF");
}

TEST_F(SupplierRules, TurnoverIsSalesByAverageStock) {
  const auto frame = [&](int boughtAgo, QDate sold = {}, QDate returned = {}, qint64 branch = 1) {
    session.insert(Row<Lager>{Lager::firm_nam.to("D"), Lager::unfirm_nam.to("Titan"), Lager::filiale.to(branch),
                              Lager::ek_datum.to(today().addDays(-boughtAgo)), Lager::vk_datum.to(sold),
                              Lager::retour.to(returned)});
  };
  const auto rate = [&](qint64 branch) { return spinberech(session, 92, tableOf<Lager>(), "D", "Titan", branch); };
  // Neither of these two counts: one was sold before the 92 days began, the other went back
  // unsold. Without stock days the rate is 0.
  frame(400, today().addDays(-200));
  frame(400, {}, today());
  EXPECT_EQ(rate(1), 0);
  frame(400);
  frame(400);
  frame(400, today().addDays(-46));
  frame(30, today().addDays(-10), today(), 2);
  // The two unsold frames lay 92 days each and the sold one 46, so 1 * 92 / 230 = 0.40.
  EXPECT_EQ(rate(1), 0.40_dec);
  // Branch 2 adds a second sale and 20 days, so 2 * 92 / 250 = 0.736, rounded to 0.74. Its later
  // return does not matter here.
  EXPECT_EQ(rate(0), 0.74_dec);
  // Here the return does matter, and the sale 200 days ago is too old, which leaves one.
  EXPECT_EQ(vkberech(session, tableOf<Lager>(), "Titan", 92), 1);
}

}  // namespace
}  // namespace suppliers

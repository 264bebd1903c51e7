// The year end of a chain of two branches, each with its register: the last days of December and the first of January
// through the real windows, one day left unclosed on 31 December in the second branch, then what the tax adviser
// reads of December.

#include <QDir>

#include "data/tables/customers/stamm.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/buch.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "frame/contracts/money.h"
#include "money/cashbook/rules/cash_book.h"
#include "support/independent_readers.h"
#include "walks/register_steps.h"

namespace {

using B = Bonstati;

class YearEndWalk : public WindowTest {
 protected:
  /// Opens the register of the branch, lets `work` do its day there and closes it again.
  void atRegister(int branch, const std::function<void(const Screen&)>& work) {
    oSettings.ShopNumber = branch;
    oLauncher()->openprog("kassa");
    const Screen till = window("dIzaraZiDuviz");
    work(till);
    till.close();
  }
  void sell(const Screen& till, const char* amount) {
    till.typeOnly("txtEingabe", amount);
    till.click("Handelsware");
    payOnTheStandardReceipt(user, till);
  }
  /// On account, to a customer typed under "Adresse" that has no record.
  void sellOnAccountToATypedAddress(const Screen& till, const char* amount) {
    till.typeOnly("txtEingabe", amount);
    till.click("Handelsware");
    user.inDialog("wBezahlen", [this](Screen payment) {
      payment.click("cmdChoiceAB");
      payment.click("cmdChoiceZahlschein");
      payment.click("Standardbon");
      EXPECT_THAT(user.told(), HasText("Namen"));
      payment.click("Adresse");
      payment.type("txtName", "Gastl");
      payment.click("Weiter >");
      user.willAnswer("Anzeigen");
      payment.click("Standardbon");
    });
    till.click("cmdBezahlen");
  }
  /// Closes the day chosen, or with "Alle" every open one.
  void close(const Screen& till, const QString& day = {}) {
    user.inDialog("losung", [&](Screen closing) {
      if (!day.isEmpty()) closing.choose("comboDatum", day);
      closing.click("Enter");
    });
    till.click("Tagesende");
  }
  Decimal bookAtYearEnd(int branch) { return money::carryOver(session, branch, {2027, 1, 1}).balance; }
  /// The export of December of all branches into a folder of its own; answers that folder.
  QString exportDecember(const QString& kind) {
    const QString folder = shop.path("fibu-" + QString::number(++exports_));
    const Screen window = open(windows::export2fibu);
    window.type("txtExportPath", folder);
    window.choose("comboFiliale", "Alle");
    window.type("txtDateFrom", "01.12.2026");
    window.type("txtDateTo", "31.12.2026");
    window.choose("optExport", kind);
    window.click("exportieren");
    EXPECT_THAT(user.told(), HasText("wurden exportiert")) << kind.toStdString();
    window.close();
    return folder;
  }

  int exports_ = 0;
};

TEST_F(YearEndWalk, EachBranchsOldYearStaysInItsBooksAndReachesTheAdviserWhole) {
  open(windows::launcher);
  oSettings.store(&Settings::geldzaehlen, 0);  // the chain does not count its drawers
  session.rows<B>(B::losung == 0).update({B::losung.to(1)});  // the sample shop's days are closed
  shop.clock.set({{2026, 12, 30}, {17, 0}});
  const Decimal before[] = {bookAtYearEnd(1), bookAtYearEnd(2)};
  atRegister(1, [&](const Screen& till) {
    sell(till, "45");
    close(till);
  });
  atRegister(2, [&](const Screen& till) {
    sell(till, "30");
    close(till);
  });

  shop.clock.set({{2026, 12, 31}, {12, 0}});
  atRegister(1, [&](const Screen& till) {
    sell(till, "100");
    sellOnAccountToATypedAddress(till, "350");
    bookPostage(user, till);
    close(till);
  });
  atRegister(2, [&](const Screen& till) { sell(till, "145"); });  // Freising goes home without its closing

  shop.clock.set({{2027, 1, 2}, {9, 0}});
  atRegister(2, [&](const Screen& till) {
    EXPECT_THAT(till.text("lblOffenerTag"), HasText("Der 31.12.2026 ist an dieser Kasse noch nicht abgeschlossen"));
    sell(till, "20");
    user.inDialog("losung", [&](Screen closing) {
      EXPECT_FALSE(closing.isEnabled("Enter"));
      EXPECT_THAT(closing.text("lblJahreswechsel"), HasText("31.12.2026"));
      closing.choose("comboDatum", "31.12.2026");
      EXPECT_EQ(closing.text("txtEinSum"), "145,00");
      closing.click("Enter");
    });
    till.click("Tagesende");
    EXPECT_FALSE(till.isVisible("lblOffenerTag"));
    close(till);
  });
  atRegister(1, [&](const Screen& till) {
    EXPECT_FALSE(till.isVisible("lblOffenerTag"));
    sell(till, "60");
    close(till);
  });

  // Each branch's December book holds its own takings less what it paid out, and January's none of them.
  EXPECT_EQ(bookAtYearEnd(1), before[0] + 45 + 100 - 12);
  EXPECT_EQ(bookAtYearEnd(2), before[1] + 30 + 145);
  const Rows<Buch> postings = session.rows<Buch>(Buch::datum >= QDate(2026, 12, 30)).all();
  QSet<QString> numbers;
  for (const Row<Buch>& entry : postings) {
    numbers << entry[Buch::belegnr];
    EXPECT_EQ(entry[Buch::belegnr].left(4), entry[Buch::datum].toString("yyMM")) << entry[Buch::belegnr].toStdString();
  }
  EXPECT_EQ(numbers.size(), qsizetype(postings.size())) << "one voucher number for each entry, across the branches";

  // The receivable of 350,00 reaches the adviser with its debtor, and the journal holds December's takings to the cent.
  const qint64 debtor = session.find<Stamm>(Stamm::name == "Gastl").value()[Stamm::kd_nr];
  EXPECT_EQ(session.rows<B>(B::kd_nr == debtor).sum(B::betrag), 350);
  const QString bmd = exportDecember("BMD: Rechnungen auf Ziel mit Kunden");
  const QStringList bookings = QDir(bmd).entryList({"bmdbu*.txt"}, QDir::Files);
  ASSERT_EQ(bookings.size(), 1);
  EXPECT_EQ(runPython(R"(
import csv, sys
with open(sys.argv[1], encoding='cp1252', newline='') as file:
    for row in csv.DictReader(file, delimiter=';'):
        print(row['Betrag'], 'with debtor' if row['Konto'] else 'without debtor')
)",
                      {QDir(bmd).filePath(bookings[0])})
                .trimmed(),
            "350,00 with debtor");
  const QString journal = exportDecember("Fiskaljournal aller Filialen");
  const QStringList files = QDir(journal).entryList({"fiskaljournal*.csv"}, QDir::Files);
  ASSERT_EQ(files.size(), 1);
  EXPECT_EQ(runPython(R"(
import csv, sys
from decimal import Decimal
with open(sys.argv[1], encoding='cp1252', newline='') as file:
    rows = [row for row in csv.DictReader(file) if not row['bemerkung'].startswith('STORNO')]
print(sum(Decimal(row['betrag']) for row in rows if row['datum'].endswith('12.2026')))
print(sorted({row['name'] for row in rows if row['zahlart'] == 'Zahlschein'}))
)",
                      {QDir(journal).filePath(files[0])})
                .trimmed(),
            "670.00\n['Gastl']");
}

}  // namespace

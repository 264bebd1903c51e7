// An Austrian hearing-aid shop's quarters with its insurer: the fourth quarter's claims billed, one of them corrected
// and billed anew, the invoices followed in the invoice overview; then the first quarter's takings at 20 % and 10 %,
// closed day by day and handed to the tax adviser. What the program writes is read back by readers of their own: the
// billing files by a script that knows only their record layout, the printouts by pdftotext, the exports by Python.

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/files.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "data/installation/installer.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/stock/wgruppen.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/insurers.h"
#include "frame/contracts/launcher.h"
#include "frame/contracts/money.h"
#include "printing/printed.h"
#include "support/independent_readers.h"
#include "walks/register_steps.h"

namespace {

using testing::HasSubstr;

/// Per billing file: its invoice number, its totals, and the sums of its claims' and aids' records.
const char eldaReader[] = R"(
import json, os, sys
from decimal import Decimal
def cents(text): return str(Decimal(int(text)) / 100)
files = {}
for name in sorted(os.listdir(sys.argv[1])):
    with open(os.path.join(sys.argv[1], name), 'rb') as raw: lines = raw.read().decode('cp1252').split('\r\n')
    assert lines.pop() == '', name
    assert all(len(line) == 128 for line in lines), name
    found = {'claims': 0, 'aids': []}
    for line in lines[1:-1]:
        kind = line[20:22]
        if kind == '01': assert line[90:96] != '000000', 'a prescription date of zeros in ' + name
        if kind == '32': found['aids'].append([cents(line[56:66]), cents(line[66:76]), cents(line[34:42])])
        if kind == '34': found['claims'] += 1
        if kind == '36':
            found.update(rechnr=line[22:32], total=cents(line[38:48]), vat=cents(line[48:56]),
                         net=cents(line[114:124]))
    files[name] = found
print(json.dumps(files))
)";

class AustrianQuarter : public EmptyWindowTest {
 protected:
  AustrianQuarter() {
    const CountryDefaults austria = Installer::countryNamed("A");
    oSettings.store(&Settings::CountryCode, "A");
    oSettings.store(&Settings::Mwst2, austria.normalRate);
    oSettings.store(&Settings::mwst1, austria.reducedRate);
    shop.clock.set(QDateTime({2027, 1, 8}, {9, 0}));
    oSettings.store(&Settings::EldaSendPath, shop.path("elda"));
    makeFolder(shop.path("elda"));
    session.rows<Filialen>(Filialen::fil_nr == 1)
        .update({Filialen::kurzname.to("Wels"), Filialen::abmit_nr.to(1), Filialen::rechfosort.to("125"),
                 Filialen::rechyear.to(true), Filialen::rechmonth.to(true), Filialen::rechnum.to(true),
                 Filialen::rechvalue.to("0"), Filialen::vpnr3.to("123456"), Filialen::vpadr.to("7"),
                 Filialen::atunr.to("ATU12345678"), Filialen::iban1.to("AT611904300234573201")});
    session.insert<Kadress>({Kadress::kasse.to("ÖGK"), Kadress::titel1.to("Österreichische Gesundheitskasse"),
                             Kadress::deckblatt.to("kk_deckbl"), Kadress::ber3.to("kk_abr"),
                             Kadress::liste.to("kk_liste")});
  }

  /// A hearing-aid claim of the fourth quarter as the claim form stores it: positions of material at 20 %.
  Row<KaAb> claim(const QString& name, const std::vector<Decimal>& aids) {
    Row<KaAb> row{KaAb::filiale.to(1),
                  KaAb::kasse.to("ÖGK"),
                  KaAb::gruppe.to("1"),
                  KaAb::formular.to(3),
                  KaAb::status.to("ZAB"),
                  KaAb::monat.to("24_4 QUARTAL"),
                  KaAb::jahr.to(2026),
                  KaAb::datum.to(QDate(2026, 11, 3)),
                  KaAb::vodatum.to(QDate(2026, 10, 20)),
                  KaAb::abgabdat.to(QDate(2026, 11, 24)),
                  KaAb::vpnrarzt.to(4711),
                  KaAb::selbsver.to(true),
                  KaAb::kaname.to(name),
                  KaAb::kavorname.to("Anna"),
                  KaAb::kavers_nr.to("1234"),
                  KaAb::kagebdat.to(QDate(1950, 2, 1)),
                  KaAb::lkz.to("AUT")};
    Decimal gross;
    for (size_t i = 0; i < aids.size(); ++i) {
      const QString n = QString::number(i + 1);
      row.setValue(*tableOf<KaAb>()->find("pos_" + n), QString("13.20.01.000%1").arg(n));
      row.setValue(*tableOf<KaAb>()->find("anz_" + n), 1);
      row.setValue(*tableOf<KaAb>()->find("brutto" + n), aids[i]);
      row.setValue(*tableOf<KaAb>()->find("matuza" + n), 20);
      gross += aids[i];
    }
    const Decimal vat = (gross * 20 / 120).rounded();
    row.assign({KaAb::btto.to(gross), KaAb::ntto.to(gross - vat), KaAb::mwst.to(vat), KaAb::za_betrag.to(gross)});
    return session.insert(row);
  }

  std::vector<Printout> bill(const std::function<void(Screen)>& work) {
    user.inDialog("abrechkk", [&](Screen window) {
      window.choose("comboMonat", "4. Quartal");
      window.choose("comboJahr", "2026");
      window.choose("comboFiliale", "Wels");
      work(window);
      window.close();
    });
    DoFormRetVal(windows::abrechkk, {});
    user.told();
    return std::exchange(user.printers.jobs, {});
  }
  QJsonObject eldaFiles() {
    return QJsonDocument::fromJson(runPython(eldaReader, {shop.path("elda")}).toUtf8()).object();
  }
};

// Two claims billed, 2 × 1.000,00 and 120,00; the second's billing taken back, its work changed to 135,00 and billed
// as an invoice of its own: each invoice bills what it holds, in its file, on its printout and in the overview.
TEST_F(AustrianQuarter, TheFourthQuarterIsBilledAndACorrectedClaimIsBilledAnew) {
  claim("Hofer", {1000, 1000});
  const Row<KaAb> corrected = claim("Wimmer", {120});
  const std::vector<Printout> printed = bill([&](Screen window) {
    user.willAnswer("Drucken");
    window.click("Abrechnen");
  });
  QString text;
  for (const Printout& job : printed) text += job.text + '\n';
  QJsonObject files = eldaFiles();
  ASSERT_EQ(files.size(), 1) << QJsonDocument(files).toJson().toStdString();
  QJsonObject first = files.begin()->toObject();
  const QString firstNumber = first["rechnr"].toString();
  EXPECT_EQ(first["claims"].toInt(), 2);
  // The VAT of the invoice is its sum's share, rounded once; the aids' nets are what their VAT leaves.
  EXPECT_EQ(first["total"].toString() + " " + first["vat"].toString() + " " + first["net"].toString(),
            "2120 353.33 1766.67");
  EXPECT_EQ(QJsonDocument(first["aids"].toArray()).toJson(QJsonDocument::Compact),
            R"([["2000","1666.67","333.33"],["120","100","20"]])");
  EXPECT_THAT(text.toStdString(), HasSubstr("Abrechnung Nr. " + firstNumber.toStdString()));
  EXPECT_THAT(text.toStdString(), HasSubstr("MwSt 20 % auf € 1.766,67 € 353,33"));

  // The second claim is taken back on the desk, corrected and billed again.
  Screen desk = open(windows::wHauptFormKK);
  desk.choose("comboStatus", "Alle");
  user.willChoose({"Rechnungsnummer löschen!"});
  desk.grid("grdka_ab").rightClick("Wimmer");
  desk.close();
  session.rows<KaAb>(KaAb::ka_ab_id == corrected[KaAb::ka_ab_id])
      .update({KaAb::brutto1.to(135), KaAb::btto.to(135), KaAb::ntto.to(112.5_dec), KaAb::mwst.to(22.5_dec),
               KaAb::za_betrag.to(135)});
  bill([&](Screen window) {
    user.willAnswer("Drucken");
    window.click("Abrechnen");
  });
  // The first invoice's file written again holds what the invoice still holds.
  QFile::remove(shop.path("elda/ÖGK_" + firstNumber + "_V230.txt"));
  bill([&](Screen window) {
    window.tick("chkRePrint");
    window.choose("comboRePrint", firstNumber);
    window.tick("chkEldaOnly");
    user.willAnswer("Neu schreiben");
    window.click("Abrechnen");
  });
  files = eldaFiles();
  ASSERT_EQ(files.size(), 2) << QJsonDocument(files).toJson().toStdString();
  std::map<QString, QString> billed;
  for (const QJsonValue& file : files)
    billed[file.toObject()["rechnr"].toString()] = file.toObject()["total"].toString();
  EXPECT_EQ(billed[firstNumber], "2000");

  // The overview lists the quarter's invoices under its first month, each open by what its file bills.
  Screen overview = open(windows::rechall);
  overview.choose("comboBranchenart", "KrKasse");
  overview.choose("combomonat", "10/2026");
  const GridDriver invoices = overview.grid("grdkassengrid");
  ASSERT_EQ(invoices.rows().size(), 2) << user.told().toStdString();
  for (const auto& [rechnr, total] : billed) {
    invoices.choose(rechnr);
    const QString amount = formatMoney(Decimal::parse(total).value());
    EXPECT_EQ(invoices.cell("Betrag") + " " + invoices.cell("offen"), amount + " " + amount) << rechnr.toStdString();
  }
}

// The first quarter's takings at 20 % and 10 %, closed day by day and exported: each day's VAT is its takings' share,
// rounded once, in its closing as the journal gives it; each goods group's VAT in the summaries that of its sum over
// the quarter. A sum of rounded parts may lie a cent beside the share of their sum, which no file states as a total.
class AustrianFirstQuarter : public WindowTest {
 protected:
  AustrianFirstQuarter() {
    const CountryDefaults austria = Installer::countryNamed("A");
    oSettings.store(&Settings::CountryCode, "A");
    oSettings.store(&Settings::Mwst2, austria.normalRate);
    oSettings.store(&Settings::mwst1, austria.reducedRate);
    oSettings.store(&Settings::geldzaehlen, 0);
    session.rows<Wgruppen>(Wgruppen::kurznam == "HB").update({Wgruppen::p_mwst.to(10)});
    session.rows<Bonstati>(Bonstati::losung == 0).update({Bonstati::losung.to(1)});  // the sample shop's days
  }
  QString exportQuarter(const QString& kind) {
    const QString folder = shop.path("fibu-" + QString::number(++exports_));
    const Screen window = open(windows::export2fibu);
    window.type("txtExportPath", folder);
    window.choose("comboFiliale", "Alle");
    window.type("txtDateFrom", "01.01.2027");
    window.type("txtDateTo", "31.03.2027");
    window.choose("optExport", kind);
    window.click("exportieren");
    EXPECT_THAT(user.told(), HasText("wurden exportiert")) << kind.toStdString();
    window.close();
    return folder;
  }
  int exports_ = 0;
};

TEST_F(AustrianFirstQuarter, EachDaysAndEachGroupsVatIsTheShareOfItsSum) {
  open(windows::launcher);
  QStringList closings;
  for (const QDate day : {QDate(2027, 1, 15), QDate(2027, 2, 16), QDate(2027, 3, 17)}) {
    shop.clock.set({day, {17, 0}});
    oLauncher()->openprog("kassa");
    const Screen till = window("dIzaraZiDuviz");
    for (const auto& [amount, group] : {std::pair{"10,03", "Handelsware"}, {"10,05", "Batterien"}}) {
      till.typeOnly("txtEingabe", amount);
      till.click(group);
    }
    payOnTheStandardReceipt(user, till);
    user.inDialog("losung", [](Screen closing) { closing.click("Enter"); });
    till.click("Tagesende");
    closings << printed();
    till.close();
  }
  // 10,03 holds 1,67 of VAT at 20 % and 10,05 holds 0,91 at 10 %; each closing states its day's.
  for (const QString& closing : closings) {
    EXPECT_THAT(closing, HasText("20 % 1,67 10,03"));
    EXPECT_THAT(closing, HasText("10 % 0,91 10,05"));
  }

  const QString journal = exportQuarter("Fiskaljournal aller Filialen");
  const QStringList journals = QDir(journal).entryList({"fiskaljournal*.csv"}, QDir::Files);
  ASSERT_EQ(journals.size(), 1);
  EXPECT_EQ(runPython(R"(
import csv, sys
from collections import defaultdict
from decimal import Decimal, ROUND_HALF_UP
def share(gross, rate): return (gross * rate / (100 + rate)).quantize(Decimal('0.01'), ROUND_HALF_UP)
with open(sys.argv[1], encoding='cp1252', newline='') as file:
    rows = [row for row in csv.DictReader(file) if not row['bemerkung'].startswith('STORNO')]
days, quarter = defaultdict(Decimal), defaultdict(Decimal)
for row in rows:
    rate = Decimal(row['p_mwst'])
    days[(row['datum'], rate)] += Decimal(row['betrag'])
    quarter[rate] += Decimal(row['betrag'])
for rate in sorted(quarter, reverse=True):
    print(int(rate), sum(share(gross, rate) for (day, r), gross in days.items() if r == rate), share(quarter[rate], rate))
)",
                      {QDir(journal).filePath(journals[0])})
                .trimmed(),
            "20 5.01 5.02\n10 2.73 2.74");

  const QString summary = exportQuarter("Summen je Warengruppe");
  const QStringList summaries = QDir(summary).entryList(QDir::Files);
  ASSERT_FALSE(summaries.isEmpty());
  QStringList taxes;
  for (const QString& file : summaries)
    taxes << runPython(R"(
import csv, sys
with open(sys.argv[1], encoding='cp1252', newline='') as file:
    for row in csv.DictReader(file, delimiter=';'):
        if row.get('satzart') == '0': print(row.get('mwst') or row.get('prozent'), row['betrag'], row['steuer'])
)",
                       {QDir(summary).filePath(file)})
                 .trimmed();
  // The net and the VAT of each group's quarter, as the adviser books them.
  EXPECT_THAT(taxes.join("\n"), HasText("20 -25,07 -5,02"));
  EXPECT_THAT(taxes.join("\n"), HasText("10 -27,41 -2,74"));
}

}  // namespace

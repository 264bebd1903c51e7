// A German optician chain's first quarter: Kassel with a register and its office made the second one, Göttingen in an
// installation of its own, on one set of data. Each drawer books its float once, the goods group "Umsatz mit MwSt."
// is sold at 19 % and, once its rate is changed, at 7 %, and the quarter's "Summen je Warengruppe" is read back by a
// reader of its own, rate by rate.

#include <QJsonDocument>
#include <QJsonObject>

#include "core/clock.h"
#include "core/files.h"
#include "core/settings.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/procedures/workstations.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/buch.h"
#include "data/tables/money/filialkonto.h"
#include "money/cashbook/rules/cash_book.h"
#include "money/closing/rules/closing.h"
#include "money/exports/rules/summary_export.h"
#include "money/register/rules/receipt.h"
#include "money/register/rules/receipt_lines.h"
#include "shop/test_shop.h"
#include "support/folders.h"
#include "support/independent_readers.h"

namespace {

using B = Bonstati;
using testing::HasSubstr;

/// Per VAT rate of a summary file: its gross amount, its VAT, the VAT that each line's own gross holds at the line's
/// rate, summed, and the lines; and whether every line's counter account is the branch's cash account.
const char summaryReader[] = R"(
import csv, json, sys
from decimal import Decimal, ROUND_HALF_UP
rates = {}
with open(sys.argv[1], encoding='cp1252', newline='') as file:
    for row in csv.DictReader(file, delimiter=';'):
        net, vat, rate = Decimal(row['betrag'].replace(',', '.')), Decimal(row['steuer'].replace(',', '.')), row['mwst']
        gross = -(net + vat)
        share = (gross * Decimal(rate) / (100 + Decimal(rate))).quantize(Decimal('0.01'), ROUND_HALF_UP)
        found = rates.setdefault(rate, {'gross': Decimal(0), 'vat': Decimal(0), 'share': Decimal(0), 'lines': 0})
        found['gross'] += gross; found['vat'] -= vat; found['share'] += share; found['lines'] += 1
        found.setdefault('counter', set()).add(row['gkto'] + '@' + row['kost'])
print(json.dumps({rate: {k: (sorted(v) if isinstance(v, set) else str(v)) for k, v in found.items()}
                  for rate, found in rates.items()}))
)";

class GermanChainQuarter : public testing::TestWithParam<TestShop::Storage> {
 protected:
  GermanChainQuarter() {
    shop.clock.set(QDateTime({2027, 1, 4}, {8, 0}));
    openShop(kassel(), "PC1");
    const CountryDefaults germany = Installer::countryNamed("D");
    oSettings.store(&Settings::CountryCode, "D");
    oSettings.store(&Settings::Mwst2, germany.normalRate);
    oSettings.store(&Settings::mwst1, germany.reducedRate);
    oSettings.store(&Settings::geldzaehlen, 1);
    Session session;
    session.rows<Filialen>(Filialen::fil_nr == 1)
        .update({Filialen::kurzname.to("Kassel"), Filialen::wechslgeld.to(150)});
    Row<Filialen> goettingen = session.find<Filialen>(Filialen::fil_nr == 1).value();
    goettingen.assign({Filialen::fil_nr.to(2), Filialen::kurzname.to("Göttingen"), Filialen::wechslgeld.to(100)});
    session.insert(goettingen);
    session.rows<Wgruppen>(Wgruppen::kurznam == "UM").update({Wgruppen::p_mwst.to(19)});
    // Each branch's lines book against its own cash account.
    for (const auto& [branch, cash] : {std::pair{1, "1000"}, {2, "1010"}})
      session.insert<Filialkonto>(
          {Filialkonto::filiale.to(branch), Filialkonto::filkto.to("4000"), Filialkonto::gegkto.to(cash)});
    closeShop();
    Installer(goettingenRoot.path()).installBranch(sourcePath("delivery"), shop.path(), 2, "KASSA-GOE");
    // The office in Kassel becomes its second register.
    openShop(kassel(), "PC2");
    makeCashRegister(Session());
    closeShop();
  }
  ~GermanChainQuarter() override { closeShop(); }

  QString kassel() const { return Installer::programFolder(shop.path()); }
  QString goettingen() const { return Installer::programFolder(goettingenRoot.path()); }

  /// A cash sale of one piece of the group at the register that the workstation is.
  void sell(const QString& group, Decimal price) {
    Session session;
    const Rows<B> lines{money::groupLine(money::programGroup(session, group), price, money::vatRatesOfSettings())};
    money::storeReceiptLines(session, {.lines = lines, .payment = {"Bar", "AB", price}}, money::vatRatesOfSettings());
    sold[session.rows<Bonstati>().last().value()[B::p_mwst].toString()] += price;
  }

  /// Closes the register's open days, its drawer counted as holding its float and the cash, and takes the deposit to
  /// the bank. Answers what the count advised.
  QString close(Decimal drawerFloat) {
    Session session;
    const Decimal counted = drawerFloat + money::closingSheet(session, money::openLines()).cash();
    const QString advice = money::closingSheet(session, money::openLines(), counted).advice;
    money::closeDays(session, money::closingSettings(), {.cashier = "AB", .counted = counted});
    if (counted > drawerFloat)
      money::postEntry(session, {Buch::text.to(money::closingDepositText), Buch::soll.to(counted - drawerFloat),
                                 Buch::bearbeiter.to("AB"), Buch::mwstproz.to(19)});
    return advice;
  }

  TestShop shop{TestShop::Empty, GetParam()};
  QTemporaryDir goettingenRoot;
  /// What was rung up at each rate.
  std::map<QString, Decimal> sold;
};

TEST_P(GermanChainQuarter, EachDrawerBooksItsFloatOnceAndTheQuarterIsExportedRateByRate) {
  struct Register {
    QString program, workstation;
    Decimal drawerFloat;
  };
  const Register registers[] = {{kassel(), "PC1", 150}, {kassel(), "PC2", 150}, {goettingen(), "KASSA-GOE", 100}};
  for (const int month : {1, 2, 3}) {
    shop.clock.set(QDateTime({2027, month, 15}, {17, 0}));
    if (month == 2) {
      openShop(kassel(), "PC1");
      Session().rows<Wgruppen>(Wgruppen::kurznam == "UM").update({Wgruppen::p_mwst.to(7)});
    }
    for (const Register& at : registers) {
      SCOPED_TRACE(testing::Message() << at.workstation.toStdString() << " in month " << month);
      openShop(at.program, at.workstation);
      // The float, once for each drawer, from the bank and so without VAT: Kassel's office books it after its first
      // closing, which reminds of it.
      const auto bookFloat = [&] {
        Session session;
        const Row<Buch> booked =
            money::postEntry(session, {Buch::text.to("Abhebung Bank"), Buch::haben.to(at.drawerFloat),
                                       Buch::mwstproz.to(19), Buch::bearbeiter.to("AB")})
                .row;
        EXPECT_EQ(booked[Buch::mwstproz], 0);
      };
      const bool floatLater = month == 1 && at.workstation == "PC2";
      if (month == 1 && !floatLater) bookFloat();
      sell("UM", month == 1 ? 14 : 12.80_dec);
      sell("HW", 31 + month);
      const std::string advice = close(at.drawerFloat).toStdString();
      if (floatLater) {
        EXPECT_THAT(advice, HasSubstr("Das Wechselgeld von 150,00 dieser Lade (Kassa 2) steht noch nicht"));
        bookFloat();
      } else {
        EXPECT_THAT(advice, testing::Not(HasSubstr("Wechselgeld von")));
      }
    }
  }

  openShop(kassel(), "PC1");
  Session session;
  // The two drawers of Kassel hold their floats, Göttingen's its one, and so does each branch's book.
  EXPECT_EQ(session.rows<Buch>(Buch::filiale == 1).last().value()[Buch::saldo], 300);
  EXPECT_EQ(session.rows<Buch>(Buch::filiale == 2).last().value()[Buch::saldo], 100);
  const QList<QString> numbers = session.rows<Buch>().distinct(Buch::belegnr);
  EXPECT_EQ(numbers.size(), session.rows<Buch>().count()) << "no voucher number twice in the chain";
  EXPECT_EQ(session.rows<B>(B::kassa_nr == 2 && B::filiale == 1).count(), 6);

  money::Fibu quarter = money::Fibu::of({{2027, 1, 1}, {2027, 3, 31}}, 0);
  quarter.ExportPath = shop.path("fibu/");
  const QString file =
      money::exportSummary(session, quarter, money::SummaryForm::bmdexport_standard, money::Summary::Sales);
  const QJsonObject rates = QJsonDocument::fromJson(runPython(summaryReader, {file}).toUtf8()).object();
  ASSERT_EQ(rates.keys(), (QStringList{"19", "7"})) << QJsonDocument(rates).toJson().toStdString();
  for (const QString& rate : rates.keys()) {
    SCOPED_TRACE(rate.toStdString());
    const QJsonObject found = rates[rate].toObject();
    EXPECT_EQ(found["gross"].toString(), sold.at(rate).toString(2));
    EXPECT_EQ(found["vat"].toString(), found["share"].toString()) << "each line's VAT is its own sum's";
    EXPECT_EQ(found["counter"].toVariant().toStringList(), (QStringList{"1000@1", "1010@2"}));
  }
  // A line for each group, branch and rate: "Umsatz mit MwSt." twice in each branch, "Handelsware" once.
  EXPECT_EQ(rates["19"].toObject()["lines"].toString(), "4");
  EXPECT_EQ(rates["7"].toObject()["lines"].toString(), "2");
}

INSTANTIATE_TEST_SUITE_P(, GermanChainQuarter, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

}  // namespace

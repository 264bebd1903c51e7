// A German hearing-aid chain's month: Regensburg with an office, Straubing in an installation of its own, two
// insurers. Claims typed in each branch are billed per branch after a preview, and what the billing writes is read
// back by readers of its own: the billing files by a script that knows only their record layout, the printouts by
// pdftotext.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "core/files.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/frame/pwsource.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/money/buch.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/application.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/insurers.h"
#include "frame/contracts/launcher.h"
#include "frame/contracts/money.h"
#include "frame/error_handler.h"
#include "frame/theme.h"
#include "printing/printed.h"
#include "support/folders.h"
#include "support/independent_readers.h"
#include "walks/register_steps.h"

namespace {

using testing::HasSubstr;

/// Per billing file: its invoice number and totals, the sums of its claims' records, and the countries it names.
const char eldaReader[] = R"(
import json, os, sys
def cents(text): return int(text) / 100
files = {}
for name in sorted(os.listdir(sys.argv[1])):
    with open(os.path.join(sys.argv[1], name), 'rb') as raw: lines = raw.read().decode('cp1252').split('\r\n')
    assert lines.pop() == '', name
    assert all(len(line) == 128 for line in lines), name
    found = {'claims': 0, 'share': 0, 'vat': 0, 'aidGross': 0, 'aidNet': 0, 'countries': []}
    for line in lines[1:-1]:
        kind = line[20:22]
        if kind == '06': found['countries'].append(line[22:25])
        if kind == '32':
            found['aidGross'] += cents(line[56:66])
            found['aidNet'] += cents(line[66:76])
        if kind == '34':
            found['claims'] += 1
            found['share'] += cents(line[22:32])
            found['vat'] += cents(line[32:40])
        if kind == '36':
            found.update(rechnr=line[22:32], total=cents(line[38:48]), totalVat=cents(line[48:56]))
    files[name] = found
print(json.dumps(files))
)";

// Shares one set of data between two program installations, so a row typed in one branch is seen
// from the other. The constructor ends with no shop open, and a test has to call workAt before it
// opens a window or types a claim. User input is scripted: answers and dialog scripts are queued
// on user before the click or call that needs them.
class HearingChainMonth : public testing::Test {
 protected:
  HearingChainMonth() {
    // The function-local static runs prepareUserInterface once per process, however many tests
    // construct this fixture. The comma expression only gives the call a value to initialise with.
    [[maybe_unused]] static const bool prepared = (prepareUserInterface(), true);
    setTheme({});
    workContext() = {};
    // A date in March makes February a finished month for the claims. The cash book test sets the
    // clock again for itself.
    shop.clock.set(QDateTime({2026, 3, 6}, {9, 0}));
    // As "Programmeinstellungen" makes a shop a German one.
    const CountryDefaults germany = Installer::countryNamed("D");
    oSettings.store(&Settings::CountryCode, "D");
    oSettings.store(&Settings::Mwst2, germany.normalRate);
    oSettings.store(&Settings::mwst1, germany.reducedRate);
    // The billing files go to a folder inside this test's own shop. The reader script lists
    // whatever is in that folder and the test expects exactly four files, so nothing else may be
    // written there.
    oSettings.store(&Settings::EldaSendPath, shop.path("elda"));
    makeFolder(shop.path("elda"));
    Session session;
    session.rows<Filialen>(Filialen::fil_nr == 1)
        .update({Filialen::kurzname.to("Regensburg"), Filialen::titel.to("Hörakustik"), Filialen::name1.to("Brunner"),
                 Filialen::strasse.to("Maximilianstraße 12"), Filialen::plz.to("93047"), Filialen::ort.to("Regensburg"),
                 Filialen::vpnr3.to("471104"), Filialen::vpadr.to("1"), Filialen::iban1.to("DE02750500000000123456"),
                 Filialen::wechslgeld.to(200)});
    // The second branch starts as a copy of the first, so the update above has to come first:
    // title, owner name, vpadr and bank account are taken over from it. Whatever must differ is
    // assigned here, the float among it, which would otherwise be copied as 200.
    Row<Filialen> straubing = session.find<Filialen>(Filialen::fil_nr == 1).value();
    straubing.assign({Filialen::fil_nr.to(2), Filialen::abmit_nr.to(2), Filialen::kurzname.to("Straubing"),
                      Filialen::strasse.to("Ludwigsplatz 3"), Filialen::plz.to("94315"), Filialen::ort.to("Straubing"),
                      Filialen::vpnr3.to("471105"), Filialen::wechslgeld.to(Decimal())});
    session.insert(straubing);
    for (const auto& [kasse, name, street, place] :
         {std::tuple<QString, QString, QString, QString>{"AOK", "AOK Bayern", "Carl-Wery-Straße 28", "81739 München"},
          {"TK", "Techniker Krankenkasse", "Bramfelder Straße 140", "22305 Hamburg"}})
      session.insert<Kadress>({Kadress::kasse.to(kasse), Kadress::titel1.to(name), Kadress::strasse.to(street),
                               Kadress::plz.to(place.left(5)), Kadress::ort.to(place.mid(6)),
                               Kadress::deckblatt.to("kk_deckbl"), Kadress::ber3.to("kk_abr"),
                               Kadress::liste.to("kk_liste")});
    // The owner may do everything; the trainee neither sees purchase prices nor opens or books the cash book.
    QString trainee(100, '1');
    // A rights string holds one character per right, at the record number of the right's row less
    // one: a right in record 7 is switched off by clearing index 6. The right is asked before its
    // row is looked up, and value() throws if there is no such row.
    for (const char* right : {"bonitat", "kabuch", "newbuch", "editbuch"}) {
      askRight(right);
      trainee[session.find<Pwsource>(Pwsource::pwkurz.is(right)).value().recno() - 1] = '0';
    }
    for (const auto& [kurz, name, rights] :
         {std::tuple<QString, QString, QString>{"AB", "Brunner", QString(100, '1')}, {"LZ", "Zeller", trainee}})
      session.insert<Employ>({Employ::em_kurz.to(kurz), Employ::em_name.to(name), Employ::pwable.to(true),
                              Employ::em_pass.to("geheim"), Employ::em_pwcode.to(rights)});
    // The shop is closed before the second installation is made on its data. Branch 2 is already
    // in the branch table by then.
    closeShop();
    Installer(straubingRoot.path()).installBranch(sourcePath("delivery"), shop.path(), 2, "KASSA-SR");
  }
  // This body runs while shop, straubingRoot and user still exist. The user is told to cancel
  // first, so that a question raised while the windows close does not wait for a scripted answer.
  ~HearingChainMonth() override {
    user.cancelsTheRest();
    oApp.closeWindows();
  }

  // Windows belong to the shop they were opened in, so they are closed before another installation
  // is opened. A Screen obtained earlier must not be used after this call.
  void workAt(const QString& root, const QString& workstation) {
    oApp.closeWindows();
    openShop(Installer::programFolder(root), workstation);
  }
  // These two give the installation's root, not its program folder, which workAt derives itself.
  QString regensburg() const { return shop.path(); }
  QString straubing() const { return straubingRoot.path(); }

  /// A claim of February for two hearing aids, typed on the claims desk with all that its billing needs.
  void typeClaim(const QString& kasse, const QString& name, const QString& material) {
    // Insurer, month and form are chosen on the desk and not in the claim dialog, so they have to
    // be set before the new record is asked for. The billing test's count of claims with formular
    // 3 relies on that.
    Screen desk(DoForm(windows::wHauptFormKK, {}));
    desk.choose("txtKasse", kasse);
    desk.choose("comboMonat", "Februar");
    desk.choose("comboFormular", "3");
    // This only registers the script. It runs when the click on "neuen Datensatz" below opens the
    // dialog, so it must be in place before that click.
    user.inDialog("custkk_d", [&](Screen claim) {
      claim.type("txtKaName", name);
      for (const auto& [field, text] : {std::pair{"txtKaVorname", "Anna"},
                                        {"txtKaVers_Nr", "A123456789"},
                                        {"txtKaGebdat", "01.02.1950"},
                                        {"txtKassnum", "99"}})
        claim.type(field, text);
      claim.tick("Selbstversichert");
      const GridDriver positions = claim.grid("grdcurKa_Ab");
      // Both aids get the same price, so the typed material counts twice in the claim. The 19 is
      // entered by keyboard in the cell that Tab reaches after Material, and the second Tab leaves
      // that cell.
      for (int aid = 0; aid < 2; ++aid) {
        positions.choose(aid).type(" Position", "13.20.01.0001").type("Material", material);
        positions.press(Qt::Key_Tab).keys("19").press(Qt::Key_Tab);
      }
      claim.choose("comboSb", "2 HG");
      // The status makes the claim one that billing picks up; billing later turns ZAB into ABG.
      claim.choose("comboStatus", "zur Abrechnung ZAB");
      claim.click("speichern und zurück");
    });
    desk.click("neuen Datensatz");
    desk.close();
  }

  TestShop shop{TestShop::Empty};
  QTemporaryDir straubingRoot;
  ScriptedUser user;
};

// Five claims give four invoices, one for each pair of branch and insurer: Hofmann and Wimmer
// share Regensburg's AOK invoice, while Gruber, Schmid and Huber have one each.
TEST_F(HearingChainMonth, BillsEachBranchAfterAPreviewAndItsFilesAgreeWithItsPrintouts) {
  workAt(regensburg(), "PC2");
  typeClaim("AOK", "Hofmann", "784,94");
  typeClaim("AOK", "Wimmer", "1.250,00");
  typeClaim("TK", "Gruber", "999,00");
  workAt(straubing(), "KASSA-SR");
  typeClaim("AOK", "Schmid", "784,94");
  typeClaim("TK", "Huber", "1.560,00");
  EXPECT_EQ(Session().rows<KaAb>(KaAb::status == "ZAB" && KaAb::formular == 3).count(), 5);

  const QRegularExpression invoiceNumber("Abrechnung Nr\\. (\\S+)");
  // Keeps the order of printing and keeps repeats, so comparing two results also compares how
  // often and in which order the numbers are printed.
  const auto numbersIn = [&](const std::vector<Printout>& jobs) {
    QStringList numbers;
    for (const Printout& job : jobs)
      for (auto found = invoiceNumber.globalMatch(job.text); found.hasNext();) numbers << found.next().captured(1);
    return numbers;
  };
  std::map<QString, QString> printedOf;  // billing branch: the text of its printouts, as pdftotext reads them
  for (const auto& [root, workstation, branch] :
       {std::tuple{regensburg(), "PC2", "Regensburg"}, {straubing(), "KASSA-SR", "Straubing"}}) {
    workAt(root, workstation);
    // Runs the billing window once and returns only that run's printouts: the exchange leaves the
    // job list empty for the next call. The answer is queued before "Abrechnen" because the click
    // itself raises the question, and told() discards the run's messages.
    const auto bill = [&](const QString& answer) {
      user.inDialog("abrechkk", [&](Screen window) {
        window.choose("comboMonat", "Februar");
        window.choose("comboJahr", "2026");
        window.choose("comboFiliale", branch);
        user.willAnswer(answer);
        window.click("Abrechnen");
        window.close();
      });
      DoFormRetVal(windows::abrechkk, {});
      user.told();
      return std::exchange(user.printers.jobs, {});
    };
    // Counts over both branches, hence the comparison with a count taken before: when Straubing's
    // turn comes, Regensburg's three claims already have their numbers.
    const auto billed = [] { return Session().rows<KaAb>(KaAb::rechnr.isFilled()).count(); };
    const auto billedBefore = billed();
    const std::vector<Printout> preview = bill("Anzeigen");
    EXPECT_EQ(billed(), billedBefore) << "a preview issues nothing";
    // With no jobs this loop would check nothing. The comparison of invoice numbers below, with
    // its demand for two of them, is what proves that the preview printed something.
    for (const Printout& job : preview)
      for (const QString& page : job.pages) EXPECT_THAT(page.toStdString(), HasSubstr("VORSCHAU · keine Rechnung"));
    const std::vector<Printout> printed = bill("Drucken");
    // The preview shows the numbers that the real run then issues, which holds only as long as
    // nothing else is billed between the two.
    EXPECT_EQ(numbersIn(preview), numbersIn(printed)) << branch;
    EXPECT_EQ(numbersIn(printed).size(), 2) << branch;
    for (const Printout& job : printed) printedOf[branch] += job.text + '\n';
    EXPECT_THAT(printedOf[branch].toStdString(), testing::Not(HasSubstr("VORSCHAU")));
  }
  EXPECT_EQ(Session().rows<KaAb>(KaAb::status == "ABG").distinct(KaAb::rechnr).size(), 4);

  const QJsonObject files = QJsonDocument::fromJson(runPython(eldaReader, {shop.path("elda")}).toUtf8()).object();
  ASSERT_EQ(files.size(), 4) << QJsonDocument(files).toJson().toStdString();
  for (const QString& name : files.keys()) {
    const QJsonObject file = files[name].toObject();
    SCOPED_TRACE(name.toStdString());
    const double total = file["total"].toDouble(), vat = file["totalVat"].toDouble();
    // The amounts went through binary floating point in the script and in JSON, so the tolerance
    // is a tenth of a cent: it allows for that noise but not for a missing cent.
    EXPECT_NEAR(file["share"].toDouble(), total, 0.001);
    // VAT is rounded claim by claim, so the sum may drift from the invoice's VAT by about a cent
    // per claim: 0.022 for an invoice with two claims.
    EXPECT_NEAR(file["vat"].toDouble(), vat, 0.011 * file["claims"].toDouble());
    // The VAT is contained in the gross total. A total of 3,100.00 gives 3,100 × 19 / 119 =
    // 494.958, billed as 494.96, which is within the half cent that rounding can cost.
    EXPECT_NEAR(vat, total * 19 / 119, 0.006);
    for (const auto& country : file["countries"].toArray()) EXPECT_EQ(country.toString(), "DEU");
    // The cover sheet and the list state what the file bills, and its VAT.
    const QString rechnr = file["rechnr"].toString();
    // The fifth and sixth characters of the invoice number tell the branch: "01" there selects
    // Regensburg's printouts, anything else Straubing's.
    const QString text = printedOf[rechnr.mid(4, 2) == "01" ? "Regensburg" : "Straubing"];
    const auto money = [](double amount) { return formatMoney(Decimal::fromDouble(amount, 2)).toStdString(); };
    EXPECT_THAT(text.toStdString(), HasSubstr("Abrechnung Nr. " + rechnr.toStdString()));
    EXPECT_THAT(text.toStdString(), HasSubstr("Rechnungsbetrag (Kassenleistung brutto) € " + money(total)));
    // Built from the file's figures, net first: for 3,100.00 with 494.96 VAT the net is 2,605.04.
    const std::string rate = "MwSt 19 % auf € " + money(total - vat) + " € " + money(vat);
    const size_t cover = text.toStdString().find(rate);
    // This has to stop the test: npos + 1 is 0, so the second search would start over from the
    // beginning.
    ASSERT_NE(cover, std::string::npos) << text.toStdString();
    EXPECT_NE(text.toStdString().find(rate, cover + 1), std::string::npos) << "on the list too";
  }

  // The invoices are followed in the invoice overview at once, with what they bill.
  Screen overview(DoForm(windows::rechall, {}));
  overview.choose("comboBranchenart", "KrKasse");
  overview.choose("combomonat", "02/2026");
  overview.choose("comboOffen", "offen");
  const GridDriver invoices = overview.grid("grdkassengrid");
  ASSERT_EQ(invoices.rows().size(), 4) << user.told().toStdString();
  // Nothing has been paid yet, so the open amount of an invoice is the full total in its file.
  for (const QString& name : files.keys()) {
    invoices.choose(files[name].toObject()["rechnr"].toString());
    EXPECT_EQ(invoices.cell("offen"), formatMoney(Decimal::fromDouble(files[name].toObject()["total"].toDouble(), 2)));
  }
  overview.close();
}

// Each register sells and closes its days; the float that each branch books, the trainee is refused and the owner
// signs in for; the voucher numbers of the two cash books never meet.
TEST_F(HearingChainMonth, EachBranchSellsClosesAndBooksItsFloatUnderVoucherNumbersOfItsOwn) {
  for (const auto& [root, workstation] : {std::pair{regensburg(), "PC1"}, {straubing(), "KASSA-SR"}}) {
    SCOPED_TRACE(workstation);
    workAt(root, workstation);
    // The first pass leaves the clock at 4 March, so it is put back before the register opens;
    // both branches then work the same three days.
    shop.clock.set(QDateTime({2026, 3, 2}, {8, 0}));
    Screen(DoForm(windows::launcher));
    oLauncher()->openprog("kassa");
    const Screen till(findWindow("dIzaraZiDuviz"));
    // Login and menu choice are queued before the click on "Kassabuch", which uses them. The
    // trainee's refusal is read before the owner's answers are queued, so the message cannot come
    // from the second attempt.
    willLogIn(user, "LZ", "geheim");
    user.willChoose({"Einnahme buchen"});
    till.click("Kassabuch");
    EXPECT_THAT(user.told(), HasText("Zugriff nicht gestattet!"));
    willLogIn(user, "AB", "geheim");
    user.willChoose({"Einnahme buchen"});
    user.inDialog("ausgabe", [&](Screen entry) {
      entry.type("txtBetrag", "200");
      entry.type("comboText", "Abhebung Bank");
      entry.click("speichern und zurück");
    });
    till.click("Kassabuch");
    // On day 2 the sale is 42 and the count 242, the float of 200 plus the sale. Day 3 is exact at
    // 243 only because the 42 were deposited; otherwise the drawer would have to hold 200 + 42 +
    // 43 = 285.
    for (const int day : {2, 3, 4}) {
      shop.clock.set(QDateTime({2026, 3, day}, {17, 0}));
      till.typeOnly("txtEingabe", QString::number(40 + day));
      till.click("Handelsware");
      payOnTheStandardReceipt(user, till);
      // The count and the closing result are both opened by "Tagesende", so both scripts are
      // registered before that click.
      user.inDialog("wZaehlliste", [&](Screen count) {
        count.type("txtStk100", QString::number(240 + day));
        count.click("übernehmen");
      });
      user.inDialog("losung", [&](Screen closing) {
        EXPECT_EQ(closing.text("lblexact"), "exakt") << day;
        closing.click("Enter");
      });
      till.click("Tagesende");
      // The deposit takes the day's cash to the bank, and the drawer begins the next day at its float.
      willLogIn(user, "AB", "geheim");
      user.willChoose({"Ausgabe buchen"});
      user.inDialog("ausgabe", [&](Screen entry) {
        entry.type("txtBetrag", QString::number(40 + day));
        entry.type("comboText", "Bankeinzahlung Tagesabschluss");
        user.willAnswer("Nein");
        entry.click("speichern und zurück");
      });
      till.click("Kassabuch");
    }
    // Clears printouts and messages so that the second branch starts with none of the first one's.
    user.printers.jobs.clear();
    user.told();
  }
  const Rows<Buch> entries = Session().rows<Buch>().all();
  QStringList numbers;
  for (const Row<Buch>& entry : entries) numbers << entry[Buch::belegnr];
  // A set drops repeats, so the sizes differ as soon as one voucher number occurs twice across the
  // two branches.
  EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size()) << numbers.join(' ').toStdString();
  for (const int branch : {1, 2}) {
    const auto float_ = Session().find<Buch>(Buch::filiale == branch && Buch::haben == 200);
    ASSERT_TRUE(float_) << branch;
    EXPECT_EQ((*float_)[Buch::bearbeiter], "AB");
    // Sales of 42, 43 and 44 and deposits of the same amounts cancel out, which leaves the float
    // as the last balance.
    EXPECT_EQ(Session().rows<Buch>(Buch::filiale == branch).last().value()[Buch::saldo], 200) << branch;
  }
}

// A claim open in the claim form of one workstation while another bills it: what the form then stores is refused, and
// the claim stays as its invoice and file have it.
TEST_F(HearingChainMonth, AClaimBilledWhileItIsOpenElsewhereIsNotChangedByIt) {
  workAt(regensburg(), "PC2");
  typeClaim("AOK", "Hofmann", "1.560,00");
  Screen desk(DoForm(windows::wHauptFormKK, {}));
  desk.grid("grdka_ab").choose("Hofmann");
  user.inDialog("custkk_d", [&](Screen claim) {
    // The new price is typed but not yet saved when the billing starts, so the stored claim still
    // has 1,560.
    claim.grid("grdcurKa_Ab").choose(0).type("Material", "1.580,00");
    // Registered from inside the claim's script, so the billing runs on top of the open claim
    // form, in the same process and shop. DoFormRetVal below starts it and returns once the
    // invoice is printed.
    user.inDialog("abrechkk", [&](Screen billing) {
      billing.choose("comboMonat", "Februar");
      billing.choose("comboJahr", "2026");
      billing.choose("comboFiliale", "Regensburg");
      user.willAnswer("Drucken");
      billing.click("Abrechnen");
      billing.close();
    });
    DoFormRetVal(windows::abrechkk, {});
    // Discards the billing's own messages, so that the check after saving sees only what the
    // refused save says.
    user.told();
    claim.click("speichern und zurück");
    EXPECT_THAT(user.told().toStdString(), HasSubstr("abgerechnet"));
    // The refused save leaves the form open, so it is closed explicitly for the click on
    // "Bearbeiten" to return.
    claim.click("Schließen");
  });
  desk.click("Bearbeiten");
  user.told();
  const Row<KaAb> stored = Session().find<KaAb>(KaAb::kaname == "Hofmann").value();
  EXPECT_EQ(stored[KaAb::status], "ABG");
  // brutto1 would show 1,580 if the form's edit had been stored. The claim's amount agrees with
  // the old price: two aids at 1,560 make 3,120, less 20 is 3,100.
  EXPECT_EQ(stored[KaAb::brutto1], 1560);
  EXPECT_EQ(stored[KaAb::za_betrag], 3100);
}

}  // namespace

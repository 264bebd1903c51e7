/*
 * Checks how filter rows and options become a list of recipients, mostly by comparing the customer
 * numbers of a selection with those of a condition written directly on the customer table. The
 * fixture's select passes the rows on together with its options member, so a change to the options
 * holds for the later calls of the same test. Number lists are sorted as text on both sides before
 * they are compared. Further tests look at the columns and the counter of the result, at rows that
 * must be refused, at orders and their prices, at the examples offered for a criterion and at
 * filter files.
 */
#include "messaging/mailmerge/rules/selection.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "messaging/mailmerge/rules/filter_files.h"
#include "shop/test_shop.h"
#include "support/folders.h"

namespace messaging {
namespace {

// Builds a row without brackets; tests that need them set kl1 and kl2 afterwards.
FilterRow row(const QString& link, const QString& criterion, const QString& code, const QString& value) {
  return {.logisch = link, .kriterium = criterion, .bedingung = code, .wergwert = value};
}

// Keeps the order and the duplicates of the result, so callers sort where order does not matter
// and can count customers that appear twice.
QStringList column(const AnyCursor& result, const QString& name) {
  QStringList values;
  for (const Record& record : result.records()) values << record.value(name).toText();
  return values;
}

// The names come in column order, which the tests on data sources rely on.
QStringList names(const AnyCursor& result) {
  QStringList names;
  for (const FieldInfo& field : result.table().fields()) names << field.name;
  return names;
}

class Selection : public ShopTest {
 protected:
  AnyCursor select(const std::vector<FilterRow>& rows) const { return selectRecipients(session, rows, options); }

  // Gives the expected side of a comparison: the numbers of the customers who meet a condition,
  // found without the selection under test.
  QStringList customersWhere(const Condition& condition) const {
    QStringList numbers;
    for (const Row<Stamm>& customer : session.rows<Stamm>(condition).all())
      numbers << QString::number(customer[Stamm::kd_nr]);
    // This is text order, not numeric order; the lists compared with it are sorted in the same
    // way.
    numbers.sort();
    return numbers;
  }

  // Left as it is, the selection takes customers with werbja set, as the first test expects; tests
  // that want everybody set werbung to All.
  SelectionOptions options;
};

TEST_F(Selection, TownsLinkedByOrWithConsentAndBranch) {
  // The towns are written in the wrong case on purpose: "=" must find Linz for linz and Wels for
  // WELS.
  const AnyCursor both = select({row("", "Ort", "=", "linz"), row(".OR.", "Ort", "=", "WELS")});
  QStringList numbers = column(both, "kd_nr");
  numbers.sort();
  EXPECT_EQ(numbers, customersWhere((Stamm::ort == "Linz" || Stamm::ort == "Wels") && Stamm::werbja == true));

  // The same rows are selected again, now within one branch; the consent still applies.
  options.branch = 2;
  numbers = column(select({row("", "Ort", "=", "linz"), row(".OR.", "Ort", "=", "WELS")}), "kd_nr");
  numbers.sort();
  EXPECT_EQ(numbers, customersWhere(Stamm::stfil == 2 && Stamm::werbja == true));
}

TEST_F(Selection, ConsentsByOption) {
  // Yes and No ask for a set or a cleared flag, and All leaves that flag out of the condition.
  // With All for both, the empty condition stands for every customer.
  const struct {
    Consent werbung, werbsms;
    Condition expected;
  } cases[] = {
      {Consent::No, Consent::All, Stamm::werbja == false},
      {Consent::All, Consent::Yes, Stamm::werbsms == true},
      {Consent::Yes, Consent::No, Stamm::werbja == true && Stamm::werbsms == false},
      {Consent::All, Consent::All, Condition()},
  };
  for (const auto& [werbung, werbsms, expected] : cases) {
    options.werbung = werbung;
    options.werbsms = werbsms;
    // The row asks for a town that is not empty, so it restricts little and leaves the consents to
    // decide; the expectation carries the same restriction.
    QStringList numbers = column(select({row("", "Ort", "#", "")}), "kd_nr");
    numbers.sort();
    EXPECT_EQ(numbers, customersWhere(expected && Stamm::ort != "")) << int(werbung) << int(werbsms);
    // Two empty lists would be equal too, so each case must find somebody.
    EXPECT_FALSE(numbers.isEmpty()) << int(werbung) << int(werbsms);
  }
}

TEST_F(Selection, ComparisonsByKind) {
  options.werbung = Consent::All;
  // "==" minds the case and "=" does not: huber finds nobody with the first and the Hubers with
  // the second. The expected number -1 belongs to no customer and stands for an empty result. "$"
  // looks for a part of the text, so uber finds both Huber and Gruber.
  const struct {
    FilterRow row;
    Condition expected;
  } cases[] = {
      {row("", "Name", "==", "huber"), Stamm::kd_nr == -1},
      {row("", "Name", "==", "Huber"), Stamm::name == "Huber"},
      {row("", "Name", "=", "huber"), Stamm::name == "Huber"},
      {row("", "Name", "$", "uber"), Stamm::name == "Huber" || Stamm::name == "Gruber"},
      {row("", "Name", "#", "Huber"), Stamm::name != "Huber"},
      {row("", "Geburtsdatum", "=", "14.03.1956"), Stamm::kd_nr == 100001},
      {row("", "Letzter Besuch", "#", ""), Stamm::besuchdat != QDate()},
      {row("", "Geburtsdatum", ">=", "01.01.1990"), Stamm::gebdat >= QDate(1990, 1, 1)},
      {row("", "Anzahl Brillenaufträge", ">", "1"), Stamm::brvon > 1},
  };
  for (const auto& [filter, expected] : cases) {
    QStringList numbers = column(select({filter}), "kd_nr");
    numbers.sort();
    EXPECT_EQ(numbers, customersWhere(expected)) << filter.kriterium.toStdString() << filter.bedingung.toStdString();
  }
  QStringList march;
  for (const Row<Stamm>& customer : session.rows<Stamm>().all()) {
    // The month is taken from the stored date here. A missing birthday has month 0 and so does not
    // count as March.
    if (customer[Stamm::gebdat].month() == 3) march << QString::number(customer[Stamm::kd_nr]);
  }
  // The value is the text offered to the user, of which the leading number counts: 03-März means
  // month 3.
  QStringList numbers = column(select({row("", "Geburtsmonat", "=", "03-März")}), "kd_nr");
  numbers.sort();
  march.sort();
  EXPECT_EQ(numbers, march);
}

TEST_F(Selection, EachChosenCustomerAsStoredWithThePlaceAmongAllCustomers) {
  options.werbung = Consent::All;
  // Numbers with gaps, one that two customers share, and a deleted customer, whose number no longer counts.
  for (const qint64 number : {300'005LL, 300'006LL, 300'009LL, 300'009LL}) {
    Row<Stamm> customer;
    customer.assign({Stamm::kd_nr.to(number), Stamm::name.to("Fern"), Stamm::ort.to("Linz")});
    session.insert(customer);
  }
  // Taking away the second lowest number shifts the place of the customers above it, so a counter
  // that still included deleted ones would be off by one from there on.
  const Rows<Stamm> before = session.rows<Stamm>().orderBy({Stamm::kd_nr}).limit(2).all();
  ASSERT_EQ(before.size(), 2u);
  session.remove(before[1]);
  const Rows<Stamm> fern = session.rows<Stamm>(Stamm::kd_nr == 300'006).all();
  ASSERT_EQ(fern.size(), 1u);
  session.remove(fern[0]);

  std::vector<qint64> numbers;
  for (const Row<Stamm>& customer : session.rows<Stamm>().all()) numbers.push_back(customer[Stamm::kd_nr]);
  std::ranges::sort(numbers);
  // Sorting has to come first, as unique drops only equal neighbours. Customers who share a number
  // thus count as one place: with 300006 gone, 300005 and 300009 stand next to each other, and
  // both customers numbered 300009 get the same counter.
  numbers.erase(std::ranges::unique(numbers).begin(), numbers.end());
  const AnyCursor linz = select({row("", "Ort", "=", "Linz")});
  // Three of the inserted customers are left, and they all live in Linz.
  ASSERT_GE(linz.records().size(), 3u);
  // With everybody chosen, the place among the chosen could pass for the place among all
  // customers.
  EXPECT_LT(linz.records().size(), numbers.size());
  for (const Record& chosen : linz.records()) {
    const qint64 number = chosen.value("kd_nr").toInt();
    // The expected counter is how many different numbers are smaller than this one, so the lowest
    // number has 0.
    EXPECT_EQ(chosen.value("counter").toInt(), std::ranges::lower_bound(numbers, number) - numbers.begin()) << number;
    // For the shared number this finds one of two customers, which does no harm because both were
    // inserted with the same values.
    const auto stored = session.find<Stamm>(Stamm::kd_nr == number);
    ASSERT_TRUE(stored);
    for (const FieldInfo& field : chosen.table().fields()) {
      const QString name = field.name;
      // The counter is worked out by the selection and has no stored counterpart.
      if (name == "counter") continue;
      // The result calls the stored column name name_a; the other columns keep their names.
      EXPECT_EQ(chosen.value(field).toText(), stored->value(name == "name_a" ? "name" : name).toText()) << field.name;
    }
  }
}

TEST_F(Selection, BracketsBindAndLinksBeforeOr) {
  options.werbung = Consent::All;
  // Huber or (Linz and Müller): the Hubers and the Müllers; without brackets "and" binds first all the same.
  for (const QString& open : {QString(), QString("(")}) {
    FilterRow last = row(".AND.", "Name", "=", "Müller");
    // The bracket opens in the middle row and closes in the last, so it spans both towns and name;
    // the first pass leaves both ends empty.
    last.kl2 = open.isEmpty() ? "" : ")";
    FilterRow middle = row(".OR.", "Ort", "=", "Linz");
    middle.kl1 = open;
    QStringList numbers = column(select({row("", "Name", "=", "Huber"), middle, last}), "kd_nr");
    numbers.sort();
    // Read simply from left to right, as (Huber or Linz) and Müller, the rows would lose the
    // Hubers. Naming Müller without a town relies on the sample's Müllers living in Linz.
    EXPECT_EQ(numbers, customersWhere(Stamm::name == "Huber" || Stamm::name == "Müller"));
  }
}

TEST_F(Selection, RowsThatFormNoConditionAreRefused) {
  // This row and the next are right except for their brackets: one opens two and closes none, the
  // other carries further text behind the closing one.
  FilterRow unbalanced = row("", "Name", "=", "Huber");
  unbalanced.kl1 = "((";
  FilterRow strangeBracket = row("", "Name", "=", "Huber");
  strangeBracket.kl2 = ") OR 1=1";
  // Among the reasons are an unknown criterion, a word, an empty value or a search for a part
  // where a number is compared, a link on the first row and an unknown comparison. An empty value
  // is fine for a text such as Ort, but not for a count.
  for (const std::vector<FilterRow>& rows :
       std::vector<std::vector<FilterRow>>{{row("", "Gibt es nicht", "=", "x")},
                                           {row("", "Anzahl Brillenaufträge", "=", "viele")},
                                           {row("", "Anzahl Brillenaufträge", "#", "")},
                                           {row("", "Anzahl Brillenaufträge", "$", "1")},
                                           {row(".AND.", "Name", "=", "Huber")},
                                           {row("", "Name", "~", "Huber")},
                                           {row("", "Auftragsdatum", "=", "")},
                                           {unbalanced},
                                           {strangeBracket}}) {
    EXPECT_THROW(select(rows), Refusal) << rows[0].kriterium.toStdString();
  }
}

TEST_F(Selection, DataSourcesCarryEveryCustomerColumnInItsPlace) {
  const QStringList block = {"brvon",    "clvon",    "hgvon",    "anrede",   "kennung",  "titel",     "name_a",
                             "vorname",  "strasse",  "plz",      "ort",      "gebdat",   "telefon",   "telefon1",
                             "telefon2", "telefon3", "telefon4", "gruppe",   "vers_nr",  "mailkenn",  "erst_ap",
                             "werbja",   "werbsms",  "anlegdat", "letztdat", "brersatz", "ersatzdat", "hgersatz",
                             "kasse",    "allsum",   "staat",    "sganrede", "stfil",    "counter"};
  const QStringList hearing = {"kd_nr_a",  "anrede",   "werbja",   "ersatzdat", "hgersatz", "kennung", "titel",
                               "name_a",   "vorname",  "strasse",  "plz",       "ort",      "gebdat",  "telefon",
                               "telefon1", "telefon2", "telefon3", "kasse",     "sganrede", "vers_nr", "stfil"};
  // In the last case the first 17 columns of the block run from brvon to telefon4; sganrede and
  // vers_nr then follow directly.
  const struct {
    SelectionOptions options;
    QStringList columns;
  } cases[] = {
      {{.werbung = Consent::All}, QStringList{"kd_nr"} + block},
      {{.preselection = Preselection::HearingAids, .fields = FieldChoice::AllData, .werbung = Consent::All}, hearing},
      {{.preselection = Preselection::HearingAids,
        .mode = Mode::Statistics,
        .fields = FieldChoice::AllData,
        .werbung = Consent::All},
       QStringList{"kd_nr_a"} + block.mid(0, 17) + QStringList{"sganrede", "vers_nr"}},
  };
  for (const auto& [chosen, columns] : cases) {
    options = chosen;
    const QStringList shown = names(select({row("", "Name", "#", "")}));
    // Only the leading columns are compared, since a selection over orders may carry more behind
    // them.
    EXPECT_EQ(shown.mid(0, columns.size()), columns);
    if (chosen.preselection == Preselection::General) {
      // These are kd_nr and the 34 columns of the block, so nothing may follow the counter here.
      EXPECT_EQ(shown.size(), 35);
    }
  }
}

TEST_F(Selection, OrdersByMode) {
  options = {.preselection = Preselection::Spectacles,
             .mode = Mode::Statistics,
             .fields = FieldChoice::AllData,
             .werbung = Consent::All};
  // Asks for an order kind that is not empty, which is meant to let every order through and leave
  // the differences to the mode.
  const FilterRow any = row("", "Auftragsart", "#", "");
  const AnyCursor everyOrder = select({any});
  // Statistics gives a row for each order that has prices, so the expected size is counted from
  // the orders with a matching lf_nr in Aufpreis.
  qint64 priced = 0;
  for (const Row<Auftrag>& order : session.rows<Auftrag>().all())
    priced += session.find<Aufpreis>(Aufpreis::lf_nr == order[Auftrag::lf_nr]) ? 1 : 0;
  EXPECT_EQ(everyOrder.records().size(), size_t(priced));
  EXPECT_EQ(names(everyOrder).mid(0, 5), QStringList({"kd_nr_a", "brvon", "clvon", "hgvon", "anrede"}));
  EXPECT_TRUE(names(everyOrder).contains("kd_nr_b"));
  EXPECT_EQ(names(everyOrder).mid(names(everyOrder).size() - 2), QStringList({"summe", "counter"}));

  options.mode = Mode::Mailing;
  const QStringList customers = column(select({any}), "kd_nr_a");
  // A set drops repetitions, so equal sizes mean that no customer is written to twice.
  EXPECT_EQ(customers.size(), QSet<QString>(customers.begin(), customers.end()).size());
  // Shows that somebody has more than one priced order; otherwise the check above would prove
  // nothing.
  EXPECT_LT(customers.size(), int(priced));

  options.mode = Mode::LatestOrder;
  const AnyCursor latest = select({any});
  for (const Record& record : latest.records()) {
    // Looks in the order table itself for an order of the same customer with a later date than the
    // one selected.
    const auto newer = session.rows<Auftrag>(Auftrag::kd_nr == record.value("kd_nr_a").toInt() &&
                                             Auftrag::datum > record.value("datum").toDate());
    EXPECT_FALSE(newer.exists()) << record.value("kd_nr_a").toInt();
  }
  EXPECT_TRUE(names(latest).contains("cletztdat"));

  // With the address fields the customer number is called kd_nr in a mailing but kd_nr_a in
  // statistics, and statistics then has no counter.
  options.fields = FieldChoice::Address;
  options.mode = Mode::Mailing;
  EXPECT_EQ(names(select({any})).first(), "kd_nr");
  options.mode = Mode::Statistics;
  EXPECT_EQ(names(select({any})).first(), "kd_nr_a");
  EXPECT_FALSE(names(select({any})).contains("counter"));
}

TEST_F(Selection, ALatestSpectacleOrderWithoutPricesSelectsNobody) {
  options = {.preselection = Preselection::Spectacles,
             .mode = Mode::LatestOrder,
             .fields = FieldChoice::AllData,
             .werbung = Consent::All};
  const FilterRow any = row("", "Auftragsart", "#", "");
  const QStringList before = column(select({any}), "kd_nr_a");
  ASSERT_FALSE(before.isEmpty());
  // Taken from the result, so this customer is known to have a latest order with prices before the
  // new one is added.
  const qint64 customer = before.first().toInt();
  Row<Auftrag> unpriced;
  // The date lies far ahead to make this the customer's latest order, and no prices are inserted
  // for it.
  unpriced.assign(
      {Auftrag::kd_nr.to(customer), Auftrag::datum.to(QDate(2099, 1, 1)), Auftrag::reklamatio.to("VERKAUF")});
  session.insert(unpriced);

  const QStringList after = column(select({any}), "kd_nr_a");
  EXPECT_FALSE(after.contains(QString::number(customer)));
  // The customer drops out instead of falling back on the older priced order, and the others stay
  // as they were.
  EXPECT_EQ(after.size(), before.size() - 1);
}

TEST_F(Selection, SumOfASpectacleOrderLeavesOutTheInsurer) {
  Row<Aufpreis> prices;
  prices.assign({Aufpreis::pr_f1.to(100), Aufpreis::pr_gr1.to(50), Aufpreis::pr_gl1.to(50), Aufpreis::arbeit.to(20),
                 Aufpreis::nachl.to(10), Aufpreis::kk_za.to(80)});
  // 100 + 50 + 50 + 20 less the 10 of nachl makes 210; the 80 of kk_za does not enter the sum.
  EXPECT_EQ(spectacleSum(prices), Decimal(210));
}

TEST_F(Selection, ExamplesOfTheCatalogue) {
  Row<Mailing> range;
  // The bounds may be written with a point or a comma. From -2 to 2 in steps of 0.25 there are 4 /
  // 0.25 + 1 = 17 values, shown with a comma.
  range.assign({Mailing::art.to("dioptrie"), Mailing::dbwo.to("-2.00"), Mailing::dbfeld.to("2,00"),
                Mailing::dm_step.to("0.25")});
  const QStringList dioptres = examplesOf(session, range);
  EXPECT_EQ(dioptres.size(), 17);
  EXPECT_EQ(dioptres.mid(0, 2), QStringList({"-2,00", "-1,75"}));
  EXPECT_EQ(typedValue("dioptrie", "-1,75").toDecimal(), Decimal::parse(u"-1.75"));
  // Counting up from -2 with a negative or zero step would not arrive at 2, so such a range has to
  // give an empty list.
  range.setValue(Mailing::dm_step, "-0.25");
  EXPECT_TRUE(examplesOf(session, range).isEmpty());
  range.setValue(Mailing::dm_step, "0");
  EXPECT_TRUE(examplesOf(session, range).isEmpty());
  EXPECT_EQ(typedValue("monat", "03-März").toInt(), 3);
  // Missing dates are passed over, and the result is itself a missing date when there is no other.
  EXPECT_EQ(latestDate({QDate(), QDate(2019, 3, 12), QDate()}), QDate(2019, 3, 12));
  EXPECT_EQ(latestDate({QDate(), QDate()}), QDate());

  // Built by a lambda called on the spot so that the list can be const. The criteria are those
  // offered for hearing aids: a customer field such as Anrede is among them, but Sphäre, which
  // leads to the spectacles in the test below, is not.
  const QStringList general = [&] {
    QStringList captions;
    for (const auto& criterion : offeredCriteria(session, Preselection::HearingAids))
      captions << criterion[Mailing::text];
    return captions;
  }();
  EXPECT_TRUE(general.contains("Anrede"));
  EXPECT_TRUE(general.contains("Geräteart"));
  EXPECT_FALSE(general.contains("Sphäre"));
}

TEST_F(Selection, FilterFilesKeepTheRowsAndRefuseStrangeOnes) {
  const QString path = shop.path("filter.dbf");
  Row<NewMail> first = newFilterRow(true);
  first.assign({NewMail::kriterium.to("Sphäre"), NewMail::wergwert.to("-1,75")});
  Row<NewMail> second = newFilterRow(false);
  second.assign({NewMail::kriterium.to("Ort"), NewMail::logisch.to(".OR.")});
  writeFilterFile(fileAt(path), {first, second});
  const Rows<NewMail> rows = readFilterFile(session, fileAt(path));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][NewMail::logisch], ".OR.");
  // The preselection is worked out from the criteria: Ort fits any customer, so Sphäre in the
  // first row decides.
  EXPECT_EQ(preselectionOf(session, {rows.begin(), rows.end()}), Preselection::Spectacles);

  for (const auto& [field, value] :
       std::vector<std::pair<FieldOf<QString>, QString>>{{NewMail::logisch, ".OR. 1=1"},
                                                         {NewMail::kl1, "((("},
                                                         {NewMail::bedingung, "LIKE"},
                                                         {NewMail::kriterium, "Gibt es nicht"}}) {
    // Each case spoils one field of an otherwise valid row, so the refusal can be put down to that
    // field.
    Row<NewMail> strange = second;
    strange.setValue(field, value);
    // Writing takes the strange value without complaint; it is the reader that has to refuse the
    // file.
    writeFilterFile(fileAt(path), {first, strange});
    EXPECT_THROW(readFilterFile(session, fileAt(path)), Refusal) << value.toStdString();
  }
}

}  // namespace
}  // namespace messaging

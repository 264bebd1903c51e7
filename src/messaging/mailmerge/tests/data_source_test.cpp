/*
 * Takes data sources through their life: saved as a selection, opened, marked, sorted, appended
 * to, stored and registered as a mailing. The `DataSource` tests save a few made-up people at one
 * path and check what the program reads back and what the dBASE file shows to other programs. The
 * `MailingRegister` tests work on the test shop's customers: registering puts a letter on the
 * customers it finds, and updateMailingFields derives customer figures from the orders. Those
 * figures are checked against the order tables or against a state taken before.
 */
#include <QFile>

#include "core/files.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/messaging/mailinfo.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "formats/dbase/dbase_file.h"
#include "messaging/mailmerge/rules/data_source.h"
#include "messaging/mailmerge/rules/data_source_edits.h"
#include "messaging/mailmerge/rules/mailing_fields.h"
#include "messaging/mailmerge/rules/mailing_register.h"
#include "messaging/mailmerge/rules/selection.h"
#include "shop/test_shop.h"
#include "support/dbase_files.h"
#include "support/independent_readers.h"

namespace messaging {
namespace {

/// A small data source of the customer block's kind.
struct People {
  FIELDS(People);
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(anrede, 30);
  TEXT_FIELD(titel, 40);
  TEXT_FIELD(name_a, 50);
  TEXT_FIELD(vorname, 50);
  TEXT_FIELD(strasse, 50);
  TEXT_FIELD(plz, 10);
  DATE_FIELD(gebdat);
  DECIMAL_FIELD(sph, 7, 2);
  MEMO_FIELD(notiz);
};

// Fills the rest from the number, so that expected lines can be worked out: person 2 has the
// postcode 4002 and "Notiz 2". Without a birth date that column stays empty.
Row<People> person(qint64 number, const QString& name, const QString& first, const QString& street, QDate born = {},
                   double sph = 0) {
  Row<People> row;
  row.assign({People::kd_nr.to(number), People::anrede.to("Frau"), People::titel.to("Mag."), People::name_a.to(name),
              People::vorname.to(first), People::strasse.to(street), People::plz.to(QString::number(4000 + number)),
              People::gebdat.to(born), People::sph.to(Decimal::fromDouble(sph)),
              People::notiz.to("Notiz " + QString::number(number))});
  return row;
}

QStringList marks(const AnyCursor& rows) {
  QStringList marked;
  for (const Record& row : rows.records()) marked << (row.value(markField).toBool() ? "*" : "-");
  return marked;
}

QStringList column(const AnyCursor& rows, const char* name) {
  QStringList values;
  for (const Record& row : rows.records()) values << row.value(name).display();
  return values;
}

class DataSource : public ShopTest {
 protected:
  void write(const Rows<People>& rows) const { saveSelection(path, workingList(rows)); }

  QString path = mailMergeFolder("Datenquellen") + "/Kunden-Mai.dbf";
};

TEST_F(DataSource, MarksTravelAsDeletionFlagsWithTheMemo) {
  write({person(1, "Meier", "Anna", "Hauptstraße 1"), person(2, "Huber", "Karl", "Weg 2")});
  AnyCursor rows = openDataSource(path);
  EXPECT_EQ(rows.records().size(), 2u);
  // Only the current row is marked, which is the first one after opening.
  setMark(rows, true);
  storeDataSource(path, rows);
  EXPECT_EQ(dbaseLinesWithMarks(path).mid(1, 2), QStringList({"*|1|Frau|Mag.|Meier|Anna|Hauptstraße 1|4001||0|Notiz 1",
                                                              " |2|Frau|Mag.|Huber|Karl|Weg 2|4002||0|Notiz 2"}));
  // The mark is the dBASE deletion flag, yet marked rows are still rows and have to be counted.
  EXPECT_EQ(rowCount(path), 2);
  EXPECT_EQ(rowsInRange(openDataSource(path), Range::Marked).size(), 1u);
  EXPECT_EQ(rowsInRange(openDataSource(path), Range::Unmarked).size(), 1u);
  EXPECT_EQ(rowsInRange(openDataSource(path), Range::All).size(), 2u);
}

TEST_F(DataSource, TheProgramKeepsTheTextsAsTypedAndTheFileGetsTheirClosestLetters) {
  // Three cases: Ł and ł, which the file shows as L and l; a u with a separate combining mark,
  // which becomes the one letter ü; and an emoji, which becomes a blank in the file, so that three
  // blanks stand between "Anna" and "Maria".
  write({person(1, "Kowalski", "Michał", "ulica Łąkowa 5"), person(2, "Mu\u0308ller", "Anna 😀 Maria", "Weg 2"),
         person(3, "Huber", "Karl", "Weg 3")});
  // What other programs read: the code page's closest letters, never "?".
  EXPECT_EQ(dbaseLines(path).mid(1), QStringList({"1|Frau|Mag.|Kowalski|Michal|ulica Lakowa 5|4001||0|Notiz 1",
                                                  "2|Frau|Mag.|Müller|Anna   Maria|Weg 2|4002||0|Notiz 2",
                                                  "3|Frau|Mag.|Huber|Karl|Weg 3|4003||0|Notiz 3"}));
  const QStringList typed{"Michał", "Anna 😀 Maria", "Karl"};
  AnyCursor rows = openDataSource(path);
  EXPECT_EQ(column(rows, "vorname"), typed);
  EXPECT_EQ(column(rows, "strasse").first(), "ulica Łąkowa 5");
  EXPECT_EQ(column(rows, "name_a")[1], "Müller");

  // Edited and stored, appended, and changed by another program.
  setMark(rows, true);
  storeDataSource(path, rows);
  EXPECT_EQ(column(openDataSource(path), "vorname"), typed);
  const QString other = mailMergeFolder("Datenquellen") + "/dazu.dbf";
  saveSelection(other, workingList(Rows<People>{person(4, "Dvořák", "Jiří", "Weg 4")}));
  AnyCursor both = openDataSource(path);
  // Appending has to take the typed texts of the other source along, not just its code page
  // letters.
  appendFrom(both, other);
  EXPECT_EQ(column(both, "vorname").last(), "Jiří");
  DbaseTable changed = tableAt(path);
  // A value that another program changed wins over the typed text, while the fields it left alone
  // keep theirs: "Michael" must not turn back into "Michał".
  changed.set(1, changed.structure().indexOf("vorname"), QString("Michael"));
  saveTableAt(changed, path);
  EXPECT_EQ(column(openDataSource(path), "vorname"), QStringList({"Michael", "Anna 😀 Maria", "Karl"}));
}

TEST_F(DataSource, ControlCharactersAreKeptAndPrintedAsBlanks) {
  // A hex escape takes in all hex digits that follow, so the character after \x1d must be none.
  // The control characters read back as blanks, the CRLF as a single one, and the one at the end
  // vanishes.
  write({person(1, "Kowalski\x1d\tMichał", "Anna\x1dłucja", "Weg\r\n2"), person(2, "Huber\x1d", "Karl", "Weg 3")});
  AnyCursor rows = openDataSource(path);
  EXPECT_EQ(column(rows, "name_a"), QStringList({"Kowalski  Michał", "Huber"}));
  EXPECT_EQ(column(rows, "vorname").first(), "Anna łucja");
  EXPECT_EQ(column(rows, "strasse").first(), "Weg 2");
  EXPECT_FALSE(readFile(QFileInfo(path).path() + "/" + QFileInfo(path).completeBaseName() + ".utf8").contains('\x1d'));
}

TEST_F(DataSource, ANewSelectionOfTheSameNameDropsTheOldLayout) {
  write({person(1, "Meier", "Anna", "Hauptstraße 1")});
  writeLayout(path, {.order = "sortindex", .sortEntries = {"Plz"}, .descending = true});
  EXPECT_TRUE(layoutFileOf(path).endsWith("/Kunden_Mai.mem"));
  EXPECT_TRUE(QFile::exists(layoutFileOf(path)));
  // Saving again under the same name has to remove the layout, whose sort belonged to the earlier
  // selection.
  write({person(1, "Meier", "Anna", "Hauptstraße 1")});
  EXPECT_FALSE(QFile::exists(layoutFileOf(path)));
}

TEST_F(DataSource, DuplicatesAndFamilies) {
  // Persons 1 and 2 agree in all but the number; 3 lacks the birth date and so is no duplicate. 4
  // to 6 share name and street, while 7 lives at number 12, which must not pass for number 1.
  write({person(1, "Meier", "Anna", "A 1", QDate(1960, 2, 1)), person(2, "Meier", "Anna", "A 1", QDate(1960, 2, 1)),
         person(3, "Meier", "Anna", "A 1"), person(4, "Huber", "Eva", "Hauptstraße 1"),
         person(5, "Huber", "Max", "Hauptstraße 1"), person(6, "Huber", "Ida", "Hauptstraße 1"),
         person(7, "Huber", "Leo", "Hauptstraße 12")});
  AnyCursor rows = openDataSource(path);
  markDuplicates(rows);
  EXPECT_EQ(marks(rows), QStringList({"-", "*", "-", "-", "-", "-", "-"}));
  // Without this the duplicate's mark would mix with those of the families.
  markAll(rows, false);
  matchFamilies(rows);
  // The first row of a family stays unmarked. The first two become "Fam.", and their first names
  // go; the third is marked but keeps its texts.
  EXPECT_EQ(marks(rows), QStringList({"-", "*", "*", "-", "*", "*", "-"}));
  EXPECT_EQ(column(rows, "anrede"), QStringList({"Fam.", "Fam.", "Frau", "Fam.", "Fam.", "Frau", "Frau"}));
  EXPECT_EQ(column(rows, "vorname").mid(3), QStringList({"", "", "Ida", "Leo"}));
}

TEST_F(DataSource, RangesAndRandomMarks) {
  Rows<People> ten;
  for (int number = 1; number <= 10; ++number) ten.push_back(person(number, "N", "V", "S"));
  write(ten);
  AnyCursor rows = openDataSource(path);
  // The fixed seed makes the draw repeatable.
  std::mt19937 random(7);
  for (const qint64 count : {3, 9, 10}) {
    // Each call ends at exactly its count, so the marks of the call before do not add up: 3, then
    // 9, then all 10.
    markRandomly(rows, count, true, random);
    EXPECT_EQ(markedCount(rows), count);
  }
  markAll(rows, false);
  // From record 9 two rows are left, so a count of 5 stops at the end.
  rows.go(9);
  markFromCurrent(rows, 5, true);
  EXPECT_EQ(marks(rows).join(""), "--------**");
  rows.first();
  markRecord(rows, 4, true);
  // A count of -1 runs to the end of the table, here past the marks on 4, 9 and 10.
  markFromCurrent(rows, -1, false);
  EXPECT_EQ(markedCount(rows), 0);
  markAll(rows, true);
  markRecord(rows, 3, false);
  // The one unmarked row remains and is numbered anew: record 3 becomes 1.
  const AnyCursor packed = withoutMarked(rows);
  EXPECT_EQ(packed.records().size(), 1u);
  EXPECT_EQ(packed.recno(), 1);
}

TEST_F(DataSource, SortsNumbersByValueAndDatesByDay) {
  write({person(1, "B", "", "", QDate(1950, 1, 2), -1.25), person(2, "A", "", "", QDate(1980, 12, 1), 0.5),
         person(3, "C", "", "", QDate(1970, 3, 15), -10)});
  AnyCursor rows = openDataSource(path);
  // A date field offers year, month and day as entries of their own, ahead of the fields; the memo
  // is not offered.
  EXPECT_EQ(sortEntriesOf(rows).mid(0, 4), QStringList({"YEAR(gebdat)", "MONTH(gebdat)", "DAY(gebdat)", "Anrede"}));
  EXPECT_FALSE(sortEntriesOf(rows).contains("Notiz"));
  // The expression joins texts, so numbers go through Str and dates through Dtoc.
  EXPECT_EQ(sortExpression(rows, {"name_a", "Sph", "Gebdat", "MONTH(gebdat)"}),
            "Name_a+Str(Sph)+Dtoc(Gebdat)+Str(MONTH(gebdat))");
  sortRows(rows, {"Sph"}, false);
  EXPECT_EQ(column(rows, "kd_nr"), QStringList({"3", "1", "2"}));
  // A plain date sorts by its day first: 01.12.1980, 02.01.1950, 15.03.1970 gives 2, 1, 3. An
  // order in time needs the YEAR, MONTH and DAY entries.
  sortRows(rows, {"Gebdat"}, false);
  EXPECT_EQ(column(rows, "kd_nr"), QStringList({"2", "1", "3"}));
  sortRows(rows, {"MONTH(gebdat)", "DAY(gebdat)"}, true);
  EXPECT_EQ(column(rows, "kd_nr"), QStringList({"2", "3", "1"}));

  // The layout's sort comes back on opening.
  writeLayout(path, {.order = "sortindex", .sortEntries = {"Sph"}, .descending = true});
  EXPECT_EQ(column(openDataSource(path), "kd_nr"), QStringList({"2", "1", "3"}));
}

/// A table that is no data source.
struct Other {
  FIELDS(Other);
  TEXT_FIELD(name, 10);
};

class MailingRegister : public ShopTest {
 protected:
  QString path = mailMergeFolder("Datenquellen") + "/mai.dbf";

  // The customer has to exist, since the found row is read at once.
  QString mark(qint64 customer) const { return (*session.find<Stamm>(Stamm::kd_nr == customer))[Stamm::mailkenn]; }
};

TEST_F(MailingRegister, RowAndMarksAreStoredTogether) {
  // Two rows for one customer put the letter there twice, "AA". Customer 999 gets none, so 2 marks
  // stand against 3 rows in `mailstk`.
  Rows<People> rows = {person(100001, "", "", ""), person(100001, "", "", ""), person(999, "", "", "")};
  saveSelection(path, workingList(rows));
  const RegisteredMailing first = registerMailing(session, path);
  EXPECT_EQ(first.letter, "A");
  EXPECT_EQ(first.marked, 2);
  EXPECT_EQ(mark(100001), "AA");
  const auto row = session.rows<Mailinfo>().first();
  EXPECT_EQ((*row)[Mailinfo::mailstk], 3);
  EXPECT_EQ((*row)[Mailinfo::maildatei], "mai.dbf");
  EXPECT_TRUE(QFile::exists(QDir::fromNativeSeparators((*row)[Mailinfo::mailquelle])));
  EXPECT_EQ(registerMailing(session, path).letter, "B");
  EXPECT_EQ(mark(100001), "AABB");

  Row<Mailinfo> last = *session.rows<Mailinfo>().last();
  last.setValue(Mailinfo::mail, "Z");
  session.update(last);
  // The next letter is simply the next character code, with no return to A: after "Z" comes "[".
  EXPECT_EQ(nextMailingLetter(session), "[");

  saveSelection(path, workingList(Rows<Other>{Row<Other>({Other::name.to("x")})}));
  // A table without customer numbers is refused and leaves no row in the register: the count stays
  // at the two from above.
  EXPECT_THROW(registerMailing(session, path), Refusal);
  EXPECT_EQ(session.rows<Mailinfo>().count(), 2);
}

TEST_F(MailingRegister, FieldsFollowTheOrdersInOneRun) {
  Row<Stamm> lonely = *session.find<Stamm>(Stamm::kd_nr == 100020);
  lonely.setValue(Stamm::anlegdat, QDate());
  session.update(lonely);
  // Figures of orders that are no more, on every customer.
  session.rows<Stamm>().update({Stamm::brvon.to(7), Stamm::hgvon.to(2), Stamm::allsum.to(Decimal(99)),
                                Stamm::hletztdat.to(QDate(2001, 2, 3)), Stamm::besuchdat.to(QDate(2001, 2, 3))});
  updateMailingFields(session);
  for (const Row<Stamm>& customer : session.rows<Stamm>().all()) {
    const qint64 number = customer[Stamm::kd_nr];
    qint64 priced = 0;
    QDate latest;
    for (const Row<Auftrag>& order : session.rows<Auftrag>(Auftrag::kd_nr == number).all()) {
      // An order without a price row counts neither in `brvon` nor for `letztdat`.
      if (!session.find<Aufpreis>(Aufpreis::lf_nr == order[Auftrag::lf_nr])) continue;
      ++priced;
      // A null QDate compares as earlier than a valid one, so it can start the search and remains
      // when no order is priced.
      latest = std::max(latest, order[Auftrag::datum]);
    }
    EXPECT_EQ(customer[Stamm::brvon], priced) << number;
    EXPECT_EQ(customer[Stamm::letztdat], latest) << number;
    EXPECT_EQ(customer[Stamm::clvon], session.rows<Cauftrag>(Cauftrag::kd_nr == number).count()) << number;
    EXPECT_EQ(customer[Stamm::hgvon], session.rows<Hgauftr>(Hgauftr::kd_nr == number).count()) << number;
    if (customer[Stamm::hgvon] == 0) {
      EXPECT_FALSE(customer[Stamm::hletztdat].isValid()) << number;
    }
    if (customer[Stamm::brvon] + customer[Stamm::clvon] + customer[Stamm::hgvon] == 0) {
      EXPECT_EQ(customer[Stamm::allsum], Decimal(0)) << number;
    }
    EXPECT_EQ(customer[Stamm::besuchdat],
              latestDate({customer[Stamm::letztdat], customer[Stamm::cletztdat], customer[Stamm::hletztdat]}));
  }
  EXPECT_EQ((*session.find<Stamm>(Stamm::kd_nr == 100020))[Stamm::anlegdat], QDate(2000, 1, 1));
}

TEST_F(MailingRegister, EachFigureThatDiffersIsFoundAndWrittenAlone) {
  // The first run puts the figures right, so that what the second one changes comes from the
  // errors set in between.
  updateMailingFields(session);
  // The order matters: index 8, the creation date, is used below. The name is no figure and must
  // stay untouched.
  const std::vector<FieldInfo> figures{Stamm::brvon,    Stamm::clvon,     Stamm::hgvon,     Stamm::allsum,
                                       Stamm::letztdat, Stamm::cletztdat, Stamm::hletztdat, Stamm::besuchdat,
                                       Stamm::anlegdat, Stamm::name};
  const auto figuresOf = [&] {
    std::map<qint64, QList<Value>> all;
    for (const Row<Stamm>& customer : session.rows<Stamm>().all()) {
      for (const FieldInfo& field : figures) all[customer[Stamm::kd_nr]] << customer.value(field);
    }
    return all;
  };
  const auto before = figuresOf();
  // Each customer of these, one after the other, gets one figure that its orders do not give; the cent and the day
  // are the least that must be noticed. The others of a portion stay as they are.
  const std::vector<Assignment> wrong{Stamm::brvon.to(9),
                                      Stamm::clvon.to(9),
                                      Stamm::hgvon.to(9),
                                      Stamm::allsum.to(Decimal()),
                                      Stamm::letztdat.to(QDate(2001, 2, 3)),
                                      Stamm::cletztdat.to(QDate(2001, 2, 3)),
                                      Stamm::hletztdat.to(QDate(2001, 2, 3)),
                                      Stamm::besuchdat.to(QDate(2001, 2, 3)),
                                      Stamm::anlegdat.to(QDate())};
  // Sorting fixes which customer gets which error: error n goes to index n + 1, and the customer
  // at index 0 gets none.
  std::vector<Row<Stamm>> customers = session.rows<Stamm>().orderBy({Stamm::kd_nr}).all();
  ASSERT_GE(customers.size(), wrong.size() + 1);
  for (size_t index = 0; index < wrong.size(); ++index) {
    Row<Stamm>& customer = customers[index + 1];
    Value value = wrong[index].value;
    const QDate visit = customer[Stamm::besuchdat];
    // The empty sum in the list is not written: the customer's real sum, slightly raised, takes
    // its place. Likewise a valid visit is moved back by one day.
    if (wrong[index].field.hash == Stamm::allsum.hash) value = customer[Stamm::allsum] + Decimal::fromUnits(10'000);
    if (wrong[index].field.hash == Stamm::besuchdat.hash && visit.isValid()) value = visit.addDays(-1);
    customer.setValue(wrong[index].field, value);
    session.update(customer);
  }
  updateMailingFields(session);
  auto after = figuresOf();
  // A customer without a creation date gets the first of January 2000.
  const qint64 undated = customers[wrong.size()][Stamm::kd_nr];
  EXPECT_EQ(after[undated][8], Value(QDate(2000, 1, 1)));
  // The former creation date cannot be derived from orders, so it is put back by hand; then the
  // two states must agree in every figure.
  after[undated][8] = before.at(undated)[8];
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace messaging

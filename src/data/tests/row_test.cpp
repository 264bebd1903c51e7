/*
 * Declares a small article table and checks, without a database, how a row fits values to its
 * fields and how a condition judges a row.
 */
#include "data/row.h"

#include "data/errors.h"
#include "support/test.h"

namespace {

struct Named {
  FIELDS(Named);
  TEXT_FIELD(name, 6);
};

struct Article : Named {
  TABLE(Article, "article");
  INT_FIELD(art_nr, 4);
  DECIMAL_FIELD(preis, 6, 2);
  DATE_FIELD(datum);
  BOOL_FIELD(aktiv);
  KEY(art_nr, 1000, 9999);
  DEFAULT(datum, today());
  ORDER(by_name, name, preis.descending());
};

}  // namespace

TEST(Row, FitsValuesToTheirFields) {
  Row<Article> row{Article::name.to("Brille Gold"), Article::preis.to(1.005_dec)};
  EXPECT_EQ(row[Article::name], "Brille");
  EXPECT_EQ(row[Article::preis], 1.01_dec);
  // The width of 6 includes the decimal point, so 999.99 is the largest price. The refused value
  // leaves 1.01 in place.
  EXPECT_THROW(row.set(Article::preis, 1000), Refusal);
  EXPECT_THROW(row.value("farbe"), DataError);
  EXPECT_EQ(row.value("PREIS"), Value(1.01_dec));
  EXPECT_TRUE(row.isChanged(Article::preis));
  EXPECT_FALSE(row.isChanged(Article::aktiv));
}

TEST(Row, CutsComposedTextsAtWholeCharacters) {
  const QString decomposed = QString("Rene\u0301 Mu\u0308ller").normalized(QString::NormalizationForm_D);
  // The limit of 6 counts characters as a reader sees them: a letter with its marks is one, and so
  // is an emoji of two UTF-16 units. In the fourth case g with two marks and abcde make six, so f
  // is dropped.
  const struct {
    QString typed;
    QString stored;
  } cases[] = {
      {decomposed, QString("René M")},
      {QString("Łódź 😀"), QString("Łódź 😀")},
      {QString("Łódźx😀y"), QString("Łódźx😀")},
      {QString("g\u0332\u0332abcdef"), QString("g\u0332\u0332abcde")},
      {QString("abcdg\u0332\u0332"), QString("abcdg\u0332\u0332")},
  };
  for (const auto& [typed, stored] : cases) {
    const Row<Article> row{Article::name.to(typed)};
    EXPECT_EQ(row[Article::name], stored) << typed.toStdString();
  }
}

TEST(Condition, IsEvaluatedInMemory) {
  const Row<Article> row{Article::name.to("Öse"), Article::art_nr.to(7)};
  // Fields never set take part too: aktiv reads as false here, and preis as 0 below.
  EXPECT_TRUE((Article::name.beginsWith("os") && Article::art_nr.in({6, 7}) && Article::aktiv == false).matches(row));
  EXPECT_TRUE((Article::name == "öse" || Article::datum < QDate(2000, 1, 1)).matches(row));
  EXPECT_FALSE((Article::name.is("ose") || Article::preis != 0 || Condition::never()).matches(row));
}

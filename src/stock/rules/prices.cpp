/*
 * Derives net and sale prices and picks the factor row they depend on. factorFor looks for a
 * stored row and falls back to an unsaved one from newFactor; salePrice then reads that row's
 * factor text either as the name of a price list or as a number. Default factors pass through
 * checkedFactor like typed ones, so both have one form.
 */
#include "stock/rules/prices.h"

#include "core/numbers.h"
#include "core/settings.h"
#include "data/tables/stock/artfaktor.h"
#include "data/tables/stock/liste.h"

namespace stock {
namespace {

struct FactorKeys {
  FieldOf<QString> supplier, line;
};

FactorKeys keysOf(const Stock& stock) {
  if (stock.layout == Layout::Quantities) return {Artfaktor::handler, Artfaktor::gruppe};
  return {LineFactor::fknam, LineFactor::fkunf};
}

/// Factor and mark-up.
std::pair<Decimal, Decimal> defaultsOf(StockKind kind) {
  switch (kind) {
    case StockKind::Frames: return {oSettings.FFaktor, oSettings.FAufschlag};
    case StockKind::Sunglasses: return {oSettings.SFaktor, oSettings.SAufschlag};
    case StockKind::Jewellery: return {oSettings.SMFaktor, oSettings.SMAufschlag};
    case StockKind::Watches: return {oSettings.UHFaktor, oSettings.UHAufschlag};
    default: return {oSettings.HFaktor, 0};
  }
}

// The index counts from 0: LISTE1 is 0 and reads column list2, because list1 holds the purchase
// prices that the steps reach up to. Steps without a price in the chosen column are passed over.
Decimal listPrice(const Session& session, int list, Decimal purchase) {
  static constexpr std::array columns{Liste::list2, Liste::list3, Liste::list4, Liste::list5, Liste::list6};
  const auto column = columns.at(list);
  const auto steps = [&](const Condition& condition) {
    return session.rows<Liste>(column > 0 && condition).orderBy({Liste::list1});
  };
  if (const auto step = steps(Liste::list1 >= purchase).first()) return (*step)[column];
  const auto top = steps(Liste::list1 > 0).last();
  // With a last step of 200 priced at 500, a purchase price of 300 gives 300 * 500 / 200 = 750.
  // The filter on list1 keeps the divisor above zero.
  return top ? (purchase * (*top)[column] / (*top)[Liste::list1]).rounded(0) : 0;
}

}  // namespace

// A purchase price of 40 with a bonus of 10 gives 40 * 90 / 100 = 36.
Decimal netPrice(Decimal purchase, Decimal bonus) { return (purchase * (100 - bonus) / 100).rounded(); }

Condition isFactorOf(const Stock& stock, const QString& supplier, const QString& line) {
  return keysOf(stock).supplier.is(supplier) && keysOf(stock).line.is(line);
}

Row<FactorFields> newFactor(const Stock& stock, const QString& supplier, const QString& line) {
  const auto [factor, markUp] = defaultsOf(stock.kind);
  Row<FactorFields> row{Record(stock.factors)};
  row.assign({keysOf(stock).supplier.to(supplier.trimmed()), keysOf(stock).line.to(line.trimmed()),
              FactorFields::fakto.to(checkedFactor(factor.toString())), FactorFields::aufschlag.to(markUp)});
  return row;
}

Row<FactorFields> factorFor(const Session& session, const Stock& stock, const QString& supplier, const QString& line) {
  for (const QString& candidate : {line, QString("")}) {
    if (auto row = session.rows<FactorFields>(stock.factors, isFactorOf(stock, supplier, candidate)).first()) {
      return *row;
    }
  }
  return newFactor(stock, supplier, line);
}

QStringList priceListNames() { return {"LISTE1", "LISTE2", "LISTE3", "LISTE4", "LISTE5"}; }

QString checkedFactor(const QString& typed) {
  QString factor = typed.trimmed().toUpper();
  if (factor.isEmpty() || priceListNames().contains(factor)) return factor;
  // Point and comma both count as the decimal separator: where that is a comma, 2.8 becomes 2,8,
  // while 1.234,5 ends up with two separators and is refused.
  factor.replace('.', decimalSeparator()).replace(',', decimalSeparator());
  if (factor.count(decimalSeparator()) > 1 || Decimal::parse(factor).value_or(-1) < 0) {
    throw Refusal("Der Faktor muss eine Zahl oder LISTE1 bis LISTE5 sein.");
  }
  return factor;
}

Decimal salePrice(const Session& session, const Row<FactorFields>& factor, Decimal purchase) {
  if (purchase <= 0) return 0;
  const QString text = factor[FactorFields::fakto];
  const int list = int(priceListNames().indexOf(text.trimmed().toUpper()));
  const Decimal price = list >= 0 ? listPrice(session, list, purchase) : (purchase * leadingNumber(text)).rounded();
  // A price of 0 stays 0, so the mark-up alone never becomes a sale price.
  return price > 0 ? price + factor[FactorFields::aufschlag] : 0;
}

}  // namespace stock

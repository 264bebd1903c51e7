/*
 * Condenses purchases into one line per article and price, then adds the lines up to the totals of
 * the account. summarise keeps nothing between calls, and salesOf leads back from a line to the
 * purchases behind it.
 */
#include "accounts/accessories/rules/accessory_summary.h"

#include "accounts/positions/rules/positions.h"
#include "core/text.h"

namespace accounts {

using K = Konto;
using L = CurBatterie;

AccessorySummary summarise(const Rows<K>& sales) {
  std::map<std::tuple<QString, QString, Decimal>, Row<L>> lines;
  for (const Row<K>& sale : sales) {
    // The folded name leads the key for the sake of the order; the name as written follows, so
    // that two spellings get separate lines. A new line starts with empty sums.
    Row<L>& line = lines[{folded(sale[K::artikel]), sale[K::artikel], sale[K::preis]}];
    line.assign({L::artikel.to(sale[K::artikel]), L::preis.to(sale[K::preis]), L::kurznam.to(sale[K::kurznam]),
                 L::stksum.to(line[L::stksum] + sale[K::stk]), L::summe.to(line[L::summe] + amountOf(sale))});
    if (!sale[K::rabatt])
      line.assign({L::rstk.to(line[L::rstk] + sale[K::stk]), L::rsum.to(line[L::rsum] + amountOf(sale))});
  }

  AccessorySummary summary;
  for (const auto& [key, line] : lines) {
    summary.lines.push_back(line);
    summary.pieces += line[L::stksum];
    summary.amount += line[L::summe];
    summary.openAmount += line[L::rsum];
    if (line[L::kurznam].startsWith("PR")) {
      summary.wieoftrabatt = line[L::rstk];
    } else {
      summary.openPurchases += line[L::rsum];
    }
  }
  return summary;
}

Condition salesOf(const Row<L>& line) { return K::artikel == line[L::artikel] && K::preis == line[L::preis]; }

}  // namespace accounts

/*
 * Turns an article number or barcode into a FoundArticle: the record, a name and the field values
 * for a position in the account. lookUpArticle picks the table by the size and first digit of the
 * number, and tries several tables in turn for a barcode. articlesFor builds a choice list for a
 * position that is already there, and logListEntry books the stock movement of an entry. A lookup
 * by number ends in an article, an empty result or a Refusal with the text for the user.
 */
#include "accounts/positions/rules/article_lookup.h"

#include "accounts/positions/rules/stock_log.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/text.h"
#include "data/current_branch.h"
#include "data/procedures/stock_movements.h"
#include "data/tables/accounts/grpartik.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/clager.h"
#include "data/tables/stock/cppaket.h"
#include "data/tables/stock/pfartik.h"
#include "data/tables/stock/plager.h"
#include "data/tables/stock/slager.h"

namespace accounts {
namespace {

using K = Konto;
using S = QuantityStock;
using Stock = FoundArticle::Stock;

constexpr char notInStock[] = "Artikel wurde im Lager nicht gefunden, oder falsche Filiale!";

std::optional<FoundArticle> carePackage(const Session& session, qint64 number) {
  const auto found = session.find<Cppaket>(Cppaket::pkt_nr == number);
  if (!found) return {};
  const QString name = (*found)[Cppaket::pktname];
  return FoundArticle{
      Stock::None,
      *found,
      name,
      {K::stk.to(1), K::preis.to((*found)[Cppaket::pkt_preis]), K::art_nr.to(number), K::barcode.to(number),
       K::artikel.to(name), K::kurznam.to("PK"), K::gruppe.to("CL-Paket"), K::warenart.to("K - Kontaktlinsen")}};
}

FoundArticle sunglasses(const Session& session, const GoodsGroups& groups, qint64 number) {
  using L = Slager;
  auto found = session.find<L>(L::art_nr == number && L::filiale == currentBranch());
  // The article number has precedence, so the barcode is compared only when no row of the branch
  // has that number.
  if (!found) found = session.find<L>(L::barcode == number && L::filiale == currentBranch());
  if (!found) throw Refusal(FASSNOTFOUND_LOC);
  const Row<L>& row = *found;
  const QString name = joinFilled({row[L::firm_nam], row[L::unfirm_nam], row[L::fa_modell]}) + ',';
  // A valid vk_datum marks the piece as sold, and the message gives that date.
  if (row[L::vk_datum].isValid())
    throw Refusal(FASS1_LOC + name + '\n' + FASS2_LOC + formatDate(row[L::vk_datum]) + FASS3_LOC);
  auto values = groupFields(groups.fixed(FixedGroup::Sunglasses));
  values.insert(values.end(), {K::stk.to(1), K::preis.to(row[L::fa_vk_prei]), K::art_nr.to(row[L::art_nr]),
                               K::barcode.to(row[L::barcode]), K::artikel.to(name)});
  return {Stock::Sunglasses, row, name, values};
}

// Works on any record with the common stock fields. The caller supplies the text, as list entries
// use a longer one than a direct lookup.
std::vector<Assignment> tradeGoods(const Record& row, const QString& text, const std::optional<Row<Wgruppen>>& group) {
  std::vector values{K::pos_typ.to(positionCode(PositionType::TradeGoods)),
                     K::preis.to(row[S::vk_preis]),
                     K::art_nr.to(row[S::art_nr]),
                     K::barcode.to(row[S::barcode]),
                     K::artikel.to(text),
                     K::kurznam.to(row[S::kurznam]),
                     K::gruppe.to(row[S::gruppe])};
  // Without a group, warenart is not assigned at all rather than being cleared.
  if (group) values.push_back(K::warenart.to((*group)[Wgruppen::warenart]));
  return values;
}

/// A table of contact lenses or care products, and the leading digit of its article numbers.
struct Source {
  int digit;
  TablePtr table;
  FixedGroup group;
  // Stock tables are searched in the current branch; false searches the table without regard to
  // branch and reports Stock::None.
  bool isStock;
};

std::optional<FoundArticle> artnrseek(const Session& session, const GoodsGroups& groups, const Source& source,
                                      qint64 number) {
  const Condition here = source.isStock ? S::filiale == currentBranch() : Condition();
  // Two seeks, so that each runs on its index.
  auto found = session.rows<ArticleFields>(source.table, S::art_nr == number && here).first();
  if (!found) found = session.rows<ArticleFields>(source.table, S::barcode == number && here).first();
  if (!found) return {};
  const Record& row = *found;
  const QString name = row[S::bez].trimmed();
  return FoundArticle{source.isStock ? Stock::LensesOrCare : Stock::None, row, name,
                      tradeGoods(row, name, groups.fixed(source.group))};
}

FoundArticle merchandise(const Record& row, const QString& text, const GoodsGroups& groups) {
  return {Stock::Merchandise, row, row[S::artikel].trimmed(),
          tradeGoods(row, text, groups.find(Wgruppen::gruppe, row[S::gruppe]))};
}

QString entryText(const QString& name, qint64 number, const QString& device, Decimal price) {
  return joinFilled({name, QString::number(number), device, formatMoney(price)}, "  ·  ");
}

}  // namespace

std::optional<FoundArticle> lookUpArticle(const Session& session, const GoodsGroups& groups, qint64 number) {
  if (number == 0) return {};
  // Five digits mean a care package, and the answer is final even when nothing is found.
  if (number >= 10'000 && number <= 99'999) return carePackage(session, number);
  // Leading digit of an eight-digit number: 60000001 gives 6. A thirteen-digit 4000000000000 gives
  // 400000, and a value above 9 is what marks a barcode.
  const qint64 digit = number / 10'000'000;
  if (digit == 2) return sunglasses(session, groups, number);

  const bool isBarcode = digit > 9;
  for (const Source& source : {Source{6, tableOf<Clager>(), FixedGroup::ContactLens, true},
                               Source{7, tableOf<Plager>(), FixedGroup::CareProduct, true},
                               Source{8, tableOf<Pfartik>(), FixedGroup::CareProduct, false}}) {
    if (!isBarcode && digit != source.digit) continue;
    if (auto found = artnrseek(session, groups, source, number)) return found;
    // The digit names one table, so a miss there is final; a barcode goes on to the next.
    if (!isBarcode) throw Refusal(notInStock);
  }
  // Left over are barcodes found in none of the three tables and article numbers with another
  // first digit, such as 30000001.
  const auto article = findStockArticle(session, tableOf<Artikel>(), number);
  if (!article) throw Refusal(notInStock);
  return merchandise(*article, (*article)[S::artikel], groups);
}

std::map<QString, FoundArticle> articlesFor(const Session& session, const GoodsGroups& groups,
                                            const Row<Konto>& position) {
  std::map<QString, FoundArticle> entries;
  // Trade goods are offered from the branch's stock, other types from Grpartik with Stock::None.
  if (typeOf(position) == PositionType::TradeGoods) {
    for (const auto& row :
         session.rows<Artikel>(S::filiale == currentBranch() && S::kurznam == position[K::kurznam]).all()) {
      const QString text = row[S::artikel].trimmed() + '/' + row[S::bez].trimmed();
      FoundArticle article = merchandise(row, text, groups);
      // A second value for barcode after the one from tradeGoods; applied in order, the article
      // number wins.
      article.values.push_back(K::barcode.to(row[S::art_nr]));
      // emplace keeps the first of two entries with the same text; the article number in it tells
      // equal names apart.
      entries.emplace(entryText(text, row[S::art_nr], row[S::ger_nr], row[S::vk_preis]), article);
    }
    return entries;
  }
  using G = Grpartik;
  for (const auto& row : session.rows<G>(G::kurznam == position[K::kurznam]).all()) {
    const auto group = session.find<Wgruppen>(Wgruppen::nummer == row[G::nummer]);
    // warenart comes from the group, so an article whose group is missing is not offered.
    if (!group) continue;
    entries.emplace(entryText(row[G::artikel], row[G::art_nr], {}, row[G::vk_preis]),
                    FoundArticle{Stock::None,
                                 row,
                                 row[G::artikel],
                                 {K::artikel.to(row[G::artikel]), K::gruppe.to(row[G::gruppe]),
                                  K::warenart.to((*group)[Wgruppen::warenart]), K::art_nr.to(row[G::art_nr]),
                                  K::barcode.to(row[G::art_nr]), K::preis.to(row[G::vk_preis])}});
  }
  return entries;
}

void logListEntry(Session& session, OrderKind kind, const Record& article, qint64 quantity) {
  static constexpr const char* lists[] = {"Liste Brille", "Liste CL", "Liste HG", "Liste"};
  // kind has to be 1 to 4, as it indexes the list names.
  generate_lagerumsatz(session, lists[int(kind) - 1], article, currentBranch(), StockMovement::Out, quantity);
}

}  // namespace accounts

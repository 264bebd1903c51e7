#include "stock/rules/articles.h"

#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/tables/stock/cppaket.h"
#include "data/tables/stock/hggeraet.h"

namespace stock {
namespace {

std::optional<Record> bestOf(const Session& session, const Stock& stock, const Condition& key, qint64 branch) {
  // The key alone, so that its index is used; it has few rows.
  std::vector<Record> rows = session.rows<StockFields>(stock.table, key).records();
  std::erase_if(rows, [&](const Record& row) { return !atBranch(branch).matches(row); });
  const auto best = std::ranges::max_element(rows, {}, [&](const Record& row) {
    return std::pair(stock.available().matches(row), row[StockFields::filiale] == oSettings.ShopNumber);
  });
  return best == rows.end() ? std::nullopt : std::optional(*best);
}

Condition hasBarcode(const TableDef& table, const QString& code) {
  if (isFirm("GROLMAN") && table.indexOf(ItemStock::cbarcode) >= 0) return ItemStock::cbarcode.is(code);
  const qint64 number = code.toLongLong();
  return number > 0 ? ArticleFields::barcode == number : Condition::never();
}

Condition hasNumber(const TableDef& table, const QString& word) {
  const qint64 number = word.toLongLong();
  Condition found = Condition::never();
  for (const FieldInfo& field :
       std::initializer_list<FieldInfo>{ArticleFields::art_nr, ArticleFields::barcode, Hggeraet::lg_nr, Cppaket::pkt_nr,
                                        ItemStock::cbarcode, Hggeraet::hg_nr}) {
    const FieldInfo* own = table.find(field.name);
    if (own && own->type == FieldType::Text) {
      found |= {*own, Condition::Test::SameText, {word}};
    } else if (own && number > 0) {
      found |= {*own, Condition::Test::Equal, {number}};
    }
  }
  return found;
}

}  // namespace

qint64 sellingBranch() { return oSettingSeek(&Settings::filverkauf) == 0 ? oSettings.ShopNumber : anyBranch; }
Condition atBranch(qint64 branch) { return branch == anyBranch ? Condition() : StockFields::filiale == branch; }

std::optional<Record> findArticle(const Session& session, const TablePtr& table, qint64 number, qint64 branch) {
  if (number <= 0) return std::nullopt;
  const Stock* stock = stockOfTable(table->name);
  const Condition numbered = stock ? stock->numberField() == number : ArticleFields::art_nr == number;
  for (const Condition& key : {numbered, hasBarcode(*table, QString::number(number))}) {
    const std::optional<Record> row =
        stock ? bestOf(session, *stock, key, branch) : session.rows<ArticleFields>(table, key).first();
    if (row) return row;
  }
  return std::nullopt;
}

std::optional<Record> findInAnyStock(const Session& session, qint64 number, qint64 branch) {
  for (const Stock& stock : allStocks()) {
    if (auto row = findArticle(session, stock.table, number, branch)) return row;
  }
  return std::nullopt;
}

std::optional<Row<ItemStock>> findFrame(const Session& session, const QString& entered) {
  const QString code = entered.trimmed();
  if (code.isEmpty()) return std::nullopt;
  const qint64 branch = sellingBranch();
  const qint64 number = code.toLongLong();
  if (const auto kind = kindOfNumber(number); kind == StockKind::Frames || kind == StockKind::Sunglasses) {
    const auto row = findArticle(session, stockOf(*kind).table, number, branch);
    return row ? std::optional(Row<ItemStock>(*row)) : std::nullopt;
  }
  for (const StockKind kind : {StockKind::Frames, StockKind::Sunglasses}) {
    const Stock& stock = stockOf(kind);
    const auto row = bestOf(session, stock, hasBarcode(*stock.table, code), branch);
    if (row && !(*row)[ItemStock::vk_datum].isValid()) return Row<ItemStock>(*row);
  }
  return std::nullopt;
}

Condition matchesSearch(const TableDef& table, const std::vector<FieldInfo>& fields, const QString& text) {
  Condition all;
  for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
    Condition any = hasNumber(table, word);
    for (const FieldInfo& field : fields) {
      if (field.type == FieldType::Text) any |= {field, Condition::Test::Contains, {word}};
    }
    all &= any;
  }
  return all;
}

}  // namespace stock

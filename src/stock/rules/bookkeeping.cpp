#include "stock/rules/bookkeeping.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/assignments.h"
#include "data/procedures/stock_movements.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/importlager.h"
#include "data/tables/stock/quantity_stock.h"
#include "data/tables/stock/wgruppen.h"
#include "data/tables/suppliers/firmen.h"
#include "stock/rules/articles.h"
#include "stock/rules/labels.h"
#include "stock/rules/prices.h"

namespace stock {
namespace {

constexpr char bookedAt[] = "Lager";
constexpr int mostItemsAtOnce = 100;

const Stock& stockHolding(const Record& article) { return *stockOfTable(article.table().name); }

/// Read again and held until the booking is stored.
Record current(const Session& session, const Record& article) {
  const auto row = session.hold(article.tablePtr(), article.recno());
  if (!row) throw Refusal("Der Artikel wurde inzwischen gelöscht.");
  return *row;
}

/// The other rows of the article's stock that meet the condition.
std::vector<Record> others(const Session& session, const Record& article, const Condition& condition) {
  std::vector<Record> rows = session.rows<StockFields>(article.tablePtr(), condition).records();
  std::erase_if(rows, [&](const Record& row) { return row.recno() == article.recno(); });
  return rows;
}

std::optional<Row<Wgruppen>> usualGroup(const Session& session, StockKind kind) {
  const int number = kind == StockKind::ContactLenses  ? 52100001
                     : kind == StockKind::CareProducts ? 52400002
                                                       : 51500016;
  return session.find<Wgruppen>(Wgruppen::nummer == number);
}

void completeItem(Record& item) {
  if (item.isChanged(ItemStock::cbarcode)) {
    // A code with letters, or too long for the number field, is found by its text alone.
    const QString code = item[ItemStock::cbarcode].trimmed();
    const bool isNumber = digitsOf(code) == code && code.size() <= ItemStock::barcode.width;
    item.assign({ItemStock::cbarcode.to(code), ItemStock::barcode.to(isNumber ? code.toLongLong() : 0)});
  }
  if (item.isChanged(ItemStock::kom)) item.setValue(ItemStock::komorstw, isBlank(item[ItemStock::kom]) ? "" : "KOM");
  if (item[ItemStock::nettoek].isZero()) {
    item.setValue(ItemStock::nettoek, netPrice(item[ItemStock::fa_ek_prei], item[ItemStock::bonus]));
  }
}

void completeGoods(const Transaction& transaction, const Session& session, Record& goods) {
  using Goods = QuantityStock;
  if (isBlank(goods[Goods::artikel] + goods[Goods::bez])) throw Refusal("Bitte eine Bezeichnung eingeben.");
  if (goods.recno() <= 0 || goods.isChanged(Goods::gruppe)) {
    // Merchandise is sold under its goods group; lenses and care products may have groups of the shop's own.
    const StockKind kind = stockHolding(goods).kind;
    auto group = session.find<Wgruppen>(Wgruppen::gruppe.is(goods[Goods::gruppe]));
    if (!group && kind == StockKind::Merchandise) throw Refusal("Bitte eine Warengruppe wählen.");
    if (!group) group = usualGroup(session, kind);
    if (group) goods.setValue(Goods::kurznam, (*group)[Wgruppen::kurznam]);
  }
  if (goods.isChanged(Goods::handler)) {
    const auto supplier = session.find<Firmen>(Firmen::kurzname.is(goods[Goods::handler]));
    goods.setValue(Goods::hdl_nr, supplier ? (*supplier)[Firmen::lfd_nr] : 0);
  }
  if (goods[Goods::netto_ek].isZero()) {
    goods.setValue(Goods::netto_ek, netPrice(goods[Goods::ek_preis], goods[Goods::bonus]));
  }
  if (goods[Goods::barcode] == 0 || !goods.isChanged(Goods::barcode)) return;
  // Held until the article is stored, so that a barcode received on two workstations at once is found by the second.
  transaction.lock(LockTopic{goods.table(), Goods::barcode}, goods[Goods::barcode]);
  for (const Record& twin : others(session, goods, Goods::barcode == goods[Goods::barcode])) {
    // Devices of one type share their barcode, but each has its own row and number.
    if (!isBlank(goods[Goods::ger_nr]) && twin[Goods::ger_nr] != goods[Goods::ger_nr]) continue;
    if (twin[Goods::filiale] == goods[Goods::filiale]) {
      throw Refusal(QString("Diesen Barcode hat bereits der Artikel %1.").arg(twin[Goods::art_nr]));
    }
    if (goods.recno() <= 0) goods.setValue(Goods::art_nr, twin[Goods::art_nr]);
  }
}

void checkDevice(const Transaction& transaction, const Session& session, const Record& device) {
  const QString serial = device[Hggeraet::hg_nr];
  if (isBlank(device[Hggeraet::hg_model] + device[Hggeraet::hg_bez])) throw Refusal("Bitte ein Modell eingeben.");
  if (isBlank(serial) || !device.isChanged(Hggeraet::hg_nr)) return;
  // As a barcode: a device number is taken once, also from two workstations at once.
  transaction.lock(LockTopic{device.table(), Hggeraet::hg_nr},
                   serial.trimmed().toUpper() + '/' + device[Hggeraet::hg_lief].trimmed().toUpper());
  const Condition same =
      Hggeraet::hg_nr.is(serial) && Hggeraet::hg_lief.is(device[Hggeraet::hg_lief]) && Hggeraet::retour.isEmpty();
  if (!others(session, device, same).empty()) {
    throw Refusal(QString("Die Gerätenummer %1 ist bereits erfasst.").arg(serial));
  }
}

void complete(const Transaction& transaction, const Session& session, Record& article) {
  switch (stockHolding(article).layout) {
    case Layout::Items: completeItem(article); break;
    case Layout::Quantities: completeGoods(transaction, session, article); break;
    case Layout::Devices: checkDevice(transaction, session, article); break;
  }
}

/// A frame that came without a code of its own is scanned by the number that its label carries.
void giveOwnBarcode(Session& session, Record& item) {
  if (item[ItemStock::barcode] != 0 || !isBlank(item[ItemStock::cbarcode])) return;
  const qint64 number = item[ItemStock::art_nr];
  item.assign({ItemStock::barcode.to(number), ItemStock::cbarcode.to(QString::number(number))});
  session.update(item);
}

Record insertArticle(Session& session, Record article, int pieces, Labels labels) {
  article.assign(changeStamp("N"));
  Record stored = session.insertRecord(article);
  if (stockHolding(stored).layout == Layout::Items) giveOwnBarcode(session, stored);
  if (labels == Labels::Queue && pieces > 0) queueLabel(session, stored, pieces);
  return stored;
}

}  // namespace

Record blankArticle(const Session& session, const Stock& stock) {
  Record article(stock.table);
  article.setValue(StockFields::filiale, oSettings.ShopNumber);
  switch (stock.layout) {
    case Layout::Items: article.setValue(ItemStock::ek_datum, today()); break;
    case Layout::Devices: article.assign({Hggeraet::hg_ekdat.to(today()), Hggeraet::hg_retour.to("auf Lager")}); break;
    case Layout::Quantities:
      article.setValue(QuantityStock::zu_dat, today());
      if (const auto group = usualGroup(session, stock.kind)) {
        article.setValue(QuantityStock::gruppe, (*group)[Wgruppen::gruppe]);
      }
  }
  return article;
}

Record similarArticle(const Session& session, const Record& model) {
  const Stock& stock = stockHolding(model);
  Record article = blankArticle(session, stock);
  const auto take = [&](const TablePtr& fields, const std::vector<FieldInfo>& except = {}) {
    Record part(fields);
    part.copyFrom(model);
    article.copyFrom(part, except);
  };
  switch (stock.layout) {
    case Layout::Items:
      take(tableOf<FrameArticle>(), {ItemStock::ek_datum, ItemStock::lfsnr, ItemStock::lfsdat});
      break;
    case Layout::Devices:
      take(tableOf<HearingAidArticle>());
      article.setValue(Hggeraet::art_nr, model[Hggeraet::art_nr]);
      break;
    case Layout::Quantities:
      take(tableOf<GoodsFields>());
      take(tableOf<LensParameters>());
      article.assign({QuantityStock::bonus.to(model[QuantityStock::bonus]),
                      QuantityStock::netto_ek.to(model[QuantityStock::netto_ek])});
  }
  return article;
}

Record receiveArticle(Session& session, Record article, int pieces, Labels labels) {
  const Layout layout = stockHolding(article).layout;
  if (layout == Layout::Quantities ? pieces < 0 : pieces < 1 || pieces > mostItemsAtOnce) {
    throw Refusal(layout == Layout::Quantities ? "Der Bestand darf nicht negativ sein."
                                               : "Bitte eine Stückzahl von 1 bis 100 eingeben.");
  }
  if (layout == Layout::Items && isBlank(article[ItemStock::firm_nam] + article[ItemStock::fa_modell])) {
    throw Refusal("Bitte einen Lieferanten oder ein Modell eingeben.");
  }
  Transaction transaction{session};
  complete(transaction, session, article);
  Record stored;
  if (layout == Layout::Quantities) {
    article.setValue(QuantityStock::bestand, pieces);
    stored = insertArticle(session, article, pieces, labels);
    if (pieces > 0) {
      generate_lagerumsatz(session, bookedAt, stored, stored[StockFields::filiale], StockMovement::In, pieces);
    }
  } else {
    for (int piece = 0; piece < pieces; ++piece) stored = insertArticle(session, article, 1, labels);
  }
  transaction.commit();
  return stored;
}

void changeArticle(Session& session, Record article, Labels labels) {
  Transaction transaction{session};
  complete(transaction, session, article);
  session.update(article);
  // The stamp goes on the row as it is now, so that another workstation's stamp is no conflict.
  Record stored = current(session, article);
  stored.assign(changeStamp());
  session.update(stored);
  if (labels == Labels::Queue) {
    queueLabel(session, stored, stored.has(QuantityStock::bestand) ? int(stored[QuantityStock::bestand]) : 1);
  }
  transaction.commit();
}

void deleteArticle(Session& session, const Record& article) {
  Transaction transaction{session};
  const Stock& stock = stockHolding(article);
  const Record row = current(session, article);
  const bool isGone =
      stock.layout == Layout::Quantities ? row[QuantityStock::statusvk] == "PROBE" : !stock.available().matches(row);
  if (isGone) throw Refusal("Was verkauft, retourniert oder zur Probe ausgegeben ist, kann nicht gelöscht werden.");
  if (stock.layout == Layout::Quantities && row[QuantityStock::bestand] > 0) {
    generate_lagerumsatz(session, bookedAt, row, row[StockFields::filiale], StockMovement::Out,
                         row[QuantityStock::bestand]);
  }
  session.remove(row);
  transaction.commit();
}

void adjustQuantity(Session& session, const Record& article, int pieces) {
  Transaction transaction{session};
  Record row = current(session, article);
  const qint64 held = row[QuantityStock::bestand];
  if (pieces < 0 && held + pieces < 0) throw Refusal(QString("Auf Lager: nur %1 Stück.").arg(held));
  row.assign({QuantityStock::bestand.to(held + pieces),
              (pieces < 0 ? QuantityStock::ab_dat : QuantityStock::zu_dat).to(today())});
  row.assign(changeStamp());
  session.update(row);
  generate_lagerumsatz(session, bookedAt, row, row[StockFields::filiale],
                       pieces < 0 ? StockMovement::Out : StockMovement::In, std::abs(pieces));
  transaction.commit();
}

QString importMark(const Stock& stock) { return stock.kind == StockKind::Frames ? "FRAME" : "SUN"; }

Condition waitingFor(const Stock& stock) {
  return Importlager::lager == importMark(stock) && Importlager::filiale == oSettings.ShopNumber;
}

int takeOverImport(Session& session, const Stock& stock, Labels labels) {
  Transaction transaction{session};
  // Held, so that a row that two workstations take at once is taken once, and removed one by one, so that a row
  // that arrives meanwhile waits for the next time.
  const Rows<Importlager> waiting = session.rows<Importlager>(waitingFor(stock)).held();
  for (const Row<Importlager>& row : waiting) {
    Record item(stock.table);
    item.copyFrom(row, {Importlager::barcode});
    item.setValue(ItemStock::cbarcode, row[Importlager::barcode]);
    complete(transaction, session, item);
    insertArticle(session, item, 1, labels);
  }
  for (const Row<Importlager>& row : waiting) session.remove(row);
  const int taken = int(waiting.size());
  transaction.commit();
  return taken;
}

}  // namespace stock

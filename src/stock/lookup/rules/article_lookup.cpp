/*
 * Finds the stock article, frame, hearing aid or catalogue entry behind a number, barcode or text,
 * and throws a Refusal with the message for the user when it cannot be sold. Functions that return
 * a row throw on a miss, while those that return an optional can leave it to the caller. Frame
 * searches by barcode go through Lager before Slager.
 */
#include "stock/lookup/rules/article_lookup.h"

#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/slager.h"
#include "stock/rules/articles.h"

namespace stock {
namespace {

using Frame = Row<ItemStock>;

Condition ownBranch() { return StockFields::filiale == oSettings.ShopNumber; }
Condition sellableHere() { return atBranch(sellingBranch()); }

/// Two branches may hold the same number; the own branch's frame goes first.
std::optional<Frame> firstFrame(const Session& session, const TablePtr& table, const Condition& condition) {
  const auto own = session.rows<ItemStock>(table, condition && ownBranch()).first();
  return own ? own : session.rows<ItemStock>(table, condition && sellableHere()).first();
}

Frame unsold(const std::optional<Frame>& frame) {
  if (!frame) throw Refusal(FASSNOTFOUND_LOC);
  if ((*frame)[ItemStock::vk_datum].isValid()) throw Refusal(soldFrameText(*frame));
  return *frame;
}

// Both steps of firstFrame() run on Lager before Slager is tried, so an own-branch frame in Slager
// gives way to another branch's frame in Lager.
std::optional<Frame> firstInStock(const Session& session, const Condition& condition) {
  const Condition inStock = condition && ItemStock::vk_datum.isEmpty();
  const auto frame = firstFrame(session, tableOf<Lager>(), inStock);
  return frame ? frame : firstFrame(session, tableOf<Slager>(), inStock);
}

QString soldDeviceText(const Row<Hggeraet>& device) {
  using G = Hggeraet;
  return QStringList{HOER1_LOC,
                     HGART_LOC + device[G::hg_art].trimmed(),
                     LIEFER_LOC + device[G::hg_lief].trimmed(),
                     MARKE_LOC + device[G::hg_marke].trimmed(),
                     MODELL_LOC + device[G::hg_model].trimmed(),
                     HGBEZ_LOC + device[G::hg_bez].trimmed(),
                     FASS2_LOC + formatDate(device[G::hg_vkdat]) + FASS3_LOC}
      .join('\n');
}

/// Held, so that what is asked of it holds until the device is taken.
std::optional<Row<Hggeraet>> findDevice(const Session& session, const QString& value) {
  const auto held = [&](const Condition& condition) {
    return session.rows<Hggeraet>(condition && ownBranch()).firstHeld();
  };
  std::optional<Row<Hggeraet>> device;
  // toLongLong() gives 0 for text that is not a number, so such a value goes straight to the hg_nr
  // search. A number of eight characters is tried as lg_nr, then as barcode, then as hg_nr.
  if (const qint64 number = value.toLongLong(); number > 0) {
    if (value.size() == 8) device = held(Hggeraet::lg_nr == number);
    if (!device) device = held(Hggeraet::barcode == number);
  }
  if (!device && !isBlank(value)) device = held(Hggeraet::hg_nr == value);
  return device;
}

template <class Catalogue>
std::optional<Row<Catalogue>> findInCatalogue(const Session& session, const QString& value) {
  // An empty text is the beginning of every kkposnr and would return an arbitrary entry.
  if (isBlank(value)) return std::nullopt;
  if (const qint64 number = value.trimmed().toLongLong(); number > 0) {
    if (const auto article = session.find<Catalogue>(Catalogue::art_nr == number)) return article;
  }
  // Reached by text and also by a number that matches no art_nr; the lowest kkposnr with this
  // beginning wins.
  return session.rows<Catalogue>(Catalogue::kkposnr.beginsWith(value)).orderBy({Catalogue::kkposnr}).first();
}

}  // namespace

std::optional<Row<QuantityStock>> findArticle(const Session& session, const TablePtr& table, qint64 number) {
  // Calls the overload that takes the branch as its fourth argument, so the search is tied to the
  // own shop number.
  const auto article = findArticle(session, table, number, oSettings.ShopNumber);
  return article ? std::optional(Row<QuantityStock>(*article)) : std::nullopt;
}

Row<QuantityStock> articleToSell(const Session& session, const TablePtr& table, qint64 number) {
  const auto article = findArticle(session, table, number);
  if (!article) throw Refusal(CONTAKTNOTFOUND_LOC);
  if ((*article)[QuantityStock::bestand] == 0) throw Refusal(BESTAND_LOC);
  return *article;
}

QString soldFrameText(const Frame& frame) {
  return FASS1_LOC +
         joinFilled({frame[ItemStock::firm_nam], frame[ItemStock::unfirm_nam], frame[ItemStock::fa_modell]}) + ",\n" +
         FASS2_LOC + formatDate(frame[ItemStock::vk_datum]) + FASS3_LOC;
}

Frame frameToSell(const Session& session, qint64 number) {
  // A number of 0 is refused as not found, without a search.
  return unsold(number == 0 ? std::nullopt : findFrame(session, QString::number(number)));
}

Frame frameToSellByTextBarcode(const Session& session, const QString& barcode) {
  if (isBlank(barcode)) throw Refusal(FASSNOTFOUND_LOC);
  for (const TablePtr& table : {tableOf<Lager>(), tableOf<Slager>()}) {
    // The barcode may be given in part: the lowest one that begins with it is taken. Slager is
    // searched when Lager has no match.
    const auto frame = session.rows<ItemStock>(table, ItemStock::cbarcode.beginsWith(barcode) && sellableHere())
                           .orderBy({ItemStock::cbarcode})
                           .first();
    if (!frame) continue;
    // Frames of one model share their barcode.
    const auto twin = firstInStock(session, ItemStock::cbarcode == (*frame)[ItemStock::cbarcode]);
    return unsold(twin ? twin : frame);
  }
  throw Refusal(FASSNOTFOUND_LOC);
}

Row<Hggeraet> stockDeviceForSide(const Session& session, const QString& value, Side side) {
  // Trimmed first, because findDevice() checks for a length of eight characters.
  const auto found = findDevice(session, value.trimmed());
  if (!found) throw Refusal(HOERNOTFOUND_LOC);
  const Row<Hggeraet>& device = *found;
  const qint64 ear = device[Hggeraet::hgsite];
  const bool fitsEither = ear == 0 || ear == 3;
  // hgsite 0 or 3 fits both ears. Otherwise it must be one more than the side's value: for a side
  // of value 0, hgsite 1 passes and 2 is refused as not found. Such a device must also have an
  // hg_retour text that begins as tested here.
  if (!fitsEither && (ear != int(side) + 1 || !device[Hggeraet::hg_retour].startsWith("auf Lager"))) {
    throw Refusal(HOERNOTFOUND_LOC);
  }
  // Comes after the ear check, so a device for the other ear is reported as not found even when it
  // is sold.
  if (device[Hggeraet::hg_vkdat].isValid()) throw Refusal(soldDeviceText(device));
  return device;
}

std::optional<Row<Otoartik>> catalogueEarMould(const Session& session, const QString& value) {
  const auto article = findInCatalogue<Otoartik>(session, value);
  // A miss goes back to the caller as empty, except for a value beginning with 98, which has to be
  // in the catalogue.
  if (!article && value.trimmed().startsWith("98")) throw Refusal(OTOARTNOTFOUND_LOC);
  return article;
}

Row<Hgartik> catalogueHearingAid(const Session& session, const QString& value) {
  const auto article = findInCatalogue<Hgartik>(session, value);
  if (!article) throw Refusal(HGARTNOTFOUND_LOC);
  return *article;
}

std::optional<Row<Clartik>> catalogueContactLens(const Session& session, qint64 art_nr) {
  return art_nr == 0 ? std::nullopt : session.find<Clartik>(Clartik::art_nr == art_nr);
}

}  // namespace stock

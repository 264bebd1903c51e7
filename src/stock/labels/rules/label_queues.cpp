/*
 * Selects the entries of the label list, moves them between open ("O") and filed ("S"), and hands
 * marked ones to the label daemon. `labelRanges` gives the captions and bounds, and `labelList`
 * finds a range again by its caption. `fileLabels` and `restoreLabels` are one move in opposite
 * directions, both done by `moveLabels`. `handOverLabels` leaves the status of the entries alone
 * and answers their record numbers, in the form that `fileLabels` takes.
 */
#include "stock/labels/rules/label_queues.h"

#include <QDir>

#include "core/error.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/dbase_rows.h"
#include "data/tables/stock/label_queue.h"

namespace stock {

// Ranges given by caption alone keep both bounds at 0, which `labelList` reads as no limit.
std::vector<LabelRange> labelRanges(LabelQueueKind queue) {
  switch (queue) {
    case LabelQueueKind::Frames: return {{"Fassg.", 0, 20'000'000}, {"Sobri", 20'000'000, 30'000'000}, {allRange}};
    case LabelQueueKind::Merchandise:
      return {{"Handel", 0, 40'000'000},
              {"Linsen", 40'000'000, 70'000'000},
              {"Pflege", 70'000'000, 100'000'000},
              {allRange},
              {shopGoodsRange}};
    case LabelQueueKind::Jewellery: return {{"Schmuck.", 0, 50'000'000}, {"Uhren", 50'000'000, 60'000'000}, {allRange}};
    case LabelQueueKind::HearingAids: return {};
  }
  return {};
}

namespace {

/// The barcodes whose digits begin with 605, the shop's own goods, however many digits they have.
Condition ofShopGoods() {
  // Covers the three-digit barcode 605 itself; the loop adds one interval for each greater length.
  Condition begins = LabelQueue::barcode == 605;
  // Scale 10 takes 6050 to 6059, scale 100 takes 60500 to 60599. The last scale reaches 17 digits,
  // well within a `qint64`.
  for (qint64 scale = 10; scale <= 100'000'000'000'000; scale *= 10)
    begins = begins || (LabelQueue::barcode >= 605 * scale && LabelQueue::barcode < 606 * scale);
  return begins;
}

}  // namespace

Condition labelList(LabelQueueKind queue, bool filed, qint64 branch, const QString& range) {
  // Returns before `filed` and `branch` are used. On another queue the caption "GS" matches no
  // range and so sets no bounds.
  if (range == shopGoodsRange && queue == LabelQueueKind::Merchandise)
    return LabelQueue::status == "O" && ofShopGoods();
  Condition list = LabelQueue::status == (filed ? "S" : "O");
  if (branch != 0) list = list && LabelQueue::filiale == branch;
  for (const LabelRange& bounds : labelRanges(queue))
    if (bounds.caption == range && bounds.below > 0)
      list = list && LabelQueue::art_nr > bounds.above && LabelQueue::art_nr < bounds.below;
  return list;
}

namespace {

/// Gives the entries of one status the other, unmarked; one that another workstation has moved is left.
void moveLabels(Session& session, const TablePtr& queue, const std::vector<qint64>& recnos, const QString& from,
                const QString& to) {
  // One transaction for the whole batch, committed after the last entry, so that the entries
  // change together.
  Transaction transaction{session};
  for (const qint64 recno : recnos) {
    auto row = session.hold(queue, recno);
    // The status is read from the held row, not from the caller's list, which may be out of date
    // by now. An entry that is gone or already moved is passed over without an error.
    if (!row || row->value(LabelQueue::status).toText().trimmed() != from) continue;
    // Clearing the mark in the same step keeps an entry from being picked up again by the next
    // print.
    row->assign({LabelQueue::status.to(to), LabelQueue::markiert.to(false)});
    session.update(*row);
  }
  transaction.commit();
}

}  // namespace

void fileLabels(Session& session, const TablePtr& queue, const std::vector<qint64>& recnos) {
  moveLabels(session, queue, recnos, "O", "S");
}

std::vector<qint64> labelsToFile(const std::vector<Record>& list) {
  std::vector<qint64> recnos;
  for (const Record& row : list) {
    if (!row.value(LabelQueue::markiert).toBool()) continue;
    // With any other value of `filverkauf`, marked entries of all branches are taken.
    if (oSettings.filverkauf == 0 && row.value(LabelQueue::filiale).toInt() != oSettings.ShopNumber) continue;
    recnos.push_back(row.recno());
  }
  return recnos;
}

void restoreLabels(Session& session, const TablePtr& queue, const std::vector<qint64>& recnos) {
  moveLabels(session, queue, recnos, "S", "O");
}

std::vector<qint64> handOverLabels(const TablePtr& queue, const std::vector<Record>& list, const QString& folder,
                                   qint64 branch) {
  // A table that is no label queue throws here, before anything is written.
  const LabelQueueKind kind = labelQueueKindOf(queue->name);
  if (kind == LabelQueueKind::HearingAids) throw Refusal("Hörgeräte-Etiketten werden über den Bericht gedruckt.");
  std::vector<Record> handed;
  std::vector<qint64> recnos;
  for (const Record& row : list) {
    // `handed` and `recnos` grow together, so the answer names exactly the rows in the copy.
    if (!row.value(LabelQueue::markiert).toBool() || row.value(LabelQueue::filiale).toInt() != branch) continue;
    handed.push_back(row);
    recnos.push_back(row.recno());
  }
  if (handed.empty()) throw Refusal("Es sind keine markierten Etiketten dieser Filiale vorhanden.");
  const QString exchange = resolveFolder(folder);
  if (exchange.isEmpty()) throw Refusal("Der Ordner des Etikettenprogramms (PTouchEti) ist nicht eingestellt.");
  // The folder's name chooses between two arrangements: with this text in it, in any case, the
  // copy goes to the subfolder "LabelPrinter" and the status to "InterfaceControl.ini"; otherwise
  // the copy goes to the folder itself and the status to "ptdaemon.ini".
  const bool handshake = folder.contains("VIDIZAVIDUVEDE", Qt::CaseInsensitive);
  const QString copyFolder = handshake ? pathWithin(exchange, "LabelPrinter") : exchange;
  const IniFile statusFile(
      *chosenFile(pathWithin(exchange, handshake ? "InterfaceControl.ini" : "ptdaemon.ini"), true));
  const QString section = handshake ? "LabelPrinter" : "Defaults";
  // The daemon sets the status back once it has printed a hand-over. Until then a new copy would replace the labels
  // that wait for it, which the user has filed as printed.
  if (const QString waiting = statusFile.value(section, "TodoStatus").trimmed();
      QStringList{"1", "2", "3", "4"}.contains(waiting))
    throw Refusal(QString("Das Etikettenprogramm hat die vorigen Etiketten noch nicht gedruckt (TodoStatus=%1 in %2); "
                          "eine neue Übergabe würde sie ersetzen. Es wurde nichts übergeben: Bitte drucken Sie die "
                          "Etiketten erneut, sobald das Etikettenprogramm fertig ist.")
                      .arg(waiting, QDir::toNativeSeparators(statusFile.path())));
  // The copy has to be complete before the status announces it; in the reverse order the daemon
  // could read the previous file.
  writeDbase({madeChosenFolder(copyFolder), queue->name + ".dbf"}, *queue, handed);
  // Hearing aids were refused above, so "4" is left for jewellery. Each value written here is
  // among those that block the next hand-over.
  const char* status = kind == LabelQueueKind::Frames ? "1" : kind == LabelQueueKind::Merchandise ? "2" : "4";
  statusFile.write(section, "TodoStatus", status);
  return recnos;
}

}  // namespace stock

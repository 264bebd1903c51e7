/*
 * Translates order channels between number, stored word and caption, opens order lines for a
 * channel, and stamps lines once they have gone out. The channel number is the common key: the
 * word and caption lists are read by number minus one, so their order must match OrderChannel.
 * Stamping compares the lines as they were read earlier with those now stored and passes over the
 * ones that isAsRead finds different.
 */
#include "suppliers/ordering/rules/order_channels.h"

#include <map>
#include <set>

#include "core/variants.h"
#include "data/assignments.h"

namespace suppliers {
namespace {

using Line = OrderLineFields;

}  // namespace

QString channelWord(OrderChannel channel) {
  const QStringList words{"DFÜ", "FAX", "EMAIL", "TEL", "LAGER", "POST", isFirm("GROLMAN") ? "ANGEBOT" : "UO"};
  // Stock is 5 and reads index 4, LAGER. A number outside the list gives an empty string, as
  // value() accepts a bad index.
  return words.value(int(channel) - 1);
}

QStringList channelCaptions() {
  return {"DFÜ Bestellung",
          "FAX Bestellung",
          "EMAIL Bestellung",
          "TEL Bestellung",
          "Lagerglas",
          "POST Bestellung",
          isFirm("GROLMAN") ? "Angebot" : "United Optics"};
}

std::optional<OrderChannel> channelWithCaption(const QString& caption) {
  const qsizetype index = channelCaptions().indexOf(caption.trimmed());
  // "Lagerglas" at index 4 becomes 5, Stock. The last caption depends on the firm, so only the one
  // in use there is recognised.
  return index < 0 ? std::nullopt : std::optional(OrderChannel(index + 1));
}

void openLine(const Cursor<Line>& line, OrderChannel channel) {
  const bool fromStock = channel == OrderChannel::Stock;
  line.assign({Line::bestart.to(int(channel)), Line::bestartxt.to(channelWord(channel)),
               Line::status.to(fromStock ? "LG" : "O")});
  line.assign(emptied({Line::bestdat, Line::besttime, Line::liefern, Line::liefdat, Line::lieftime}));
  // The other channels keep the erwdat that the line already had.
  if (fromStock) line.set(Line::erwdat, {});
}

bool isSent(const Record& line) { return line[Line::status].contains('S'); }

bool isAsRead(const Record& read, const Record& stored) {
  // Differences in these fields do not count as a change. A field newly added to the table is
  // compared unless it is entered here.
  static const std::set<quint64> aside{Line::bestell.hash, Line::transstat.hash, Line::zugriffdat.hash,
                                       Line::zugrifftim.hash};
  for (const FieldInfo& field : stored.table().fields()) {
    if (aside.contains(field.hash)) continue;
    if (!(read.value(field) == stored.value(field))) return false;
  }
  return true;
}

bool isFromStock(const Record& line) { return line[Line::status].trimmed() == "LG"; }

SentStamp stampAsSent(Session& session, const std::vector<Record>& sent, const std::function<void(Record&)>& stamp) {
  if (sent.empty()) return {};
  // Keyed by record number, so a line passed twice is held and counted once, with its last copy
  // compared. The pointers refer into `sent`, which must stay untouched until the comparison is
  // done.
  std::map<qint64, const Record*> read;
  for (const Record& line : sent) read[line.recno()] = &line;
  std::vector<qint64> recnos;
  for (const auto& [recno, line] : read) recnos.push_back(recno);
  Transaction transaction{session};
  std::vector<Record> held = session.hold(sent.front().tablePtr(), recnos);
  std::vector<Record*> unchanged;
  for (Record& line : held) {
    // Has to come before stamp(), which alters the held line and would make it differ from what
    // was read.
    if (!isAsRead(*read.at(line.recno()), line)) continue;
    stamp(line);
    unchanged.push_back(&line);
  }
  if (!unchanged.empty()) session.update(unchanged);
  transaction.commit();
  // Counted from the lines read, so one that hold() did not return counts as changed too: five
  // read, one gone and one altered give 3 and 2.
  return {qint64(unchanged.size()), qint64(read.size() - unchanged.size())};
}

QString changedElsewhereText(const SentStamp& stamp) {
  if (stamp.changedElsewhere == 0) return {};
  if (stamp.changedElsewhere == 1) {
    return "1 Position wurde inzwischen an einem anderen Arbeitsplatz geändert, bestellt oder gelöscht und ist nicht "
           "als bestellt markiert. Bitte prüfen Sie sie in der Liste.";
  }
  return QString(
             "%1 Positionen wurden inzwischen an einem anderen Arbeitsplatz geändert, bestellt oder gelöscht und "
             "sind nicht als bestellt markiert. Bitte prüfen Sie sie in der Liste.")
      .arg(stamp.changedElsewhere);
}

}  // namespace suppliers

/*
 * Turns a view of notification entries into the status rows of a dispatch and words what a channel
 * reports. dispatchRows counts the entries picked by dispatchEntries per channel name, and the
 * infostat it writes decides through isOpen whether a channel is still to run. The credit comes in
 * as a plain number and is not changed here.
 */
#include "messaging/dispatch/rules/dispatch_rows.h"

#include <map>

#include "core/messages.h"

namespace messaging {

Channel channelOf(const QString& via) {
  static const std::map<QString, Channel> channels{{"brief", Channel::Letter}, {"word", Channel::Word},
                                                   {"sms", Channel::Sms},      {"email", Channel::Email},
                                                   {"anruf", Channel::Call},   {"datei", Channel::File}};
  const auto found = channels.find(via.trimmed().toLower());
  return found == channels.end() ? Channel::Unknown : found->second;
}

bool paidByCredit(Channel channel) { return channel == Channel::Sms; }

Rows<Kontrolle> dispatchEntries(const Rows<Kontrolle>& view, qint64 branch) {
  Rows<Kontrolle> entries;
  for (const Row<Kontrolle>& entry : view) {
    const qint64 of = entry[Kontrolle::filiale];
    if (entry[Kontrolle::markiert] && (of == branch || of == 0)) entries.push_back(entry);
  }
  return entries;
}

std::vector<DispatchRow> dispatchRows(const Rows<Kontrolle>& entries, int credit) {
  std::map<QString, DispatchRow> byVia;
  for (const Row<Kontrolle>& entry : entries) {
    const QString via = entry[Kontrolle::via].trimmed();
    // Keyed in lower case, so "SMS" and "sms" share one row, which shows the spelling met last;
    // the map's order also makes the rows ascending.
    DispatchRow& row = byVia[via.toLower()];
    row.via = via;
    ++row.anzahl;
  }
  std::vector<DispatchRow> rows;
  for (auto& [key, row] : byVia) {
    row.infostat = !paidByCredit(channelOf(row.via)) ? QString("Todo")
                   : credit - row.anzahl < 0         ? QString(SMSPOOL_LOC)
                                                     : QString::number(credit) + " Todo";
    rows.push_back(row);
  }
  return rows;
}

QString dispatchResult(Channel channel, int done, int failed) {
  const QString label = channel == Channel::Sms || channel == Channel::Email ? "(versendet "
                        : channel == Channel::File                           ? "(erstellt "
                                                                             : "(gedruckt ";
  return label + QString::number(done) + ") ; (fehlehaft " + QString::number(failed) + ")";
}

}  // namespace messaging

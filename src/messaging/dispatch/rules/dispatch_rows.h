#pragma once

#include "data/row.h"
#include "data/tables/customers/kontrolle.h"

namespace messaging {

/// The ways a notification goes out, as `kontrolle.via` names them.
enum class Channel { Letter, Word, Sms, Email, Call, File, Unknown };

/// The channel of a stored `via`, whatever its case.
Channel channelOf(const QString& via);

/// Whether the channel's messages are paid by the SMS credit: its status row shows the credit.
bool paidByCredit(Channel channel);

/// The entries of a view that a run sends: the marked ones of the branch, or of no branch.
Rows<Kontrolle> dispatchEntries(const Rows<Kontrolle>& view, qint64 branch);

/// One status row of the dispatch: a channel with the number of its entries.
struct DispatchRow {
  QString via;
  int anzahl = 0;
  QString infostat;  // holds "Todo" while the channel is still to run

  bool isOpen() const { return infostat.contains("Todo"); }
};

/// The status rows of the entries that a run sends, by channel in ascending order. The SMS row shows the credit, and is
/// closed when the credit does not cover its entries.
std::vector<DispatchRow> dispatchRows(const Rows<Kontrolle>& entries, int credit);

/// What a finished channel reports: "(gedruckt 1) ; (fehlehaft 0)".
QString dispatchResult(Channel channel, int done, int failed);

}  // namespace messaging

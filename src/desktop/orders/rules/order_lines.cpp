/*
 * Turns the supplier lines of an order into captions and colours, adds and removes frame lines,
 * and issues lenses from stock. Lens lines come from `Cfax` and frame lines from `Fsfax`; both
 * pass through `stateOf`, which reads their common fields. The queries for a state change nothing,
 * while a lens issue writes the stock and its log in one transaction.
 */
#include "desktop/orders/rules/order_lines.h"

#include "accounts/positions/rules/stock_bookings.h"
#include "accounts/positions/rules/stock_log.h"
#include "contactlenses/orders/rules/supplier_lines.h"
#include "data/assignments.h"
#include "data/current_branch.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/stock/clager.h"
#include "data/tables/suppliers/fsfax.h"

namespace desktop {
namespace {

using L = OrderLineFields;
using F = Fsfax;

enum class Goods { Lens, Frame };

/// Nothing for a line that is neither open nor sent.
std::optional<LineState> stateOf(const Record& line, Goods goods) {
  // A leading "O" is tested first, so it wins over an "S" further on. For the sent state the "S"
  // may stand anywhere in the text.
  const QString status = line[L::status].trimmed();
  if (status.startsWith('O')) {
    // An open lens line with an order date reads "Bestellt", but an open frame line stays "Offen"
    // whatever its date.
    const bool isOrdered = goods == Goods::Lens && line[L::bestdat].isValid();
    return LineState{isOrdered ? "Bestellt" : "Offen", {255, 0, 0}, true, line[L::datum]};
  }
  if (!status.contains('S')) return {};
  if (!line[L::liefern]) return LineState{formatDate(line[L::bestdat]), {179, 179, 0}, true};
  // Once delivered, a lens line loses its tick, so `awaitsLens` no longer counts it. A frame line
  // keeps the tick.
  return LineState{formatDate(line[L::liefdat]), {0, 217, 0}, goods == Goods::Frame};
}

Query<F> frameLines(const Session& session, qint64 lf_nr, Pair pair) {
  return session.rows<F>(F::lf_nr == lf_nr && F::fassung == int(pair));
}

std::optional<Row<QuantityStock>> stockLens(const Session& session, const Row<Cauftrag>& order, Side side) {
  const ContactLensFields& lens = contactLensFields(side);
  // A side without a quantity is not looked up, so it does not count as in stock even if its
  // article is there.
  if (order[lens.quantity] <= 0) return {};
  return accounts::findStockArticle(session, tableOf<Clager>(), order[lens.articleNumber]);
}

}  // namespace

LensLines setcfaxstatus(const Session& session, qint64 lf_nr, Side side) {
  const QColor grey(192, 192, 192);
  const Rows<Cfax> lines = session.rows<Cfax>(contactlenses::linesOf(lf_nr, side)).all();
  // Without lines, or with a first line in no known state, the side shows an empty grey caption.
  LensLines shown{{"", grey}};
  if (!lines.empty()) shown.first = stateOf(lines.front(), Goods::Lens).value_or(shown.first);
  // Of three lines the first and the third are shown; the middle one does not appear. "---" tells
  // a last line of unknown state from a missing one, which leaves `last` empty.
  if (lines.size() > 1) shown.last = stateOf(lines.back(), Goods::Lens).value_or(LineState{"---", grey});
  return shown;
}

LineState setfsfaxstatus(const Session& session, qint64 lf_nr, Pair pair) {
  LineState shown{"order", Qt::black};
  for (const Row<F>& line : session.rows<F>(F::lf_nr == lf_nr).limit(2).all()) {
    // A line with `fassung` 1 belongs to the first pair, one with any other value to the second.
    // If both lines read belong to the same pair, the later one wins, unless its state is unknown.
    if ((line[F::fassung] == 1) == (pair == Pair::First)) shown = stateOf(line, Goods::Frame).value_or(shown);
  }
  return shown;
}

bool hasFrameLine(const Session& session, qint64 lf_nr, Pair pair) { return frameLines(session, lf_nr, pair).exists(); }

void addFrameLine(Session& session, const Row<Auffssg>& frames, Pair pair) {
  const FrameFields& frame = frameFields(pair);
  // The order must exist, as the line takes its customer, number and name from it.
  const Row<Auftrag> order = session.find<Auftrag>(Auftrag::lf_nr == frames[Auffssg::lf_nr]).value();
  // A frame that is not from the stock may have only its text.
  const QString model = frames[frame.model].isEmpty() ? order[frame.text] : frames[frame.model];
  Row<F> line{F::kd_nr.to(order[Auftrag::kd_nr]),
              F::lf_nr.to(order[Auftrag::lf_nr]),
              F::kommision.to(order[Auftrag::name]),
              F::filiale.to(currentBranch()),
              F::fassung.to(int(pair)),
              F::lie.to(frames[frame.supplier]),
              F::unfirm_nam.to(frames[frame.brandLine]),
              F::fa_modell.to(model),
              F::fa_farbe.to(frames[frame.colour]),
              F::fa_grosse.to(frames[frame.size]),
              F::bestart.to(2),
              F::bestartxt.to("FAX")};
  line.assign(changeStamp());
  session.insert(line);
}

// The limit leaves any further line of the same pair in place.
void removefromfax(Session& session, qint64 lf_nr, Pair pair) { frameLines(session, lf_nr, pair).limit(1).remove(); }

bool hasStockLenses(const Session& session, const Row<Cauftrag>& order) {
  return stockLens(session, order, Side::Right) || stockLens(session, order, Side::Left);
}

void issueStockLenses(Session& session, const Row<Cauftrag>& order) {
  // The bookings of both sides and the log entry belong together, so the commit follows the last
  // of them.
  Transaction transaction{session};
  // Indexed by the side, which therefore has to be 0 or 1. A side that is not issued keeps 0 in
  // the log call.
  qint64 issued[2] = {};
  for (const Side side : bothSides) {
    const auto lens = stockLens(session, order, side);
    if (!lens) continue;
    // A quantity above the stock is booked all the same and takes it below zero: 2 lenses from a
    // stock of 1 leave -1.
    accounts::bookOut(session, *lens, order[contactLensFields(side).quantity], accounts::Shortfall::GoesNegative);
    issued[int(side)] = order[contactLensFields(side).articleNumber];
  }
  accounts::fillumsatz(session, order[Cauftrag::lf_nr], tableOf<Clager>(), issued[0], issued[1]);
  transaction.commit();
}

}  // namespace desktop

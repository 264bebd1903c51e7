#include "data/counters.h"

#include "core/numbers.h"
#include "core/settings.h"
#include "core/variants.h"
#include "data/database.h"
#include "data/tables/money/buch.h"
#include "data/tables/money/lastid32.h"

namespace {

using CounterRow = Row<Lastid32>;

/// One row of the table. Whoever changes it holds the row from finding to storing.
struct Counter {
  QString key;
  /// None: of the whole installation.
  std::optional<qint64> branch;
  /// The value of a new row.
  qint64 base = 0;
  bool rightAligned = true;

  Condition ofThis() const {
    return Lastid32::key_name.is(key) && (branch ? Lastid32::filiale == *branch : Condition());
  }
  std::optional<CounterRow> find(const Session& session) const { return session.find<Lastid32>(ofThis()); }
  /// Held until the transaction ends, so that a draw on another workstation waits and then counts on from it.
  std::optional<CounterRow> held(const Session& session) const { return session.rows<Lastid32>(ofThis()).firstHeld(); }

  CounterRow findOrCreate(Session& session, const Transaction& transaction) const {
    if (const auto row = held(session)) return *row;
    // Where there is no row yet, the name is held, so that it is made once.
    transaction.lock(topicOf<Lastid32>(), key + '/' + QString::number(branch.value_or(-1)));
    if (const auto row = held(session)) return *row;
    return session.insert(CounterRow(
        {Lastid32::key_name.to(key), Lastid32::filiale.to(branch.value_or(0)), Lastid32::value.to(textOf(base))}));
  }

  void ensure(Session& session) const {
    Transaction transaction{session};
    findOrCreate(session, transaction);
    transaction.commit();
  }

  /// The row is held since it was found, so there is nothing that another workstation could have changed meanwhile.
  void store(Session& session, CounterRow& row, qint64 number) const {
    session.update(row.set(Lastid32::value, textOf(number)));
  }

  QString textOf(qint64 number) const {
    const QString digits = QString::number(number);
    if (digits.size() > Lastid32::value.width) throw Error(QString("Der Nummernkreis %1 ist erschöpft.").arg(key));
    return rightAligned ? digits.rightJustified(Lastid32::value.width) : digits;
  }
};

Counter voucherCounter(qint64 branch) { return {"KABUCH_NR", branch}; }
Counter receiptCounter() { return {"BON_NR"}; }
Counter earMouldCounter(qint64 branch) { return {"OTOLF_NR", branch, branch * 1000}; }

qint64 lastIssued(const CounterRow& row) { return leadingNumber(row[Lastid32::value]).toInt(); }

qint64 drawFrom(Session& session, const Counter& counter) {
  Transaction transaction{session};
  CounterRow row = counter.findOrCreate(session, transaction);
  const qint64 number = lastIssued(row) + 1;
  counter.store(session, row, number);
  transaction.commit();
  return number;
}

/// Where the numbering restarts yearly, whether the row counts a later year than that of the day.
bool countsALaterYear(const Session& session, const CounterRow& row, QDate day) {
  return session.database().hasColumn("lastid32", "newid_year") && row[Lastid32::lfdyear].toInt() > day.year();
}

/// The next voucher count. Where the numbering restarts yearly, the row is brought to the present year, not stored.
qint64 nextVoucherCount(const Session& session, CounterRow& row) {
  if (!session.database().hasColumn("lastid32", "newid_year")) return lastIssued(row) + 1;
  const QString year = QString::number(today().year());
  if (row[Lastid32::newid_ab].isEmpty()) row.set(Lastid32::newid_ab, "01.01.").set(Lastid32::lfdyear, year);

  const QDate restartDay = QDate::fromString(row[Lastid32::newid_ab] + row[Lastid32::lfdyear], "dd.MM.yyyy");
  if (row[Lastid32::lfdyear] == year || today() < restartDay) return lastIssued(row) + 1;
  row.set(Lastid32::lfdyear, year);
  return 1;
}

constexpr qint64 voucherCounts = 10'000;

/// "2601K", the voucher numbers of an entry of that day.
QString voucherMonth(QDate day) { return day.toString("yyMM") + 'K'; }
QString voucherText(QDate day, qint64 count) { return voucherMonth(day) + zeroPadded(count % voucherCounts, 4); }

/// The highest count of the day's month; one indexed read, however full the month.
qint64 highestVoucherCount(const Session& session, QDate day) {
  const QString highest = session.rows<Buch>(Buch::belegnr.beginsWith(voucherMonth(day))).max(Buch::belegnr);
  return highest.isEmpty() ? 0 : highest.mid(voucherMonth(day).size()).toLongLong();
}

qint64 checkedCount(qint64 next, const QString& period) {
  if (next >= voucherCounts) throw Error(QString("Die Belegnummern des Kassabuchs für %1 sind erschöpft.").arg(period));
  return next;
}

/// The count after the highest voucher number of the day's month.
qint64 afterHighestVoucher(const Session& session, QDate day) {
  return checkedCount(highestVoucherCount(session, day) + 1, day.toString("MM.yyyy"));
}

/// The count after the highest voucher number of the day's year, in whichever month: a year counts on through its
/// months, also where an entry is dated back into an earlier one. One indexed read for each month.
qint64 afterHighestVoucherOfYear(const Session& session, QDate day) {
  qint64 highest = 0;
  for (int month = 1; month <= 12; ++month)
    highest = std::max(highest, highestVoucherCount(session, QDate(day.year(), month, 1)));
  return checkedCount(highest + 1, QString::number(day.year()));
}

/// Each branch counts its voucher numbers itself, but the branches share one cash book, and the fiscal program and
/// every reader find an entry by its number alone: a count whose number the book holds already, booked by another
/// branch, goes on after the month's highest number. Each is one indexed read, however full the month.
qint64 unusedVoucherCount(const Session& session, QDate day, qint64 count) {
  if (!session.rows<Buch>(Buch::belegnr == voucherText(day, count)).exists()) return count;
  const qint64 next = afterHighestVoucher(session, day);
  const qint64 within = count % voucherCounts;
  return within >= next ? count : count + (next - within);
}

/// The voucher count of an entry of that day from the counter's row: an entry of a year whose counting has restarted
/// since (a late closing of 31 December) goes on from its year's highest number and leaves the counter as it is.
std::optional<qint64> voucherCount(const Session& session, CounterRow& row, QDate day) {
  const qint64 next = nextVoucherCount(session, row);
  if (countsALaterYear(session, row, day)) return std::nullopt;
  return unusedVoucherCount(session, day, next);
}

VoucherNumber missingVoucherCounter(const Counter& counter, QDate day) {
  return {voucherText(day, 0), QString("Bitte key_name %1 in lastid32 für diese Filiale anlegen!").arg(counter.key)};
}

}  // namespace

qint64 newlos_id(Session& session) { return drawFrom(session, {"LOS_ID"}); }

QString newReceiptNumber(Session& session) {
  return zeroPadded(drawFrom(session, receiptCounter()), receiptNumberDigits);
}

QString previewReceiptNumber(const Session& session) {
  const auto row = receiptCounter().find(session);
  return zeroPadded(row ? lastIssued(*row) + 1 : 1, receiptNumberDigits);
}

qint64 newDebitCustomerNumber(Session& session) {
  return drawFrom(session, {.key = "CSPKD_NR", .base = isFirm("DORVANT") ? 161'699 : 100'000});
}

qint64 newEarMouldOrderNumber(Session& session) {
  return drawFrom(session, {.key = "OTOLF_ID", .rightAligned = false});
}

qint64 nextlfsnumber(Session& session, DeliveryNote kind, qint64 branch) {
  return drawFrom(session, {"LFSNUM", branch, kind == DeliveryNote::SupplierReturn ? branch * 10'000 : 0});
}

VoucherNumber newkabuch_id(Session& session, QDate day) {
  const Counter counter = voucherCounter(oSettings.ShopNumber);
  Transaction transaction{session};
  // Held by the branches together until the entry is stored with its number, so that no two draw the same one.
  transaction.lock(topicOf<Lastid32>(), counter.key);
  auto row = counter.held(session);
  if (!row) return missingVoucherCounter(counter, day);
  const std::optional<qint64> count = voucherCount(session, *row, day);
  if (!count) {
    const qint64 past = afterHighestVoucherOfYear(session, day);
    transaction.commit();
    return {voucherText(day, past)};
  }
  counter.store(session, *row, *count);
  transaction.commit();
  return {voucherText(day, *count)};
}

VoucherNumber previewVoucherNumber(const Session& session, QDate day) {
  const Counter counter = voucherCounter(oSettings.ShopNumber);
  auto row = counter.find(session);
  if (!row) return missingVoucherCounter(counter, day);
  return {voucherText(day, voucherCount(session, *row, day).value_or(afterHighestVoucherOfYear(session, day)))};
}

void setUpVoucherCounter(Session& session, qint64 branch) { voucherCounter(branch).ensure(session); }

EarMouldIds::EarMouldIds(Session& session) : session_(session), branch_(oSettings.ShopNumber) {
  earMouldCounter(branch_).ensure(session);
}

std::optional<QString> EarMouldIds::draw(Side side, const QString& otherSideId) {
  const Counter counter = earMouldCounter(branch_);
  Transaction transaction{session_};
  auto row = counter.held(session_);
  if (!row) return std::nullopt;
  const qint64 next = lastIssued(*row) + 1;
  const qint64 number = leadingNumber(otherSideId.trimmed().right(5)) == next ? next + 1 : next;
  counter.store(session_, *row, number);
  transaction.commit();

  const bool continuesRun = unbrokenRun_ && unbrokenRun_->last + 1 == number;
  unbrokenRun_ = Run{continuesRun ? unbrokenRun_->first : number, number};
  return (side == Side::Right ? "OTR" : "OTL") + today().toString("MMyy") + QString::number(number);
}

void EarMouldIds::giveBack() {
  const auto run = std::exchange(unbrokenRun_, std::nullopt);
  if (!run) return;
  const Counter counter = earMouldCounter(branch_);
  Transaction transaction{session_};
  if (auto row = counter.held(session_); row && lastIssued(*row) == run->last) {
    counter.store(session_, *row, run->first - 1);
  }
  transaction.commit();
}

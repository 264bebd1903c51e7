#include "money/closing/rules/closing.h"

#include <map>
#include <set>

#include "core/dates.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "data/procedures/branches.h"
#include "messaging/dispatch/rules/staff_sms.h"
#include "money/cashbook/rules/cash_book.h"
#include "money/closing/rules/closing_report.h"
#include "money/exports/rules/closing_export.h"
#include "money/rules/fiscal_program.h"
#include "money/rules/owed_jobs.h"

namespace money {
namespace {

/// The value of the setting geldzaehlen with which a difference goes into the cash book.
constexpr int countsAndBooks = 2;

Row<Filialen> ownBranch(const Session& session) {
  return findBranch(session, oSettings.ShopNumber).value_or(Row<Filialen>());
}

bool addsToAllTakings(const Row<Zahlart>& kind) {
  static const QStringList usual{"BAR", "E-CASH", "MAESTRO", "KREDITKARTE", "ZAHLSCHEIN", "NACHNAHME", "BANK"};
  return kind[Zahlart::bemerk].startsWith("nonlosung") && usual.contains(kind[Zahlart::text].trimmed().toUpper());
}

Row<Buch> posting(const QString& text, Field<Buch, Decimal> side, Decimal amount, qint64 account) {
  return {Buch::text.to(text), side.to(amount), Buch::buchktnr.to(QString::number(account))};
}

/// A posting states the rate of its amount and the share of a second one; with more rates than that it states none,
/// rather than a wrong one.
Row<Buch> posting(const QString& text, Field<Buch, Decimal> side, Decimal amount, qint64 account,
                  const VatByRate& rates) {
  Row<Buch> entry = posting(text, side, amount, account);
  const std::vector<RateShare> shares = rates.shares();
  if (shares.empty() || shares.size() > 2) return entry;
  entry.set(Buch::mwstproz, shares.front().rate);
  if (shares.size() == 2) entry.set(Buch::davon, shares.back().gross).set(Buch::mwst2proz, shares.back().rate);
  return entry;
}

/// The takings first, then what passes through the book for each kind.
Rows<Buch> postingsOf(const DayTakings& takings, const Rows<Zahlart>& kinds) {
  Rows<Buch> postings{
      posting("Losung", Buch::haben, takings.cash, kinds.front()[Zahlart::einktnr], takings.cashByRate)};
  for (size_t i = 0; i < kinds.size(); ++i) {
    const Row<Zahlart>& kind = kinds[i];
    const QString name = kind[Zahlart::text].trimmed();
    const Decimal amount = takings.amounts[i];
    if (amount.isZero()) continue;
    const VatByRate& rates = takings.amountsByRate[i];
    if (kind[Zahlart::inbuch])
      postings.push_back(posting(name + " Losung", Buch::haben, amount, kind[Zahlart::einktnr], rates));
    if (kind[Zahlart::ausbuch])
      postings.push_back(posting(name + " ausbuchen", Buch::soll, amount, kind[Zahlart::ausktnr], rates));
  }
  return postings;
}

void makelosung(Session& session, Closing& closing, ClosedDay& day, const QString& cashier) {
  for (Row<Buch>& entry : postingsOf(day.takings, closing.sheet.kinds)) {
    // Dated the day that it closes, however late, so that a year's takings stay in its book.
    entry.assign({Buch::datum.to(day.takings.day), Buch::bearbeiter.to(cashier), Buch::losung.to(day.number)});
    const Posted posted = postEntry(session, entry);
    if (day.kabuchnr.isEmpty()) day.kabuchnr = posted.row[Buch::belegnr];
    closing.warning = posted.warning;
  }
}

void postDifference(Session& session, Decimal difference, const ClosingRequest& request) {
  const Row<Filialen> branch = ownBranch(session);
  const QString text = branch[Filialen::cwechsltxt];
  Row<Buch> entry = posting(text.isEmpty() ? "Kassadifferenz" : text, difference > 0 ? Buch::haben : Buch::soll,
                            difference.abs(), branch[Filialen::wechslktnr]);
  postEntry(session, entry.set(Buch::bearbeiter, request.cashier).set(Buch::notiz, request.reason));
}

/// The staff's SMS of the closing total, owed with the closing for each day that it posts.
void oweClosingSms(Session& session, const ClosingSheet& sheet, const ClosedDay& day) {
  const QString text = closingSmsText(sheet.cash());
  messaging::oweStaffSms(session, messaging::SmsService::Pool, text,
                         QString("Tagesabschluss Nr. %1, „%2“").arg(day.number).arg(text));
}

/// What left the drawer on a day: since the closing of that day before the given one (0: before every one yet to
/// come) and up to it, for after each closing the drawer is brought back to its float. Without a closing, all day.
Decimal payoutsOf(const Session& session, QDate day, std::optional<qint64> closing) {
  const Condition ofRegister = entriesOf({day, day}, oSettings.ShopNumber) && Buch::cashnum == oSettings.CashNumber;
  if (!closing) return session.rows<Buch>(ofRegister && isPayout(session)).sum(Buch::soll);
  const Condition payout = isPayout(session);
  Decimal sum;
  for (const Row<Buch>& entry : session.rows<Buch>(ofRegister).all()) {
    const qint64 of = entry[Buch::losung];
    if (of != 0 && of == *closing) break;
    if (of != 0) sum = 0;  // an earlier closing of the day took what came before
    if (payout.matches(entry)) sum += entry[Buch::soll];
  }
  return sum;
}

/// The closing that took each day's lines: 0 where they are open, none where several took them. The lines are read in
/// one pass: a read of each day's closings among the lines of that day was sought by the range of the lines' dates
/// rather than by the day, and read the lines of all the days again for each.
std::map<QDate, std::optional<qint64>> closingsOfDays(const Session& session, const Condition& lines) {
  std::map<QDate, std::set<qint64>> numbers;
  session.rows<Bonstati>(lines).forEach(
      [&](const Row<Bonstati>& line) { numbers[line[Bonstati::datum]].insert(line[Bonstati::losung]); });
  std::map<QDate, std::optional<qint64>> closings;
  for (const auto& [day, of] : numbers) closings[day] = of.size() == 1 ? std::optional(*of.begin()) : std::nullopt;
  return closings;
}

QString drawerAdvice(const Session& session, const ClosingSheet& sheet) {
  if (!sheet.counted) return {};
  QStringList advice;
  // Each drawer begins with the float, so the book holds it once for each register: booked by hand at the register
  // as an income, before its first closing or at it.
  const Condition ofRegister = Buch::filiale == oSettings.ShopNumber && Buch::cashnum == oSettings.CashNumber;
  const bool floatBooked = session.rows<Buch>(ofRegister && (Buch::losung != 0 || Buch::haben != 0)).exists();
  if (sheet.wechselgeld > 0 && !floatBooked) {
    advice << QString(
                  "Das Wechselgeld von %1 dieser Lade (Kassa %2) steht noch nicht im Kassabuch: einmal an dieser "
                  "Kassa als Einnahme buchen, etwa mit dem Text „Abhebung Bank“.")
                  .arg(formatMoney(sheet.wechselgeld))
                  .arg(oSettings.CashNumber);
  }
  const Decimal deposit = sheet.deposit();
  if (deposit > 0) {
    advice << QString(
                  "Die Bankeinzahlung von %1 nach dem Abschluss als Ausgabe „%2“ ins Kassabuch buchen; dann hält "
                  "es, wie die Lade, das Wechselgeld.")
                  .arg(formatMoney(deposit), closingDepositText);
  } else if (deposit < 0) {
    advice << QString(
                  "Der Lade fehlen %1 bis zum Wechselgeld: was aus der Bank nachgelegt wird, als Einnahme "
                  "„Abhebung Bank“ ins Kassabuch buchen.")
                  .arg(formatMoney(-deposit));
  }
  return advice.join(' ');
}

}  // namespace

Condition openLines() { return isOpenAt(oSettings.ShopNumber, oSettings.CashNumber); }

Condition linesOfDays(Period days) {
  return Bonstati::filiale == oSettings.ShopNumber && Bonstati::datum.within(days) &&
         Bonstati::kassa_nr == oSettings.CashNumber;
}

Decimal ClosingSheet::cash() const {
  Decimal sum;
  for (const ClosingDay& day : days) sum += day.cash;
  return sum;
}

Decimal ClosingSheet::payouts() const {
  Decimal sum;
  for (const ClosingDay& day : days) sum += day.payouts;
  return sum;
}

Decimal ClosingSheet::allTakings() const {
  Decimal sum = cash();
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (!addsToAllTakings(kinds[i])) continue;
    for (const ClosingDay& day : days) sum += day.amounts[i];
  }
  return sum;
}

namespace {

std::vector<ClosingDay> closingDays(const Session& session, const Condition& lines) {
  const std::map<QDate, std::optional<qint64>> closings = closingsOfDays(session, lines);
  std::vector<ClosingDay> days;
  for (const DayTakings& takings : takingsPerDay(session, lines)) {
    const auto closing = closings.find(takings.day);
    const Decimal payouts = payoutsOf(session, takings.day, closing == closings.end() ? std::nullopt : closing->second);
    days.push_back({takings, payouts});
  }
  return days;
}

}  // namespace

ClosingSheet closingSheet(const Session& session, const Condition& lines, std::optional<Decimal> counted,
                          const Condition& chosen) {
  ClosingSheet sheet{paymentKinds(session), closingDays(session, lines && chosen),
                     ownBranch(session)[Filialen::wechslgeld], counted};
  if (counted && chosen.node()) {
    for (const ClosingDay& day : closingDays(session, lines && !chosen)) sheet.keptOpen += day.cash - day.payouts;
  }
  sheet.advice = drawerAdvice(session, sheet);
  return sheet;
}

QString spansTwoYears(const ClosingSheet& sheet) {
  if (sheet.days.empty() || sheet.days.front().day.year() == sheet.days.back().day.year()) return {};
  const QDate last =
      std::ranges::find_if(sheet.days,
                           [&](const ClosingDay& day) { return day.day.year() != sheet.days.front().day.year(); })[-1]
          .day;
  return QString(
             "Die offenen Tage reichen über den Jahreswechsel. Bitte unter „Datum“ zuerst die Tage bis zum %1 "
             "einzeln abschließen, damit ihre Losung im Kassabuch des Jahres %2 steht.")
      .arg(formatDate(last))
      .arg(last.year());
}

ClosingSettings closingSettings() {
  return {.posts = oSettingSeek(&Settings::Ubertrag).isZero(),
          .booksDifference = oSettings.geldzaehlen == countsAndBooks};
}

Closing closeDays(Session& session, const ClosingSettings& settings, const ClosingRequest& request) {
  Transaction transaction{session};
  // Read inside the transaction, with the register locked against receipts, so that exactly the lines that are summed
  // get the number.
  transaction.lock(topicOf(Bonstati::kassa_nr), QString("%1/%2").arg(oSettings.ShopNumber).arg(oSettings.CashNumber));
  Closing closing{closingSheet(session, openLines(), request.counted, request.days)};
  if (const QString twoYears = spansTwoYears(closing.sheet); !twoYears.isEmpty()) throw Refusal(twoYears);
  for (const ClosingDay& takings : closing.sheet.days) {
    ClosedDay day{takings, newlos_id(session)};
    if (settings.posts) {
      makelosung(session, closing, day, request.cashier);
      oweClosingSms(session, closing.sheet, day);
    }
    session.rows<Bonstati>(openLines() && Bonstati::datum == takings.day).update({Bonstati::losung.to(day.number)});
    closing.days.push_back(day);
  }
  QStringList numbers;
  for (const ClosedDay& day : closing.days) numbers << QString::number(day.number);
  transaction.names("Tagesabschluss Nr. " + numbers.join(", "));
  for (ClosedDay& day : closing.days) {
    // The report is printed right after the commit, so begun with it, with what the stored rows do not keep of its
    // count; the hand-overs follow the report.
    const ClosingNumber number{day.number};
    const ClosingReportPayload report{day.kabuchnr, closingFigures(closing.sheet, day.takings)};
    day.owed.push_back(closingReportKind(report).owe(session, number, report, outbox::Begin::AtCommit));
    if (handsOver()) day.owed.push_back(kinds::closingHandOver.owe(session, number, day.kabuchnr));
    if (exportsClosings()) day.owed.push_back(kinds::closingExport.owe(session, number, day.kabuchnr));
  }
  const Decimal difference = closing.sheet.difference();
  if (settings.posts && settings.booksDifference && !closing.days.empty() && !difference.isZero())
    postDifference(session, difference, request);
  transaction.commit();
  return closing;
}

}  // namespace money

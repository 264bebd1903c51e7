#include "money/cashbook/rules/cash_book.h"

#include "core/clock.h"
#include "core/dates.h"
#include "core/error.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/money/buchaend.h"

namespace money {
namespace {

Query<Buch> chainOf(const Session& session, qint64 branch, const Condition& days = {}) {
  return session.rows<Buch>(Buch::filiale == branch && days).orderBy({Buch::datum});
}

Decimal movement(const Row<Buch>& entry) { return entry[Buch::haben] - entry[Buch::soll]; }

void rechain(Session& session, const Query<Buch>& chain, Decimal balance, const std::function<void()>& step = {}) {
  chain.forEach([&](Row<Buch> entry) {
    balance += movement(entry);
    if (entry[Buch::saldo] != balance) session.update(entry.set(Buch::saldo, balance));
    if (step) step();
  });
}

/// A branch's chain of balances is written by one workstation at a time.
void holdChain(const Transaction& transaction, qint64 branch) { transaction.lock(topicOf<Buch>(), branch); }

/// A closing's balance is the book's up to its posting: an entry dated before the day of a closing would change it
/// afterwards. A closing's own postings are dated into the day that it closes, which it counts itself. Asked under
/// the chain's lock, which a closing's postings take too.
void refuseCountedDay(const Session& session, qint64 branch, QDate day) {
  const auto closing = chainOf(session, branch, Buch::losung != 0 && Buch::datum > day).last();
  if (!closing) return;
  const QString closed = formatDate((*closing)[Buch::datum]);
  throw Refusal(QString("Das Kassabuch der Filiale %1 ist bis zum %2 abgeschlossen: eine Buchung kann nicht mehr auf "
                        "den %3 datiert werden. Bitte ein Datum ab dem %2 wählen.")
                    .arg(branch)
                    .arg(closed, formatDate(day)));
}

}  // namespace

bool onlyMovesMoney(QStringView text) {
  return std::ranges::any_of(
             std::initializer_list<QStringView>{u"Abhebung Bank", u"Einzahlung Bank", u"Einlage", u"Privat"},
             [&](QStringView moving) { return sameText(text, moving); }) ||
         beginsWith(text.trimmed(), QString(closingDepositText));
}

Posted postEntry(Session& session, Row<Buch> entry) {
  const qint64 branch = entry[Buch::filiale] ? entry[Buch::filiale] : oSettings.ShopNumber;
  const qint64 register_ = entry[Buch::filiale] ? entry[Buch::cashnum] : oSettings.CashNumber;
  const QDate day = entry[Buch::datum].isValid() ? entry[Buch::datum] : today();

  if (onlyMovesMoney(entry[Buch::text])) entry.assign({Buch::mwstproz.to(0), Buch::davon.to(0), Buch::mwst2proz.to(0)});
  Transaction transaction{session};
  holdChain(transaction, branch);
  if (entry[Buch::losung] == 0) refuseCountedDay(session, branch, day);
  const VoucherNumber voucher = newkabuch_id(session, day);
  transaction.names("Kassabuchung " + voucher.text);
  const auto previous = chainOf(session, branch, Buch::datum <= day).last();
  const Decimal balance = (previous ? (*previous)[Buch::saldo] : 0) + movement(entry);
  entry.assign({Buch::filiale.to(branch), Buch::cashnum.to(register_), Buch::datum.to(day),
                Buch::belegnr.to(voucher.text), Buch::saldo.to(balance)});
  Posted posted{session.insert(entry), voucher.warning};
  // An entry that is dated back lands in the middle of the chain.
  rechain(session, chainOf(session, branch, Buch::datum > day), balance);
  transaction.commit();
  return posted;
}

bool isCountedByAClosing(const Session& session, const Row<Buch>& entry) {
  if (entry[Buch::losung] != 0) return true;
  const auto closing =
      chainOf(session, entry[Buch::filiale], Buch::losung != 0 && Buch::datum >= entry[Buch::datum]).last();
  if (!closing) return false;
  return (*closing)[Buch::datum] > entry[Buch::datum] || closing->recno() > entry.recno();
}

namespace {

/// The fields of an entry that the fiscal program has, as the change log names them.
const std::vector<std::pair<FieldInfo, const char*>>& bookedFields() {
  static const std::vector<std::pair<FieldInfo, const char*>> fields{
      {Buch::datum, "Datum"},       {Buch::text, "Text"},        {Buch::haben, "Haben"},
      {Buch::soll, "Soll"},         {Buch::mwstproz, "MwSt. %"}, {Buch::davon, "davon"},
      {Buch::mwst2proz, "MwSt2 %"}, {Buch::buchktnr, "Konto"},   {Buch::bearbeiter, "Bearbeiter"}};
  return fields;
}

/// Every field of an entry, as the change log names it; the note last.
const std::vector<std::pair<FieldInfo, const char*>>& loggedFields() {
  static const std::vector<std::pair<FieldInfo, const char*>> fields = [] {
    std::vector<std::pair<FieldInfo, const char*>> all{{Buch::filiale, "Filiale"}, {Buch::cashnum, "Kassa"}};
    all.insert(all.end(), bookedFields().begin(), bookedFields().end());
    all.insert(
        all.end(),
        {{Buch::belegnr, "Beleg-Nr."}, {Buch::saldo, "Saldo"}, {Buch::losung, "Abschluss"}, {Buch::notiz, "Notiz"}});
    return all;
  }();
  return fields;
}

bool differs(const Record& entry, const Record& other, const FieldInfo& field) {
  return Value::compare(entry.value(field), other.value(field)) != 0;
}

/// "Soll: 12.50", one line for each field that the change alters.
QString changedValues(const Record& entry, const Record& other) {
  QStringList lines;
  for (const auto& [field, name] : loggedFields()) {
    if (differs(entry, other, field)) lines << QString(name) + ": " + entry.value(field).toText();
  }
  return lines.join('\n');
}

bool changesBooking(const Record& entry, const Record& was) {
  return std::ranges::any_of(bookedFields(), [&](const auto& field) { return differs(entry, was, field.first); });
}

/// What the book gave an entry, counted or not: its voucher number, which the fiscal program and the exports know it
/// by, its balance, which is the chain's, and the closing that posted it.
void refuseBookedFields(const Record& entry, const Record& was) {
  for (const FieldInfo& kept : std::initializer_list<FieldInfo>{Buch::belegnr, Buch::saldo, Buch::losung}) {
    if (differs(entry, was, kept))
      throw Refusal(QString("Die Buchung %1 bleibt mit ihrer Belegnummer, ihrem Saldo und ihrem Abschluss, wie sie "
                            "gebucht ist: die Nummer hat das Kassabuch vergeben, den Saldo rechnet es selbst.")
                        .arg(was.value(Buch::belegnr).toText().trimmed()));
  }
}

/// What a closing has counted changes only by a counter-entry and a new entry, whatever changes but its note.
bool changesCountedEntry(const Record& entry, const Record& was) {
  return std::ranges::any_of(loggedFields(), [&](const auto& field) {
    return field.first.hash != Buch::notiz.hash && differs(entry, was, field.first);
  });
}

/// Takes an entry that a closing counted back on the day of its change, and books it anew as changed.
Amended correct(Session& session, const Row<Buch>& was, const Row<Buch>& changed, const QString& who) {
  const QString number = was[Buch::belegnr].trimmed();
  Row<Buch> back;
  back.copyFrom(was, {Buch::belegnr, Buch::saldo, Buch::losung, Buch::notiz});
  back.assign({Buch::datum.to(today()), Buch::text.to("Storno " + was[Buch::text]), Buch::haben.to(was[Buch::soll]),
               Buch::soll.to(was[Buch::haben]), Buch::bearbeiter.to(who),
               Buch::notiz.to("Gegenbuchung zu Beleg " + number)});
  const Posted reversal = postEntry(session, back);
  Row<Buch> anew;
  anew.copyFrom(changed, {Buch::belegnr, Buch::saldo, Buch::losung});
  const QString note = changed[Buch::notiz];
  anew.assign({Buch::datum.to(today()), Buch::bearbeiter.to(who),
               Buch::notiz.to((note.isEmpty() ? QString() : note + '\n') + "Ersetzt Beleg " + number)});
  const Posted replacement = postEntry(session, anew);
  return {replacement.row,
          {reversal.row[Buch::belegnr], replacement.row[Buch::belegnr]},
          replacement.warning.isEmpty() ? reversal.warning : replacement.warning};
}

}  // namespace

Amended amendEntry(Session& session, Row<Buch> entry, const QString& who) {
  if (!entry.isChanged()) return {entry};
  const qint64 from = entry.stored().value(Buch::filiale).toInt();
  const qint64 to = entry[Buch::filiale];
  Transaction transaction{session};
  // Whether a closing has counted it is asked under the lock that a closing's postings take, of the entry as it is
  // stored now; where it moves, the chains of both branches are held, in one order.
  holdChain(transaction, std::min(from, to));
  if (to != from) holdChain(transaction, std::max(from, to));
  const std::optional<Row<Buch>> current = session.findRecno<Buch>(entry.recno());
  if (!current) throw Refusal("Die Buchung ist nicht mehr im Kassabuch.");
  const Row<Buch>& was = *current;
  refuseBookedFields(entry, was);
  if (isCountedByAClosing(session, was) && changesCountedEntry(entry, was)) {
    Amended amended = correct(session, was, entry, who);
    transaction.commit();
    return amended;
  }
  const bool redated = differs(entry, was, Buch::datum) || to != from;
  if (redated) refuseCountedDay(session, to, entry[Buch::datum]);
  const bool movesCash = redated || differs(entry, was, Buch::haben) || differs(entry, was, Buch::soll);
  session.update(entry);
  session.insert<Buchaend>({Buchaend::filiale.to(was[Buch::filiale]), Buchaend::belegnr.to(was[Buch::belegnr]),
                            Buchaend::vorher.to(changedValues(was, entry)),
                            Buchaend::nachher.to(changedValues(entry, was)), Buchaend::bearbeiter.to(who),
                            Buchaend::geaendert.to(now())});
  if (movesCash) {
    saldoneu(session, to);
    if (to != from) saldoneu(session, from);
  }
  transaction.commit();
  return {entry, changesBooking(entry, was) ? QStringList{entry[Buch::belegnr]} : QStringList{}};
}

void saldoneu(Session& session, qint64 branch, const std::function<void(qint64, qint64)>& progress) {
  Transaction transaction{session};
  holdChain(transaction, branch);
  const auto chain = chainOf(session, branch);
  const qint64 total = chain.count();
  qint64 done = 0;
  rechain(session, chain, 0, [&] {
    if (progress) progress(++done, total);
  });
  transaction.commit();
}

Condition entriesOf(Period period, qint64 branch) {
  return Buch::datum.within(period) && (branch ? Buch::filiale == branch : Condition());
}

// One seek into the branch's index for each branch booked: a distinct list would read every entry of all years.
QList<qint64> bookedBranches(const Session& session, qint64 branch) {
  if (branch) return {branch};
  QList<qint64> branches;
  for (Condition after; session.rows<Buch>(after).exists(); after = Buch::filiale > branches.last())
    branches << session.rows<Buch>(after).min(Buch::filiale);
  return branches;
}

// One seek into the text's index for each text: a distinct list would read every entry of all years.
QStringList entryTexts(const Session& session) {
  QStringList texts;
  for (QString text = session.rows<Buch>(Buch::text.isFilled()).min(Buch::text); !text.isEmpty();
       text = session.rows<Buch>(Buch::text > text).min(Buch::text))
    texts << text;
  return texts;
}

Condition isPayout(const Session& session) {
  std::vector<QString> differences{"Kassadifferenz"};
  for (const QString& text : session.rows<Filialen>().distinct(Filialen::cwechsltxt)) {
    if (!isBlank(text)) differences.push_back(text);
  }
  return Buch::haben.isEmpty() && Buch::soll != 0 && Buch::losung == 0 && !Buch::text.in(differences) &&
         !Buch::text.beginsWith(closingDepositText);
}

CarryOver carryOver(const Session& session, qint64 branch, QDate day) {
  CarryOver carried;
  for (const qint64 each : bookedBranches(session, branch)) {
    if (const auto last = chainOf(session, each, Buch::datum < day).last()) {
      carried.balance += (*last)[Buch::saldo];
      carried.date = std::max(carried.date, (*last)[Buch::datum]);
    }
  }
  return carried;
}

Rows<Buch> sumsByText(const Rows<Buch>& entries) {
  std::map<std::pair<QString, QString>, Row<Buch>> byText;
  for (const auto& entry : entries) {
    const QString text = entry[Buch::text];
    Row<Buch>& sum = byText[{folded(text), text}];
    sum.assign({Buch::text.to(text), Buch::haben.to(sum[Buch::haben] + entry[Buch::haben]),
                Buch::soll.to(sum[Buch::soll] + entry[Buch::soll])});
  }
  Rows<Buch> sums;
  for (const auto& [key, sum] : byText) sums.push_back(sum);
  return sums;
}

}  // namespace money

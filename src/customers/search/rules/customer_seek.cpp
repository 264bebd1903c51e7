/*
 * Turns typed text into customers: by a nearest seek in the name index, by order number, by mobile
 * number or by an exact search that respects umlauts. A table describes the kinds of search for
 * the window that offers them. ExactSearch keeps its state between calls: start() sets filter and
 * starting point, and readMore() goes on behind the last record read until a short read shows the
 * end.
 */
#include "customers/search/rules/customer_seek.h"

#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/tables/orders/order_key.h"

namespace customers {
namespace {

struct KindInfo {
  const char* caption;
  std::optional<Order<Stamm>> order;
  bool whileTyping = false;
};

// Stands in the order of SeekKind, which begins at 1, so a kind's row is its value less 1. A new
// kind needs the same place in both.
constexpr KindInfo kinds[] = {{"Name + Vorname", Stamm::by_name, true},
                              {"Vorname", Stamm::by_vorname, true},
                              {"Strasse", Stamm::by_strasse, true},
                              {"Postleitzahl", Stamm::by_plz, true},
                              {"Ort", Stamm::by_ort, true},
                              {"Geburtsdatum", Stamm::by_gebdat},
                              {"Kundennummer", Stamm::by_kd_nr},
                              {"Auftragsnummer", std::nullopt},
                              {"Kundenkarte Nr.", Stamm::by_kuncard},
                              {"Hauptversicherter", Stamm::by_mname, true},
                              {"SMS Nummer", Stamm::by_smssearch},
                              {"E-Card", Stamm::by_vers_nr, true}};

KindInfo infoOf(SeekKind kind) {
  const bool isWithheld = kind >= SeekKind::Street && kind <= SeekKind::Town && isFirm("ALDRIX");
  // A withheld kind keeps its row with a blank caption, so that the positions of the others do not
  // shift.
  return isWithheld ? KindInfo{"   ", std::nullopt, true} : kinds[int(kind) - 1];
}

}  // namespace

bool usesCustomerCards() { return oSettings.Kundenkarte == 3; }

QStringList seekKindCaptions() {
  QStringList captions;
  for (int kind = 1; kind <= int(std::size(kinds)); ++kind) captions << infoOf(SeekKind(kind)).caption;
  return captions;
}

std::optional<Order<Stamm>> listOrderOf(SeekKind kind) { return infoOf(kind).order; }
bool seeksWhileTyping(SeekKind kind) { return infoOf(kind).whileTyping; }

NameMatch seekName(const Cursor<Stamm>& customers, const QString& text) {
  // Splits at the first blank: "Huber Fr" gives the surname "Huber" and the first name "Fr".
  // Without a first name the loop below does not run, as nothing sorts before an empty text.
  const QString surname = text.trimmed().section(' ', 0, 0);
  const QString firstName = folded(text.trimmed().section(' ', 1));
  if (!customers.seekNearest(Stamm::by_namemach, surname)) return NameMatch::None;
  while (beginsWith(customers[Stamm::name], surname) && folded(customers[Stamm::vorname]) < firstName) {
    // Without such a first name the seek lands on the next surname, where the search goes on.
    const QString passed = folded(customers[Stamm::name]);
    customers.seekNearest(Stamm::by_namemach, passed, firstName);
    if (folded(customers[Stamm::name]) == passed) break;
  }
  // The seek may end on a first name behind the typed one, such as "Georg" for "Fr". Both names
  // are therefore compared once more, and such a customer counts as SurnameOnly.
  const bool fits = beginsWith(customers[Stamm::name], surname) && beginsWith(customers[Stamm::vorname], firstName);
  return fits ? NameMatch::Full : NameMatch::SurnameOnly;
}

// "  123 Huber" gives 123. The pattern also matches without digits, and toLongLong returns 0 for
// an empty text as for a number too large for it.
qint64 typedNumber(const QString& text) {
  static const QRegularExpression digits("^ *([0-9]*)");
  return digits.match(text).captured(1).toLongLong();
}

// A prefix with six digits behind it is enough: 777123456 lies above the limit, while 77712345
// does not.
bool looksLikeOrderCode(const QString& text) { return typedNumber(text) > 500'000'000; }

std::optional<FoundOrder> findOrder(const Session& session, const QString& text) {
  static const QStringList prefixes{"999", "888", "777"};
  // indexOf counts from 0 and gives -1 for other beginnings, so "999" becomes 1, "888" 2, "777" 3
  // and a text without prefix 0, which is None.
  const OrderKind named = orderKindOf(prefixes.indexOf(text.left(3)) + 1);
  const bool hasPrefix = named != OrderKind::None;
  const qint64 lf_nr = typedNumber(hasPrefix ? text.mid(3) : text);
  // Without a prefix the kinds are tried in turn and the first order with this number wins, even
  // if another kind has the same number.
  for (const OrderKind kind : orderKinds) {
    if (lf_nr == 0 || (hasPrefix && kind != named)) continue;
    if (const auto order = session.rows<OrderKey>(orderTable(kind), OrderKey::lf_nr == lf_nr).first()) {
      return FoundOrder{(*order)[OrderKey::kd_nr], {kind, lf_nr}, hasPrefix || kind != OrderKind::HearingAids};
    }
  }
  return std::nullopt;
}

QString cleanedMobileNumber(QString typed) { return typed.remove("+43").remove("0043").remove('/').remove(' '); }

Rows<Stamm> findByMobileNumber(const Session& session, const QString& typed, int limit) {
  const QString number = cleanedMobileNumber(typed);
  Condition fits =
      Stamm::smssearch.contains(number) || Stamm::telefon.contains(number) || Stamm::telefon1.contains(number);
  // "0664/123" has become "0664123" here. The number may be stored without its leading zero or
  // with the country code instead, so "664123" and "0043664123" are tried as beginnings as well.
  if (number.startsWith('0')) {
    fits |= Stamm::smssearch.beginsWith(number.mid(1)) || Stamm::smssearch.beginsWith("0043" + number.mid(1));
  }
  const Rows<Stamm> hits = session.rows<Stamm>(fits).limit(limit).all();
  // Numbers may be stored with the very slashes and blanks that were removed above, so the text is
  // tried as typed if nothing was found.
  return hits.empty() ? session.rows<Stamm>(Stamm::smssearch.beginsWith(typed)).limit(limit).all() : hits;
}

ExactSearch::ExactSearch(Session& session)
    : session_(session), candidates_(session.newCursor<Stamm>()), hits_(workingList<Stamm>()) {
  candidates_.neworderset(Stamm::by_name);
  hits_.neworderset(Stamm::by_name);
}

void ExactSearch::start(const QString& surname, const QString& firstName) {
  surname_ = surname.trimmed();
  firstName_ = firstName.trimmed();
  // A coarse filter for the database; nextPortion() compares again, letter by letter. The position
  // and both flags must be reset before it reads, or it would go on from the previous search.
  candidates_.setFilter(Stamm::name.beginsWith(surname_) && Stamm::vorname.beginsWith(firstName_));
  lastRead_.reset();
  isComplete_ = isNarrowed_ = false;
  hits_.setRows(nextPortion());
}

void ExactSearch::readMore() {
  if (isComplete_) return;
  const qint64 current = hits_.recno();
  Rows<Stamm> rows = hits_.rows();
  std::ranges::move(nextPortion(), std::back_inserter(rows));
  hits_.setRows(rows);
  // setRows replaces the whole list, so the cursor is put back on the record where it stood.
  hits_.go(current);
}

// Reads until 50 fitting customers are together or none are left. The last read may overshoot: 49
// fitting ones and another 50 make 99.
Rows<Stamm> ExactSearch::nextPortion() {
  constexpr int portion = 50;
  Rows<Stamm> rows;
  while (!isComplete_ && rows.size() < portion) {
    const std::vector<Record> read = candidates_.recordsAfter(lastRead_ ? &*lastRead_ : nullptr, portion);
    isComplete_ = read.size() < portion;
    // Remembers the last record read, whether it fits or not, so that the next read neither
    // repeats nor skips one.
    if (!read.empty()) lastRead_ = read.back();
    for (const Record& customer : read) {
      if (customer[Stamm::name].startsWith(surname_, Qt::CaseInsensitive) &&
          customer[Stamm::vorname].startsWith(firstName_, Qt::CaseInsensitive)) {
        rows.emplace_back(customer);
      }
    }
    // If fewer than 25 have been found after a full read, most of the reading is wasted, and the
    // filter is narrowed. The exchange comes last in the condition, so the flag is set just when
    // narrowing happens, once for each start().
    if (!isComplete_ && rows.size() < portion / 2 && !std::exchange(isNarrowed_, true)) narrowToFittingSurnames();
  }
  return rows;
}

/// So that "Mu" does not have to read every Müller.
void ExactSearch::narrowToFittingSurnames() {
  std::vector<QString> fitting, others;
  for (const QString& name : session_.rows<Stamm>(candidates_.filter()).distinct(Stamm::name)) {
    (name.startsWith(surname_, Qt::CaseInsensitive) ? fitting : others).push_back(name);
  }
  // Takes the shorter list into the condition: with 3 fitting surnames and 40 others it asks for
  // the 3, with 40 fitting and 3 others it excludes the 3. Both select the same customers.
  candidates_.setFilter(candidates_.filter() &&
                        (fitting.size() < others.size() ? Stamm::name.in(fitting) : !Stamm::name.in(others)));
}

bool isOfOtherBranch(const Record& customer, BranchSign sign) {
  if (isFirm("MORTANE")) return false;
  const qint64 kd_nr = customer[Stamm::kd_nr];
  // Here the shop is in the two digits before the last seven: 1234567890 gives 123, and of that
  // 23.
  if (isFirm("GROLMAN")) return kd_nr / 10'000'000 % 100 != oSettings.ShopNumber;
  // Customer 100002 belongs to shop 1 by his number; by HomeBranch the stored stfil decides
  // instead.
  return (sign == BranchSign::HomeBranch ? customer[Stamm::stfil] : kd_nr / 100'000) != oSettings.ShopNumber;
}

}  // namespace customers

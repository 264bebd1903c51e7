#pragma once

#include <QDate>
#include <QStringList>

#include "data/row.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/customers/stamm.h"

namespace messaging {

/// The channels in the order in which the lists offer them, as `kontrolle.via` stores them.
inline const QStringList notificationChannels{"Brief", "Word", "SMS", "eMail", "Anruf", "Datei"};
/// The outcomes of an entry in list order; the first, "Bestellt", still counts as open.
inline const QStringList notificationStates{"Bestellt", "Erledigt", "Besuch", "Kommt nicht", "Abbruch", "Abgesagt", ""};
/// The choice for an SMS or e-mail text that is written by hand.
inline constexpr char ownText[] = "eigener Text";

/// A new entry for the customer: the address as it stands now, today as its term, the workstation's branch.
Row<Kontrolle> newNotification(const Row<Stamm>& customer, qint64 lf_nr, QDate today);

/// Whether an entry still waits for its outcome: no settling date, or lenses ordered.
bool isOpenEntry(const Record& entry);

/// How the template column shows an entry's state: sent and open, waiting, or settled.
enum class EntryState { Sent, Waiting, Settled };
EntryState entryState(const Record& entry);

/// A quick step of the due date: "+ 1 Jahr" is 364 days.
struct TermOffset {
  const char* caption;
  int days;
};
extern const std::vector<TermOffset> termOffsets;

/// The thirteen month terms from this month to the same month of next year: "TM05/25".
QStringList monthTerms(QDate today);
/// The week terms met when walking the month's days, each with the year its week belongs to: January 2027 begins
/// with "TK53/26".
QStringList weekTerms(int year, int month);

/// A typed term: a date, or a month or week term. A Refusal with `DATENO_LOC` otherwise.
QString checkedTerm(const QString& typed);

/// The settling date after a status was picked: today when there was none, else the one that was there.
QDate settledOn(const Record& entry, QDate today);

}  // namespace messaging

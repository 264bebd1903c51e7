/*
 * Decides which notification entries each tab of the desk shows, and stores the changes made
 * there. isShown holds the tab rules; deskEntries applies them to the table and stillShown to
 * entries already listed. Each write runs in a transaction on held entries, because another desk
 * may have changed them since they were listed. pickStatus and storeTyped also check the stored
 * values against those shown, while changeEntries and reconcileEntries do not.
 */
#include "messaging/notifications/rules/notification_desk.h"

#include <QRegularExpression>

#include "core/dates.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/typed_change.h"
#include "messaging/notifications/rules/notification_entries.h"
#include "messaging/terms/rules/period_terms.h"

namespace messaging {
namespace {

using K = Kontrolle;

// A term must be a full date to count; a period term beginning with T does not parse and is left
// to onPeriodsTab. Due includes overdue terms: one of two days ago is listed, while tomorrow's
// appears only under Open.
bool onDaysTab(const Record& entry, DeskTab tab, QDate today) {
  const QDate term = QDate::fromString(entry[K::termin].trimmed(), "dd.MM.yyyy");
  const bool unsent = !entry[K::gesendet].isValid();
  switch (tab) {
    case DeskTab::Due: return term.isValid() && term <= today && unsent && isOpenEntry(entry);
    case DeskTab::Open: return term.isValid() && unsent && isOpenEntry(entry);
    default: return false;
  }
}

bool onPeriodsTab(const Record& entry, DeskTab tab, QDate today) {
  const QString term = entry[K::termin].trimmed();
  const bool waiting = !entry[K::gesendet].isValid() && !entry[K::erledigt].isValid();
  switch (tab) {
    case DeskTab::Due: return waiting && isPeriodDue(term, today, true);
    case DeskTab::Open: return waiting && term.startsWith('T');
    default: return false;
  }
}

// Trims each part so that surrounding blanks are not taken for a difference when reconcileEntries
// compares two addresses; the text serves only that comparison.
QString addressText(const std::vector<QString>& parts) {
  QString text;
  for (const QString& part : parts) text += part.trimmed();
  return text;
}

/// A value as the desk's list shows it, for a message.
QString listed(const Value& value) {
  if (value.isEmpty()) return "leer";
  return value.type() == FieldType::Date ? value.toDate().toString("dd.MM.yyyy") : value.toText().trimmed();
}

QString captionOf(const FieldInfo& field) {
  if (field.hash == K::erledigt.hash) return "das Datum „am“";
  if (field.hash == K::filiale.hash) return "die Filiale";
  return "der Status";
}

/// The entry, held. A field that the user changes over what the list showed must still hold that, unless another desk
/// has stored the same meanwhile: a status or a date picked in a click, which someone else picked too, is no conflict,
/// and one that someone else picked otherwise is not overwritten unseen.
Row<K> heldAsShown(const Session& session, const Row<K>& shown, const std::vector<Assignment>& changes) {
  const auto refusal = [](const Record& stored, const FieldInfo& field) {
    return QString(
               "An einem anderen Arbeitsplatz wurde inzwischen %1 dieser Benachrichtigung auf „%2“ geändert. Es "
               "wurde nichts gespeichert; die Liste zeigt sie jetzt so, wie sie gespeichert ist.")
        .arg(captionOf(field), listed(stored.value(field)));
  };
  return Row<K>(holdTyped(session, shown,
                          {.values = changes,
                           .compare = Compare::Derived,
                           .refusal = refusal,
                           .gone = "Die Benachrichtigung wurde inzwischen an einem anderen Arbeitsplatz gelöscht."}));
}

}  // namespace

bool isShown(const Record& entry, const DeskView& view) {
  // Branch 0 means every branch.
  if (view.branch && entry[K::filiale] != view.branch) return false;
  switch (view.tab) {
    case DeskTab::Sent: return entry[K::gesendet].isValid() && isOpenEntry(entry);
    case DeskTab::Settled:
      // A filled erledigt is not enough: entries in the first of notificationStates stay off this
      // tab.
      return entry[K::erledigt].isValid() && entry[K::status].trimmed() != notificationStates.first();
    case DeskTab::All: return true;
    default:
      return view.mode == TermMode::Days ? onDaysTab(entry, view.tab, view.today)
                                         : onPeriodsTab(entry, view.tab, view.today);
  }
}

Rows<Kontrolle> deskEntries(const Session& session, const DeskView& view) {
  // Narrows the stored rows by what isShown demands anyway for the tab. A condition here must not
  // be stricter than isShown, or entries would vanish from the list; the term is tested only
  // there.
  Condition stored;
  if (view.branch) stored &= K::filiale == view.branch;
  if (view.tab == DeskTab::Due || view.tab == DeskTab::Open) stored &= K::gesendet.isEmpty();
  if (view.tab == DeskTab::Sent) stored &= K::gesendet.isFilled();
  if (view.tab == DeskTab::Settled) stored &= K::erledigt.isFilled();
  Rows<Kontrolle> shown;
  session.rows<Kontrolle>(stored).forEach([&](const Row<Kontrolle>& entry) {
    if (isShown(entry, view)) shown.push_back(entry);
  });
  return shown;
}

// Reads each listed entry again by its record number and keeps the list's order. Deleted entries
// and those that left the tab drop out; entries that have come to fit the view meanwhile are not
// added.
Rows<Kontrolle> stillShown(const Session& session, const Rows<Kontrolle>& entries, const DeskView& view) {
  Rows<Kontrolle> shown;
  for (const Row<Kontrolle>& listed : entries) {
    const std::optional<Row<Kontrolle>> entry = session.findRecno<Kontrolle>(listed.recno());
    if (entry && isShown(*entry, view)) shown.push_back(*entry);
  }
  return shown;
}

void changeEntries(Session& session, std::vector<qint64> recnos, const std::vector<Assignment>& assignments) {
  Transaction transaction{session};
  std::vector<Record> entries = session.hold(tableOf<K>(), recnos);
  std::vector<Record*> changed;
  for (Record& entry : entries) {
    entry.assign(assignments);
    // The pointers refer into entries, which must not grow or shrink until update has run.
    changed.push_back(&entry);
  }
  session.update(changed);
  transaction.commit();
}

std::vector<Assignment> statusChange(const Record& entry, const QString& status, QDate today) {
  // Without a status there is no settling date either, so both are cleared together.
  if (status.isEmpty()) return {K::status.to(""), K::erledigt.to(QDate())};
  return {K::status.to(status), K::erledigt.to(settledOn(entry, today))};
}

void pickStatus(Session& session, const Row<Kontrolle>& shown, const QString& status, QDate today) {
  Transaction transaction{session};
  // Only the status is handed over for comparison; the date is then derived from the held entry,
  // not from the listed one.
  Row<K> entry = heldAsShown(session, shown, {K::status.to(status)});
  entry.assign(statusChange(entry, status, today));
  session.update(entry);
  transaction.commit();
}

void storeTyped(Session& session, const Row<Kontrolle>& shown, const std::vector<Assignment>& typed) {
  Transaction transaction{session};
  // Relies on heldAsShown to hand back the entry with the typed values in it, as nothing is
  // assigned here.
  Row<K> entry = heldAsShown(session, shown, typed);
  session.update(entry);
  transaction.commit();
}

int reconcileEntries(Session& session, const Rows<Kontrolle>& entries) {
  const bool keepsMark = oSettings.ClientToCode.toUpper() == "FENTORIA";
  int changed = 0;
  Transaction transaction{session};
  for (const Row<Kontrolle>& listed : entries) {
    std::optional<Row<Kontrolle>> entry = session.hold<Kontrolle>(listed.recno());
    const auto customer = session.find<Stamm>(Stamm::kd_nr == listed[K::kd_nr]);
    // An entry deleted meanwhile or without a customer is passed over and not counted.
    if (!entry || !customer) continue;
    const Row<Stamm>& c = *customer;
    const Row<Kontrolle>& e = *entry;
    // Both texts must list matching fields in the same order: mobil stands against telefon1 and
    // email against telefon4, as in the assignment below.
    const QString own = addressText({e[K::anrede], e[K::titel], e[K::vorname], e[K::name], e[K::strasse], e[K::plz],
                                     e[K::ort], e[K::telefon], e[K::mobil], e[K::email], e[K::kennung]});
    const QString master = addressText({c[Stamm::anrede], c[Stamm::titel], c[Stamm::vorname], c[Stamm::name],
                                        c[Stamm::strasse], c[Stamm::plz], c[Stamm::ort], c[Stamm::telefon],
                                        c[Stamm::telefon1], c[Stamm::telefon4], c[Stamm::kennung]});
    // Equal addresses cause no write, so the answer counts only entries that were updated.
    if (own == master) continue;
    ++changed;
    entry->assign({K::anrede.to(c[Stamm::anrede]), K::titel.to(c[Stamm::titel]), K::vorname.to(c[Stamm::vorname]),
                   K::name.to(c[Stamm::name]), K::strasse.to(c[Stamm::strasse]), K::plz.to(c[Stamm::plz]),
                   K::ort.to(c[Stamm::ort]), K::telefon.to(c[Stamm::telefon]), K::mobil.to(c[Stamm::telefon1]),
                   K::email.to(c[Stamm::telefon4])});
    if (keepsMark) entry->set(K::kennung, c[Stamm::kennung]);
    session.update(*entry);
  }
  transaction.commit();
  return changed;
}

}  // namespace messaging

// What an installation's update tells the one who ran it: what changed, and what is still to do.

#include "core/settings.h"
#include "data/installation/installation_paths.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/installation/set_aside_container.h"
#include "data/one_record.h"
#include "data/session.h"

using namespace installation;

// Empty when no file was left alone, which `updateReport` takes as the sign to leave the paragraph
// out.
QString Installer::untouchedReport() const {
  if (untouched_.isEmpty()) return {};
  return QString(
             "Die Rechte von %1 blieben, wie sie sind, denn yolinstall ändert keine Datei mit einem zweiten Namen: Sie "
             "kann einem anderen Konto außerhalb der Installation gehören. Gehört sie dem Geschäft, ersetzen Sie sie "
             "durch eine Kopie; was während der Durchsicht ausgetauscht wurde, nimmt der nächste Aufruf von "
             "yolinstall mit.")
      .arg(inNativeForm(untouched_));
}

// One text per table that holds several records for one key, ready for `updateReport` to join.
// Tables without such records add nothing, so an empty list means that none was found.
QStringList Installer::recordsSharingTheirKey(const Session& session) {
  constexpr int named = 10;
  QStringList tables;
  for (const TablePtr& table : declaredTables()) {
    // `sharedRecordKeys` throws for a table that declares no key and selects from the table
    // itself, so both cases are passed over before the call.
    if (table->oneRecordKey.empty() || !session.database().hasTable(table->name)) continue;
    const std::vector<SharedRecordKey> shared = sharedRecordKeys(session, table);
    if (shared.empty()) continue;
    QStringList fields, keys;
    for (const FieldInfo& field : table->oneRecordKey) fields << field.name;
    // Names ten keys at most, to keep the report readable on a badly affected table. They are
    // those with the lowest first record numbers, because `sharedRecordKeys` sorts by them.
    for (std::size_t index = 0; index < std::min(shared.size(), std::size_t(named)); ++index) {
      const SharedRecordKey& key = shared[index];
      keys << QString("%1 (%2 Datensätze, der erste ist Satz %3)")
                  .arg(key.values.join("/"))
                  .arg(key.records)
                  .arg(key.firstRecno);
    }
    // With 13 shared keys the list ends in "und 3 weitere"; with exactly ten nothing is added.
    if (shared.size() > named) keys << QString("und %1 weitere").arg(shared.size() - named);
    tables << QString("%1 nach %2: %3").arg(table->name, fields.join("/"), keys.join(", "));
  }
  return tables;
}

// Builds the report one paragraph per line: first what the update did, each paragraph only where
// its list has entries, then one closing line with everything left to do. The lists arrive
// finished from the caller; only the root, the untouched files and the server's data come from the
// installer and the settings.
QString Installer::updateReport(const DeliveredChanges& changes, const QStringList& olderInstallations,
                                const QStringList& unreadInstallations, const QStringList& replacedIndexes,
                                const QStringList& keyConflicts, const QStringList& sharedKeys) const {
  QStringList report{QString("Die Installation %1 ist auf dem Stand dieser Version; die Daten sind übernommen.")
                         .arg(inOneLine(root_))};
  if (!changes.keys.isEmpty()) report << "Neu in den Startdateien: " + changes.keys.join(", ") + '.';
  if (!changes.renewed.isEmpty())
    report << "In der neuen Fassung, da vom Geschäft nie geändert: " + inNativeForm(changes.renewed) + '.';
  if (!replacedIndexes.isEmpty()) {
    report << "Indizes, die diese Version durch neue ersetzt, sind entfernt, in den Tabellen " +
                  replacedIndexes.join(", ") + '.';
  }
  if (!sharedKeys.isEmpty()) {
    // Joined by semicolons, as each table's text already has commas between its keys.
    report << "Mehrere Datensätze, wo einer hingehört, hält die Datenbank von früher in den Tabellen " +
                  sharedKeys.join("; ") +
                  ". Sie bleiben alle, bis ein Anwender einen davon ändert; die Fenster zeigen und ändern jeweils den "
                  "ersten.";
  }
  if (oSettings.UsePostGreSql) {
    report << QString("Der Server %1 wird mit pgServerCheck=%2 geprüft.")
                  .arg(serverName(serverLoginOfSettings()), oSettings.pgServerCheck.trimmed());
  }
  // Each entry has to be a complete sentence or several, because they end up side by side on one
  // line, parted only by a blank.
  QStringList todo;
  for (const DeliveredChanges::Kept& kept : changes.kept) {
    // Carries the end of the sentence as well, which is why no full stop follows %3 below. Nothing
    // brought gives ".", "A, B" gives " und bringt: A, B.", and a text that already ends in a full
    // stop gets no second one.
    QString brings = kept.brings.isEmpty() ? QString() : " und bringt: " + kept.brings;
    if (!brings.endsWith('.')) brings += '.';
    // All three texts go into one `arg` call, which replaces the markers in a single pass: a "%2"
    // inside a file name stays as it is.
    todo << QString(
                "%1 hat das Geschäft geändert; es bleibt, wie es ist. Die neue Fassung liegt in %2%3 Übernehmen "
                "Sie, was davon gebraucht wird.")
                .arg(inOneLine(kept.file), inOneLine(kept.delivered), brings);
  }
  if (!olderInstallations.isEmpty()) {
    todo << QString(
                "Auf denselben Daten arbeiten noch mit einer älteren Version: %1. Aktualisieren Sie jede davon "
                "mit yolinstall update, bevor eine Installation des Geschäfts wieder geöffnet wird: Eine ältere "
                "Version vergibt Nummern nach ihren alten Regeln, auch solche, die diese schon vergeben hat.")
                .arg(olderInstallations.join(", "));
  }
  if (!unreadInstallations.isEmpty()) {
    todo << QString(
                "Den Stand dieser Installationen auf denselben Daten konnte das Update nicht lesen: %1. Prüfen Sie "
                "jede davon und aktualisieren Sie sie mit yolinstall update, bevor eine Installation des Geschäfts "
                "wieder geöffnet wird.")
                .arg(unreadInstallations.join("; "));
  }
  if (const QString untouched = untouchedReport(); !untouched.isEmpty()) todo << untouched;
  // Taken over word for word, so the caller words each conflict as an instruction. One conflict is
  // enough to keep the all-clear below from appearing.
  todo << keyConflicts;
  // The all-clear that workstations may start again appears only if no step above added a task.
  report << (todo.isEmpty() ? QString("Es ist nichts weiter zu tun: Die Arbeitsplätze können wieder starten.")
                            : "Noch zu tun: " + todo.join(' '));
  return report.join('\n');
}

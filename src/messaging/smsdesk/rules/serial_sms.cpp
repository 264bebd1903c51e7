/*
 * Gathers the input of a serial SMS run from files: numbers from a dBase table or else from a list
 * file, and the common text. What is not there is collected as messages for the user, whereas a
 * table name that points out of its folder throws a Refusal.
 */
#include "messaging/smsdesk/rules/serial_sms.h"

#include "core/files.h"
#include "core/folder.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/dbase_rows.h"
#include "data/errors.h"

namespace messaging {
namespace {

// The one column read from a typed table.
struct SerialNumber {
  FIELDS(SerialNumber);
  TEXT_FIELD(telefon1, 35);
};

QString serialFolder() { return resolveFolder("../serienbrief/sms", folders().gcDatabasePath); }

/// The text of the file of that name in the folder, in UTF-8 or else Windows-1252; none where no file stands there.
std::optional<QString> fileText(const QString& name) {
  const std::optional<Folder> folder = chosenFolder(serialFolder());
  const std::optional<QByteArray> bytes = folder ? folder->readIfThere(name) : std::nullopt;
  if (!bytes) return std::nullopt;
  // UTF-8 is tried first because it shows when it does not fit: a lone byte FC, "ü" in
  // Windows-1252, is an error there, and the whole file is then decoded again. The error can be
  // asked for only after decoding.
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(*bytes);
  return utf8.hasError() ? fromWindows1252(*bytes) : text;
}

QStringList tableNumbers(const QString& typed) {
  // Upper case comes first, so that the pattern also strips a typed ".dbf": "kunden.dbf" becomes
  // "KUNDEN", and the ending is put back for the path.
  const QString name = typed.trimmed().toUpper().remove(QRegularExpression(R"(\.DBF$)"));
  if (name.isEmpty()) return {};
  if (name.contains('/') || name.contains('\\') || name.contains("..")) {
    throw Refusal("Der Tabellenname darf keinen Ordner und kein \"..\" enthalten!");
  }
  const QString path =
      pathWithin(resolveFolder("../zororadi/serienbrief/sms", folders().gcDatabasePath), name + ".DBF");
  const std::optional<Folder::Entry> table = chosenFile(path);
  // A table that does not exist counts as one without rows, so the caller falls back to the list
  // file.
  if (!table || !table->folder.hasFile(table->name)) return {};
  QStringList numbers;
  for (const Row<SerialNumber>& row : readDbase<SerialNumber>(*table)) numbers << row[SerialNumber::telefon1].trimmed();
  return numbers;
}

}  // namespace

SerialFiles serialFiles(const QString& tableName, bool testOnly) {
  SerialFiles files;
  files.numbers = tableNumbers(tableName);
  const QString list = testOnly ? "smstestnummern" : "smstelefon";
  if (files.numbers.isEmpty()) {
    if (const std::optional<QString> text = fileText(list + ".csv")) {
      for (const QString& line : text->split('\n')) {
        // Trimming also takes off the carriage return that splitting at the line feed leaves
        // behind.
        if (!line.trimmed().isEmpty()) files.numbers << line.trimmed();
      }
    } else {
      // Reported only when the table gave no numbers either; a list file that exists but is empty
      // adds no message.
      files.missing << "Die Datei: " + list + ".csv in serienbriefe\\sms ist nicht vorhanden!";
    }
  }
  if (const std::optional<QString> text = fileText("smstext.txt")) {
    files.text = *text;
  } else {
    files.missing << "Die Datei: smstext.txt in serienbriefe\\sms ist nicht vorhanden!";
  }
  return files;
}

QString serialText() { return fileText("smstext.txt").value_or(QString()); }

// A run of 250 numbers asks after 1, 3, 10, 100 and 200.
bool asksToStop(int step) { return step == 1 || step == 3 || step == 10 || step % 100 == 0; }

}  // namespace messaging

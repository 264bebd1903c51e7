/*
 * Reads insurance cards by way of files shared with a reader program and turns the answer into
 * customer fields. `keyboardtype` tells which of two routes a workstation has. For an e-card,
 * `readECard` asks, waits and checks, and `addfromcard` then fills the customer. For a terminal
 * client, `requestTerminalCard` asks and waits, and `readTerminalCard` then parses the file into
 * assignments. Both routes refuse a wrong date or a text too long for its field before the
 * customer is touched.
 */
#include "customers/record/rules/insurance_card.h"

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "formats/outside_file.h"
#include "platform/handshake.h"

namespace customers {
namespace {

constexpr int noReader = 1;
constexpr int terminalReader = 6;
constexpr int eCardReader = 7;
constexpr char noControlFile[] = "Keine Steuerdatei für Kartenleser gefunden.";
constexpr char noData[] = "Es wurden keine Kartendaten gelesen.";
constexpr char noAnswer[] = "Zeitlicher Überlauf beim Kartenlesen.";
constexpr char eCardFile[] = "InterfaceControl.ini";

// A negative setting counts as no waiting time.
std::chrono::seconds patience() { return std::chrono::seconds(std::max(0, oSettings.wait4ECardresponse)); }

/// The keys that a reader of an e-card fills; each read begins with them empty, so that nothing of the card before
/// is taken for this one's.
const char* const eCardKeys[] = {"Geschlecht", "TitelPraefix", "TitelSuffix", "Vorname",
                                 "Nachname",   "Geburtstag",   "SVNR"};

/// Readers write either "19801105" or "05.11.1980"; empty is the empty date, and a date that is none (31.02.) refuses
/// the card's file, naming the key.
QDate cardDate(const QString& text, const QString& file, const QString& section, const QString& key) {
  const QString trimmed = text.trimmed();
  // A dot decides the form. Without one only the first eight characters count, so "19801105120000"
  // is still 5 November 1980.
  const auto date = trimmed.contains('.') ? parseDate(trimmed) : fileDate(QStringView(trimmed).left(8), "yyyyMMdd");
  if (!date) throw RefusedFile(file, "Abschnitt " + section, key, "\"" + trimmed + "\" ist kein Datum");
  return *date;
}

// Goes by the first letter in either case; anything else is 0, on which `addfromcard` keeps the
// stored salutation.
int genderOf(const QString& sex) {
  if (sex.startsWith('M', Qt::CaseInsensitive)) return 1;
  return sex.startsWith('F', Qt::CaseInsensitive) ? 2 : 0;
}

}  // namespace

bool hasCardReader() { return oSettings.keyboardtype != noReader; }

std::optional<ECard> readECard() {
  // Checked before any file is touched, so a workstation with another reader gets nothing rather
  // than a refusal.
  if (oSettings.keyboardtype != eCardReader) return std::nullopt;
  Handshake reader(oSettings.CardReaderPath, "ECard");
  if (!reader.fileExists()) throw Refusal(noControlFile);
  IniEntries cleared;
  for (const char* key : eCardKeys) cleared.append({key, QString()});
  reader.request(cleared);
  switch (reader.awaitAnswer(patience())) {
    case Handshake::Outcome::TimedOut: throw Refusal(noAnswer);
    case Handshake::Outcome::Failed: throw Refusal("Fehler beim Kartenlesen: " + reader.resultMessage());
    case Handshake::Outcome::Ok: break;
  }
  // A surname or a number alone is enough. With both empty, the keys are as the request left them,
  // or the card told nothing of its holder.
  if (reader.value("Nachname").isEmpty() && reader.value("SVNR").isEmpty()) throw Refusal(noData);
  const ECard card{.gesch = genderOf(reader.value("Geschlecht")),
                   .titlePrefix = reader.value("TitelPraefix"),
                   .titleSuffix = reader.value("TitelSuffix"),
                   .firstName = reader.value("Vorname"),
                   .surname = reader.value("Nachname"),
                   .birth = cardDate(reader.value("Geburtstag"), eCardFile, "ECard", "Geburtstag"),
                   .serial = reader.value("SVNR").left(4)};
  // A value that the customer cannot hold whole would be stored cut.
  for (const auto& [key, text, field] :
       {std::tuple{"TitelPraefix", card.titlePrefix, FieldInfo(Stamm::titel)},
        std::tuple{"Vorname", card.firstName, FieldInfo(Stamm::vorname)},
        std::tuple{"Nachname", joinFilled({card.surname, card.titleSuffix}), FieldInfo(Stamm::name)}}) {
    // The surname is measured together with the title suffix, because `addfromcard` stores the two
    // joined in `name`.
    if (text.size() > field.width)
      throw RefusedFile(eCardFile, "Abschnitt ECard", key, QString("länger als %1 Zeichen").arg(field.width));
  }
  return card;
}

void addfromcard(const Cursor<Stamm>& customer, const ECard& card) {
  // An unknown sex leaves salutation and gender as stored. The names, title and number below are
  // replaced even by empty values.
  if (card.gesch != 0) {
    customer.assign({Stamm::anrede.to(card.gesch == 1 ? "Herr" : "Frau"), Stamm::gesch.to(card.gesch)});
  }
  customer.assign({Stamm::titel.to(card.titlePrefix), Stamm::vorname.to(card.firstName),
                   Stamm::name.to(joinFilled({card.surname, card.titleSuffix})), Stamm::vers_nr.to(card.serial)});
  // A card without a birth date leaves the stored one.
  if (card.birth.isValid()) customer.set(Stamm::gebdat, card.birth);
}

bool hasTerminalReader() { return oSettings.keyboardtype == terminalReader; }

void requestTerminalCard(const QString& file) {
  const QString path = resolvePath(file);
  const std::optional<Folder::Entry> entry = chosenFile(path);
  if (!entry || !entry->folder.has(entry->name)) throw Refusal(noControlFile);
  const IniFile control(*entry);
  // `ReaderStatus` carries the whole exchange: 1 asks for the card, the reader answers with 2, and
  // 0 ends the request.
  control.write("Global", "ReaderStatus", 1);
  const bool answered =
      Handshake(folderPathOf(path) + '/', "Global", lastNameOf(path)).awaitValue("ReaderStatus", "2", patience());
  // Set back before the refusal is thrown, so that an unanswered request does not stay in the
  // file.
  control.write("Global", "ReaderStatus", 0);
  if (!answered) throw Refusal(noAnswer);
}

TerminalCard readTerminalCard(const QString& file) {
  const QString path = resolvePath(file);
  const QString fileName = lastNameOf(path);
  const std::optional<Folder::Entry> read = chosenFile(path);
  if (!read || !read->folder.hasFile(read->name)) throw Refusal(noData);
  const QByteArray content = read->folder.read(read->name, FileBound::settings);
  // The reader writes its file line by line: one that ends inside a line is still being written.
  if (!content.isEmpty() && !content.endsWith('\n')) {
    throw RefusedFile(fileName, linePlace(content.count('\n')), {},
                      "die Zeile bricht ab, die Datei wird noch geschrieben; bitte lesen Sie die Karte erneut");
  }
  const IniText text(fromExpectedWindows1252(content));
  const auto key = [&](const char* name) { return text.value("Client", name); };

  TerminalCard card;
  card.fields = {
      Stamm::kasse.to(key("Kasse")),     Stamm::kassnum.to(key("KKNr")),
      Stamm::vers_nr.to(key("VKNr")),    Stamm::verstat.to(key("Status")),
      Stamm::staterg.to(key("Ext")),     Stamm::vorname.to(key("Vorname")),
      Stamm::name.to(key("Name")),       Stamm::gebdat.to(cardDate(key("GebDat"), fileName, "Client", "GebDat")),
      Stamm::strasse.to(key("Strasse")), Stamm::plz.to(key("Plz")),
      Stamm::ort.to(key("Ort")),         Stamm::expdate.to(key("Gueltig"))};
  // A file may have the section and still say nothing. An empty date counts as empty too, so this
  // must run before the birth date is taken out.
  if (std::ranges::all_of(card.fields, [](const Assignment& field) { return field.value.isEmpty(); })) {
    throw RefusedFile(fileName, "Abschnitt Client", {}, "es wurden keine Kartendaten gelesen");
  }
  for (const Assignment& field : card.fields) {
    // Only texts with a known width are measured; a longer one would be stored cut.
    if (field.field.type == FieldType::Text && field.field.width > 0 &&
        field.value.toText().size() > field.field.width) {
      throw RefusedFile(fileName, "Abschnitt Client", field.field.name,
                        QString("länger als %1 Zeichen").arg(field.field.width));
    }
  }
  // A card without a birth date leaves the stored one.
  std::erase_if(card.fields, [](const Assignment& field) {
    // Only the birth date is dropped. Other empty values stay in the list and empty their fields
    // when it is assigned.
    return field.field.hash == Stamm::gebdat.hash && field.value.isEmpty();
  });
  // Taken from the file's text rather than from `fields`, so the user sees the dates as the reader
  // wrote them. A missing value leaves an empty line, which keeps each value in its place.
  for (const char* name : {"Kasse", "Vorname", "Name", "GebDat", "Strasse", "Plz", "Ort", "Gueltig"}) {
    card.summary += key(name) + '\r';
  }
  return card;
}

}  // namespace customers

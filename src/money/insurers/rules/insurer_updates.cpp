/*
 * Brings the insurer list and the tariffs up to date from a web service or from table files.
 * Answers from the web pass through xmlRows and checkFits before a transaction opens, so a bad
 * answer is refused while the tables are still untouched. Insurers are written in one transaction
 * for the whole list, tariffs in one for each insurer, so a failure costs only that insurer's
 * update. The web tariff update ends with two steps over the whole tariff table: filling empty
 * texts and merging the west tariffs.
 */
#include "money/insurers/rules/insurer_updates.h"

#include <QDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/database.h"
#include "data/dbase_rows.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/insurers/tarif.h"
#include "formats/outside_file.h"
#include "formats/xml_nesting.h"
#include "money/insurers/rules/elda_file.h"
#include "platform/http.h"

namespace money {
namespace {

// Used twice: as the columns each answer must have and as the fields copied from it. A name added
// here is thus demanded of each tariff file as well.
const QStringList tariffColumns{"tarif_nr",   "pos_nr",     "netto", "brutto", "t_mwst",  "t_kasse",  "transstat",
                                "zugrifftim", "zugriffdat", "t_sb",  "art",    "geltung", "hochbetr", "vb"};

/// Elements of the insurer list and the fields they set. Known insurers keep their own key and place in the list.
struct ListColumn {
  QString element;
  QString field;
  bool forKnown = true;
  bool forNew = true;
};
// The element and field names differ for a few entries only. `kr_nr` is fed from two elements,
// from "kr_nr" for a known insurer and from "ka_nr" for a new one, so these two entries must keep
// opposite flags.
const std::vector<ListColumn>& listColumns() {
  static const std::vector<ListColumn> columns = [] {
    std::vector<ListColumn> all{{"kasse", "kasse", false, true},
                                {"kr_nr", "kr_nr", true, false},
                                {"ka_nr", "kr_nr", false, true},
                                {"lcode", "landcode"},
                                {"ptitel1", "pname01"},
                                {"ptitel2", "pname02"},
                                {"zeignummer", "zeignummer", false, true}};
    for (const char* same :
         {"kassenart", "land",    "artcode",   "name",      "titel1", "titel2",   "strasse",   "postfach", "plz",
          "ort",       "telnum",  "faxnum",    "internet",  "email",  "pstrasse", "ppostfach", "pplz",     "port",
          "ptelnum",   "pfaxnum", "pinternet", "pemail",    "uid",    "str",      "bl",        "uvst",     "modus",
          "sbalter",   "cr39alt", "f36alter",  "ber1",      "ber2",   "ber3",     "ber4",      "ber5",     "ber6",
          "ber7",      "ber8",    "ber9",      "deckblatt", "liste",  "kasse_nw", "artcode_nw"})
      all.push_back({same, same});
    // Gives versgru01 to versgru10, padded to two digits.
    for (int group = 1; group <= 10; ++group) {
      const QString name = QString("versgru%1").arg(group, 2, 10, QChar('0'));
      all.push_back({name, name});
    }
    return all;
  }();
  return columns;
}

// Writes each insurer with all its fields as text and answers the path of the file. The time in
// the name, down to the second, keeps the copies of earlier updates.
QString safetyCopyOf(const Session& session) {
  QByteArray xml;
  QXmlStreamWriter writer(&xml);
  writer.setAutoFormatting(true);
  writer.writeStartDocument();
  writer.writeStartElement("kadress_sic");
  session.rows<Kadress>().forEach([&](const Row<Kadress>& row) {
    writer.writeStartElement("kadress");
    for (const FieldInfo& field : row.table().fields()) writer.writeTextElement(field.name, row.value(field).toText());
    writer.writeEndElement();
  });
  writer.writeEndDocument();
  const Folder temp = tempFolder();
  const QString name = "kadress_sic" + now().toString("yyyyMMddhhmmss") + ".xml";
  temp.write(name, xml);
  return temp.pathOf(name);
}

// Removing and inserting share one transaction, so the insurer is not left without tariffs
// halfway. An empty `rows` removes its tariffs and puts none in their place.
void replaceTariffs(Session& session, const QString& kasse, const std::vector<Record>& rows) {
  Transaction transaction(session);
  // An insurer's tariffs are replaced on one workstation at a time, so that they are there once.
  transaction.lock(topicOf<Tarif>(), kasse.trimmed());
  // Both keys are trimmed for the comparison; otherwise padded rows would stay behind beside their
  // replacements.
  session.rows<Tarif>().forEach([&](const Row<Tarif>& row) {
    if (row[Tarif::t_kasse].trimmed() == kasse.trimmed()) session.remove(row);
  });
  for (const Record& source : rows) {
    // Copying into a fresh Tarif row lets the source be a record of another table, as the rows of
    // updateTariffsFromFolder are.
    Row<Tarif> row;
    row.copyFrom(source);
    session.insert(row);
  }
  transaction.commit();
}

/// The texts of the tariff view come from the validity text where they are empty.
void fillTexts(Session& session) {
  Transaction transaction(session);
  // The rows are collected before the first update, because each update takes its row out of the
  // condition being read.
  for (Row<Tarif> row : session.rows<Tarif>(Tarif::text.isEmpty() && Tarif::geltung.isFilled()).all()) {
    row.set(Tarif::text, row[Tarif::geltung]);
    session.update(row);
  }
  transaction.commit();
}

// Compares by field name on plain records, since one side may be a Tarif row and the other a
// TarifWest row. The position number is not part of it; callers compare that themselves where they
// need it.
bool sameTariff(const Record& a, const Record& b) {
  return a.value("t_kasse").toText().trimmed() == b.value("t_kasse").toText().trimmed() &&
         a.value("tarif_nr").toText().trimmed() == b.value("tarif_nr").toText().trimmed();
}

}  // namespace

std::vector<XmlRow> xmlRows(const QByteArray& xml, const QStringList& required, const QString& file) {
  // Qt gathers a column's text from its inner elements by recursion.
  if (nestsTooDeep(xml)) throw Refusal(tooDeepRefusal("Die Antwort"));
  QXmlStreamReader reader(xml);
  std::vector<XmlRow> rows;
  const auto place = [&] { return QString("Zeile %1").arg(std::max<qint64>(1, reader.lineNumber())); };
  // An empty answer ends here too, as it has no root element.
  if (!reader.readNextStartElement()) throw RefusedFile(file, place(), {}, "die Antwort ist keine XML-Liste");
  while (reader.readNextStartElement()) {
    XmlRow row;
    while (reader.readNextStartElement()) {
      // Names are lowered, so the `required` names must be given in lower case. A column that
      // occurs twice in a row keeps its last value.
      const QString name = reader.name().toString().toLower();
      row[name] = reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // Only a column that is absent is refused; one that is present but empty passes.
    for (const QString& column : required)
      if (!row.contains(column))
        throw RefusedFile(file, QString("Satz %1").arg(rows.size() + 1), column, "die Spalte fehlt");
    rows.push_back(row);
  }
  // The loops above stop at broken XML just as they do at the end of the list. Without this test a
  // download cut off between two rows would pass as a shorter list.
  if (reader.hasError())
    throw RefusedFile(file, place(), {}, "die Antwort ist keine gültige XML-Liste: " + reader.errorString());
  return rows;
}

/// Refuses rows of which a value would not fit its field: a text longer than its width, a number that is none, which
/// would otherwise be cut or read as its leading digits.
static void checkFits(const TableDef& table, const std::vector<XmlRow>& rows, const QString& file,
                      const std::function<QString(const QString& element)>& fieldOf) {
  // Values are tested trimmed, as the callers store them trimmed.
  for (std::size_t index = 0; index < rows.size(); ++index) {
    for (const auto& [element, value] : rows[index].asKeyValueRange()) {
      const FieldInfo* field = table.find(fieldOf(element));
      // An element without a field of its own is passed over, so additional elements in an answer
      // do no harm.
      if (!field) continue;
      const QString text = value.trimmed();
      const auto refuse = [&](const QString& why) {
        return RefusedFile(file, QString("Satz %1").arg(index + 1), element, why);
      };
      switch (field->type) {
        case FieldType::Text:
          // A width of 0 sets no limit.
          if (field->width > 0 && text.size() > field->width)
            throw refuse(QString("länger als %1 Zeichen").arg(field->width));
          break;
        case FieldType::Integer: {
          // An empty text passes as a number, here and for decimals, so that a list may leave a
          // value out.
          bool isNumber = text.isEmpty();
          if (!isNumber) text.toLongLong(&isNumber);
          if (!isNumber) throw refuse("\"" + text + "\" ist keine ganze Zahl");
          break;
        }
        case FieldType::Decimal:
          if (!text.isEmpty() && !Decimal::parse(text)) throw refuse("\"" + text + "\" ist keine Zahl");
          break;
        default: break;
      }
    }
  }
}

// The order matters: the copy is written before anything else, and fetching, reading and checking
// are finished before the transaction opens, so no lock is held while waiting for the server.
InsurerUpdate updateInsurers(Session& session) {
  InsurerUpdate update;
  update.safetyCopy = safetyCopyOf(session);
  const QByteArray body = fetch({serviceUrl(oSettings.UpdateDataHost, "/updates/xml/kadress_nw.xml")});
  tempFolder().write("kadress_nw.xml", body);
  const std::vector<XmlRow> rows = xmlRows(body, {"kasse"}, "kadress_nw.xml");
  // The widths belong to the fields, not the elements, so "ptitel1" is checked against pname01. An
  // unknown element gives an empty name, for which no field is found.
  checkFits(*tableOf<Kadress>(), rows, "kadress_nw.xml", [](const QString& element) {
    const auto column = std::ranges::find(listColumns(), element, &ListColumn::element);
    return column == listColumns().end() ? QString() : column->field;
  });
  Transaction transaction(session);
  // One update of the insurers at a time, so that a new insurer is added once.
  transaction.lock(topicOf<Kadress>(), "update");
  for (const XmlRow& row : rows) {
    const QString key = row.value("kasse").trimmed();
    // A row with an empty key is skipped and appears in neither count.
    if (key.isEmpty()) continue;
    // Several records may share a key. All of them are updated, yet the list row counts once.
    Rows<Kadress> known = session.rows<Kadress>(Kadress::kasse.is(key)).all();
    const bool isNew = known.empty();
    // An empty record lets the loop below fill a new insurer in the same way as a known one.
    if (isNew) known.emplace_back();
    for (Row<Kadress>& insurer : known) {
      for (const ListColumn& column : listColumns())
        if ((isNew ? column.forNew : column.forKnown) && row.contains(column.element))
          insurer.setValue(column.field, row.value(column.element).trimmed());
      if (isNew)
        session.insert(insurer);
      else
        session.update(insurer);
    }
    ++(isNew ? update.added : update.updated);
  }
  transaction.commit();
  return update;
}

QString describe(const InsurerUpdate& update) {
  return QString(
             "Kassenaktualisierung erfolgreich abgeschlossen!\nDas Kassenupdate wurde ordnungsgemäß ausgeführt.\n%1 "
             "Krankenkassen aktualisiert, %2 neu "
             "angelegt.\nSicherung: %3")
      .arg(update.updated)
      .arg(update.added)
      .arg(QDir::toNativeSeparators(update.safetyCopy));
}

// Works insurer by insurer and collects the outcome in the result instead of throwing at the first
// failure. What was replaced before a stop or a lost connection stays, since each insurer is
// committed on its own.
TariffUpdate updateTariffsFromWeb(Session& session, const TariffProgress& progress) {
  TariffUpdate update;
  // Stands outside the loop's try, so an error raised here ends the whole call instead of being
  // listed for each insurer.
  requireServerAddress(serviceUrl(oSettings.UpdateWebHost, "/"));
  const QStringList insurers = session.rows<Kadress>().distinct(Kadress::kasse);
  for (qsizetype done = 0; done < insurers.size(); ++done) {
    const QString& kasse = insurers[done];
    // Stopping leaves only the loop; the texts are still filled and the west tariffs merged.
    if (progress && !progress(int(done), int(insurers.size()), kasse.trimmed())) break;
    try {
      const QString key = checkedInsurerKey(kasse);
      // Encoding keeps the key a single path segment, since a slash or a question mark in it would
      // otherwise change the address.
      const QString path = "/updates/tarife/" + QString::fromLatin1(QUrl::toPercentEncoding(key)) + ".xml";
      HttpReply reply;
      try {
        reply = sendHttp({serviceUrl(oSettings.UpdateWebHost, path)});
      } catch (const HttpError&) {
        // Without a connection the other insurers need not be tried.
        update.connectionFailed = true;
        break;
      }
      // An answer with an error status concerns this insurer alone: it goes to `failed` and the
      // loop continues, unlike a lost connection.
      if (!reply.isSuccess()) throw Error(QString("Der Server antwortet mit dem Status %1.").arg(reply.status));
      // All fourteen columns are required, so the row.value calls below never meet a missing one.
      const std::vector<XmlRow> rows = xmlRows(reply.body, tariffColumns, key + ".xml");
      checkFits(*tableOf<Tarif>(), rows, key + ".xml", [](const QString& element) { return element; });
      std::vector<Record> tariffs;
      for (const XmlRow& row : rows) {
        Row<Tarif> tariff;
        for (const QString& column : tariffColumns) tariff.setValue(column, row.value(column).trimmed());
        tariffs.push_back(tariff);
      }
      // Reached only when the whole answer was read and checked, so a refused one leaves the old
      // tariffs in place. A valid list without rows does replace them and is reported with 0
      // tariffs.
      replaceTariffs(session, key, tariffs);
      update.taken << QString("%1: %2 Tarife").arg(key).arg(tariffs.size());
    } catch (const Error& error) {
      update.failed << QString("%1: %2").arg(kasse.trimmed(), QString::fromUtf8(error.what()));
    }
  }
  fillTexts(session);
  update.westRows = mergeWestTariffs(session);
  return update;
}

QString describe(const TariffUpdate& update) {
  QString text = update.taken.isEmpty() ? QString("Es wurden keine Tarife übernommen.")
                                        : "Übernommen:\n" + update.taken.join('\n');
  // The success line needs at least one insurer taken, none failed and the connection held. A lost
  // connection gets its own first line, with what was taken still listed below it.
  if (!update.taken.isEmpty() && update.failed.isEmpty() && !update.connectionFailed)
    text = "Tarifaktualisierung erfolgreich abgeschlossen!\n\n" + text;
  if (!update.failed.isEmpty()) text += "\n\nNicht übernommen:\n" + update.failed.join('\n');
  if (update.westRows > 0) text += QString("\n\n%1 Tarife West ergänzt.").arg(update.westRows);
  if (update.connectionFailed) text = "Verbindungsaufbau fehlgeschlagen!\n\n" + text;
  return text;
}

bool updateTariffsFromFolder(Session& session, const QString& folder, const QString& kasse) {
  const QString key = checkedInsurerKey(kasse);
  const std::optional<Folder::Entry> table = chosenFile(resolveFolder(folder) + key + ".dbf");
  // Tested before replaceTariffs is called, so a missing file does not empty the insurer's
  // tariffs.
  if (!table || !table->folder.hasFile(table->name)) return false;
  const Rows<TarifWest> rows = readDbase<TarifWest>(*table);
  replaceTariffs(session, key, {rows.begin(), rows.end()});
  return true;
}

int mergeWestTariffs(Session& session) {
  const Folder data = dataFolder();
  // A tariff numbered TESTTARIF is the sign that the merge has been done. It is looked for first
  // without a lock, which spares the usual call reading the west file, and again under the lock.
  const Condition merged = Tarif::tarif_nr.is("TESTTARIF");
  if (!data.hasFile("zelto/tarif_west.dbf") || session.rows<Tarif>(merged).exists()) return 0;
  Rows<TarifWest> west = readDbase<TarifWest>({data, "zelto/tarif_west.dbf"});
  if (!session.database().hasTable(tableOf<Tarifsave>()->name)) session.database().createTable(tableOf<Tarifsave>());
  // What is there is read inside, with the merge locked: another workstation may be merging at the same moment.
  Transaction transaction(session);
  transaction.lock(topicOf<Tarif>(), "west");
  if (session.rows<Tarif>(merged).exists()) return 0;
  const Rows<Tarif> present = session.rows<Tarif>().all();
  Rows<Tarif> added;
  for (Row<TarifWest>& row : west) {
    // A row with net 10 and no gross gets gross 12.00, and the next step then derives a VAT of
    // 2.00. The order counts, as the VAT is taken from the completed gross.
    if (row[TarifWest::brutto].isZero() && row[TarifWest::netto].sign() > 0)
      row.set(TarifWest::brutto, (row[TarifWest::netto] * 1.2_dec).rounded(2));
    if (row[TarifWest::t_mwst].isZero()) row.set(TarifWest::t_mwst, row[TarifWest::brutto] - row[TarifWest::netto]);
    std::vector<const Row<Tarif>*> matches;
    for (const Row<Tarif>& tariff : present)
      if (sameTariff(tariff, row) && tariff[Tarif::netto] == row[TarifWest::netto]) matches.push_back(&tariff);
    // A single present tariff of the same insurer, number and net overrides the computed amounts
    // with its own. With several it would be open whose amounts apply, so the row keeps what it
    // has.
    if (matches.size() == 1)
      for (const auto field : {Tarif::hochbetr, Tarif::brutto, Tarif::t_mwst})
        row.setValue(field, (*matches.front())[field]);
    // Here the position number decides and the net does not, so a held position is left out even
    // if its price differs.
    const bool held = std::ranges::any_of(present, [&](const Row<Tarif>& tariff) {
      return sameTariff(tariff, row) && tariff[Tarif::pos_nr].trimmed() == row[TarifWest::pos_nr].trimmed();
    });
    if (held) continue;
    Row<Tarif> tariff;
    tariff.copyFrom(row);
    added.push_back(tariff);
  }
  // Emptied first, so that tarifsave holds just the tariffs as they stood before this merge.
  session.rows<Tarifsave>().forEach([&](const Row<Tarifsave>& row) { session.remove(row); });
  for (const Row<Tarif>& tariff : present) {
    Row<Tarifsave> copy;
    copy.copyFrom(tariff);
    session.insert(copy);
    session.remove(tariff);
  }
  // The table is written anew with the west rows ahead of the former tariffs. The cast gives both
  // pointers one type, without which the braced list would not compile.
  for (const Rows<Tarif>* rows : {static_cast<const Rows<Tarif>*>(&added), &present})
    for (const Row<Tarif>& tariff : *rows) {
      Row<Tarif> copy;
      copy.copyFrom(tariff);
      session.insert(copy);
    }
  transaction.commit();
  return int(added.size());
}

}  // namespace money

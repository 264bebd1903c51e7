#include <QDir>

#include "core/error.h"
#include "core/files.h"
#include "core/windows_text.h"
#include "customers/record/rules/insurance_card.h"
#include "data/tables/hearing/action.h"
#include "data/tables/hearing/actionpublic.h"
#include "data/tables/hearing/client.h"
#include "data/tables/hearing/sessions.h"
#include "data/tables/hearing/userdata.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/insurers/tarif.h"
#include "formats/dbase/dbase_file.h"
#include "formats/outside_file.h"
#include "hearing/audiograms/rules/native_exchange.h"
#include "money/insurers/rules/insurer_updates.h"
#include "shop/test_shop.h"
#include "suppliers/catalogue/rules/catalogue_import.h"
#include "suppliers/catalogue/rules/hearing_aid_catalogue.h"
#include "suppliers/catalogue/rules/sf6_tables.h"
#include "suppliers/catalogue/tests/deliveries.h"
#include "support/independent_readers.h"
#include "support/web_server.h"

// Every reader of a file that a maker, a card reader or another program writes is handed damaged versions of a good
// file. A refused file changes nothing stored and names file, place and that nothing was changed; a damaged file is
// never taken; a file in UTF-8 where Windows-1252 is expected, or the same file again, is taken as the good one; a
// reader that tells of its success never does so of a file it refused.
//
// Readers that are not walked here, and why:
// - The devices' files (capture files, tracers, phoropters, measuring systems, COM-port values, Harmony's results,
//   the OMA and SF6 files of the devices) are walked beside the devices.
// - The e-card answers in the keys of its reader's handshake, not in a file of records: a card without data, a
//   birth date that is none, a value too long and a second card's keys are held by the customer form's tests.
// - A mail merge's data source and every other dBase table are read by the dBase reader, which refuses a table that
//   is cut off or garbled as a whole and names it; its records have fixed widths and no line to be half written.
// - The portal's catalogues and the makers' XML answers are refused by their XML readers when cut off or of another
//   kind; they are not walked here yet.
// - The serial SMS's list of numbers and its text store nothing: they are what is sent.

namespace {

enum class Expect {
  Refused,
  /// Taken, and what is stored afterwards is what the good file gives.
  AsGood,
  /// Either refused, naming its place, or taken as the good file.
  RefusedOrAsGood,
  /// Either refused, naming its place, or taken.
  Either,
};

struct Damage {
  QString name;
  QByteArray bytes;
  Expect expect;
};

/// One reader of outside files: where it finds its file, how it is run, and what it stores.
struct Reader {
  QString name;
  /// The name that a refusal gives.
  QString fileName;
  QByteArray good;
  std::function<void(const QByteArray&)> put;
  std::function<void()> take;
  std::function<QString()> stored;
  std::vector<Damage> damages;
  /// What the reader told during its last run, and the words by which it says that it took the file.
  std::function<QStringList()> told = [] { return QStringList(); };
  QString success;
};

/// What the walk counts, per reader and damage.
struct Faults {
  QStringList changedByRefusal, refusalWithoutPlace, takenThoughDamaged, successAfterRefusal;

  bool any() const {
    return !changedByRefusal.isEmpty() || !refusalWithoutPlace.isEmpty() || !takenThoughDamaged.isEmpty() ||
           !successAfterRefusal.isEmpty();
  }
  std::string report() const {
    QString text;
    for (const auto& [what, list] : {std::pair{"stored data changed by a refused file", &changedByRefusal},
                                     std::pair{"a refusal without its place", &refusalWithoutPlace},
                                     std::pair{"a file taken that should be refused", &takenThoughDamaged},
                                     std::pair{"success told after a refusal", &successAfterRefusal}}) {
      if (!list->isEmpty()) text += QString("%1 (%2):\n  %3\n").arg(what).arg(list->size()).arg(list->join("\n  "));
    }
    return text.toStdString();
  }
};

void walk(const Reader& reader, Faults& faults) {
  reader.put(reader.good);
  // What the good file gives once it has been taken: a list may add a record the first time and update it after.
  reader.take();
  reader.take();
  const QString good = reader.stored();
  for (const Damage& damage : reader.damages) {
    const QString what = reader.name + ", " + damage.name;
    reader.put(reader.good);
    reader.take();
    const QString before = reader.stored();
    reader.put(damage.bytes);
    bool taken = false;
    try {
      reader.take();
      taken = true;
    } catch (const RefusedFile& refusal) {
      if (!refusal.message().contains(reader.fileName) || refusal.place.isEmpty() ||
          !refusal.message().contains("Es wurde nichts geändert."))
        faults.refusalWithoutPlace << what + ": " + refusal.message();
    } catch (const Error& error) {
      // A reader that goes on with the next file tells the refusal of this one as text.
      const QString told = error.message();
      const bool placed =
          told.contains(reader.fileName + " wurde nicht übernommen: ") && told.contains("Es wurde nichts geändert.");
      if (!placed) faults.refusalWithoutPlace << what + ": " + told;
    }
    const QString after = reader.stored();
    if (!taken) {
      if (after != before) faults.changedByRefusal << what;
      if (!reader.success.isEmpty() && reader.told().join('\n').contains(reader.success))
        faults.successAfterRefusal << what;
      if (damage.expect == Expect::AsGood) faults.takenThoughDamaged << what + " (a good file refused)";
    } else if (damage.expect == Expect::Refused) {
      faults.takenThoughDamaged << what;
    } else if (damage.expect != Expect::Either && after != good) {
      faults.takenThoughDamaged << what + " (read as something else)";
    }
  }
}

/// The records of a text file, each with its line break.
QList<QByteArray> recordsOf(const QByteArray& text) {
  QList<QByteArray> records;
  for (qsizetype at = 0; at < text.size();) {
    const qsizetype end = text.indexOf("\r\n", at);
    const qsizetype next = end < 0 ? text.size() : end + 2;
    records << text.mid(at, next - at);
    at = next;
  }
  return records;
}

/// What every file of records shares: cut in the middle of each record (so its last one half written), empty,
/// another reader's file, in UTF-8, several MB of it, the same file again.
std::vector<Damage> recordDamages(const QByteArray& good, const QByteArray& another) {
  std::vector<Damage> damages;
  const QList<QByteArray> records = recordsOf(good);
  QByteArray before;
  for (qsizetype i = 0; i < records.size(); ++i) {
    damages.push_back(
        {QString("cut in record %1").arg(i + 1), before + records[i].left(records[i].size() / 2), Expect::Refused});
    before += records[i];
  }
  damages.push_back({"empty", {}, Expect::Refused});
  damages.push_back({"another reader's file", another, Expect::Refused});
  damages.push_back({"in UTF-8", fromWindows1252(good).toUtf8(), Expect::AsGood});
  damages.push_back({"2 MB", good.repeated(qsizetype(2 << 20) / good.size() + 1), Expect::Either});
  damages.push_back({"the same file again", good, Expect::AsGood});
  return damages;
}

QByteArray replaced(QByteArray text, const QString& from, const QString& to) {
  const QByteArray bytes = toWindows1252(from);
  EXPECT_TRUE(text.contains(bytes)) << from.toStdString();
  return text.replace(text.indexOf(bytes), bytes.size(), toWindows1252(to));
}

const QByteArray hearingCatalogue =
    toWindows1252(u"1\tVivo 6\t1690.00\t20270101\r\n2\tHörwelt Classic\t990.00\t31.12.2027\r\n3\tMini\t\t\r\n");

/// Fixed-width records of a catalogue table, one for each list of values in the order of its fields.
QByteArray fixedRecords(const TableDef& table, const std::vector<QStringList>& records) {
  QString text;
  for (const QStringList& values : records) {
    for (std::size_t i = 0; i < table.fields().size(); ++i)
      text += values.value(qsizetype(i)).leftJustified(table.fields()[i].width, ' ', true);
    text += "\r\n";
  }
  return toWindows1252(text);
}

const QByteArray lensTypes = fixedRecords(*tableOf<suppliers::LensType>(),
                                          {{"ALP150", "Einstärke 1.5", "1", "1", "0", "0", "1", "1.50", "EINS"},
                                           {"ALP160", "Gleitsicht 1.6", "0", "1", "0", "0", "4", "1.60", "GLEI"}});

const QByteArray baseCurves = fixedRecords(
    *tableOf<suppliers::BaseCurve>(), {{"ALP150", "-4.00", "+2.00", "4.25"}, {"ALP160", "+2.25", "+6.00", "6.50"}});

const QByteArray terminalCard = toWindows1252(
    u"[Client]\r\nKasse=AOK Bayern\r\nKKNr=108310400\r\nVKNr=A123456780\r\nStatus=1000\r\nVorname=Käthe\r\n"
    u"Name=Größ\r\nGebDat=05.11.1980\r\nStrasse=Hauptstraße 1\r\nPlz=80331\r\nOrt=München\r\nGueltig=1227\r\n");

class OutsideFilesWalk : public EmptyShopTest {
 protected:
  QString folder(const QString& name) const {
    const QString path = shop.path(name);
    QDir().mkpath(path);
    return path + '/';
  }

  Reader hearingAidCatalogue() const {
    const QString at = folder("hoergeraete");
    DbaseTable({{"katalognr", DbaseType::Numeric, 8},
                {"modell", DbaseType::Character, 15},
                {"preis", DbaseType::Numeric, 10, 2},
                {"gueltig", DbaseType::Date}})
        .save(Folder::made(at), "hgartikel.dbf");
    const QByteArray good = hearingCatalogue;
    Reader reader{.name = "hearing-aid catalogue",
                  .fileName = "aurison.txt",
                  .good = good,
                  .put = [at](const QByteArray& bytes) { writeFileWhole(at + "aurison.txt", bytes); },
                  .take = [at] { suppliers::hgeinlesen(at, "aurison.txt"); },
                  .stored = [at] { return dbaseLines(at + "hgartikel.dbf").join('\n'); }};
    reader.damages = recordDamages(good, lensTypes);
    reader.damages.push_back(
        {"a field one character too long", replaced(good, "Hörwelt Classic", "Hörwelt Classic3"), Expect::Refused});
    reader.damages.push_back({"31.02.", replaced(good, "31.12.2027", "31.02.2027"), Expect::Refused});
    reader.damages.push_back({"20270231", replaced(good, "20270101", "20270231"), Expect::Refused});
    reader.damages.push_back({"a price with a comma", replaced(good, "990.00", "990,00"), Expect::RefusedOrAsGood});
    reader.damages.push_back({"a price that is none", replaced(good, "990.00", "990.OO"), Expect::Refused});
    return reader;
  }

  /// A lens maker's delivery in which one table's file is handed the damages; every field of the delivered tables
  /// is text, so that no date or number of its own can be impossible.
  Reader lensCatalogue(suppliers::CatalogueTables tables, const QString& table, const QByteArray& good,
                       const QByteArray& another) const {
    const QString name = tables == suppliers::CatalogueTables::All ? "price list" : "lens catalogue";
    const QString delivery = folder("lieferung-" + table);
    const QString target = folder("katalog-" + table);
    const QString priceFile = suppliers::deliver(suppliers::sf6(), delivery, "ALP150", true);
    const QString file = delivery + table.toLower() + ".DAT";
    Reader reader{.name = name + " " + table,
                  .fileName = lastNameOf(file),
                  .good = good,
                  .put = [file](const QByteArray& bytes) { writeFileWhole(file, bytes); },
                  .take = [=] { suppliers::importCatalogue(suppliers::sf6(), target, priceFile, tables); },
                  .stored = [=] { return dbaseLines(target + table + ".dbf").join('\n'); }};
    reader.damages = recordDamages(good, another);
    // A maker delivers an empty file for a table of which it has no rows.
    std::ranges::find(reader.damages, "empty", &Damage::name)->expect = Expect::Either;
    // The price list's tables are read as the catalogue's: its large file is the catalogue's alone.
    if (tables == suppliers::CatalogueTables::All)
      std::erase_if(reader.damages, [](const Damage& d) { return d.name == "2 MB"; });
    QByteArray tooLong = good;
    tooLong.insert(tooLong.indexOf("\r\n"), 'X');
    reader.damages.push_back({"a record one character too long", tooLong, Expect::Refused});
    return reader;
  }

  Reader terminalCardFile() {
    const QString file = folder("karte") + "karte.ini";
    Reader reader{.name = "insurance card of a terminal's reader",
                  .fileName = "karte.ini",
                  .good = terminalCard,
                  .put = [file](const QByteArray& bytes) { writeFileWhole(file, bytes); },
                  .take =
                      [file, this] {
                        const customers::TerminalCard card = customers::readTerminalCard(file);
                        QStringList values;
                        for (const Assignment& field : card.fields)
                          values << QString(field.field.name) + "=" + field.value.toText();
                        lastCard_ = values.join('|');
                      },
                  .stored = [this] { return lastCard_; }};
    reader.damages = recordDamages(terminalCard, hearingCatalogue);
    reader.damages.push_back({"a field one character too long",
                              replaced(terminalCard, "Name=Größ", "Name=" + QString(51, 'G')), Expect::Refused});
    reader.damages.push_back({"31.02.", replaced(terminalCard, "05.11.1980", "31.02.1980"), Expect::Refused});
    return reader;
  }

  Reader insurerList() {
    oSettings.store(&Settings::UpdateDataHost, server_.address());
    const QByteArray good = QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<kassen>\r\n"
        "<kasse><kasse>OGKK</kasse><name>Österreichische Gesundheitskasse</name><kr_nr>3</kr_nr><ka_nr>9</ka_nr>"
        "<ort>Wien</ort></kasse>\r\n"
        "<kasse><kasse>NEUKASSE</kasse><name>Neue Kasse</name><kr_nr>3</kr_nr><ka_nr>9</ka_nr><ort>Graz</ort>"
        "</kasse>\r\n</kassen>\r\n");
    Reader reader{.name = "insurer list",
                  .fileName = "kadress_nw.xml",
                  .good = good,
                  .put = [this](const QByteArray& bytes) { server_.answer("/updates/xml/kadress_nw.xml", bytes); },
                  .take = [this] { money::updateInsurers(session); },
                  .stored =
                      [this] {
                        QStringList rows;
                        for (const Row<Kadress>& each : session.rows<Kadress>().orderBy({Kadress::kasse}).all()) {
                          rows << QString("%1|%2|%3|%4")
                                      .arg(each[Kadress::kasse], each[Kadress::name])
                                      .arg(each[Kadress::kr_nr])
                                      .arg(each[Kadress::ort]);
                        }
                        return rows.join('\n');
                      }};
    reader.damages = recordDamages(good, hearingCatalogue);
    // Its good file is UTF-8 already: the damage is one in Windows-1252 under the same declaration.
    std::ranges::find(reader.damages, "in UTF-8", &Damage::name)->bytes = toWindows1252(QString::fromUtf8(good));
    std::ranges::find(reader.damages, "in UTF-8", &Damage::name)->expect = Expect::RefusedOrAsGood;
    reader.damages.push_back({"a field one character too long",
                              QByteArray(good).replace("Neue Kasse", "Neue Kasse" + QByteArray(100, 'e')),
                              Expect::Refused});
    reader.damages.push_back(
        {"a number with a decimal comma", QByteArray(good).replace("<kr_nr>3<", "<kr_nr>3,5<"), Expect::Refused});
    reader.damages.push_back(
        {"a number that is none", QByteArray(good).replace("<kr_nr>3<", "<kr_nr>drei<"), Expect::Refused});
    return reader;
  }

  /// One insurer's tariffs from the update service; the others' lists are not there and keep their tariffs.
  Reader insurerTariffs() {
    oSettings.store(&Settings::UpdateWebHost, server_.address());
    for (const Row<Kadress>& each : session.rows<Kadress>().all())
      if (each[Kadress::kasse] != "OGKK") session.remove(each);
    if (!session.find<Kadress>(Kadress::kasse == "OGKK")) session.insert<Kadress>({Kadress::kasse.to("OGKK")});
    QByteArray good = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<tarife>\r\n";
    for (const char* number : {"1", "2"}) {
      good += QString(
                  "<tarif><tarif_nr>%1</tarif_nr><pos_nr>P%1</pos_nr><netto>10.50</netto><brutto>12.60</brutto>"
                  "<t_mwst>2.10</t_mwst><t_kasse>OGKK</t_kasse><transstat/><zugrifftim/><zugriffdat/><t_sb/>"
                  "<art/><geltung>Gläser für Kinder %1</geltung><hochbetr>0</hochbetr><vb/></tarif>\r\n")
                  .arg(number)
                  .toUtf8();
    }
    good += "</tarife>\r\n";
    Reader reader{.name = "insurer tariffs",
                  .fileName = "OGKK.xml",
                  .good = good,
                  .put = [this](const QByteArray& bytes) { server_.answer("/updates/tarife/OGKK.xml", bytes); },
                  .take =
                      [this] {
                        const money::TariffUpdate update = money::updateTariffsFromWeb(session);
                        if (!update.failed.isEmpty()) throw Error(update.failed.join('\n'));
                      },
                  .stored =
                      [this] {
                        QStringList rows;
                        for (const Row<Tarif>& each : session.rows<Tarif>().orderBy({Tarif::tarif_nr}).all()) {
                          rows << QString("%1|%2|%3|%4")
                                      .arg(each[Tarif::t_kasse], each[Tarif::tarif_nr], each[Tarif::geltung])
                                      .arg(each[Tarif::netto].toString());
                        }
                        return rows.join('\n');
                      }};
    reader.damages = recordDamages(good, hearingCatalogue);
    std::ranges::find(reader.damages, "in UTF-8", &Damage::name)->bytes = toWindows1252(QString::fromUtf8(good));
    std::ranges::find(reader.damages, "in UTF-8", &Damage::name)->expect = Expect::RefusedOrAsGood;
    // A list of no tariffs is the insurer's word that it has none.
    std::erase_if(reader.damages, [](const Damage& d) { return d.name == "2 MB"; });
    reader.damages.push_back({"a field one character too long",
                              QByteArray(good).replace("<pos_nr>P1<", "<pos_nr>P1" + QByteArray(29, '1') + "<"),
                              Expect::Refused});
    reader.damages.push_back({"an amount with a decimal comma",
                              QByteArray(good).replace("<netto>10.50<", "<netto>10,50<"), Expect::RefusedOrAsGood});
    reader.damages.push_back(
        {"an amount that is none", QByteArray(good).replace("<netto>10.50<", "<netto>zehn<"), Expect::Refused});
    return reader;
  }

  QString lastCard_;
  WebServer server_;
};

/// The ZIZO daemon's answer for the client handed over; on both engines, as it is taken into the database.
class OutsideFilesWalkOfZizo : public OutsideFilesWalk {
 protected:
  OutsideFilesWalkOfZizo() {
    using S = Sessions;
    using A = Action;
    session.insert(Row<Client>{Client::clientid.to(4711), Client::clientno.to("4711"), Client::lastname.to("Huber")});
    session.insert(Row<S>{S::sessionid.to(1500), S::clientid.to(4711), S::createdate.to(QDate(2026, 11, 2))});
    session.insert(Row<A>{A::actionid.to(1501), A::sessionid.to(1500), A::datafmtstd.to(200),
                          A::createdate.to(QDateTime(QDate(2026, 11, 2), QTime(10, 0)))});
    session.insert(Row<Actionpublic>{Actionpublic::actionid.to(1501), Actionpublic::publicdata.to("\x01\x02")});
    session.insert(Row<Userdata>{Userdata::userid.to(1), Userdata::userinitials.to("ABC")});
  }

  /// The answer: the known session's action with new data and a description, with its document changed by `edit`.
  QByteArray answer(const std::function<void(QByteArray&)>& edit = {}, const QString& clientNo = "4711") const {
    using namespace hearing;
    NativeFile file = readNativeFile(exportClientFile(session, 4711));
    NativeClient client = parseClientDocument(file.clients.front().document);
    NativeAction& action = client.sessions.front().actions.front();
    action.publicData = QByteArray("new");
    action.description = "Hörtest Müller";
    file.clients.front().document = clientDocument(client);
    if (edit) edit(file.clients.front().document);
    file.clients.front().clientNo = clientNo;
    file.users = usersDocument({"ABC"});
    return writeNativeFile(file);
  }
  QByteArray answerWith(const QByteArray& from, const QByteArray& to) const {
    return answer([&](QByteArray& document) {
      EXPECT_TRUE(document.contains(from)) << from.toStdString();
      document.replace(document.indexOf(from), from.size(), to);
    });
  }

  QString zizoStored() const {
    using S = Sessions;
    using A = Action;
    QStringList rows;
    for (const Row<S>& each : session.rows<S>().orderBy({S::sessionid}).all())
      rows << QString("%1 %2 %3").arg(each[S::sessionid]).arg(each[S::clientid]).arg(each[S::createdate].toString());
    for (const Row<A>& each : session.rows<A>().orderBy({A::actionid}).all()) {
      rows << QString("%1 %2 %3 %4")
                  .arg(each[A::actionid])
                  .arg(each[A::createdate].toString(), each[A::descriptio])
                  .arg(each[A::datafmtstd]);
    }
    for (const Row<Actionpublic>& each : session.rows<Actionpublic>().orderBy({Actionpublic::actionid}).all())
      rows << QString::number(each[Actionpublic::actionid]) + " " + each[Actionpublic::publicdata].toHex();
    rows << QString::number(session.rows<Userdata>().count());
    return rows.join('\n');
  }

  Reader zizoAnswer() {
    const QString file = folder("zizo") + "export.nha";
    const QByteArray good = answer();
    Reader reader{.name = "ZIZO's answer",
                  .fileName = "export.nha",
                  .good = good,
                  .put = [file](const QByteArray& bytes) { writeFileWhole(file, bytes); },
                  .take = [file, this] { hearing::importClientFile(session, readFile(file), 3, 4711); },
                  .stored = [this] { return zizoStored(); }};
    for (int part = 1; part < 8; ++part)
      reader.damages.push_back({QString("cut at %1/8").arg(part), good.left(good.size() * part / 8), Expect::Refused});
    reader.damages.push_back({"its last section half written", good.left(good.size() - 3), Expect::Refused});
    reader.damages.push_back({"empty", {}, Expect::Refused});
    reader.damages.push_back({"another reader's file", hearingCatalogue, Expect::Refused});
    reader.damages.push_back({"in UTF-8", answer([](QByteArray& document) {
                                document = fromWindows1252(document).replace("windows-1252", "UTF-8").toUtf8();
                              }),
                              Expect::AsGood});
    reader.damages.push_back({"in UTF-8 declared as Windows-1252",
                              answer([](QByteArray& document) { document = fromWindows1252(document).toUtf8(); }),
                              Expect::AsGood});
    reader.damages.push_back({"a description one character too long",
                              answerWith("Description=\"H", "Description=\"" + QByteArray(254, 'x') + "H"),
                              Expect::Refused});
    reader.damages.push_back(
        {"31.02. of a session", answerWith("CreateDate=\"20261102\"", "CreateDate=\"20260231\""), Expect::Refused});
    reader.damages.push_back({"31.02. of an action",
                              answerWith("CreateDate=\"20261102T10:00:00\"", "CreateDate=\"20260231T10:00:00\""),
                              Expect::Refused});
    reader.damages.push_back({"public data of an odd number of digits",
                              answerWith("<PublicData>6E6577<", "<PublicData>6E657<"), Expect::Refused});
    reader.damages.push_back({"a number with a decimal comma",
                              answerWith("DataFmtCodeStd=\"200\"", "DataFmtCodeStd=\"2,00\""), Expect::Refused});
    reader.damages.push_back(
        {"2 MB", answerWith("<PublicData>6E6577<", "<PublicData>" + QByteArray(2 << 20, 'A') + "<"), Expect::Either});
    reader.damages.push_back({"another client's answer", answer({}, "4712"), Expect::Refused});
    reader.damages.push_back({"the same file again", good, Expect::AsGood});
    return reader;
  }
};

TEST_F(OutsideFilesWalk, TheHearingAidCatalogueIsTakenWholeOrRefusedWithItsPlace) {
  Faults faults;
  walk(hearingAidCatalogue(), faults);
  EXPECT_FALSE(faults.any()) << faults.report();
}

TEST_F(OutsideFilesWalk, TheLensCatalogueAndAMakersPriceListAreTakenWholeOrRefusedWithTheirPlace) {
  Faults faults;
  walk(lensCatalogue(suppliers::CatalogueTables::Delivered, "LensType", lensTypes, hearingCatalogue), faults);
  walk(lensCatalogue(suppliers::CatalogueTables::All, "BaseCurve", baseCurves, lensTypes), faults);
  EXPECT_FALSE(faults.any()) << faults.report();
}

TEST_F(OutsideFilesWalk, TheInsurerListIsTakenWholeOrRefusedWithItsPlace) {
  Faults faults;
  walk(insurerList(), faults);
  EXPECT_FALSE(faults.any()) << faults.report();
}

TEST_F(OutsideFilesWalk, AnInsurersTariffsAreTakenWholeOrRefusedWithTheirPlace) {
  Faults faults;
  walk(insurerTariffs(), faults);
  EXPECT_FALSE(faults.any()) << faults.report();
}

TEST_F(OutsideFilesWalk, TheInsuranceCardOfATerminalIsTakenWholeOrRefusedWithItsPlace) {
  Faults faults;
  walk(terminalCardFile(), faults);
  EXPECT_FALSE(faults.any()) << faults.report();
}

TEST_F(OutsideFilesWalkOfZizo, TheAnswerIsTakenWholeOrRefusedWithItsPlace) {
  Faults faults;
  walk(zizoAnswer(), faults);
  EXPECT_FALSE(faults.any()) << faults.report();
}

}  // namespace

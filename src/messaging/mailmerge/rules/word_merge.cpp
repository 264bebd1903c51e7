/*
 * Makes a Word document the main document of a mail merge whose recipients come from an Excel
 * sheet. A document is handled as a list of named package parts in memory: it is built new or read
 * from the archive, its parts are edited as text, and the whole package is written back. The merge
 * settings name the data source by a relationship id, which a second part resolves to the sheet's
 * URL, so the two are written together. Salutation, address and greeting fields go in when asked
 * for and when the body has no merge field yet. The remaining functions check the recipient count,
 * look for an existing data source and start the word processor.
 */
#include "messaging/mailmerge/rules/word_merge.h"

#include <QRegularExpression>
#include <QUrl>
#include <ranges>

#include "core/error.h"
#include "core/file_url.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "formats/excel_workbook.h"
#include "formats/outgoing_text.h"
#include "formats/zip_archive.h"
#include "formats/zip_writer.h"
#include "platform/opener.h"
#include "platform/programs.h"

namespace messaging {
namespace {

const QString wordNamespaces = R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
                               R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
const QString relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QString packageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
const QString xmlHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

const QString documentPart = "word/document.xml";
const QString settingsPart = "word/settings.xml";
// Relationship ids used inside the settings part are resolved in this part; its folder and name
// follow from those of the settings part.
const QString settingsLinks = "word/_rels/settings.xml.rels";

QString escaped(const QString& text) { return xmlText(text); }

QString typeOf(WordMerge::Kind kind) {
  switch (kind) {
    case WordMerge::Kind::MailingLabels: return "mailingLabels";
    case WordMerge::Kind::Envelopes: return "envelopes";
    case WordMerge::Kind::Catalogue: return "catalog";
    default: return "formLetters";
  }
}

// Without xml:space="preserve" Word would drop the blanks at the ends of a run, such as the one
// between postcode and town.
QString run(const QString& text) { return R"(<w:r><w:t xml:space="preserve">)" + escaped(text) + "</w:t></w:r>"; }
QString fieldCode(const QString& code) {
  return R"(<w:r><w:instrText xml:space="preserve">)" + escaped(code) + "</w:instrText></w:r>";
}
QString fieldMark(const char* kind) { return QString(R"(<w:r><w:fldChar w:fldCharType="%1"/></w:r>)").arg(kind); }
/// A field that Word works out as it merges, with what it shows before.
QString field(const QString& code, const QString& shown) {
  // The code is passed as finished runs and not as plain text, so a field can contain other
  // fields; the shown text is plain and is escaped by run().
  return fieldMark("begin") + code + fieldMark("separate") + run(shown) + fieldMark("end");
}
QString mergeField(const QString& name) { return field(fieldCode(" MERGEFIELD " + name + " "), "«" + name + "»"); }
QString paragraph(const QString& content) { return "<w:p>" + content + "</w:p>"; }

/// The greeting as the delivered letters give it: by a person's salutation, and to a firm, to a salutation of none and
/// to a recipient without a name "Sehr geehrte Damen und Herren,". Word compares one salutation in each IF field.
QString greeting() {
  const QString toAFirm = "Sehr geehrte Damen und Herren,";
  const std::pair<const char*, const char*> greetings[] = {{"Herr", "Sehr geehrter Herr "},
                                                           {"Herrn", "Sehr geehrter Herr "},
                                                           {"Frau", "Sehr geehrte Frau "},
                                                           {"Familie", "Sehr geehrte Familie "}};
  // The last alternative is instruction text and not a visible run, because it ends up inside the
  // code of the surrounding IF field.
  QString otherwise = fieldCode(toAFirm);
  // Built from the inside out: going backwards puts "Familie" innermost and "Herr" outermost, so
  // Word tests them in the order of the list. "Frau" fails the first two comparisons and gives
  // "Sehr geehrte Frau" with the name; a salutation that is not listed fails all four and reaches
  // the greeting to a firm.
  for (const auto& [salutation, words] : greetings | std::views::reverse) {
    otherwise = field(fieldCode(R"( IF ")") + mergeField("anrede") +
                          fieldCode(QString(R"(" = "%1" "%2)").arg(salutation, words)) + mergeField("name_a") +
                          fieldCode(R"(," ")") + otherwise + fieldCode(R"(" )"),
                      words + QString("«name_a»,"));
  }
  // The empty name is tested outside the salutations, so "Herr" without a name gets the greeting
  // to a firm and not "Sehr geehrter Herr ,".
  return field(fieldCode(R"( IF ")") + mergeField("name_a") + fieldCode(QString(R"(" = "" "%1" ")").arg(toAFirm)) +
                   otherwise + fieldCode(R"(" )"),
               "Sehr geehrter Herr «name_a»,");
}

/// Salutation, name and address, and the greeting.
QString addressBlock() {
  return paragraph(mergeField("anrede")) +
         paragraph(mergeField("titel") + mergeField("name_a") + run(" ") + mergeField("vorname")) +
         paragraph(mergeField("strasse")) + paragraph(mergeField("plz") + run(" ") + mergeField("ort")) +
         paragraph({}) + paragraph(greeting());
}

QString mailMergeSettings(const WordMerge& merge, WordMerge::Kind kind) {
  const DataLink link = dataLinkOf(merge.dataSheet);
  // The child elements stand in the sequence that the WordprocessingML schema sets for mailMerge;
  // a new one has to go in at its place there.
  QString settings = "<w:mailMerge><w:mainDocumentType w:val=\"" + typeOf(kind) + "\"/><w:linkToQuery/>" +
                     "<w:dataType w:val=\"native\"/><w:connectString w:val=\"" + escaped(link.connection) + "\"/>";
  if (!link.query.isEmpty()) settings += "<w:query w:val=\"" + escaped(link.query) + "\"/>";
  // The id must equal the one that settingsLinksFor() writes, or the data source cannot be
  // resolved.
  return settings + R"(<w:dataSource r:id="rIdDataSource"/></w:mailMerge>)";
}

QByteArray settingsLinksFor(const QString& dataSheet) {
  // The sheet lies outside the package, so its target is a full file URL marked as external;
  // escaping keeps an "&" in the path from breaking the XML.
  return (xmlHead + "<Relationships xmlns=\"" + packageRelationships + "\"><Relationship Id=\"rIdDataSource\" Type=\"" +
          relationships + "/mailMergeSource\" Target=\"" + escaped(fileUrlOf(dataSheet).toString()) +
          "\" TargetMode=\"External\"/></Relationships>")
      .toUtf8();
}

/// The parts of a document, by name, in their order.
using Parts = std::vector<std::pair<QString, QByteArray>>;

// Package part names are equal regardless of case. The pointer goes into the vector, so adding a
// part can invalidate it; fetch it again after setPart().
QByteArray* partNamed(Parts& parts, const QString& name) {
  for (auto& [partName, content] : parts) {
    if (partName.compare(name, Qt::CaseInsensitive) == 0) return &content;
  }
  return nullptr;
}

void setPart(Parts& parts, const QString& name, const QByteArray& content) {
  if (QByteArray* part = partNamed(parts, name)) {
    *part = content;
  } else {
    // A new part goes to the end, which leaves the order of the existing ones as it was.
    parts.emplace_back(name, content);
  }
}

// The smallest package needed here: content types, links, a body with one empty paragraph, and
// empty settings. The settings are already linked and typed, so linkSettings() changes nothing in
// it. The link to the data source is added later by writeMainDocument().
Parts newDocument() {
  const QString types =
      xmlHead + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)" +
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)" +
      R"(<Default Extension="xml" ContentType="application/xml"/>)" +
      R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)" +
      R"(<Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>)" +
      "</Types>";
  const QString packageLinks = xmlHead + "<Relationships xmlns=\"" + packageRelationships +
                               "\"><Relationship Id=\"rId1\" Type=\"" + relationships +
                               "/officeDocument\" Target=\"word/document.xml\"/></Relationships>";
  const QString documentLinks = xmlHead + "<Relationships xmlns=\"" + packageRelationships +
                                "\"><Relationship Id=\"rId1\" Type=\"" + relationships +
                                "/settings\" Target=\"settings.xml\"/></Relationships>";
  const QString document =
      xmlHead + "<w:document" + wordNamespaces + "><w:body><w:p/><w:sectPr/></w:body></w:document>";
  const QString settings = xmlHead + "<w:settings" + wordNamespaces + "></w:settings>";
  return {{"[Content_Types].xml", types.toUtf8()},
          {"_rels/.rels", packageLinks.toUtf8()},
          {"word/_rels/document.xml.rels", documentLinks.toUtf8()},
          {documentPart, document.toUtf8()},
          {settingsPart, settings.toUtf8()}};
}

Parts partsOf(const QString& path) {
  const ZipArchive archive(readChosenFile(path, FileBound::archive), path);
  Parts parts;
  for (const QString& name : archive.names()) parts.emplace_back(name, archive.read(name));
  // Callers dereference the document part without a check of their own and rely on this one; a ZIP
  // file of another kind, such as a workbook, stops here.
  if (!partNamed(parts, documentPart)) throw Error(QString("%1 ist kein Textdokument.").arg(path));
  return parts;
}

// The lazy match ends at the first closing tag, and the dot also takes line breaks, so an element
// spread over several lines is found. The second alternative is for an element without content.
const QRegularExpression mailMergeElement(R"(<w:mailMerge\b.*?</w:mailMerge>|<w:mailMerge\b[^>]*/>)",
                                          QRegularExpression::DotMatchesEverythingOption);

QString withMailMerge(QString settings, const QString& mailMerge) {
  // The old element goes first, so that linking a document again replaces its data source and does
  // not add a second one.
  settings.remove(mailMergeElement);
  const qsizetype open = settings.indexOf("<w:settings");
  const qsizetype end = open < 0 ? -1 : settings.indexOf('>', open);
  // Empty or unusable settings, with no complete opening tag, are replaced by a new part that
  // holds just the merge.
  if (end < 0) return xmlHead + "<w:settings" + wordNamespaces + ">" + mailMerge + "</w:settings>";
  if (settings[end - 1] == '/') {
    // A root written as "<w:settings/>" has no inside: its last two characters "/>" become ">",
    // followed by the merge and a closing tag.
    settings.replace(end - 1, 2, ">" + mailMerge + "</w:settings>");
  } else {
    settings.insert(end + 1, mailMerge);
  }
  return settings;
}

// Looks at the main text alone, as the bytes of one part; fields in headers or footers are in
// other parts and do not count.
bool hasMergeField(const QByteArray& document) { return document.contains("MERGEFIELD"); }

QByteArray withAddressBlock(QByteArray document) {
  const qsizetype body = document.indexOf("<w:body>");
  if (body < 0) return document;
  // 8 is the length of "<w:body>", so the block stands before the existing text. A part without
  // exactly this tag is returned unchanged.
  return document.insert(body + 8, addressBlock().toUtf8());
}

/// Makes sure that the document names its settings part, which an existing document may lack.
void linkSettings(Parts& parts) {
  // Link and content type are tested separately, since a document may have one without the other;
  // the tests also keep a second run from adding them twice. The link's target is relative to the
  // "word" folder, while the content type names the part from the package root.
  QByteArray* links = partNamed(parts, "word/_rels/document.xml.rels");
  if (links && !links->contains("settings.xml")) {
    links->replace("</Relationships>", ("<Relationship Id=\"rIdSettings\" Type=\"" + relationships +
                                        "/settings\" Target=\"settings.xml\"/></Relationships>")
                                           .toUtf8());
  }
  QByteArray* types = partNamed(parts, "[Content_Types].xml");
  if (types && !types->contains("/word/settings.xml")) {
    types->replace(
        "</Types>",
        R"(<Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/></Types>)");
  }
}

void save(const QString& path, const Parts& parts) {
  ZipWriter writer;
  for (const auto& [name, content] : parts) writer.add(name, content);
  const std::optional<Folder::Entry> document = chosenFile(path, true);
  // The archive is complete in memory before its bytes are handed over, and the parts were read in
  // full earlier, so a document can be written back to the path it came from.
  document->folder.write(document->name, writer.bytes());
}

}  // namespace

void checkWordRecipients(size_t count) {
  // Exactly the limit is still accepted. writeMainDocument() does not count recipients, so this
  // check belongs before it.
  if (count <= wordRecipientLimit) return;
  throw Refusal(QString("Word übernimmt aus einer Datenquelle höchstens %1 Empfänger, ausgewählt sind %2. Bitte teilen "
                        "Sie die Auswahl (etwa nach Postleitzahl oder mit den Markierungen) und erstellen Sie den "
                        "Serienbrief für jeden Teil.")
                    .arg(formatMoney(Decimal(qint64(wordRecipientLimit)), 0), formatMoney(Decimal(qint64(count)), 0)));
}

DataLink dataLinkOf(const QString& dataSheet) {
  // The "$" after the name addresses a whole worksheet, and the backticks allow blanks in it: a
  // sheet "Kunden" gives "SELECT * FROM `Kunden$`".
  const QString query = "SELECT * FROM `" + excelSheetName(dataSheet) + "$`";
  const QString kind = oSettings.wordimportart.trimmed().toUpper();
  if (kind == "DDE") return {"Gesamtes Tabellenblatt", query};
  if (kind == "ODBC") return {"DSN=Excel-Dateien;DBQ=" + dataSheet, query};
  // An empty setting, or one other than DDE and ODBC, ends here; blanks around the value and its
  // case do not matter.
  return {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dataSheet, query};
}

bool hasDataSource(const QString& document) {
  const ZipArchive archive(readChosenFile(document, FileBound::archive), document);
  // A document without settings has no merge and therefore no source; this is an ordinary answer
  // and not an error.
  if (!archive.names().contains(settingsPart, Qt::CaseInsensitive)) return false;
  const QString settings = QString::fromUtf8(archive.read(settingsPart));
  return settings.contains("<w:dataSource") || settings.contains("<w:connectString");
}

void writeMainDocument(const WordMerge& merge) {
  Parts parts = merge.newDocument ? newDocument() : partsOf(merge.document);
  const QByteArray* settings = partNamed(parts, settingsPart);
  // A copy, because setPart() below overwrites the part or may move the vector's contents, and the
  // old text is needed until then.
  const QString oldSettings = settings ? QString::fromUtf8(*settings) : QString();
  // An existing document keeps its own kind of main document.
  static const QRegularExpression typeElement(R"re(<w:mainDocumentType w:val="(\w+)")re");
  const QString oldType = typeElement.match(oldSettings).captured(1);
  QString mailMerge = mailMergeSettings(merge, merge.kind);
  if (!merge.newDocument && !oldType.isEmpty()) {
    // If the call asks for form letters and the document was set up for envelopes, "formLetters"
    // becomes "envelopes" in the new element. The old kind must be read before withMailMerge()
    // removes the element that holds it.
    mailMerge.replace("w:val=\"" + typeOf(merge.kind) + "\"", "w:val=\"" + oldType + "\"");
  }
  setPart(parts, settingsPart, withMailMerge(oldSettings, mailMerge).toUtf8());
  setPart(parts, settingsLinks, settingsLinksFor(merge.dataSheet));
  linkSettings(parts);
  // Fetched after the parts above were set, since adding one can move the others. It is not null:
  // newDocument() includes this part and partsOf() insists on it.
  QByteArray& document = *partNamed(parts, documentPart);
  if (merge.addFields && !hasMergeField(document)) document = withAddressBlock(document);
  save(merge.document, parts);
}

void addStandardFields(const QString& document) {
  Parts parts = partsOf(document);
  QByteArray& body = *partNamed(parts, documentPart);
  // Returns before saving, so a document that has fields stays untouched on disk. The inserted
  // block contains merge fields itself, which makes a second call do nothing.
  if (hasMergeField(body)) return;
  body = withAddressBlock(body);
  save(document, parts);
}

bool wordProcessorAvailable() {
  const QString program = oSettings.WordProcessor.trimmed();
  // No program set counts as available, because openInWordProcessor() then leaves the document to
  // openFile(). A program that is set must be found.
  return program.isEmpty() || !findProgram({program}).isEmpty();
}

void openInWordProcessor(const QString& document) {
  const QString program = oSettings.WordProcessor.trimmed();
  // Trimmed as in wordProcessorAvailable(), so a setting of blanks means the same in both: no
  // program of its own.
  if (program.isEmpty()) return openFile(document);
  startProgram({program, {document}});
}

}  // namespace messaging

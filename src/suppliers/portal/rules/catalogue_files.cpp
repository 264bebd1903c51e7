/*
 * Builds the file names of a portal catalogue and turns the portal's XML answers and barcode
 * archives into rows. Both parsers run through forEachElement, which checks the document and hands
 * over its elements one by one in document order, and rowOf fills a row from an element's
 * attributes. Barcodes come separately: takeBarcodes matches them to articles already parsed, by
 * their id.
 */
#include "suppliers/portal/rules/catalogue_files.h"

#include <QXmlStreamReader>

#include "core/error.h"
#include "core/files.h"
#include "formats/xml_nesting.h"
#include "formats/zip_archive.h"

namespace suppliers {
namespace {

QString without(const char* characters, QString text) {
  return text.removeIf([&](QChar character) { return QLatin1String(characters).contains(character); });
}

/// With the first ".xml" replaced; a key without one gets the extension too.
QString withExtension(QString name, const QString& extension) {
  // "abc1.xml" becomes "abc1.zip". Case is ignored in the search, and text behind the ".xml"
  // stays.
  const qsizetype place = name.indexOf(".xml", 0, Qt::CaseInsensitive);
  return place < 0 ? name + extension : name.replace(place, 4, extension);
}

// Uses newrevnr and strips hyphens from the whole name, whereas catalogueTableName uses revisionnu
// and leaves hyphens in name1. One name can therefore not be derived from the other.
QString downloadName(const Row<Cataloginfo>& catalogue) {
  return without(" &-", catalogue[Cataloginfo::name1] + '_' + catalogue[Cataloginfo::newrevnr] + '_' +
                            catalogue[Cataloginfo::resourceke]);
}

/// Visits every element below the root, which must have this name.
void forEachElement(const QByteArray& xml, QStringView root,
                    const std::function<void(const QXmlStreamReader&)>& visit) {
  if (nestsTooDeep(xml)) throw Error(tooDeepRefusal("Die Antwort des Portals"));
  QXmlStreamReader reader(xml);
  const bool fits = reader.readNextStartElement() && reader.name() == root;
  // The root is already consumed here, so visit sees elements at any depth below it but not the
  // root itself. atEnd() also turns true on a parse error, which ends the loop.
  while (fits && !reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::StartElement) visit(reader);
  }
  // A cut-off document is noticed only after its readable elements were visited. Callers therefore
  // collect into local results, which the exception discards.
  if (!fits || reader.hasError())
    throw Error("Die Antwort des Portals ist unvollständig oder hat ein unbekanntes Format.");
}

/// The attributes fill the fields of their names.
template <class T>
Row<T> rowOf(const QXmlStreamReader& element) {
  Row<T> row;
  for (const QXmlStreamAttribute& attribute : element.attributes()) {
    // Attributes without a field of that name are skipped, and fields without an attribute keep
    // the value of a new row.
    if (const FieldInfo* field = row.table().find(attribute.name().toString()))
      row.setValue(*field, attribute.value().trimmed().toString());
  }
  return row;
}

}  // namespace

// The folder is put in front after safeFileName, so only the part built from portal data goes
// through it.
QString xmlCatalogName(const Row<Cataloginfo>& catalogue) { return "xml\\" + safeFileName(downloadName(catalogue)); }

QString zippedBarcodeName(const Row<Cataloginfo>& catalogue) {
  return "xml\\" + safeFileName("bc_" + withExtension(downloadName(catalogue), ".zip"));
}

// Name1 "AB-Optik", revision "6 " and key "abc-1.xml" are joined to "AB-Optik_6_abc1.dbf" before
// safeFileName.
QString catalogueTableName(const Row<Cataloginfo>& catalogue) {
  return safeFileName(without(" &", catalogue[Cataloginfo::name1]) + '_' +
                      catalogue[Cataloginfo::revisionnu].trimmed() + '_' +
                      withExtension(without("-", catalogue[Cataloginfo::resourceke]), ".dbf"));
}

Folder::Entry catalogueTable(const Row<Cataloginfo>& catalogue) { return portalTable(catalogueTableName(catalogue)); }

Rows<Cataloginfo> parseCatalogueList(const QByteArray& xml) {
  Rows<Cataloginfo> catalogues;
  forEachElement(xml, u"catalogs", [&](const QXmlStreamReader& element) {
    if (element.name() == u"catalog") catalogues.push_back(rowOf<Cataloginfo>(element));
  });
  return catalogues;
}

CatalogueContent parseCatalogue(const QByteArray& xml, const Row<Cataloginfo>& catalogue) {
  CatalogueContent content;
  // Belongs to the article met last and outlives the single visit: features and deliveries carry
  // no article id of their own here, so they take this key. Document order thus decides which
  // article they belong to.
  std::vector<Assignment> key;
  forEachElement(xml, u"catalog", [&](const QXmlStreamReader& element) {
    const QString name = element.attributes().value("name").toString();
    const QString value = element.attributes().value("value").toString();
    if (element.name() == u"article") {
      Row<PortalArticle>& article = content.articles.emplace_back(rowOf<PortalArticle>(element));
      key = {PortalKey::id.to(article[PortalKey::id]), PortalKey::companyid.to(catalogue[Cataloginfo::companyid]),
             PortalKey::resourceke.to(catalogue[Cataloginfo::resourceke])};
      // Comes after the attributes are filled in, so companyid and resourceke are those of the
      // catalogue even if the element has attributes of these names.
      article.assign(key);
    } else if (element.name() == u"feature") {
      content.features.emplace_back()
          .set(PortalFeature::templ_id, name)
          .set(PortalFeature::feature01, value)
          .assign(key);
    } else if (element.name() == u"delivery") {
      content.deliveries.emplace_back()
          .set(PortalDelivery::attrib01, name)
          .set(PortalDelivery::attrib03, value)
          .assign(key);
    }
  });
  return content;
}

void takeBarcodes(const ZipArchive& archive, Rows<PortalArticle>& articles) {
  QHash<QString, QString> barcodes;
  for (const QString& name : archive.names()) {
    for (const QString& line : fromWindowsText(archive.read(name)).split('\n', Qt::SkipEmptyParts)) {
      // Trimming also removes the carriage return of Windows line ends. If an id occurs twice,
      // even in different files of the archive, the later barcode replaces the earlier.
      barcodes.insert(line.section(';', 0, 0).trimmed(), line.section(';', 1, 1).trimmed());
    }
  }
  for (Row<PortalArticle>& article : articles) {
    // The second argument is the fallback: an article whose id is not listed keeps the barcode it
    // had.
    article.set(PortalArticle::barcode, barcodes.value(article[PortalKey::id], article[PortalArticle::barcode]));
  }
}

}  // namespace suppliers

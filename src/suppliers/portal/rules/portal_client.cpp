/*
 * Logs in to the catalogue portal, downloads catalogues and keeps them in dBase tables. The
 * constructor obtains the ticket that every later request carries, getcataloginfos stores the list
 * of catalogues, and getSubCatalog fetches one of them. Each getSubCatalog call writes that
 * catalogue's own table at once, but only gathers its rows in downloaded_ for the shared tables.
 * takeOver comes last and swaps the gathered rows into the shared tables, using
 * downloadedCatalogues_ to know which earlier rows to drop.
 */
#include "suppliers/portal/rules/portal_client.h"

#include <QRegularExpression>

#include "core/files.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/dbase_rows.h"
#include "formats/zip_archive.h"
#include "platform/http.h"

namespace suppliers {
namespace {

template <class T>
Rows<T> storedRows(const QString& table, const Condition& condition = {}) {
  // A table that has not been written yet counts as empty, so the first download needs no special
  // case.
  return hasPortalTable(table) ? readDbase<T>(portalTable(table), condition) : Rows<T>();
}

template <class T>
void append(Rows<T>& rows, const Rows<T>& more) {
  rows.insert(rows.end(), more.begin(), more.end());
}

template <class T>
void replaceRows(const QString& table, const Condition& earlier, const Rows<T>& fresh) {
  // Keeps the rows that do not match `earlier`, adds the fresh ones and writes the whole table
  // anew. If it holds catalogues A and B and only B was downloaded, the result is A's old rows
  // followed by B's new ones.
  Rows<T> rows = storedRows<T>(table, !earlier);
  append(rows, fresh);
  writeDbase(portalTable(table), rows);
}

/// Fits the rows of `cataloginfo` and of the articles alike.
Condition sameCatalogue(const Row<Cataloginfo>& catalogue) {
  // Both fields are needed, so that equal resource keys of two companies stay apart. Cataloginfo
  // and PortalKey both declare them, and these names must stay alike for one condition to serve
  // both kinds of table.
  return Cataloginfo::companyid == catalogue[Cataloginfo::companyid] &&
         Cataloginfo::resourceke == catalogue[Cataloginfo::resourceke];
}

}  // namespace

Condition cataloguesOf(PortalGoods goods) {
  if (goods == PortalGoods::Frames)
    return Cataloginfo::productgro.contains("FRAMES") || Cataloginfo::productgro.contains("SUNGLASSES");
  // Each country narrows the condition to its own code: in Austria "AT,DE" fits and "DE" does not.
  // In a country other than these three, contact lenses of all catalogues fit.
  Condition lenses = Cataloginfo::productgro.contains("CONTACTLENSES");
  if (isCountry(Country::Austria)) lenses &= Cataloginfo::validcount.contains("AT");
  if (isCountry(Country::Germany)) lenses &= Cataloginfo::validcount.contains("DE");
  if (isCountry(Country::Switzerland)) lenses &= Cataloginfo::validcount.contains("CH");
  return lenses;
}

// Every way of failing throws, so a client that exists holds a ticket.
PortalClient::PortalClient(const QString& user, const QString& password) {
  if (isBlank(oSettings.PortalLoginHost) || isBlank(oSettings.PortalCatalogHost)) {
    throw Refusal("Die Adressen des Portals sind noch nicht hinterlegt.");
  }
  // Encoding keeps characters such as "&" or "=" in a password from splitting the form: "a&b" is
  // sent as "a%26b".
  const QByteArray form = "user=" + QUrl::toPercentEncoding(user) + "&password=" + QUrl::toPercentEncoding(password);
  HttpRequest login = HttpRequest::post(serviceUrl(oSettings.PortalLoginHost, "/SilentLogin.ashx"),
                                        "application/x-www-form-urlencoded", form);
  login.carriesLogin = true;
  login.addressSetting = "„Linsenportal: Anmeldung“ (PortalLoginHost)";
  // Only a portal that answered can have refused the login: one that could not be reached, or whose certificate is not
  // trusted, says so, and the user and password stand as they were.
  const QString unchecked = "Benutzer und Kennwort wurden dabei nicht geprüft.";
  HttpReply reply;
  try {
    reply = sendHttp(login);
  } catch (const HttpError& error) {
    throw Refusal(QString("Die Anmeldung beim Portal ist nicht gelungen: %1 %2").arg(error.message(), unchecked));
  }
  static const QRegularExpression oneWord(R"(^[^\s<>]+$)");
  // A successful status alone does not prove a login. The ticket must be one word, so a 200 reply
  // with an HTML page or an empty body counts as refused, while a 503 falls through to the status
  // message below.
  const bool refused =
      reply.status == 401 || reply.status == 403 || (reply.isSuccess() && !oneWord.match(reply.text()).hasMatch());
  if (refused) throw Refusal("Das Portal hat die Anmeldung abgelehnt. Bitte Benutzer und Kennwort prüfen.");
  if (!reply.isSuccess())
    throw Refusal(QString("Das Portal hat die Anmeldung nicht angenommen (Status %1). %2 Bitte versuchen Sie es später "
                          "erneut.")
                      .arg(reply.status)
                      .arg(unchecked));
  ticket_ = reply.text();
}

Rows<Cataloginfo> PortalClient::getcataloginfos() const {
  Rows<Cataloginfo> catalogues = parseCatalogueList(
      fetch({serviceUrl(oSettings.PortalCatalogHost, "/CatalogService/getCatalogInfos.ashx", {{"ticket", ticket_}})}));
  // The held revisions must be read before writeDbase replaces the table, because the portal's
  // list does not supply them. With revision 4 held and 5 offered, the row gets revisionnu 4 and
  // newrevnr 5; a catalogue that is new here gets an empty revisionnu.
  const Cursor<Cataloginfo> held = workingList(storedRows<Cataloginfo>("cataloginfo.dbf"));
  for (Row<Cataloginfo>& catalogue : catalogues) {
    catalogue.set(Cataloginfo::revisionnu,
                  held.locate(sameCatalogue(catalogue)) ? held[Cataloginfo::revisionnu] : QString());
  }
  writeDbase(cataloginfoTable(), catalogues);
  return readDbase<Cataloginfo>(cataloginfoTable());
}

QUrl PortalClient::catalogueUrl(const QString& service, const Row<Cataloginfo>& catalogue) const {
  return serviceUrl(oSettings.PortalCatalogHost, "/CatalogService/" + service,
                    {{"ticket", ticket_},
                     {"CompanyID", catalogue[Cataloginfo::companyid]},
                     {"CatalogResourceKey", catalogue[Cataloginfo::resourceke]},
                     {"revision", catalogue[Cataloginfo::newrevnr]}});
}

void PortalClient::getSubCatalog(Row<Cataloginfo> catalogue) {
  download({catalogueUrl("getSubCatalog.ashx", catalogue)}, programFolder(), xmlCatalogName(catalogue));
  CatalogueContent content =
      parseCatalogue(programFolder().read(xmlCatalogName(catalogue), FileBound::import), catalogue);
  download({catalogueUrl("getBarcodes.ashx", catalogue)}, programFolder(), zippedBarcodeName(catalogue));
  // Barcodes arrive in a separate archive and are put into the parsed articles, so this must
  // happen before the articles are written or gathered.
  takeBarcodes(ZipArchive(programFolder(), zippedBarcodeName(catalogue)), content.articles);

  // The new revision is recorded only after both downloads have been parsed and the catalogue's
  // table is written. A failure before that leaves `cataloginfo` naming the old revision.
  catalogue.set(Cataloginfo::revisionnu, catalogue[Cataloginfo::newrevnr]);
  writeDbase(catalogueTable(catalogue), content.articles);
  updateDbaseRows(cataloginfoTable(), {catalogue});
  append(downloaded_.articles, content.articles);
  append(downloaded_.features, content.features);
  append(downloaded_.deliveries, content.deliveries);
  // The condition starts as never and grows by one catalogue per call, so takeOver replaces the
  // rows of exactly the catalogues gathered so far.
  downloadedCatalogues_ |= sameCatalogue(catalogue);
}

void PortalClient::takeOver(PortalGoods goods) const {
  // Frames fill one table, contact lenses three. `goods` must fit what was downloaded, since it
  // alone chooses the tables.
  if (goods == PortalGoods::Frames) return replaceRows("frames.dbf", downloadedCatalogues_, downloaded_.articles);
  replaceRows("products.dbf", downloadedCatalogues_, downloaded_.articles);
  replaceRows("features.dbf", downloadedCatalogues_, downloaded_.features);
  replaceRows("delivery.dbf", downloadedCatalogues_, downloaded_.deliveries);
}

}  // namespace suppliers

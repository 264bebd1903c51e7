/*
 * Turns the portal's article, feature and delivery tables into rows of the contact-lens catalogue.
 * A caller picks articles with portalLenses, reads the attributes of just those ids with
 * portalAttributes, and hands both to takePortalLenses. That asks clmergefunc for each field
 * derived from an attribute, while names and prices come straight from the article. The attributes
 * are plain rows in memory, so mapping them opens no table, and an attribute that is absent ends
 * in a fallback text instead of an error.
 */
#include "suppliers/portal/rules/lens_portal_link.h"

#include "core/files.h"
#include "data/dbase_rows.h"

namespace suppliers {
namespace {

/// The first value of the attribute of that article: ids are compared whole, so that 12 never takes 123's values.
template <class Row, class Name, class Content>
std::optional<QString> valueOf(const std::vector<Row>& rows, const QString& articleId, const Name& name,
                               const QString& attribute, const Content& content) {
  const QString id = articleId.trimmed();
  for (const Row& row : rows) {
    // Only the id is compared whole. The attribute is a prefix test, so a longer name in the table
    // matches too, and the first matching row in table order wins.
    if (row[PortalKey::id].trimmed() == id && row[name].startsWith(attribute)) return row[content];
  }
  return std::nullopt;
}

// Each feature adds one suffix or nothing, always in the order type, usage, rhythm. "hard",
// "oneday" and "2 Wochen (TT)" give "KL-Hart-Tages-2W"; an article without features gives the bare
// "KL".
QString lensGroup(const QString& id, const PortalAttributes& attributes) {
  const auto feature = [&](const QString& name) {
    return valueOf(attributes.features, id, PortalFeature::templ_id, name, PortalFeature::feature01).value_or("");
  };
  const auto suffix = [](const QString& value, const std::vector<std::pair<QString, QString>>& suffixes) {
    // The first prefix that fits decides, so "monthly" also gives "-Monat". A value that fits none
    // adds nothing.
    for (const auto& [given, added] : suffixes) {
      if (value.startsWith(given)) return added;
    }
    return QString();
  };
  return "KL" + suffix(feature("CLType"), {{"soft", "-Weich"}, {"hard", "-Hart"}}) +
         suffix(feature("CLUsage"), {{"exchange", "-Tausch"}, {"oneday", "-Tages"}}) +
         suffix(feature("UsageRhythm"), {{"month", "-Monat"}, {"2 Wochen (TT)", "-2W"}, {"1 Tag (TT)", "-1T"}});
}

QString lensUnit(const QString& id, const PortalAttributes& attributes) {
  const auto feature = [&](const QString& name) {
    return valueOf(attributes.features, id, PortalFeature::templ_id, name, PortalFeature::feature01);
  };
  QString unit = feature("PackageSize").value_or("").trimmed();
  // The hyphen comes only with a PackageType row: size "30" and type "Blister" give "30-Blister",
  // size alone gives "30".
  if (const auto type = feature("PackageType")) unit += "-" + type->trimmed();
  return unit.isEmpty() ? QString("1 Stk.") : unit;
}

}  // namespace

PortalAttributes portalAttributes(const QStringList& articleIds) {
  const std::vector<QString> ids(articleIds.begin(), articleIds.end());
  PortalAttributes attributes;
  // A table that does not exist yet leaves its rows empty. clmergefunc then answers "KL" for the
  // group, "1 Stk." for the unit and empty text for the rest.
  if (hasPortalTable("features.dbf")) {
    attributes.features = readDbase<PortalFeature>(portalTable("features.dbf"), PortalKey::id.in(ids));
  }
  if (hasPortalTable("delivery.dbf")) {
    attributes.deliveries = readDbase<PortalDelivery>(portalTable("delivery.dbf"), PortalKey::id.in(ids));
  }
  return attributes;
}

QString clmergefunc(LensAttribute attribute, const QString& articleId, const PortalAttributes& attributes) {
  const auto delivered = [&](const QString& name) {
    return valueOf(attributes.deliveries, articleId, PortalDelivery::attrib01, name, PortalDelivery::attrib03)
        .value_or("");
  };
  switch (attribute) {
    case LensAttribute::Group: return lensGroup(articleId, attributes);
    case LensAttribute::Unit: return lensUnit(articleId, attributes);
    case LensAttribute::Diameter: return delivered("Diameter");
    case LensAttribute::BaseCurve: return delivered("RadiusBasecurve");
    case LensAttribute::Colour: return delivered("Color");
    case LensAttribute::Addition: return delivered("Addition");
    // Unlike the diameter, base curve, colour and addition, the material is kept among the
    // features, not the deliveries.
    case LensAttribute::Material:
      return valueOf(attributes.features, articleId, PortalFeature::templ_id, "Material", PortalFeature::feature01)
          .value_or("");
  }
  return {};
}

Rows<PortalArticle> portalLenses(const QString& companyid) {
  // A blank company would otherwise be compared with the table's companyid as empty text, so it
  // gives no lenses at all.
  if (companyid.trimmed().isEmpty() || !hasPortalTable("products.dbf")) return {};
  return readDbase<PortalArticle>(portalTable("products.dbf"), PortalKey::companyid == companyid.trimmed());
}

int takePortalLenses(Session& session, const QString& supplier, const Rows<PortalArticle>& articles,
                     const PortalAttributes& attributes) {
  using C = Clartik;
  Transaction transaction{session};
  // A supplier's lenses are taken one workstation at a time, so that each is added once.
  transaction.lock(topicOf<Clartik>(), "portal");
  int added = 0;
  for (const Row<PortalArticle>& article : articles) {
    const QString id = article[PortalKey::id].trimmed();
    const QString company = article[PortalKey::companyid].trimmed();
    // The key is article id and company together, so two companies may use the same id. An article
    // that is already held is skipped, not updated: a changed portal price does not reach its row
    // here.
    if (session.find<C>(C::articleid == id && C::companyid == company)) continue;
    const auto value = [&](LensAttribute attribute) { return clmergefunc(attribute, id, attributes); };
    session.insert(Row<C>{C::articleid.to(id), C::companyid.to(company), C::handler.to(supplier),
                          C::erzeuger.to(article[PortalArticle::firm_nam]),
                          C::artikel.to(article[PortalArticle::artikel]), C::bez.to(article[PortalArticle::artikel]),
                          C::vk_preis.to(article[PortalArticle::fa_vk_prei]),
                          C::ek_preis.to(article[PortalArticle::fa_ek_prei]), C::gruppe.to(value(LensAttribute::Group)),
                          C::einheit.to(value(LensAttribute::Unit)), C::dur.to(value(LensAttribute::Diameter)),
                          C::bas1.to(value(LensAttribute::BaseCurve)), C::mat.to(value(LensAttribute::Material)),
                          C::farbe.to(value(LensAttribute::Colour)), C::add.to(value(LensAttribute::Addition))});
    ++added;
  }
  // One commit after the loop covers all the articles, and the lock taken above spans both the
  // search and the insert.
  transaction.commit();
  return added;
}

}  // namespace suppliers

#pragma once

#include "data/session.h"
#include "data/tables/stock/clartik.h"
#include "suppliers/portal/rules/portal_tables.h"

// Contact lenses of the catalogue portal taken into the shop's contact-lens catalogue.

namespace suppliers {

/// The catalogue fields that the portal's attributes of an article give.
enum class LensAttribute { Group, Unit, Diameter, BaseCurve, Material, Colour, Addition };

struct PortalAttributes {
  Rows<PortalFeature> features;
  Rows<PortalDelivery> deliveries;
};
/// The attributes of these articles, from the portal's tables.
PortalAttributes portalAttributes(const QStringList& articleIds);

/// "KL-Weich-Tausch-Monat", "30-Blister", "14.2" ... for the article with exactly that id.
QString clmergefunc(LensAttribute attribute, const QString& articleId, const PortalAttributes& attributes);

/// The supplier's contact lenses in the portal's catalogue of that company.
Rows<PortalArticle> portalLenses(const QString& companyid);
/// Adds the articles to the catalogue as the supplier's, unless they are there already; answers how many it added.
int takePortalLenses(Session& session, const QString& supplier, const Rows<PortalArticle>& articles,
                     const PortalAttributes& attributes);

}  // namespace suppliers

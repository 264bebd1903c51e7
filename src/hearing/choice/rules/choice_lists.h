#pragma once

#include "data/session.h"
#include "data/tables/stock/hgartik.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/otoartik.h"

// What the hearing-aid choice window lists: the branch's devices in stock, and the favourites or the full catalogue
// of hearing aids and ear moulds.

namespace hearing {

/// The supplier, kind and model that the lists are narrowed to; empty is "all".
struct ChoiceFilter {
  QString supplier;
  QString kind;
  QString model;
};

/// The branch's devices "auf Lager" that have not gone back to their supplier.
Condition stockListCondition(qint64 branch, const ChoiceFilter& filter);
/// Favourites are the rows that are not marked as full catalogue only, so the two lists never share a row.
Condition hearingAidCatalogueCondition(bool fullCatalogue, const ChoiceFilter& filter);
Condition earMouldCatalogueCondition(bool fullCatalogue);

/// The suppliers that the filter offers: those of every device and of the catalogue.
QStringList choiceSuppliers(const Session& session);
/// The kinds of the supplier's free devices of the branch and of its catalogue rows, in capitals.
QStringList choiceKinds(const Session& session, qint64 branch, const QString& supplier);
/// The models of the stock (or of the catalogue) of that supplier and kind, in capitals.
QStringList choiceModels(const Session& session, bool fromStock, qint64 branch, const ChoiceFilter& filter);

/// The colours that the shop lists for the model, each once and in order; none while it keeps no colour table.
QStringList modelColours(const Session& session, const QString& model);

/// The technical data of a device, a line each: the first 17 describe the type, the rest the single device.
QStringList technicalData(const Row<HearingAidArticle>& article);
/// With the lines of the single device: maker's invoice, credit note and the free fields.
QStringList technicalData(const Row<Hggeraet>& device);

}  // namespace hearing

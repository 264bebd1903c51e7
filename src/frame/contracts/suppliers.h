#pragma once

#include <QStringList>

#include "frame/window_name.h"

/// The windows about suppliers and about ordering from them.
namespace windows {

/// The suppliers' master data.
inline constexpr WindowName<> firmen{"firmen"};
/// Stores a new supplier and answers its short name.
inline constexpr WindowName<NoArguments, QString> firmenneu{"firmenneu"};

struct ContactsArguments {
  QString kurzname = {};
};
/// A supplier's contacts. Answers the supplier that was shown last, when the changes were saved.
inline constexpr WindowName<ContactsArguments, QString> vertreter{"vertreter"};

struct PortalDataArguments {
  QString kurzname = {};
  qint64 filiale = 0;
  QString kundnr = {};
};
/// The access data for the suppliers' portals.
inline constexpr WindowName<PortalDataArguments> portaldata{"portaldata"};

struct CatalogueUpdateArguments {
  /// The suppliers by their `hstcode` for lens price lists, by their `lief_kurz` for hearing-aid catalogues.
  QStringList suppliers = {};
  /// From a ZIP file that the user chooses, not from the web.
  bool ownFile = false;
};
/// Fetch lens price lists and hearing-aid catalogues. They answer the suppliers that are now up to date.
inline constexpr WindowName<CatalogueUpdateArguments, QStringList> gplUpdate{"gplUpdate"};
inline constexpr WindowName<CatalogueUpdateArguments, QStringList> hglUpdate{"hglUpdate"};

struct PortalArticlesArguments {
  QString kurzname = {};
  QString companyid = {};
};
/// Takes a supplier's contact lenses from the catalogue portal into the shop's catalogue.
inline constexpr WindowName<PortalArticlesArguments> clartikzuweis{"clartikzuweis"};

/// The order desk for spectacle lenses. It asks for its right itself.
inline constexpr WindowName<> dfufax{"dfufax"};

struct OrderDeskArguments {
  /// 1: frames and sunglasses, 2: merchandise and care products, 3: contact lenses, 5: hearing aids, 6: ear moulds.
  int page = 1;
  /// The goods kind of the order lines; by default the page's own.
  QString besttype = {};
};
/// The order desk for all other goods, without and with the contact-lens portal.
inline constexpr WindowName<OrderDeskArguments> allfax{"allfax"};
inline constexpr WindowName<OrderDeskArguments> allfax_with_portal{"allfax_with_portal"};

/// The processing codes of both lenses for Rupp+Hubrach, one character an option.
struct ProcessingCodes {
  QString right = {};
  QString left = {};
};
/// Chooses the processing options of both lenses; answers at most five codes a lens.
inline constexpr WindowName<ProcessingCodes, ProcessingCodes> wRuppDaten{"wRuppDaten"};

}  // namespace windows

/*
 * Builds the nested menu for creating an order out of one constant table. `kindsMenu` turns the
 * table into a submenu per kind of order, and `newOrderMenu` calls it three times with a different
 * type string, so that sale, offer and complaint share the same entries. Choosing an entry hands
 * the request prepared here to the caller's function; this code creates no order itself.
 */
#include "desktop/shell/windows/new_order_menu.h"

#include "desktop/shell/windows/order_tab_bar.h"
#include "desktop/shell/windows/outside_data.h"

namespace desktop {
namespace {

using Create = std::function<void(const NewOrder&, Import)>;
using enum OrderKind;

struct Offer {
  OrderKind kind;
  const char* caption;
  Copy copy = Copy::Nothing;
  bool preisplus = false;
  Import import = nullptr;
};

constexpr Offer offers[] = {
    {Spectacles, "ohne Daten"},
    {Spectacles, "mit Dioptrien", Copy::Dioptres},
    {Spectacles, "mit Daten", Copy::Everything},
    {Spectacles, "mit Daten und Preisen", Copy::Everything, true},
    {Spectacles, "individuelle Auswahl ...", Copy::Chosen},
    {Spectacles, "Mess.Zentriersystem Import", Copy::Nothing, false, messysimport},
    {ContactLenses, "ohne Daten"},
    {ContactLenses, "mit Dioptrien", Copy::Dioptres},
    {ContactLenses, "mit Linsendaten", Copy::Lenses},
    {ContactLenses, "mit Dioptrien und Linsendaten", Copy::DioptresAndLenses},
    {ContactLenses, "mit allen Daten", Copy::Everything},
    {ContactLenses, "Keratograph Import", Copy::Nothing, false, kergraphimport},
    {HearingAids, "ohne Daten"},
    {HearingAids, "mit Geräten und Otoplastiken", Copy::Devices},
    {HearingAids, "mit Daten", Copy::DevicesAndCharges},
    {HearingAids, "mit Daten und Preisen", Copy::DevicesAndCharges, true},
};

Menu kindsMenu(const QString& type, OrderKind shown, const Create& create) {
  constexpr const char* names[] = {"Brille", "Kontaktlinse", "Hörgerät"};
  Menu menu;
  for (const OrderKind kind : orderKinds) {
    Menu entries;
    for (const Offer& offer : offers) {
      if (offer.kind != kind) continue;
      const NewOrder request{.kind = kind, .copy = offer.copy, .preisplus = offer.preisplus, .reklamatio = type};
      // The handler outlives this loop, so it holds copies of `create` and `request`; `offer` may
      // stay a reference because the table has static storage. Device imports copy nothing and so
      // stay open whatever kind is shown.
      entries.push_back({offer.caption, [create, request, &offer] { create(request, offer.import); },
                         offer.copy == Copy::Nothing || kind == shown});
    }
    // The kinds in `orderKinds` must have values from 1 to 3 in the order of `names`: value 2
    // reads index 1, "Kontaktlinse".
    menu.push_back({.caption = names[int(kind) - 1], .icon = iconOf(kind), .entries = entries});
  }
  return menu;
}

}  // namespace

Menu newOrderMenu(OrderKind shown, const Create& create) {
  Menu menu = kindsMenu("VERKAUF", shown, create);
  menu.insert(menu.end(), {MenuEntry(), submenu("Angebot", kindsMenu("ANGEBOT", shown, create)),
                           submenu("Reklamation", kindsMenu("REKLAMATION", shown, create))});
  return menu;
}

}  // namespace desktop

/*
 * Lists the contact lenses that a supplier has in the portal and takes the current one, or all of
 * them, into the shop's catalogue. The rows are read once, when the window is built, into the
 * cursor articles_, which the grid, the buttons and take() share: the record it stands on is the
 * one that gets taken. Taking changes neither the list nor the portal's tables.
 */
#include "frame/access/purchase_prices.h"
#include "frame/contracts/suppliers.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "suppliers/portal/rules/lens_portal_link.h"

namespace suppliers {
namespace {

using A = PortalArticle;

/// The supplier's contact lenses in the portal; the chosen ones go into the shop's contact-lens catalogue.
class PortalLensesWindow : public Form {
 public:
  explicit PortalLensesWindow(const windows::PortalArticlesArguments& arguments)
      : Form({.name = "wClArtikZuweis",
              .caption = "Kontaktlinsen aus dem CL-Portal",
              .size = {1000, 560},
              .modal = true}),
        supplier_(arguments.kurzname),
        articles_(AnyCursor::workingList(tableOf<A>(), records(portalLenses(arguments.companyid)))) {
    auto* list = new Grid("grdArtikel", articles_,
                          guardingPurchasePrices({{"Artikel", A::artikel, {}, 30},
                                                  {"Hersteller", A::firm_nam, {}, 16},
                                                  {"Artikel-Id", PortalKey::id, {}, 14},
                                                  {"EK-Preis", A::fa_ek_prei},
                                                  {"VK-Preis", A::fa_vk_prei}}));
    list->setEmptyText("Der Katalog dieses Lieferanten hält keine Kontaktlinsen.");
    list->onActivated([this] { take(false); });
    setContent(ui::column({ui::label("Lieferant " + supplier_, Label::Look::Strong), ui::grow(list)}));
    // Taking one article needs a current record, taking all needs only a list that is not empty.
    setbuttons({{Cmd::Okay, "übernehmen", "gewählten Artikel übernehmen", [this] { take(false); }, "check-lg",
                 [this] { return !articles_.eof(); }},
                {Cmd::Lts01, "alle übernehmen", "alle Artikel übernehmen", [this] { take(true); }, "check-all",
                 [this] { return !articles_.isEmpty(); }},
                {Cmd::Close, "zurück", "zurück"}});
  }

 private:
  // The working list holds untyped records; take() turns them back into typed rows.
  static std::vector<Record> records(const Rows<A>& rows) { return {rows.begin(), rows.end()}; }

  void take(bool all) {
    if (articles_.eof()) return;
    Rows<A> chosen;
    // A single choice becomes a list of one, so both buttons share the same path.
    for (const Record& row : all ? articles_.records() : std::vector<Record>{articles_.record()})
      chosen.emplace_back(row);
    QStringList ids;
    for (const Row<A>& article : chosen) ids << article[PortalKey::id].trimmed();
    // Attributes are read only now and only for the chosen ids. The count may be smaller than the
    // choice: of 10 articles with 4 already held, 6 are reported.
    const int added = takePortalLenses(session(), supplier_, chosen, portalAttributes(ids));
    inform(QString("%1 Kontaktlinsenartikel übernommen.").arg(added));
  }

  QString supplier_;
  Cursor<A> articles_;
};

windows::PortalArticlesArguments sampleSupplier() { return {"LINSENWERK", "LIN"}; }

}  // namespace

REGISTER_WINDOW(PortalLensesWindow, windows::clartikzuweis, sampleSupplier);

}  // namespace suppliers

/*
 * Opens a modal window with one notebook tab for each entry of deskPages and leaves loading and
 * showing the order lines to the OrderPage objects. The constructor builds the pages, selects the
 * requested one, and refreshes them all once; later a page is refreshed again whenever its tab is
 * chosen.
 */
#include "core/settings.h"
#include "frame/contracts/suppliers.h"
#include "frame/form.h"
#include "frame/ui.h"
#include "suppliers/allfax/windows/order_pages.h"

namespace suppliers {
namespace {

/// The desk kinds, each a page over its order table.
const std::pair<OrderList, const char*> deskPages[] = {{OrderList::Frames, "Fassungen"},
                                                       {OrderList::Merchandise, "Handelswaren, Pflegemittel"},
                                                       {OrderList::ContactLenses, "Kontaktlinsen"},
                                                       {OrderList::HearingAids, "Hörgeräte"},
                                                       {OrderList::EarMoulds, "Otoplastiken"}};

/// "Bestellung allgemein": the order lines of all goods but spectacle lenses, sent supplier by supplier.
class SupplierOrderDeskWindow : public Form {
 public:
  explicit SupplierOrderDeskWindow(const windows::OrderDeskArguments& arguments)
      : Form({.name = "WALLFAX", .caption = "Bestellung allgemein", .size = {1180, 680}, .modal = true}) {
    std::vector<ui::Captioned> pages;
    int shown = 0;
    for (const auto& [list, caption] : deskPages) {
      // The requested page is matched against the number of the list, not its position here;
      // without a match the first tab opens.
      if (int(list) == arguments.page) shown = int(pages.size());
      pages_.push_back(makeOrderPage(session(), list, oSettings.ShopNumber));
      pages.push_back({caption, pages_.back()->widget()});
    }
    Pages* notebook = ui::pages(pages);
    notebook->setObjectName("pgfBestellung");
    // The tab is selected before the change handler is attached, so this selection does not reach
    // the handler.
    notebook->setCurrentIndex(shown);
    notebook->onChange([this, notebook] { pages_[std::size_t(notebook->currentIndex())]->refresh(); });
    setContent(ui::column({ui::grow(notebook)}));
    setbuttons({{Cmd::Close, "zurück", "Fenster verlassen"}});
    for (const auto& page : pages_) page->refresh();
  }

 private:
  // In the order of the tabs, since the handler uses the tab index to find the page.
  std::vector<std::unique_ptr<OrderPage>> pages_;
};

windows::OrderDeskArguments earMoulds() { return {6, "10"}; }

}  // namespace

REGISTER_WINDOW(SupplierOrderDeskWindow, windows::allfax, earMoulds);

}  // namespace suppliers

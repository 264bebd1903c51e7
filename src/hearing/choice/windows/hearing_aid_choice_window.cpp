/*
 * Lets the user pick a row from the stock, hearing-aid or ear-mould list and either puts it into
 * one side of a hearing-aid order or answers its number. Caller and kind in the arguments settle
 * in the constructor which pages, buttons and side panel there are; Init then looks for the order.
 * In order mode takeInto changes the order on its cursor and notes stock devices in changes_, and
 * Save passes both to saveOrderDevices. For the other callers Save only puts chosenNumber into
 * uRetVal.
 */
#include "core/messages.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "frame/contracts/hearing.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/refresh.h"
#include "hearing/choice/rules/order_sides.h"
#include "hearing/choice/windows/choice_lists.h"
#include "hearing/choice/windows/device_sides.h"
#include "hearing/choice/windows/ear_mould_pages.h"

namespace hearing {
namespace {

using Arguments = windows::HearingAidChoice;
using Caller = Arguments::Caller;
using Kind = Arguments::Kind;
using Page = ChoiceLists::Page;

/// "Hörgeräte Übersicht": picks stock devices, catalogue hearing aids and ear moulds. In the order it fills the sides
/// of a hearing-aid order and stores them; for the other callers it answers the chosen number.
class HearingAidChoiceWindow : public Dialog<qint64> {
 public:
  // The ear-mould order window calls with the kind StockDevices, yet that pair of caller and kind
  // opens the ear moulds. Order mode alone gets a side panel, and just the one that fits
  // earMoulds_.
  explicit HearingAidChoiceWindow(const Arguments& arguments)
      : Dialog({.name = "wHoer", .caption = "Hörgeräte Übersicht", .size = {1180, 700}}),
        arguments_(arguments),
        earMoulds_(arguments.kind == Kind::EarMoulds ||
                   (arguments.kind == Kind::StockDevices && arguments.caller == Caller::EarMouldOrder)),
        order_(session().fileselect<Hgauftr>()),
        lists_(new ChoiceLists(session(), !earMoulds_)) {
    lists_->onRowChanged([this] { RefreshForm(); });
    QWidget* sides = nullptr;
    if (isOrderMode()) {
      sides = earMoulds_ ? static_cast<QWidget*>(mouldSides_ = new EarMouldSides(session(), order_))
                         : static_cast<QWidget*>(deviceSides_ = new DeviceSides(session(), order_, [this](Side side) {
                                                   // The panel reports a side into the same changes_
                                                   // that takeInto fills, so Save handles both alike.
                                                   changes_.numberChanged[int(side)] = true;
                                                 }));
    }
    setContent(ui::column({pageButtons(), ui::grow(lists_), sideButtons(), sides}));
    setbuttons({{Cmd::SaveBack, saveCaption(), isOrderMode() ? "speichern u. zurück" : "übernehmen und zurück"},
                {Cmd::Back, "zurück", "zurück"}});
    showStartPage();
  }

 private:
  bool isOrderMode() const { return arguments_.caller == Caller::Order; }

  QString saveCaption() const {
    switch (arguments_.caller) {
      case Caller::EarMouldOrder:
      case Caller::StockDesk: return "übernehmen";
      case Caller::OrderDesk:
      case Caller::Invoice: return "OK";
      default: return "speichern";
    }
  }

  bool Init() override {
    if (arguments_.caller == Caller::StockDesk) return true;
    // Numbers up to 0 are not looked up. The window opens either way; orderFound_ later tells Save
    // whether there is an order to write.
    orderFound_ = arguments_.lf_nr > 0 && order_.locate(Hgauftr::lf_nr == arguments_.lf_nr);
    if (!orderFound_) {
      // With the cursor off any record, takeInto stops at its eof test, so nothing lands in an
      // order that was not asked for.
      order_.goEof();
      if (isOrderMode() || arguments_.caller == Caller::DeviceEntry || arguments_.caller == Caller::EarMouldOrder) {
        informBriefly("Kundeauftrag wurde nicht gefunden!", 2000);
      }
    }
    return true;
  }

  QWidget* pageButtons() {
    const auto pageButton = [this](const QString& name, const QString& caption, Page page, bool full) {
      auto* button = ui::button(name, caption, [=, this] { lists_->show(page, full); });
      // Favourites and catalogue are the same page and differ only in fullCatalogue(), so both are
      // compared. The stock page has no such pair and ignores the flag.
      button->highlightedWhen(
          [=, this] { return lists_->page() == page && (page == Page::Stock || lists_->fullCatalogue() == full); });
      return button;
    };
    const Page catalogue = earMoulds_ ? Page::EarMoulds : Page::HearingAids;
    auto* stock = pageButton("cmdLager", "Lager", Page::Stock, false);
    auto* favourites = pageButton("cmdFavoriten", "Favoriten", catalogue, false);
    auto* full = pageButton("cmdKatalog", "Katalog", catalogue, true);
    const bool stockShown =
        !earMoulds_ && arguments_.caller != Caller::OrderDesk && arguments_.caller != Caller::StockDesk;
    ui::visibleWhen(stock, [stockShown] { return stockShown; });
    const bool pagesFixed = arguments_.caller == Caller::EarMouldOrder;
    for (Button* button : {favourites, full}) ui::visibleWhen(button, [pagesFixed] { return !pagesFixed; });
    // The invoice asks for one kind of row only.
    if (arguments_.caller == Caller::Invoice) {
      // An invoice for stock devices has all three buttons disabled and stays on the stock page
      // that showStartPage opened. For the other kinds the two catalogue buttons remain usable.
      stock->setEnabled(false);
      favourites->setEnabled(arguments_.kind != Kind::StockDevices);
      full->setEnabled(arguments_.kind != Kind::StockDevices);
    }
    auto* info = ui::label()->showing([this] {
      switch (lists_->page()) {
        case Page::Stock: return QString("HG aus Lager übernehmen");
        case Page::HearingAids: return QString("HG aus Katalog übernehmen");
        default: return QString("OTO aus Katalog übernehmen");
      }
    });
    info->setObjectName("lblInfo");
    auto* technical = ui::label("Info-gewähltes HG");
    ui::track(technical, [this, technical] { technical->setToolTip(lists_->technicalDataText()); });
    const bool infoShown = arguments_.caller != Caller::EarMouldOrder && arguments_.caller != Caller::StockDesk;
    ui::visibleWhen(info, [infoShown] { return infoShown; });
    ui::visibleWhen(technical, [this, infoShown] { return infoShown && !earMoulds_; });
    return ui::row({stock, favourites, full, ui::space(16), info, ui::stretch(), technical});
  }

  QWidget* sideButtons() {
    if (!isOrderMode()) return nullptr;
    const auto take = [this](const QString& name, const QString& caption, Side side) {
      auto* button = ui::button(name, caption, [this, side] { takeInto(side); })->primary();
      ui::enabledWhen(button, [this, side] { return mayTake(side); });
      return button;
    };
    return ui::row({ui::stretch(), take("cmdRechts", "rechts", Side::Right), take("cmdLinks", "links", Side::Left)});
  }

  // Ear moulds are tested first, because their caller may come with the kind StockDevices, which
  // the second test would send to the stock page. Otherwise an order starts in the stock if it has
  // any rows, and on the favourites if it has none.
  void showStartPage() {
    if (arguments_.caller == Caller::EarMouldOrder || earMoulds_) return lists_->show(Page::EarMoulds, false);
    if (arguments_.kind == Kind::StockDevices) return lists_->show(Page::Stock, false);
    const bool hasStock = session().rows<Hggeraet>().count() > 0;
    lists_->show(isOrderMode() && hasStock ? Page::Stock : Page::HearingAids, false);
  }

  /// A device for one ear only goes into that side.
  bool mayTake(Side side) const {
    const AnyCursor& row = lists_->current();
    if (row.eof()) return false;
    // Catalogue rows are not bound to an ear; only a device in stock is checked for its side.
    if (lists_->page() != Page::Stock) return true;
    const qint64 site = lists_->devices[Hggeraet::hgsite];
    // Sites 0 and 3 fit both ears, 1 only the right and 2 only the left: a device with site 2
    // passes for Side::Left and is refused for Side::Right, where 1 is expected.
    return site == 0 || site == 3 || site == (side == Side::Right ? 1 : 2);
  }

  // Each page has its own way into the order. The panel pointers need no null test: the ear-mould
  // page occurs only with earMoulds_, the other two only without it, and the buttons exist only in
  // order mode.
  void takeInto(Side side) {
    if (!mayTake(side) || order_.eof()) return;
    if (lists_->page() == Page::EarMoulds) {
      mouldSides_->showSide(side);
      takeEarMouldArticle(order_, side, lists_->earMoulds.row());
      return;
    }
    deviceSides_->showSide(side);
    if (lists_->page() == Page::HearingAids) {
      takeCatalogueDevice(order_, side, lists_->hearingAids.row());
      return;
    }
    const Row<Hggeraet> device = lists_->devices.row();
    // Tested before anything is replaced, so a refusal leaves both the order and changes_ as they
    // were.
    if (isOnOtherSide(order_, side, device)) {
      return inform(side == Side::Right ? "Diese HG-Nummer wurde bereits für das linke HG vergeben!!"
                                        : "Diese HG-Nummer wurde bereits für das rechte HG vergeben!!",
                    "Info");
    }
    // The old device has to be found before takeStockDevice overwrites the side. Its number is
    // noted only after the user agrees; a refusal changes nothing.
    if (const auto replaced = deviceToReplace(session(), order_, side)) {
      if (!confirm(RECTOHGLAG_LOC)) return lists_->show(Page::Stock, false);
      changes_.backToStock << (*replaced)[Hggeraet::hg_nr];
    }
    takeStockDevice(order_, side, device);
    changes_.numberChanged[int(side)] = true;
    changes_.chosen[int(side)] = device;
  }

  // An order that was not found counts as saved, as there is nothing to write. If commitTyping
  // fails, Save stops before any question is asked.
  bool Save() override {
    if (!isOrderMode()) {
      uRetVal = chosenNumber();
      return true;
    }
    if (!orderFound_) return true;
    if (!commitTyping(*this)) return false;
    for (const Side side : bothSides) {
      // Asked for each side on its own, so there can be two questions. A "no" is kept as false in
      // soldToday and does not stop the saving.
      if (lacksSaleDate(session(), order_, side, changes_)) {
        changes_.soldToday[int(side)] = confirm(
            "Der HG-Status ist 'verkauft', das VK-Datum jedoch leer!\nSoll das VK-Datum mit heutigem Datum "
            "eingetragen werden?");
      }
    }
    saveOrderDevices(session(), order_, changes_);
    // Emptied so that a second Save does not process the same devices again.
    changes_ = {};
    return true;
  }

  // The answer is an article number on the catalogue pages but lg_nr in the stock, not the hg_nr
  // that backToStock collects. 0 means that no row was chosen.
  qint64 chosenNumber() const {
    const AnyCursor& row = lists_->current();
    if (row.eof()) return 0;
    switch (lists_->page()) {
      case Page::Stock: return lists_->devices[Hggeraet::lg_nr];
      case Page::HearingAids: return lists_->hearingAids[Hgartik::art_nr];
      case Page::EarMoulds: return lists_->earMoulds[Otoartik::art_nr];
    }
    return 0;
  }

  const Arguments arguments_;
  // Has to stay declared after arguments_ and before lists_: members are initialised in this
  // order, and the initialiser of lists_ reads this one.
  bool earMoulds_;
  bool orderFound_ = false;
  Cursor<Hgauftr> order_;
  ChoiceLists* lists_;
  DeviceSides* deviceSides_ = nullptr;
  EarMouldSides* mouldSides_ = nullptr;
  // Collects what happened to the devices since the last Save.
  DeviceChanges changes_;
};

Arguments sampleOrder() { return {.lf_nr = 10004, .kd_nr = 100016}; }

}  // namespace

REGISTER_WINDOW(HearingAidChoiceWindow, windows::hoer, sampleOrder);

}  // namespace hearing

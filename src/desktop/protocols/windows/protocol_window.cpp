/*
 * Shows a customer's protocols as a tree and, beside it, the page of what the tree has selected.
 * filltree reads the nodes and makes an item for each; selecting an item runs nodeClicked, which
 * takes over the node's order, moves the cursors shared with the pages to the protocol's records
 * and brings up its page. Changed records and the stock they take are written together by Save.
 * Opening a protocol's window therefore first goes through storeFirst, and afterwards the tree is
 * built again.
 */
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>

#include "core/dates.h"
#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/order_head.h"
#include "desktop/protocols/rules/protocol_tree.h"
#include "desktop/protocols/windows/fittings.h"
#include "desktop/protocols/windows/protocol_pages.h"
#include "frame/access/access.h"
#include "frame/app_toolbars.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/optics.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace desktop {
namespace {

QIcon pictureOf(NodeKind kind) {
  switch (kind) {
    case NodeKind::Root:
    case NodeKind::Order: return icon("folder2-open");
    case NodeKind::Anamnesis: return icon("clipboard2-pulse");
    case NodeKind::Refraction: return icon("eyeglasses");
    case NodeKind::Fitting: return icon("eye");
    case NodeKind::Control: return icon("clipboard2-check");
    case NodeKind::Repurchase: return icon("cart");
    case NodeKind::DefinitiveRight: return icon("check-circle-fill", QColor(190, 40, 40));
    case NodeKind::DefinitiveLeft: return icon("check-circle-fill", QColor(30, 90, 190));
    case NodeKind::Line: break;
  }
  return {};
}

/// The detail pages, in the order of the page frame.
enum class Page { Order, Anamnesis, Refraction, Fitting, Control, Repurchase };

/// A customer's examinations as a tree, with a page beside it for the chosen order or protocol. The order page adds a
/// protocol to the order; the protocol pages change it in place. What they change stays pending, with the stock
/// lenses that they take, until "speichern".
class ProtocolWindow : public Form, public ProtocolHost {
 public:
  explicit ProtocolWindow(const windows::DesktopArguments& arguments)
      : Form({.name = "wProtokolleZorkin", .caption = "Protokolle", .size = {1340, 700}}),
        kd_nr_(arguments.kd_nr),
        order_(arguments.order),
        cursors_{session().fileselect<Prtanam>(),   session().fileselect<Prtanamday>(),
                 session().fileselect<Prtrefrak>(), session().fileselect<Prtrefday>(),
                 session().fileselect<Prtanpass>(), session().fileselect<Prtanpday>(),
                 session().fileselect<Prtkontrl>(), session().fileselect<Prtnachk>()} {
    // No record is current on these cursors at the start; position moves them once a node has been
    // selected.
    for (const AnyCursor& cursor :
         {AnyCursor(cursors_.anamnesis), AnyCursor(cursors_.refraction), AnyCursor(cursors_.refractionEntry),
          AnyCursor(cursors_.fitting), AnyCursor(cursors_.fittingSession), AnyCursor(cursors_.control),
          AnyCursor(cursors_.repurchase)})
      cursor.goEof();
    views_->setObjectName("PgfTreeview");
    views_->setExpanding(false);
    // The tab's index is cast to TreeView in filltree, so the captions must follow the order of
    // that enum.
    for (const char* caption : {"Auftrag", "Anamnese", "Refraktion", "Anpassung", "Kontrolle", "Nachkauf", "Alle"})
      views_->addTab(caption);
    orders_->setObjectName("pgfOrders");
    orders_->setExpanding(false);
    tree_->setObjectName("oleTree");
    tree_->setHeaderHidden(true);
    tree_->setStyleSheet("QTreeWidget { font-family: Consolas, 'DejaVu Sans Mono', monospace; }");

    const auto rebuild = [this] { filltree(); };
    // A new scope keeps the page that is shown.
    scope_ = ui::optionInput("optKunde", numberedChoices({"Kunde", "Auftrag"}))->onChange([this] { filltree(false); });
    eyes_ = ui::optionInput("opgrlview", numberedChoices({"R/L", "R-L"}))->onChange(rebuild);
    depth_ = ui::optionInput("Optiongroup1", numberedChoices({"V1", "V2", "V3"}, 2))->withValue(4)->onChange([this] {
      expandtiefe_ = int(depth_->value().toInt());
      filltree();
    });
    // The depth can also be set on its own; the spinner is kept out of sight.
    auto* spinner = new QSpinBox;
    spinner->setObjectName("Spinner1");
    // 0 is within the range, and filltree turns it into 4.
    spinner->setRange(0, 9);
    spinner->hide();
    connect(spinner, &QSpinBox::valueChanged, this, [this](int depth) {
      expandtiefe_ = depth;
      guarded([this] { filltree(); });
    });
    auto* narrowWide = ui::iconButton("cmdNarrowWide", "layout-sidebar-inset-reverse", "Baum breit / schmal", [this] {
      widebutton_ = !widebutton_;
      showPage();
    });
    ui::track(narrowWide, [this, narrowWide] {
      narrowWide->setIcon(icon(widebutton_ ? "layout-sidebar-inset-reverse" : "layout-sidebar-reverse"));
    });

    pages_->setObjectName("pgfShowPrt");
    // The index of a page in the stack is its value in Page, so the order page goes first and the
    // others follow in the order of the enum.
    pages_->addWidget(orderPage());
    // The protocol pages scroll where the window is narrower than they are.
    for (QWidget* page : {anamnesisPage(*this, cursors_), refractionPage(*this, cursors_), fittingPage(*this, cursors_),
                          controlPage(*this, cursors_), repurchasePage(*this, cursors_)}) {
      pages_->addWidget(ui::scrolled(page));
    }

    auto* options = ui::row({ui::fields({{"Umfang", scope_}, {"Augen", eyes_}, {"Tiefe", depth_}}), spinner,
                             ui::stretch(), ui::column({ui::stretch(), narrowWide})},
                            4);
    treeColumn_ = ui::column({views_, ui::grow(tree_), options}, 2);
    auto* body = new QWidget;
    split_ = new QHBoxLayout(body);
    split_->setContentsMargins(0, 0, 0, 0);
    split_->addWidget(treeColumn_, 1);
    split_->addWidget(pages_, 0);
    setContent(ui::column({orders_, ui::grow(body)}, 2));
    setbuttons({{Cmd::Save, "speichern", "die Änderungen an den Protokollen speichern"}, {Cmd::Close, "schließen"}});

    // Connected after the tabs have been added, because adding the first one already changes the
    // current tab and would fill the tree before the window is ready.
    connect(views_, &QTabBar::currentChanged, this, [rebuild] { guarded(rebuild); });
    // Listens for clicks instead of changes of the current tab, since showOrderTab and
    // fillOrderTabs also change it. A click beside the tabs gives -1, which the range test drops.
    connect(orders_, &QTabBar::tabBarClicked, this, [this](int tab) {
      guarded([&] {
        if (tab >= 0 && tab < int(orderTabs_.size())) showOrder(orderTabs_[tab]);
      });
    });
    // Emptying the tree can also report a change, with no item or with one that nodes_ no longer
    // knows; both are ignored.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
      if (item && nodes_.contains(item)) guarded([&] { nodeClicked(*item); });
    });
    connect(tree_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { guarded([&] { openItem(item); }); });
  }

  // For the pages

  Session& protocolSession() const override { return session(); }
  qint64 customer() const override { return kd_nr_; }
  OrderRef shownOrder() const override { return order_; }
  qint64 currentOrder(OrderKind kind) const override {
    const auto order = current_.find(kind);
    return order == current_.end() ? 0 : order->second;
  }
  PendingStock& pendingStock() override { return stock_; }
  void rebuildTree() override { filltree(); }
  bool storeFirst() override {
    if (!DataChanged()) return true;
    // Stays false when Save does not run to its end, so the caller does not open its window.
    bool stored = false;
    guarded([&] { stored = Save(); });
    return stored;
  }

 private:
  bool Init() override {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == kd_nr_);
    if (!customer) return warn("Bitte zuerst einen Kunden auswählen!"), false;
    contsteuerbutton().setHeadline("Protokolle: " +
                                   joinFilled({(*customer)[Stamm::name], (*customer)[Stamm::vorname]}));
    AppToolBars& toolbars = AppToolBars::of(*this);
    toolbars.switchOn(toolbarSets());
    // The tabs must exist before showOrder, which selects the order's tab, and the order must be
    // set before filltree, which selects its item.
    fillOrderTabs();
    showOrder(order_);
    filltree();
    return true;
  }
  void Activate() override {
    // filltree goes back to the order page, so the tree is left alone while changes are pending
    // and the page being edited stays in view.
    if (!DataChanged()) filltree();
  }

  bool Save() override {
    // Stock and records are written in one transaction. stock_ is emptied only after the commit,
    // so that after an exception the lenses are still listed for the next attempt.
    Transaction transaction{session()};
    stock_.bookAll(session());
    session().saveAll();
    transaction.commit();
    stock_.clear();
    return true;
  }
  void Restore() override {
    Form::Restore();
    // Lenses taken by discarded changes must go too, or the next Save would book them.
    stock_.clear();
  }

  /// The application toolbars of the pages' controls while they have the focus.
  static std::map<QString, QString> toolbarSets() {
    // The keys are object names of controls on the pages, so a renamed control needs its new name
    // here.
    std::map<QString, QString> sets{{"txtVisbin", "13,9"}};
    for (const char* name : {"txtKontrodat", "txtUhrzeit", "txtTagtrag", "txtAmauge", "txtU_restab", "txtU_listab"})
      sets[name] = "10,9";
    for (const char* name : {"spiHornredm", "spiHornlidm", "spiPuredm", "spiPulidm", "spiClredm", "spiCllidm",
                             "spiRidspalte", "spiLidspalte"})
      sets[name] = "12,9";
    return sets;
  }

  // The order page

  QWidget* orderPage() {
    using enum OrderKind;
    using Control = windows::ControlArguments::Kind;
    // The inner functions capture by value because they outlive orderPage. Visibility follows the
    // order in view: a hearing aid order shows only the anamnesis button, a spectacle order also
    // the refraction, a contact lens order all six.
    const auto button = [this](const QString& name, const QString& caption, std::vector<OrderKind> kinds,
                               std::function<void()> open) {
      return ui::button(name, caption, [this, open] { addProtocol(open); })->visibleWhen([this, kinds] {
        return std::ranges::count(kinds, order_.kind) > 0;
      });
    };
    const auto control = [this](Control kind) {
      return [this, kind] { DoForm(windows::prtkontrl, {kd_nr_, order_.lf_nr, {}, kind}); };
    };
    Label* title = ui::label({}, Label::Look::Strong)->showing([this] {
      return order_ ? QString("zum Auftrag %1").arg(order_.lf_nr) : QString("Kein Auftrag gewählt");
    });
    auto* page = ui::group(
        "Neues Protokoll",
        ui::column(
            {title,
             button("cmdAnamnese", "Anamnese", {Spectacles, ContactLenses, HearingAids}, [this] { openAnamnesis(); }),
             button("cmdRefraktion", "Refraktion", {Spectacles, ContactLenses},
                    [this] {
                      DoForm(windows::prtrefraktion, {kd_nr_, order_});
                    }),
             button("cmdAnpassung", "Anpassung", {ContactLenses},
                    [this] {
                      openFittings(session(), {kd_nr_, order_});
                    }),
             button("cmdKontrolle", "Nachkontrolle", {ContactLenses}, control(Control::FollowUp)),
             button("cmdNachkaufKontrolle", "Nachkauf m. Kontrolle", {ContactLenses}, control(Control::WithRepurchase)),
             button("cmdNachkauf", "Nachkauf", {ContactLenses},
                    [this] {
                      DoForm(windows::prtnachknew, {kd_nr_, order_.lf_nr});
                    }),
             ui::stretch()}));
    page->setObjectName("PageAuftrag");
    return page;
  }

  std::optional<Row<OrderHead>> storedOrder() const {
    if (!order_) return std::nullopt;
    // Both the order and the customer must match, so an order of another customer is treated like
    // a missing one.
    return session()
        .rows<OrderHead>(orderTable(order_.kind), OrderHead::lf_nr == order_.lf_nr && OrderHead::kd_nr == kd_nr_)
        .first();
  }

  /// Asks who does the work; the protocol window stamps that employee.
  void addProtocol(const std::function<void()>& open) {
    if (!order_) waitwindow("Keine orderart!");
    // This also ends the call when no order is chosen, as storedOrder is then empty.
    if (!storedOrder()) return waitwindow("Die Beziehung stimmt nicht, bitte nochmals Auftrag auswählen!");
    const auto worker = askAccess({"anpassung", true});
    // The store comes after the question, so cancelling leaves the changes pending.
    if (!worker || !storeFirst()) return;
    if (!worker->cBearbeiter.isEmpty()) cBearbeiter = worker->cBearbeiter;
    open();
    filltree();
  }

  void openAnamnesis() {
    const auto order = storedOrder();
    DoForm(windows::prtanam, {kd_nr_, order_, order ? (*order)[OrderHead::datum] : QDate(), cBearbeiter});
  }

  /// A line opens the protocol that it stands under.
  void openItem(QTreeWidgetItem* item) {
    const bool isLine = nodes_.at(item)->kind >= NodeKind::Line;
    // A copy, because a filltree that runs before this function ends, for instance from Activate,
    // replaces the nodes.
    const TreeNode node = *nodes_.at(isLine ? item->parent() : item);
    // For a line this is its own key; for a protocol it is the key of the first child, or empty
    // without children. Only the refraction uses it, to name the entry to open.
    const QString entry = isLine ? nodes_.at(item)->key : node.children.empty() ? QString() : node.children.front().key;
    if (node.kind == NodeKind::Root || node.kind == NodeKind::Order || !granted("anpassung") || !storeFirst()) return;
    switch (node.kind) {
      case NodeKind::Anamnesis: openAnamnesis(); break;
      case NodeKind::Refraction: DoForm(windows::prtrefraktion, {kd_nr_, node.order, entry}); break;
      case NodeKind::Fitting: openFittings(session(), {kd_nr_, node.order}); break;
      case NodeKind::Control: DoForm(windows::prtkontrl, {kd_nr_, node.order.lf_nr, node.key}); break;
      default: DoForm(windows::prtnachknew, {kd_nr_, node.order.lf_nr, node.key.toLongLong()});
    }
    filltree();
  }

  // The tree and its pages

  /// The customer's orders as tabs, the newest first.
  void fillOrderTabs() {
    // The prefix is picked with int(order.kind) - 1, so the kinds must count from 1 in this order.
    static const QStringList prefixes{"BR", "CL", "HG"};
    orderTabs_.clear();
    std::vector<std::pair<QDate, OrderRef>> orders;
    for (const OrderKind kind : orderKinds) {
      for (const auto& order : session().rows<OrderHead>(orderTable(kind), OrderHead::kd_nr == kd_nr_).all())
        orders.push_back({order[OrderHead::datum], {kind, order[OrderHead::lf_nr]}});
    }
    // Orders of the same day keep the order in which they were read, kind by kind.
    std::ranges::stable_sort(orders, [](const auto& a, const auto& b) { return a.first > b.first; });
    while (orders_->count() > 0) orders_->removeTab(0);
    for (const auto& [date, order] : orders) {
      orders_->addTab(QString("%1 %2  %3").arg(prefixes[int(order.kind) - 1]).arg(order.lf_nr).arg(formatDate(date)));
      // Pushed in step with the tabs: the tab with index 2 must stand for orderTabs_[2], as the
      // click handler and showOrderTab rely on it.
      orderTabs_.push_back(order);
    }
    showOrderTab();
  }

  void showOrder(OrderRef order) {
    order_ = order;
    // Showing no order leaves the last one of each kind in place, so currentOrder can still return
    // it.
    if (order) current_[order.kind] = order.lf_nr;
    showOrderTab();
  }

  void showOrderTab() {
    const auto tab = std::ranges::find(orderTabs_, order_);
    if (tab != orderTabs_.end()) orders_->setCurrentIndex(int(tab - orderTabs_.begin()));
  }

  void filltree(bool toOrderPage = true) {
    // nodes_ points into root_, so it is emptied before root_ is replaced, and addItem fills it
    // again. Emptying it ahead of the tree also means that signals sent meanwhile find no outdated
    // node.
    nodes_.clear();
    tree_->clear();
    if (expandtiefe_ == 0) expandtiefe_ = 4;
    // Scope 2 passes the order in view to newnode; with the other scope no order is passed, and
    // the tree is not limited to one.
    root_ = newnode(session(), {kd_nr_, TreeView(views_->currentIndex()),
                                scope_->value().toInt() == 2 ? std::optional(order_) : std::nullopt,
                                EyeLayout(eyes_->value().toInt())});
    // While the items are added, selecting the order's item calls nodeClicked. This flag stops it
    // before it changes the page, which filltree decides itself.
    filling_ = true;
    addItem(*tree_->invisibleRootItem(), root_, 1);
    filling_ = false;
    if (toOrderPage) pages_->setCurrentIndex(int(Page::Order));
    showPage();
  }

  void addItem(QTreeWidgetItem& parent, const TreeNode& node, int depth) {
    auto* item = new QTreeWidgetItem(&parent, QStringList{node.text});
    item->setIcon(0, pictureOf(node.kind));
    // Must be set before setCurrentItem, whose signal looks the item up in nodes_.
    nodes_[item] = &node;
    if (node.kind == NodeKind::Order && node.order == order_) tree_->setCurrentItem(item);
    for (const TreeNode& child : node.children) addItem(*item, child, depth + 1);
    // The root has depth 1. With expandtiefe_ at 4, levels 1 to 3 are opened and level 4 is
    // visible but closed; at 2, only the root is opened.
    item->setExpanded(depth < expandtiefe_);
  }

  /// Makes the node's records current and shows its page.
  void nodeClicked(const QTreeWidgetItem& item) {
    const TreeNode& node = *nodes_.at(&item);
    if (node.kind == NodeKind::Root) return;
    // Done even while the tree is being filled, so the tab and current_ follow the selected node.
    if (node.order) showOrder(node.order);
    if (filling_) return;
    const bool isLine = node.kind >= NodeKind::Line;
    // A line belongs to the protocol above it, so the parent's kind chooses the page.
    const NodeKind kind = isLine ? nodes_.at(item.parent())->kind : node.kind;
    // When the records are not found there is no page to turn to, and the one shown before stays.
    if (const std::optional<Page> page = position(kind, node.key, isLine)) pages_->setCurrentIndex(int(*page));
    if (kind == NodeKind::Order) pages_->setCurrentIndex(int(Page::Order));
    showPage();
  }

  /// The page of the protocol, when its records are there.
  std::optional<Page> position(NodeKind kind, const QString& key, bool isLine) {
    const ProtocolCursors& c = cursors_;
    switch (kind) {
      case NodeKind::Anamnesis:
        if (!c.anamnesis.newseek(Prtanam::by_anam_nr, key)) return std::nullopt;
        return Page::Anamnesis;
      case NodeKind::Refraction: {
        if (isLine) {
          // The key of a line names the entry itself; the refraction it belongs to is then found
          // through the entry's refrak_nr.
          if (!c.refractionEntry.newseek(Prtrefday::by_refday_nr, key)) return std::nullopt;
          c.refraction.newseek(Prtrefrak::by_refrak_nr, c.refractionEntry[Prtrefday::refrak_nr]);
          return Page::Refraction;
        }
        c.refraction.newseek(Prtrefrak::by_refrak_nr, key.toLongLong());
        // A click on the protocol itself shows its latest entry, the last one when sorted by
        // refday_nr. A refraction without entries has no page.
        const auto last =
            session().rows<Prtrefday>(Prtrefday::refrak_nr == key.toLongLong()).orderBy({Prtrefday::refday_nr}).all();
        if (last.empty() || !c.refractionEntry.go(last.back().recno())) return std::nullopt;
        return Page::Refraction;
      }
      case NodeKind::Fitting: {
        if (isLine) {
          if (!c.fittingSession.newseek(Prtanpday::by_anpday_nr, key)) return std::nullopt;
          c.fitting.newseek(Prtanpass::by_anpas_nr, c.fittingSession[Prtanpday::anpas_nr]);
          return Page::Fitting;
        }
        c.fitting.newseek(Prtanpass::by_anpas_nr, key);
        const auto last = session().rows<Prtanpday>(Prtanpday::anpas_nr == key).orderBy({Prtanpday::anpday_nr}).all();
        if (last.empty() || !c.fittingSession.go(last.back().recno())) return std::nullopt;
        return Page::Fitting;
      }
      case NodeKind::Control:
        if (!c.control.newseek(Prtkontrl::by_cont_nr, key.trimmed())) return std::nullopt;
        return Page::Control;
      case NodeKind::Repurchase:
        if (!c.repurchase.newseek(Prtnachk::by_kauf_nr, key.trimmed().toLongLong())) return std::nullopt;
        return Page::Repurchase;
      default: return std::nullopt;
    }
  }

  /// A protocol page stands beside the tree while the wide mode is on; the order page always.
  void showPage() {
    const bool orderPage = pages_->currentIndex() == int(Page::Order);
    pages_->setVisible(orderPage || widebutton_);
    // The tree has a stretch of 1, so a protocol page gets three parts of the width to one of the
    // tree, within the limits set below.
    split_->setStretchFactor(pages_, orderPage ? 0 : 3);
    pages_->setMaximumWidth(orderPage ? pages_->widget(0)->sizeHint().width() : QWIDGETSIZE_MAX);
    // Beside a protocol the tree leaves the page the room it needs, and keeps at most a third of the window; it
    // scrolls its long lines.
    int pageWidth = 0;
    // Only the protocol pages are wrapped in a scroll area, so the order page leaves pageWidth at
    // 0.
    if (auto* area = qobject_cast<QScrollArea*>(pages_->currentWidget()))
      pageWidth = area->widget()->minimumSizeHint().width() + area->verticalScrollBar()->sizeHint().width() + 24;
    // At a window width of 1340 and a pageWidth of 900 the tree may have 440. With 1200 it may
    // have 200 instead of 140, and with 600 it may have 446, a third of the window, instead of
    // 740.
    treeColumn_->setMaximumWidth(orderPage || !widebutton_ ? QWIDGETSIZE_MAX
                                                           : std::clamp(width() - pageWidth, 200, width() / 3));
    RefreshForm();
  }

  const qint64 kd_nr_;
  OrderRef order_;
  /// The last order of each kind that was shown.
  std::map<OrderKind, qint64> current_;
  ProtocolCursors cursors_;
  PendingStock stock_;
  // Owns the nodes that nodes_ points to, so its children must not be added to or removed while
  // the map is in use.
  TreeNode root_;
  std::map<const QTreeWidgetItem*, const TreeNode*> nodes_;
  std::vector<OrderRef> orderTabs_;
  QTabBar* views_ = new QTabBar;
  QTabBar* orders_ = new QTabBar;
  QTreeWidget* tree_ = new QTreeWidget;
  QStackedWidget* pages_ = new QStackedWidget;
  QHBoxLayout* split_ = nullptr;
  QWidget* treeColumn_ = nullptr;
  OptionGroup* scope_;
  OptionGroup* eyes_;
  OptionGroup* depth_;
  int expandtiefe_ = 4;
  bool widebutton_ = true;
  // True only while filltree adds the items.
  bool filling_ = false;
};

}  // namespace

REGISTER_WINDOW(ProtocolWindow, windows::protokollezorkin, [] {
  return windows::DesktopArguments{100001, {OrderKind::ContactLenses, 1000001}};
});

}  // namespace desktop

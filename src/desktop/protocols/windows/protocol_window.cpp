#include <QTabBar>
#include <QTreeWidget>

#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/order_head.h"
#include "desktop/protocols/rules/protocol_tree.h"
#include "desktop/protocols/windows/fittings.h"
#include "frame/access/access.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/optics.h"
#include "frame/form.h"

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

/// A customer's examinations as a tree, with buttons that add one to the chosen order.
class ProtocolWindow : public Form {
 public:
  explicit ProtocolWindow(const windows::DesktopArguments& arguments)
      : Form({.name = "wProtokolleZorkin", .caption = "Protokolle", .size = {1120, 620}}),
        kd_nr_(arguments.kd_nr),
        order_(arguments.order) {
    views_->setObjectName("PgfTreeview");
    views_->setExpanding(false);
    for (const char* caption : {"Auftrag", "Anamnese", "Refraktion", "Anpassung", "Kontrolle", "Nachkauf", "Alle"})
      views_->addTab(caption);
    tree_->setObjectName("oleTree");
    tree_->setHeaderHidden(true);
    tree_->setStyleSheet("QTreeWidget { font-family: Consolas, 'DejaVu Sans Mono', monospace; }");

    const auto rebuild = [this] { filltree(); };
    scope_ = ui::optionInput("optKunde", numberedChoices({"Kunde", "Auftrag"}))->onChange(rebuild);
    eyes_ = ui::optionInput("opgrlview", numberedChoices({"R/L", "R-L"}))->onChange(rebuild);
    depth_ = ui::optionInput("Optiongroup1", numberedChoices({"V1", "V2", "V3"}, 2))->withValue(4)->onChange(rebuild);
    QWidget* options = ui::group("Ansicht", ui::fields({{"Umfang", scope_}, {"Augen", eyes_}, {"Tiefe", depth_}}));
    setContent(ui::row(
        {ui::grow(ui::column({views_, ui::grow(tree_)}, 0)), ui::column({options, orderButtons(), ui::stretch()})}));
    setbuttons({{Cmd::Close, "schließen"}});

    connect(views_, &QTabBar::currentChanged, this, [rebuild] { guarded(rebuild); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
      if (item && nodes_.contains(item) && nodes_[item]->order) guarded([&] { order_ = nodes_[item]->order; });
    });
    connect(tree_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { guarded([&] { openItem(item); }); });
  }

 private:
  bool Init() override {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == kd_nr_);
    if (!customer) return warn("Bitte zuerst einen Kunden auswählen!"), false;
    contsteuerbutton().setHeadline("Protokolle: " +
                                   joinFilled({(*customer)[Stamm::name], (*customer)[Stamm::vorname]}));
    filltree();
    return true;
  }
  void Activate() override { filltree(); }

  QWidget* orderButtons() {
    using enum OrderKind;
    using Control = windows::ControlArguments::Kind;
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
    return ui::group(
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
             button("cmdNachkauf", "Nachkauf", {ContactLenses}, [this] {
               DoForm(windows::prtnachknew, {kd_nr_, order_.lf_nr});
             })}));
  }

  std::optional<Row<OrderHead>> storedOrder() const {
    if (!order_) return std::nullopt;
    return session()
        .rows<OrderHead>(orderTable(order_.kind), OrderHead::lf_nr == order_.lf_nr && OrderHead::kd_nr == kd_nr_)
        .first();
  }

  void addProtocol(const std::function<void()>& open) {
    if (!storedOrder()) return waitwindow("Die Beziehung stimmt nicht, bitte nochmals Auftrag auswählen!");
    if (!granted("anpassung")) return;
    open();
    filltree();
  }

  void openAnamnesis() {
    const auto order = storedOrder();
    DoForm(windows::prtanam, {kd_nr_, order_, order ? (*order)[OrderHead::datum] : QDate()});
  }

  /// A line opens the protocol that it stands under.
  void openItem(QTreeWidgetItem* item) {
    const bool isLine = nodes_.at(item)->kind >= NodeKind::Line;
    const TreeNode node = *nodes_.at(isLine ? item->parent() : item);
    const QString entry = isLine ? nodes_.at(item)->key : node.children.empty() ? QString() : node.children.front().key;
    if (node.kind == NodeKind::Root || node.kind == NodeKind::Order || !granted("anpassung")) return;
    switch (node.kind) {
      case NodeKind::Anamnesis: openAnamnesis(); break;
      case NodeKind::Refraction: DoForm(windows::prtrefraktion, {kd_nr_, node.order, entry}); break;
      case NodeKind::Fitting: openFittings(session(), {kd_nr_, node.order}); break;
      case NodeKind::Control: DoForm(windows::prtkontrl, {kd_nr_, node.order.lf_nr, node.key}); break;
      default: DoForm(windows::prtnachknew, {kd_nr_, node.order.lf_nr, node.key.toLongLong()});
    }
    filltree();
  }

  void filltree() {
    nodes_.clear();
    tree_->clear();
    root_ = newnode(session(), {kd_nr_, TreeView(views_->currentIndex()),
                                scope_->value().toInt() == 2 ? std::optional(order_) : std::nullopt,
                                EyeLayout(eyes_->value().toInt())});
    addItem(*tree_->invisibleRootItem(), root_, 1);
  }

  void addItem(QTreeWidgetItem& parent, const TreeNode& node, int depth) {
    auto* item = new QTreeWidgetItem(&parent, QStringList{node.text});
    item->setIcon(0, pictureOf(node.kind));
    if (node.kind == NodeKind::Order && node.order == order_) tree_->setCurrentItem(item);
    nodes_[item] = &node;
    for (const TreeNode& child : node.children) addItem(*item, child, depth + 1);
    item->setExpanded(depth < depth_->value().toInt());
  }

  const qint64 kd_nr_;
  OrderRef order_;
  TreeNode root_;
  std::map<const QTreeWidgetItem*, const TreeNode*> nodes_;
  QTabBar* views_ = new QTabBar;
  QTreeWidget* tree_ = new QTreeWidget;
  OptionGroup* scope_;
  OptionGroup* eyes_;
  OptionGroup* depth_;
};

}  // namespace

REGISTER_WINDOW(ProtocolWindow, windows::protokollezorkin, [] {
  return windows::DesktopArguments{100001, {OrderKind::ContactLenses, 1000001}};
});

}  // namespace desktop

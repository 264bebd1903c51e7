/*
 * Builds the tree of a customer's protocols and corrects stored customer and order numbers while
 * reading. newnode collects the orders and, through addProtocols, the protocols of each wanted
 * source as flat entries, sorts them and only then hangs them under their orders or straight under
 * the root. The sources table describes where each kind of protocol is stored, so the steps
 * between are the same for all five. Since reading can write, a call needs a session that may
 * change the tables.
 */
#include "desktop/protocols/rules/protocol_tree.h"

#include "core/dates.h"
#include "data/tables/contactlenses/prtanpass.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/contactlenses/prtkontrl.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/customers/prtanam.h"
#include "data/tables/customers/prtanamday.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prtrefrak.h"
#include "data/tables/orders/order_head.h"
#include "desktop/shell/rules/order_list.h"

namespace desktop {
namespace {

using enum OrderKind;
using Protocol = Row<ProtocolHead>;

/// Where one kind of protocol is stored.
struct Source {
  NodeKind kind;
  TreeView view;
  QString label;
  TablePtr table;
  FieldInfo number;
  FieldOf<QDate> date;
  FieldOf<QString> time;
  /// The kinds of order that it can belong to.
  std::vector<OrderKind> orders;
  /// Its answers, entries or visits, and their field with its number.
  TablePtr childTable = {};
  // Stays empty for controls and repurchases, which have no child table; childrenOf must not be
  // called for those.
  FieldInfo childNumber = {};
};

// Built anew on each call because the label of the refractions depends on the layout. The sequence
// of the order kinds matters: where a number exists in two kinds, the first one listed wins.
std::vector<Source> sources(EyeLayout eyes) {
  return {{NodeKind::Anamnesis,
           TreeView::Anamneses,
           "ANAMNESE....",
           tableOf<Prtanam>(),
           Prtanam::anam_nr,
           Prtanam::wann,
           Prtanam::zeit,
           {Spectacles, ContactLenses, HearingAids},
           tableOf<Prtanamday>(),
           Prtanamday::anam_nr},
          {NodeKind::Refraction,
           TreeView::Refractions,
           refractionHeading(eyes),
           tableOf<Prtrefrak>(),
           Prtrefrak::refrak_nr,
           Prtrefrak::wann,
           Prtrefrak::zeit,
           {Spectacles, ContactLenses},
           tableOf<Prtrefday>(),
           Prtrefday::refrak_nr},
          {NodeKind::Fitting,
           TreeView::Fittings,
           "ANPASSUNG...",
           tableOf<Prtanpass>(),
           Prtanpass::anpas_nr,
           Prtanpass::wann,
           Prtanpass::zeit,
           {ContactLenses},
           tableOf<Prtanpday>(),
           Prtanpday::anpas_nr},
          {NodeKind::Control,
           TreeView::Controls,
           "KONTROLLE...",
           tableOf<Prtkontrl>(),
           Prtkontrl::cont_nr,
           Prtkontrl::kontrodat,
           Prtkontrl::uhrzeit,
           {ContactLenses}},
          {NodeKind::Repurchase,
           TreeView::Repurchases,
           "NACHKAUF....",
           tableOf<Prtnachk>(),
           Prtnachk::kauf_nr,
           Prtnachk::kaufdat,
           Prtnachk::uhrzeit,
           {ContactLenses}}};
}

Query<ProtocolHead> childrenOf(const Session& session, const Source& source, const Protocol& protocol) {
  return session.rows<ProtocolHead>(source.childTable,
                                    {source.childNumber, Condition::Test::Equal, {protocol.value(source.number)}});
}

/// Each kind of order counts by itself, so another customer's order of the same number proves nothing while the
/// protocol's own customer has one too.
void repairCustomer(Session& session, const Source& source, Protocol& protocol) {
  // Collects the customers of every order with the protocol's number, over all kinds that the
  // protocol may belong to.
  std::vector<qint64> owners;
  for (const OrderKind kind : source.orders) {
    const auto orders = session.rows<OrderHead>(orderTable(kind), OrderHead::lf_nr == protocol[ProtocolHead::lf_nr]);
    for (const auto& order : orders.all()) owners.push_back(order[OrderHead::kd_nr]);
  }
  // Without any such order there is nothing to go by, and the protocol keeps its customer. If
  // customer 7 holds the protocol and the orders of that number belong to 8 and 9, it goes to 8,
  // the first found.
  if (owners.empty() || std::ranges::count(owners, protocol[ProtocolHead::kd_nr]) > 0) return;
  // Head and children change together or not at all, otherwise entries could be left with the
  // former customer.
  Transaction transaction{session};
  // Forced: the owner comes from the orders, not from the protocol shown, so a repair elsewhere stores the same.
  session.update(protocol.set(ProtocolHead::kd_nr, owners.front()), Force::Yes);
  // The protocol was changed in place, but its own number is untouched, so its children are still
  // found by it.
  if (source.childTable) childrenOf(session, source, protocol).update({ProtocolHead::kd_nr.to(owners.front())});
  transaction.commit();
}

std::vector<TreeNode> linesOf(Session& session, const Source& source, const Protocol& protocol, const TreeNode& node,
                              EyeLayout eyes) {
  std::vector<TreeNode> lines;
  // A repurchase keeps both lenses in its own row, so its lines carry the key of the protocol
  // itself. Anamneses and controls get no lines.
  if (source.kind == NodeKind::Repurchase) {
    for (const Side side : bothSides)
      lines.push_back({NodeKind::Line, repurchaseLine(protocol, side), node.order, node.key});
  }
  if (source.kind != NodeKind::Refraction && source.kind != NodeKind::Fitting) return lines;

  for (Record& child : childrenOf(session, source, protocol).records()) {
    // The node holds the protocol's number even where no order was found, as orderOf passes it on,
    // so a child is always brought in line with its own protocol.
    if (child[ProtocolHead::lf_nr] != node.order.lf_nr) {
      child.setValue(ProtocolHead::lf_nr, node.order.lf_nr);
      // Forced: the line follows the order that the tree found it under; a repair elsewhere stores the same.
      session.update(child, Force::Yes);
    }
    if (source.kind == NodeKind::Refraction) {
      for (const QString& text : refractionLines(child, eyes))
        lines.push_back({NodeKind::Line, text, node.order, child[Prtrefday::refday_nr]});
      // An entry of a refraction gives one line or two, depending on the layout, all with the same
      // key; the visits of a fitting follow below.
      continue;
    }
    const QString key = child[Prtanpday::anpday_nr];
    // Each side is marked by its own field, so one visit can be definitive for the right eye and
    // not for the left.
    lines.push_back({child[Prtanpday::defin_r] ? NodeKind::DefinitiveRight : NodeKind::Line,
                     fittingLine(child, Side::Right), node.order, key});
    lines.push_back({child[Prtanpday::defin_l] ? NodeKind::DefinitiveLeft : NodeKind::Line,
                     fittingLine(child, Side::Left), node.order, key});
  }
  return lines;
}

/// An order or a protocol, with what it is sorted by.
struct Entry {
  QDate orderDate;
  QDate date;
  QString time;
  TreeNode node;

  // False sorts before true, so among entries of one order date the protocols come before the
  // order's own entry. They follow by date, time and kind.
  auto sortKey() const { return std::tuple(orderDate, node.kind == NodeKind::Order, date, time, node.kind); }
};

/// The customer's order of this number, looked for first among the kinds that the protocol can belong to.
OrderRef orderOf(const OrderList& orders, const Source& source, qint64 lf_nr) {
  for (const OrderKind kind : source.orders) {
    if (orders.find({kind, lf_nr})) return {kind, lf_nr};
  }
  // If none of the source's kinds has the number, it is looked up without a kind and the order
  // found supplies its own. Numbers of 0 or less are not looked up and give a reference of kind
  // None.
  const auto position = lf_nr > 0 ? orders.find({None, lf_nr}) : std::nullopt;
  return position ? orders[*position].ref : OrderRef{None, lf_nr};
}

void addProtocols(std::vector<Entry>& entries, Session& session, const Source& source, const OrderList& orders,
                  const TreeRequest& request) {
  // A request for one order that is itself empty shows no protocols.
  if (request.only && !*request.only) return;
  // With a single order the search goes by its number alone and can meet protocols of other
  // customers; the check after the repair sorts those out.
  const Condition scope =
      request.only ? ProtocolHead::lf_nr == request.only->lf_nr : ProtocolHead::kd_nr == request.kd_nr;
  const bool isRefraction = source.kind == NodeKind::Refraction;
  for (Protocol& protocol : session.rows<ProtocolHead>(source.table, scope).all()) {
    repairCustomer(session, source, protocol);
    const OrderRef order = orderOf(orders, source, protocol[ProtocolHead::lf_nr]);
    // Must come after repairCustomer, which can bring a protocol to this customer or take it away.
    // Only a refraction may stay without an order.
    if (protocol[ProtocolHead::kd_nr] != request.kd_nr || (!order && !isRefraction)) continue;

    const Record& fields = protocol;
    const QDate date = fields[source.date];
    const QString time = fields[source.time];
    TreeNode node{
        source.kind,
        source.label + " - " + (formatDate(date) + (isRefraction ? ' ' + time.left(5) : "   " + time)).trimmed(), order,
        protocol.value(source.number).as<QString>()};
    node.children = linesOf(session, source, protocol, node, request.eyes);
    entries.push_back({protocol[ProtocolHead::auftrdate], date, time, std::move(node)});
  }
}

TreeNode orderNode(OrderRef order, QDate date) {
  static const QStringList prefixes{"BR-Auftrag - ", "CL-Auftrag - ", "HG-Auftrag - ", ""};
  // For an order that does not exist the kind is derived from its number. The index below needs a
  // kind valued 1 to 4.
  const OrderKind kind = order ? order.kind : kindOfOrderNumber(order.lf_nr);
  return {NodeKind::Order, prefixes[int(kind) - 1] + QString::number(order.lf_nr) + "  " + formatDate(date), order};
}

}  // namespace

TreeNode newnode(Session& session, const TreeRequest& request) {
  const OrderList orders = orderdata(session, request.kd_nr);
  const bool byOrder = request.view == TreeView::Orders;
  std::vector<Entry> entries;
  for (const OrderEntry& order : orders) {
    // Without a chosen order value_or compares the order with itself, so all are kept. The entries
    // let an order without protocols appear too.
    if (!byOrder || request.only.value_or(order.ref) != order.ref) continue;
    entries.push_back({order.datum, order.datum, order.zeit, {NodeKind::Order, {}, order.ref}});
  }
  for (const Source& source : sources(request.eyes)) {
    if (byOrder || request.view == TreeView::All || request.view == source.view)
      addProtocols(entries, session, source, orders, request);
  }
  // Grouping relies on this order, since the loop below compares an entry only with the current
  // parent.
  std::ranges::stable_sort(entries, {}, &Entry::sortKey);

  TreeNode root{NodeKind::Root, "Sitzungen"};
  if (entries.empty() && !byOrder) root.children.push_back({NodeKind::Root, "no data - "});
  TreeNode* parent = &root;
  for (Entry& entry : entries) {
    // Adding to the root's children can move them, so the pointer is set to the new node in the
    // same step. In the other views it stays on the root.
    if (byOrder && entry.node.order != parent->order)
      parent = &root.children.emplace_back(orderNode(entry.node.order, entry.orderDate));
    if (entry.node.kind != NodeKind::Order) parent->children.push_back(std::move(entry.node));
  }
  return root;
}

}  // namespace desktop

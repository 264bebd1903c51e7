#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"
#include "desktop/protocols/rules/protocol_lines.h"

namespace desktop {

/// In the order of the tabs. Only the first groups the protocols under their orders.
enum class TreeView { Orders, Anamneses, Refractions, Fittings, Controls, Repurchases, All };
enum class NodeKind {
  Root,
  Order,
  Anamnesis,
  Refraction,
  Fitting,
  Control,
  Repurchase,
  Line,
  DefinitiveRight,
  DefinitiveLeft
};

struct TreeNode {
  NodeKind kind = NodeKind::Root;
  QString text;
  /// Of kind None when the order does not exist.
  OrderRef order = {};
  /// The number of the protocol, or of the entry or visit that a line shows.
  QString key = {};
  std::vector<TreeNode> children = {};
};

struct TreeRequest {
  qint64 kd_nr = 0;
  TreeView view = TreeView::Orders;
  /// Only this order instead of all that the customer has.
  std::optional<OrderRef> only = {};
  EyeLayout eyes = EyeLayout::LinePerEye;
};

/// A customer's protocols, the oldest order first. On the way it hands a protocol whose order belongs to somebody else
/// to that customer, and gives entries and visits the order number of their protocol.
TreeNode newnode(Session& session, const TreeRequest& request);

}  // namespace desktop

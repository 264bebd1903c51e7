#pragma once

#include "data/row.h"
#include "data/tables/orders/order_kind.h"
#include "data/tables/orders/side.h"
#include "data/tables/suppliers/lens_order_presets.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

class Session;

namespace windows {

struct LensOrderArguments {
  qint64 lf_nr = 0;
  Pair pair = Pair::First;
  /// The caller's session, whose `auftrag`, `aufpreis` and `auffssg` stand on the order; null for one of its own.
  Session* session = nullptr;
  /// With these, `glaeser` does not ask for any.
  std::optional<LensOrderPresets> presets = {};
};
/// The step in front of the lens order. Without a result the lenses are not to be ordered.
inline constexpr WindowName<LensOrderArguments, LensOrderPresets> glaservorgab{"glaservorgab"};
/// Chooses, prices and orders the lenses of a pair, after asking for the supplier with `glaservorgab`. True when it has
/// written the order line and put the lens texts and prices into the order.
inline constexpr WindowName<LensOrderArguments, bool> glaeser{"glaeser"};

struct SpecialParameterArguments {
  /// The folder of the supplier's catalogue.
  QString cglasliefpath;
  /// A row of `bestell`, as its window has it now.
  Record line;
  /// The lens whose code and extras decide what is asked.
  Side side = Side::Right;
};
/// Asks for the measures that the maker needs with a lens. Answers the fields to set in the order line.
inline constexpr WindowName<SpecialParameterArguments, std::vector<Assignment>> sopara{"sopara"};

struct PrismArguments {
  /// 0 the current refraction entry, 1 and 2 the pairs of the current spectacle order, 3 and 4 the refractions of the
  /// current contact-lens order.
  int pair = 1;
  /// The caller's session, whose cursor stands on that record. The prisms of a spectacle order stay pending there.
  Session* session = nullptr;
  /// Without a session: the stored order, which is then written at once.
  qint64 lf_nr = 0;
};
/// Enters prisms and works out the resulting ones.
inline constexpr WindowName<PrismArguments> prisma{"prisma"};

struct CompletionArguments {
  OrderRef order;
  /// The caller's session while it edits the order; null for one of the window's own.
  Session* session = nullptr;
};
/// Completes an order: workshop, payment and hand-over.
inline constexpr WindowName<CompletionArguments> finale{"finale"};

/// The shop's doctors.
inline constexpr WindowName<NoArguments> doctor{"doctor"};

struct RefractionArguments {
  qint64 kd_nr = 0;
  /// The order to which new protocols belong, if any.
  OrderRef order = {};
  /// The entry to start on; else the newest.
  QString refday_nr = {};
};
/// The customer's refractions and findings.
inline constexpr WindowName<RefractionArguments> prtrefraktion{"prtrefraktion"};
inline constexpr WindowName<CustomerOrder> screening{"screening"};
/// The customer's newest corneal topometry, or a new one, with the eccentricities computed.
inline constexpr WindowName<CustomerOrder> topo2metrie{"topo2metrie"};
/// The low-vision data of a spectacle order.
inline constexpr WindowName<CustomerOrder> lowvision{"lowvision"};
/// Proposes lenses for a spectacle order.
inline constexpr WindowName<CustomerOrder> glaszuschlag2{"glaszuschlag2"};

struct DioptreViewArguments {
  /// The key of a row of `prtrefday`.
  QString refday_nr = {};
  /// Spectacles or contact lenses.
  OrderKind kind = OrderKind::Spectacles;
  /// The caller's session, whose cursors stand on the order.
  Session* session = nullptr;
};
/// Modal: shows a refraction and puts the accepted values, and the pairs' kinds of glasses, into the order, pending.
inline constexpr WindowName<DioptreViewArguments> dioptrienview{"dioptrienview"};

struct CentrationArguments {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  Pair pair = Pair::First;
  /// The desktop's session, whose `auftrag` and `auffssg` stand on the order; a save has `fsgcompare` copy the PDs and
  /// fitting heights there. Without one the window reads the stored order and a save copies nothing.
  Session* session = nullptr;
};
/// Modal: the centration data of a pair, measured on the customer's photo.
inline constexpr WindowName<CentrationArguments> zentrierdaten{"zentrierdaten"};

struct ShapeCaptureArguments {
  /// The session is handed on to the centration window that "Tracer" opens.
  CentrationArguments pair;
  /// 1 scale the present shape, 2 round or oval, 3 tracer, 4 box.
  int mode = 1;
  /// Opened from the customer desktop: the frame picture is dragged by the point where it was grabbed.
  bool fromDesktop = false;
};
/// Modal: captures the frame shape of a pair and stores shapes.
inline constexpr WindowName<ShapeCaptureArguments> formenerfassen{"formenerfassen"};

/// The stored shape chosen, by its `formlf_nr`.
inline constexpr WindowName<NoArguments, qint64> formapproach{"formapproach"};

struct ShapeChoiceArguments {
  /// The caller's frame width and height in millimetres.
  double width = 0, height = 0;
};
struct ShapeChoice {
  /// The record number of the shape in `formtable`.
  qint64 recno = 0;
  /// Its stored width and height, unless the caller's are to stay.
  std::optional<std::pair<double, double>> size;
};
/// Modal: picks one of the stored shapes.
inline constexpr WindowName<ShapeChoiceArguments, ShapeChoice> formwahl{"formwahl"};

}  // namespace windows

#pragma once

#include "data/session.h"
#include "data/tables/suppliers/bestell.h"
#include "suppliers/desk/rules/b2b_exchange.h"
#include "suppliers/desk/rules/desk_lines.h"

namespace suppliers {

/// What the desk shows, shared by its parts: the list of lines and the choices it was made with.
struct DeskView {
  Session& session;
  Cursor<Bestell> lines;
  DeskFilter filter;
  /// Only the marked lines are ordered from the FAX page.
  bool markedOnly = false;
  /// Only the marked lines are printed from the DFÜ page.
  bool listMarkedOnly = false;
  /// Which lines an electronic order takes.
  MarkScope markScope = MarkScope::All;
  /// Reads the lines again after an action.
  std::function<void()> refresh;
  /// Covers the desk with a waiting text while an order is handed over; an empty text uncovers it.
  std::function<void(const QString&)> cover = [](const QString&) {};

  Condition list() const { return deskCondition(filter); }
  Condition scope() const { return markedOnly ? list() && Bestell::bestell == true : list(); }
};

/// The fax, e-mail, phone and post orders of the FAX page, for the supplier of the chosen tab.
void orderByList(DeskView& view, OrderChannel channel);
void orderByMail(DeskView& view);
void orderByPhone(DeskView& view);
/// "Markierte Positionen" of a page.
void offerMarkedLines(DeskView& view, QWidget* button);
/// The list of the lines on the DFÜ, Bestellt and Geliefert pages.
void printLineList(DeskView& view);

}  // namespace suppliers

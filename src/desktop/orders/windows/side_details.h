#pragma once

#include "data/tables/orders/side.h"
#include "desktop/shell/windows/state.h"

namespace desktop {

/// A field that the right and the left side each have.
struct SideDetail {
  /// From the descriptions of the sides: `{"Material", earMouldFields, &EarMouldFields::material}`.
  template <class Fields, class Member>
  SideDetail(QString caption, const Fields& (*fieldsOf)(Side), Member member)
      : caption(std::move(caption)), fields{fieldsOf(Side::Right).*member, fieldsOf(Side::Left).*member} {}

  QString caption;
  std::array<FieldInfo, 2> fields;
};

/// One line for each detail, with the right and the left value side by side.
QWidget* detailTable(const AnyCursor& record, const std::vector<SideDetail>& details);

/// Shows fields of the order for which its page has no room, to be changed in the order edit mode.
void showDetails(State& desk, const QString& caption, QWidget* content);

}  // namespace desktop

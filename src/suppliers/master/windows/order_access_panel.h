#pragma once

#include "data/session.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/lief_gl.h"
#include "frame/controls/grid.h"
#include "frame/ui.h"
#include "suppliers/catalogue/rules/catalogue_formats.h"

namespace suppliers {

/// The branches' accesses to the shown supplier's order service, and the import of its lens catalogue. `lief_gl` is
/// filtered to that supplier by the window.
class OrderAccessPanel : public QWidget {
 public:
  explicit OrderAccessPanel(Session& session);

 private:
  Grid* accessGrid();
  QWidget* details();
  TextBox* passwordBox(const Field<LiefGl, QString>& field);
  Button* importButton(const CatalogueFormat& format);
  Button* hearingAidImportButton();
  void gridadditem();
  void gridremoveitem();

  Cursor<Firmen> supplier_;
  Cursor<LiefGl> access_;
  Grid* grid_;
};

}  // namespace suppliers

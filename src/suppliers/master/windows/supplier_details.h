#pragma once

#include "data/session.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/firmfil.h"
#include "data/tables/suppliers/lief_gl.h"
#include "data/tables/suppliers/vertreter.h"
#include "frame/ui.h"

namespace suppliers {

/// All about the supplier that is current in the session: address, terms, contacts, order access and notes.
class SupplierDetails : public QWidget {
 public:
  /// `showSupplier` is asked to bring another supplier, by its short name, to the front.
  SupplierDetails(Session& session, std::function<void(const QString&)> showSupplier);

  /// Brings the rows of the other tables to the current supplier. It follows by itself from then on.
  void setfirmen();

 private:
  QWidget* address();
  QWidget* terms();
  QWidget* links();
  Button* look4Button(std::function<void()> open);
  void look4();
  void chooseLensCatalogue();
  QWidget* contacts();
  QWidget* notes();
  void editContacts();

  Session& session_;
  std::function<void(const QString&)> showSupplier_;
  Cursor<Firmen> supplier_;
  Cursor<Firmfil> branchRow_;
  Cursor<Vertreter> contacts_;
  Cursor<LiefGl> access_;
  std::optional<QString> shownName_;
};

}  // namespace suppliers

#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/orders/cauftrag.h"

class TextBox;
class ComboBox;
class CheckBox;
class Label;

namespace contactlenses {

/// The lenses, care products and totals of a contact-lens order as the package takes them (`Contmilabodata1`), with
/// the package name, its payment term and the export.
class DataBlock : public QWidget {
 public:
  DataBlock(const Session& session, std::function<void()> exported);

  /// Fills the block from the order and its care products ("aktualisieren").
  void zuweisenfromkonto(const Row<Cauftrag>& order);
  /// The monthly price for the quota, after a change of the term or the quota.
  void zahlcheck();
  /// Offers to take care item n out of the block.
  void rightclickforall(int item);
  QString packageName() const;
  void setPackageName(const QString& name);
  void showExport(const QString& count, const QString& last);

 private:
  struct CareItem {
    TextBox *text, *content, *number, *price, *pieces, *further;
  };
  struct Eye {
    TextBox *name, *price, *pieces, *sphere, *cylinder, *axis, *addition, *acuity;
    CheckBox* included;
  };
  QWidget* eyes();
  QWidget* care();
  void sum();

  const Session& session_;
  Eye eyes_[2] = {};
  CareItem care_[5] = {};
  TextBox *lenses_ = nullptr, *careTotal_ = nullptr, *all_ = nullptr, *monthly_ = nullptr, *name_ = nullptr;
  ComboBox *term_ = nullptr, *quota_ = nullptr;
  Label *count_ = nullptr, *last_ = nullptr;
};

}  // namespace contactlenses

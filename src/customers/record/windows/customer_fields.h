#pragma once

#include "data/session.h"
#include "data/tables/customers/stamm.h"
#include "frame/controls/grid_column.h"
#include "frame/controls/post_code.h"

namespace customers {

/// Makes the controls of a customer's record, with their rules, for the customer form and the desktop's panel. Each
/// host arranges them in its own way. It must live as long as they do.
class CustomerFields {
 public:
  CustomerFields(QWidget& host, Session& session);

  Session& session;
  const Cursor<Stamm> stamm;

  TextBox* edit(const FieldInfo& field) const { return ui::edit(stamm, field); }
  /// Its first letter is a capital.
  TextBox* properName(const FieldInfo& field) const;
  /// Offers a selection list, but takes any text.
  ComboBox* suggesting(const FieldInfo& field, const FieldOf<QString>& list) const;

  // A pick from one of these three leads on to the next, and from the last to the surname.
  ComboBox* salutation() const;
  ComboBox* title() const;
  ComboBox* mailingMark() const;

  /// The years since a birth date.
  TextBox* age(const Field<Stamm, QDate>& birth) const;
  PostCodeAndTown* postCodeAndTown() const;
  /// Offers the streets and answers whether one was taken.
  bool pickStreet() const;

  /// Puts the focus into the host's control of that field, once the running key or click is through.
  void focus(const FieldInfo& field) const;
  /// Lets a key in a control lead to the control of a field.
  void leadOn(QWidget* control, Qt::Key key, const FieldInfo& field) const;

 private:
  ComboBox* leadingOnAfterPick(ComboBox* list, const FieldInfo& next) const;

  QWidget& host_;
};

/// The customer's photo with its proportions kept; hidden when he has none.
class CustomerPhoto : public QLabel {
 public:
  explicit CustomerPhoto(QSize room);
  void showCustomer(const Session& session, qint64 kd_nr);

 private:
  QSize room_;
};

/// "Ing. Franz Huber (100001)".
QString customerCaption(const Row<Stamm>& customer);
/// The columns of a list in which customers are told apart.
std::vector<GridColumn> customerColumns();

}  // namespace customers

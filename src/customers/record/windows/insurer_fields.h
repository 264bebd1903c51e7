#pragma once

#include "customers/record/rules/insurer_tree.h"
#include "customers/record/windows/customer_fields.h"

namespace customers {

/// Makes the controls of a customer's health insurance with their rules, and the menu of insurers. The customer form
/// guides through a first entry, so it moves on and checks more than the desktop; the desktop looks up more.
class InsurerFields {
 public:
  enum class Host { Form, Desktop };

  InsurerFields(const CustomerFields& fields, Host host) : fields_(fields), stamm_(fields.stamm), host_(host) {}

  /// Typing a number into either of these two looks the insurer up.
  TextBox* name() const;
  TextBox* number() const;
  ComboBox* group() const;
  /// Under the Austrian rules it becomes "0000" when left empty, and is checked against the birth date.
  TextBox* insuranceNumber() const;

  // The main insured person of a co-insured customer.

  ComboBox* mainSalutation() const;
  ComboBox* mainTitle() const;
  TextBox* mainInsuranceNumber() const;
  TextBox* mainBirthDate() const;

  /// Shows the menu of the shop's country.
  std::optional<Insurer> chooseInsurer(const QWidget* below) const;
  /// Puts an insurer into the customer, pending, and leads on to the insurance number.
  void kassepop(const Insurer& insurer) const;

 private:
  bool isForm() const { return host_ == Host::Form; }
  void setInsurer(const Insurer& insurer) const;
  void lookUpName() const;
  void lookUpNumber() const;
  void followGroup() const;
  void completeNumber(const Field<Stamm, QString>& number, const Field<Stamm, QDate>& birth, bool checks) const;
  TextBox* leadingOnWhenFull(TextBox* box, const FieldInfo& next) const;
  ComboBox* storingPosition(const FieldInfo& field, const FieldOf<QString>& list) const;

  const CustomerFields& fields_;
  Cursor<Stamm> stamm_;
  Host host_;
};

/// Tells the user when a birth date lies in the future.
void checkBirthDate(QDate birth);

}  // namespace customers

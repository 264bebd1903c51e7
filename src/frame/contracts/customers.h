#pragma once

#include <functional>

#include "data/cursor.h"
#include "data/tables/orders/order_kind.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

class Session;

namespace windows {

struct CustomerFormArguments {
  /// 0: a new customer.
  qint64 kd_nr = 0;
  /// What the caller stores with a new customer, in the transaction that stores him.
  std::function<void(Session& session, qint64 kd_nr)> storedWith = {};
};
/// Adds or edits a customer. Answers his number, or that of an existing customer whom the user has switched to.
inline constexpr WindowName<CustomerFormArguments, qint64> custadd{"custadd"};

struct AddressArguments {
  qint64 kd_nr = 0;
  /// The word for a document, such as "POS", that is to take one of the addresses. Empty: they are only edited.
  QString document = {};
};
/// A customer's two postal addresses. Answers the one that was taken for the document, 1 or 2.
inline constexpr WindowName<AddressArguments, int> adress{"adress"};

/// Records the customer's privacy and advertising consents and prints the declaration.
inline constexpr WindowName<CustomerFormArguments> dsgv{"dsgv"};
/// Assigns customers to the family of this one.
inline constexpr WindowName<CustomerFormArguments> familien{"familien"};

struct CreditArguments {
  qint64 kd_nr = 0;
  /// The open rest of an order, which is proposed as the credit to be used, and that order's kind.
  Decimal amount = 0;
  OrderKind origin = OrderKind::None;
};
/// Lists and books a customer's credit.
inline constexpr WindowName<CreditArguments> guthaben{"guthaben"};

struct LotArguments {
  qint64 kd_nr = 0;
  /// 0 for a sale without order.
  qint64 lf_nr = 0;
  QString kundename = {};
  /// The lens, or a receipt number; "show" only lists all batches of the customer.
  QString clbez = {};
  /// "RE", "LI", or "BI" for both.
  QString seite = "BI";
  /// Of new entries; today when empty.
  QDate datum = {};
};
struct LotResult {
  QString retlot;
  QDate retexpire;
  /// The number of batches of that side.
  int retanzahl = 0;

  /// As a batch field holds it: "C3 +3".
  QString shown() const { return QString("%1 +%2").arg(retlot).arg(retanzahl); }
};
/// Lists and records the batch numbers of contact lenses, and answers the chosen one.
inline constexpr WindowName<LotArguments, LotResult> lotnummern{"lotnummern"};

struct CategoryArguments {
  qint64 kd_nr = 0;
  OrderRef order;
  /// The caller's session. The categories are set in the current records of its cursors, and the caller stores them.
  Session* records = nullptr;
  /// From the customer form: nothing about orders is shown.
  bool customerOnly = false;
};
/// Chooses the colour categories of a customer and his order.
inline constexpr WindowName<CategoryArguments> category{"category"};

struct QuestionnaireArguments {
  qint64 kd_nr = 0;
  /// "Anamnese" or "Indikation".
  QString purpose = "Anamnese";
};
inline constexpr WindowName<QuestionnaireArguments> prtanamnew{"prtanamnew"};

struct IndicationArguments {
  qint64 kd_nr = 0;
  /// Spectacles or hearing aids.
  OrderKind kind = OrderKind::Spectacles;
};
/// Edits the customer's indications and the memo on them.
inline constexpr WindowName<IndicationArguments> indikation{"indikation"};

/// The customer's documents and his photo.
inline constexpr WindowName<CustomerFormArguments> custfiles{"custfiles"};

/// Who asks for a customer. That decides about the pages and commands of the search.
enum class SearchCaller { Desk, Transfer, Register, Appointment, DorvantAppointment, HearingAidStock };
struct SearchArguments {
  /// Opens on the page of the extended search.
  bool extended = false;
  SearchCaller caller = SearchCaller::Desk;
  /// The name that the list starts on.
  QString seekValue = {};
  /// Opens on the repurchase of this contact-lens order.
  qint64 nextLensesOf = 0;
};
struct SearchResult {
  qint64 kd_nr = 0;
  OrderRef order;
  /// Nobody was chosen: the desk is asked to add a customer.
  bool newclientplease = false;
  /// A stored, unpaid repurchase of the order, and whether its prices have been checked for the sale.
  qint64 kauf_nr = 0;
  bool pnachkauf = false;
  /// For the hearing-aid stock: surname, first name and title.
  QString custorder_name = {};
};
/// Lets the user choose a customer, perhaps with one of his orders.
inline constexpr WindowName<SearchArguments, SearchResult> findcustomer{"findcustomer"};

struct MemoArguments {
  /// The caller's cursor, standing on the record, and its memo field. The text is put there and stays pending.
  AnyCursor cursor = {};
  FieldInfo field = {};
  QString prompt = {};
  /// For a contact-lens order, all of whose texts are edited: 1 starts on the general memo, 2 on the internal and 3 on
  /// the external lens texts. 0 for any other memo.
  int lensTexts = 0;
  /// The note of a supplier order that has been sent can only be read.
  bool schonbestellt = false;
};
/// Edits a memo in a larger box.
inline constexpr WindowName<MemoArguments> memos{"memos"};

struct RemarkArguments {
  qint64 kd_nr = 0;
  /// The line of business whose remark is in front; None counts as spectacles.
  OrderKind kind = OrderKind::Spectacles;
  /// Shows only the remark on hearing aids.
  bool tlonlyhg = false;
};
/// The three remarks on a customer.
inline constexpr WindowName<RemarkArguments> stmem{"stmem"};
/// The customer's journal. New lines get the kind of the order as their module.
inline constexpr WindowName<CustomerOrder> zizojour{"zizojour"};
inline constexpr WindowName<CustomerFormArguments> custhist{"custhist"};

struct AnamnesisArguments {
  qint64 kd_nr = 0;
  OrderRef order = {};
  QDate orderDate = {};
  /// The employee who asks the questions.
  QString cbearbeiter = {};
};
/// The customer's anamneses, starting on the newest.
inline constexpr WindowName<AnamnesisArguments> prtanam{"prtanam"};

}  // namespace windows

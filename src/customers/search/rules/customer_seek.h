#pragma once

#include "data/session.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/order_kind.h"

// The ways in which a typed text leads to a customer.
namespace customers {

enum class SeekKind {
  Name = 1,
  FirstName,
  Street,
  PostCode,
  Town,
  BirthDate,
  CustomerNumber,
  OrderNumber,
  CustomerCard,
  MainInsured,
  SmsNumber,
  ECard
};

/// Whether customers identify themselves by a card, so that the search starts with its number.
bool usesCustomerCards();
/// The captions of all kinds, in their order.
QStringList seekKindCaptions();
/// The order in which the customers are listed under a kind; none when it leaves the order as it is.
std::optional<Order<Stamm>> listOrderOf(SeekKind kind);
/// Whether the list follows every key. The other kinds wait for the complete text.
bool seeksWhileTyping(SeekKind kind);

enum class NameMatch { None, SurnameOnly, Full };
/// Goes to the customer nearest to "Huber" or "Huber Fr", with one index seek for each surname that it passes.
NameMatch seekName(const Cursor<Stamm>& customers, const QString& text);

/// The number that a text begins with; 0 without one.
qint64 typedNumber(const QString& text);
/// Whether a text is too high a number for anything but an order number behind its prefix.
bool looksLikeOrderCode(const QString& text);

struct FoundOrder {
  qint64 kd_nr = 0;
  OrderRef order;
  /// False for a hearing-aid number without prefix, which is short enough to be a slip of the finger.
  bool isCertain = false;
};
/// By its number, before which "999", "888" or "777" may name spectacles, contact lenses or hearing aids.
std::optional<FoundOrder> findOrder(const Session& session, const QString& text);

/// A mobile number without Austria's prefix, slashes and blanks.
QString cleanedMobileNumber(QString typed);
/// Up to `limit` customers with that number or a part of it, in stored order.
Rows<Stamm> findByMobileNumber(const Session& session, const QString& typed, int limit);

/// The customers whose names begin with the typed letters in any case; unlike in the indexes, "ü" is not "u". A short
/// text fits thousands, so they are read a portion at a time.
class ExactSearch {
 public:
  explicit ExactSearch(Session& session);

  /// Sorted by name; the first of them is current after `start`.
  const Cursor<Stamm>& curexakt() const { return hits_; }
  void start(const QString& surname, const QString& firstName);
  /// Adds the next portion, if there is one.
  void readMore();

 private:
  Rows<Stamm> nextPortion();
  void narrowToFittingSurnames();

  Session& session_;
  Cursor<Stamm> candidates_;
  Cursor<Stamm> hits_;
  QString surname_;
  QString firstName_;
  std::optional<Record> lastRead_;
  bool isComplete_ = true;
  bool isNarrowed_ = false;
};

/// How a list tells whose customer someone is.
enum class BranchSign { HomeBranch, CustomerNumber };
/// Whether the customer is greyed as one of another branch.
bool isOfOtherBranch(const Record& customer, BranchSign sign);

}  // namespace customers

#pragma once

#include "data/session.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prttopo.h"
#include "data/tables/optics/screening.h"
#include "data/tables/orders/order_kind.h"

namespace optics {

/// One refraction entry with its topometry and the customer's prevention tests of that day; the pages are bound to
/// these cursors. Where the entry lacks one of the two, a blank one stands ready, which is stored only once something
/// has been entered into it. They are not among the session's cursors, so a host saves and reverts through this class.
class RefractionRecords {
 public:
  /// On no entry.
  explicit RefractionRecords(Session& session);

  Session& session;
  /// The session's own cursors. The host keeps `customer` on the customer.
  const Cursor<Stamm> customer;
  const Cursor<Prtrefday> entry;
  const Cursor<Prttopo> topometry;
  const Cursor<Screening> screening;
  /// Another entry, or none, is shown.
  Event<> shown;

  /// Drops what is pending and goes to the entry; to none when there is no such entry.
  void show(const QString& refday_nr);
  QString refday_nr() const { return entry[Prtrefday::refday_nr]; }

  bool hasChanges() const;
  /// Stores the entry and its two companions in one transaction.
  void save();

 private:
  /// A companion's cursor with what its blank record holds.
  struct Companion {
    AnyCursor cursor;
    Record blank = {};

    void show(const Condition& filter, const std::vector<Assignment>& keys);
    bool hasChanges() const;
  };

  Companion topometry_;
  Companion screening_;
};

enum class Protocol { Todays, New };

/// Stores a blank entry of this moment: in the customer's protocol of today for that order, or in a new one.
Row<Prtrefday> addEntry(Session& session, const Row<Stamm>& customer, OrderRef order, Protocol protocol);
/// Deletes an entry with its topometry, and its protocol when that has no other entry.
void deleteEntry(Session& session, const QString& refday_nr);

}  // namespace optics

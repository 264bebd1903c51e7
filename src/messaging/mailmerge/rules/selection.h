#pragma once

#include "messaging/mailmerge/rules/criteria.h"

// The recipients of a mailing: the customers, or the customers with their orders of one kind, that meet a filter's
// condition and the window's options. The result is a working list whose columns are those of a data source.

namespace messaging {

/// One row per customer; per customer only the latest order; every order.
enum class Mode { Mailing = 1, LatestOrder, Statistics };
enum class Consent { Yes = 1, No, All };
/// Customer and order fields, or customer fields only.
enum class FieldChoice { AllData = 1, Address };

struct SelectionOptions {
  Preselection preselection = Preselection::General;
  Mode mode = Mode::Mailing;
  FieldChoice fields = FieldChoice::Address;
  Consent werbung = Consent::Yes;
  Consent werbsms = Consent::All;
  /// 0 for all branches.
  qint64 branch = 0;
};

/// The rows of a filter that have a criterion.
std::vector<FilterRow> rowsWithCriterion(const std::vector<FilterRow>& rows);

/// Runs the selection over the rows that have a criterion; at least one must. A condition that cannot be formed is a
/// Refusal. `progress` hears 0 to 100.
AnyCursor selectRecipients(const Session& session, const std::vector<FilterRow>& rows, const SelectionOptions& options,
                           const std::function<void(int)>& progress = {});

/// The amount that a spectacle order's price row gives as `summe`: frames, lenses and services less the discount.
Decimal spectacleSum(const Record& prices);

}  // namespace messaging

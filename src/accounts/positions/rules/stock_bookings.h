#pragma once

#include "data/session.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/stock/quantity_stock.h"

// How the articles of positions leave the stock and come back. Each booking is stored at once, and counts from the
// stock as it is then, whatever `article` says.

namespace accounts {

/// The goods group whose articles are put on trial instead of being sold.
inline constexpr char hearingTechnology[] = "HG-Technik";

enum class Shortfall { StopsAtZero, GoesNegative };

/// Takes pieces from a row of `artikel`, `clager` or `plager`; hearing technology goes on trial, under the customer's
/// name if one is given. Nothing is logged.
void bookOut(Session& session, const Record& article, qint64 quantity, Shortfall shortfall,
             const QString& customerName = {});

/// Takes pieces from a row of `artikel`, not below zero, and logs the movement. A quantity below 1 books nothing.
void issueMerchandise(Session& session, const Record& article, qint64 quantity);

/// Marks a row of `slager` as sold today; a Refusal when another workstation was quicker.
void sellSunglasses(Session& session, const Record& sunglasses);

/// For a position with merchandise that is being removed: notes that in the history of its device, if it is one, and
/// perhaps returns the pieces to the branch's stock.
void takeBack(Session& session, const Row<Konto>& position, bool intoStock);

}  // namespace accounts

#pragma once

#include "data/session.h"
#include "stock/rules/stock_kinds.h"

// How articles come into a stock, change and leave it at the stock desk. Each function is one transaction and throws a
// Refusal for what it does not accept.

namespace stock {

enum class Labels { None, Queue };

/// An empty article of the own branch, received today.
Record blankArticle(const Session& session, const Stock& stock);
/// A new article like this one, without what belongs to the single piece: numbers, quantity, sale and delivery.
Record similarArticle(const Session& session, const Record& model);

/// Takes a new article into its stock and answers the last stored row. Items get one row and number for each piece; a
/// quantity stock gets one row that holds them all.
Record receiveArticle(Session& session, Record article, int pieces, Labels labels);
/// Stores the changes of a row that was read from a stock.
void changeArticle(Session& session, Record article, Labels labels);
/// What has been sold, returned or lent stays, since orders and figures refer to it.
void deleteArticle(Session& session, const Record& article);
/// Raises or lowers a quantity, not below 0, and notes the movement.
void adjustQuantity(Session& session, const Record& article, int pieces);

/// The mark of a stock's rows in `importlager`: "FRAME" or "SUN".
QString importMark(const Stock& stock);
/// The rows of `importlager` that wait for this stock of the own branch.
Condition waitingFor(const Stock& stock);
/// Moves those rows into the stock and tells how many there were.
int takeOverImport(Session& session, const Stock& stock, Labels labels);

}  // namespace stock

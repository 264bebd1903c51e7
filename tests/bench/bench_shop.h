#pragma once

#include <QSet>

#include "shop/test_shop.h"

/// Installs the sample shop and adds ten years of business in four branches, in blocks of 2,000 customers with 6,000
/// orders, 22,600 positions, 10,000 receipt lines, 1,000 invoices and 500 frames. A chain has more branches, each with
/// its own stock: a block holds 500 customers of each branch, and their orders, receipts and frames in proportion. A
/// shop that is there already is only brought up to date.
void makeShop(const QString& root, TestShop::Storage storage, int blocks);

/// The tables that grow with the shop that `makeShop` made in `root`: those to which each of its blocks added some
/// twenty rows or more, as its making noted. A table that a shop fills once, its settings, lists and lookups, is not
/// among them, however many rows it holds.
QSet<QString> growingTables(const QString& root);

/// The branches of the shop that is made or measured: ZELTO_BENCH_BRANCHES, or four.
int benchBranches();

/// A customer of branch 1 from the first block, with three orders; `index` counts from 0 to 499.
qint64 benchCustomer(int index);

/// Adds one area's rows to a shop that `makeShop` is making: `blocks` is 1 for the small shop and 100 for the large
/// one, and the rows that grow with the shop's years grow with it. `BENCH_SHOP_PART(calendar) { ... }` registers one;
/// they run in the order of their names, each in a transaction of its own.
using ShopPart = void (*)(Session& session, int blocks);
bool registerShopPart(const char* name, ShopPart part);
#define BENCH_SHOP_PART(name)                                                             \
  static void shopPart_##name(Session& session, int blocks);                              \
  static const bool registeredShopPart_##name = registerShopPart(#name, shopPart_##name); \
  static void shopPart_##name(Session& session, int blocks)

#pragma once

#include "data/session.h"
#include "data/tables/frame/filialen.h"

/// All branches that have a short name, by number.
Rows<Filialen> branches(const Session& session);
std::optional<Row<Filialen>> findBranch(const Session& session, qint64 number);
/// Empty for an unknown branch.
QString branchShortName(const Session& session, qint64 number);
/// How a branch signs its messages: " Ihr Optik Müller Team Linz".
QString filialefromnumber(const Session& session, qint64 number);

/// Copies the row of the branch `oSettings.ShopNumber` into the settings. Without such a row they are emptied, so that
/// nothing is printed under another branch's name, and the answer is false.
bool loadBranchSettings(const Session& session);

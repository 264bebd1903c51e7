#pragma once

#include "data/session.h"
#include "frame/controls/menu.h"

/// Takes the insurer that the user has chosen: its name and its number.
using KassePop = std::function<void(const QString& kasse, const QString& kassnum)>;

/// The cascading menu of the insurers of one kind code: initials, kinds, insurers and their addresses. Show it with
/// `popup`, or make it a sub-menu.
Menu utilitypop(const Session& session, const QString& artcode, const KassePop& chosen);

#pragma once

#include "data/cursor.h"
#include "data/tables/frame/filialen.h"
#include "launcher/settings/windows/settings_draft.h"

// The pages of the program settings.

namespace launcher {

/// The branches' opening hours as texts, on a cursor of their own; the target of the own branch.
QWidget* openingHoursPage(const Cursor<Filialen>& branch, const Cursor<Filialen>& openings);
QWidget* generalPage(SettingsDraft& settings);
QWidget* registerPage(SettingsDraft& settings, const Cursor<Filialen>& branch);
QWidget* accountingPage(SettingsDraft& settings);
QWidget* insurersPage(SettingsDraft& settings, QWidget* invoiceNumber);
/// `smsCredit` shows the SMS units left, which the window stores on its own.
QWidget* messagesPage(SettingsDraft& settings, QWidget* smsCredit, std::function<void()> sendTestMail);
QWidget* printingPage(SettingsDraft& settings);
QWidget* lensOrdersPage(SettingsDraft& settings);
QWidget* internetPage(SettingsDraft& settings);

/// The access to the catalogue portal, which also has a window of its own.
QWidget* portalCard(SettingsDraft& settings);

}  // namespace launcher

#pragma once

#include "data/cursor.h"
#include "data/session.h"
#include "data/tables/frame/filialen.h"
#include "launcher/settings/windows/settings_draft.h"

// The pages of the program settings.

namespace launcher {

/// The branches' opening hours as texts, on a cursor of their own; the target of the own branch.
QWidget* openingHoursPage(const Cursor<Filialen>& branch, const Cursor<Filialen>& openings);
QWidget* generalPage(SettingsDraft& settings);
/// Turning the register on offers the next free number of the branch where the number is taken or missing.
QWidget* registerPage(SettingsDraft& settings, const Cursor<Filialen>& branch);
/// Stores whether this workstation is a register, and its number. A number that another register of the branch has,
/// or none, is refused, and the next free one is entered for the user to store.
void storeCashRegister(Session& session, SettingsDraft& settings);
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

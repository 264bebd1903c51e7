#pragma once

class QWidget;
class Session;

// The pages of the presets window. Each stores what the user changes at once.

QWidget* selectionListsPage(Session& session);
QWidget* calendarListsPage(Session& session);
QWidget* anamnesisPage(Session& session);
QWidget* insurerOrderPage(Session& session);
/// The text that is being typed is pending in the session until the user leaves its box.
QWidget* textModulesPage(Session& session);
QWidget* internalSettingsPage(Session& session);
QWidget* iniViewerPage();
/// The event recorder, the incident log and the field search.
QWidget* supportPage();

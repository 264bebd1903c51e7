#pragma once

#include "frame/window_name.h"

/// The windows behind the main window's pages "Einstellungen" and "Info". Each asks for the right that guards it.
namespace windows {

/// Invoices and dunning.
inline constexpr WindowName<> setdefault{"setdefault"};
/// The PostgreSQL login. Answers true when new values were taken; the setting ServerIdentifyer then names them.
inline constexpr WindowName<NoArguments, bool> sqldata{"sqldata"};
/// Colours and window sizes.
inline constexpr WindowName<> schemata{"schemata"};

struct TutorialArguments {
  QString topic = {};
};
inline constexpr WindowName<TutorialArguments> showtutorial{"showtutorial"};

}  // namespace windows

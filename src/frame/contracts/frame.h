#pragma once

#include "frame/access/access.h"
#include "frame/window_name.h"

/// The windows of the application frame.
namespace windows {

struct HelpArguments {
  /// The name of the window whose help is preselected.
  QString window;
};
inline constexpr WindowName<HelpArguments> help{"help"};

/// Opened through `granted` and `askAccess`, which first see whether there is anything to ask.
inline constexpr WindowName<AccessRequest, Operator> login{"login"};

/// The branches' master data.
inline constexpr WindowName<> filialen{"filialen"};
/// The own branch's data and the program settings.
inline constexpr WindowName<> defaults{"defaults"};
/// Selection lists, text modules, anamnesis questions and INI keys. It asks for the right "progeinst".
inline constexpr WindowName<> feldvorgaben{"feldvorgaben"};
/// The main window.
inline constexpr WindowName<> launcher{"launcher"};

}  // namespace windows

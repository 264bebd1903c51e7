#pragma once

#include <QStringList>
#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "frame/window_name.h"

class Form;

// Windows are opened by name. A name that no area has registered shows `NOMODULE_LOC` and is logged.

/// What the program knows about a window; made by REGISTER_WINDOW.
struct WindowEntry {
  QString name;
  /// The source file that has registered it.
  QString file;
  /// From its typed arguments or, when `arguments` is empty, from their defaults.
  std::function<Form*(const std::any& arguments)> create;
  std::function<std::any(const Form&)> result;
  /// Arguments that show the window at its best on the sample shop.
  std::function<std::any()> sample;
};

struct Opened {
  /// A modeless window that is now open, else null.
  Form* form = nullptr;
  std::any result;
};

bool registerWindow(WindowEntry entry);
const std::vector<WindowEntry>& registeredWindows();
/// A name from data may be in any letter case and may have an extension.
bool isRegistered(const QString& name);
Opened openWindow(const QString& name, const std::any& arguments = {});
/// Opens a window that the caller has made; for small dialogs that belong to one window alone.
template <class D>
std::optional<typename D::Result> run(D&& dialog) {
  dialog.open();
  return dialog.uRetVal;
}
/// The open window that was opened under this name, or has it as its own name; else null.
Form* findWindow(const QString& name);

/// Opens a window: a modeless one is returned, for a modal one the call returns when it has closed.
template <class A, class R>
Form* DoForm(WindowName<A, R> window, const std::type_identity_t<A>& arguments = {}) {
  return openWindow(window.name, arguments).form;
}
/// By a name from data, with the default arguments.
inline Form* DoForm(const QString& name) { return openWindow(name).form; }

/// Opens a dialog and answers its result; nothing when it was cancelled, refused to open or does not exist.
template <class A, class R>
std::optional<R> DoFormRetVal(WindowName<A, R> window, const std::type_identity_t<A>& arguments = {}) {
  const std::any result = openWindow(window.name, arguments).result;
  return result.has_value() ? std::any_cast<std::optional<R>>(result) : std::nullopt;
}

/// For a desk, which exists once: brings it to the front when it is open already.
Form* showDesk(const QString& name, const std::any& arguments = {});
template <class A, class R>
Form* showDesk(WindowName<A, R> window, const std::type_identity_t<A>& arguments = {}) {
  return showDesk(window.name, arguments);
}

template <class Window, class A, class R>
WindowEntry windowEntry(const char* file, WindowName<A, R> window,
                        std::type_identity_t<std::function<A()>> sample = {}) {
  WindowEntry entry{window.name, file};
  entry.create = []([[maybe_unused]] const std::any& arguments) -> Form* {
    if constexpr (std::same_as<A, NoArguments>) {
      return new Window;
    } else {
      return new Window(arguments.has_value() ? std::any_cast<A>(arguments) : A{});
    }
  };
  if constexpr (!std::same_as<R, NoResult>) {
    entry.result = [](const Form& form) { return std::optional<R>(static_cast<const Window&>(form).uRetVal); };
  }
  if (sample) entry.sample = [sample] { return sample(); };
  return entry;
}

/// `REGISTER_WINDOW(BranchWindow, windows::filialen);` at the end of the window's file. A window that needs arguments
/// to show anything names, as a third value, a function that makes some from the sample shop.
#define REGISTER_WINDOW(Window, ...)                                    \
  [[maybe_unused]] static const bool ZELTO_JOIN(registered, __LINE__) = \
      registerWindow(windowEntry<Window>(__FILE__, __VA_ARGS__))
#define ZELTO_JOIN(a, b) ZELTO_JOIN_EXPANDED(a, b)
#define ZELTO_JOIN_EXPANDED(a, b) a##b

#pragma once

#include <QString>

struct NoArguments {};
struct NoResult {};

/// A window's name together with what it is opened with and what it hands back. These contracts stand in
/// frame/contracts/, so that an area can open another's window without knowing its class.
template <class A = NoArguments, class R = NoResult>
struct WindowName {
  using Arguments = A;
  using Result = R;
  const char* name;
};

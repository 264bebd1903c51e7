#pragma once

#include "frame/window_name.h"

namespace windows {

struct ChosenInsurer {
  QString kasse = {};
  QString kassnum = {};
};
/// The insurers' address book. It opens on the given insurer and answers the one that the user takes over.
inline constexpr WindowName<ChosenInsurer, ChosenInsurer> kassform{"kassform"};

struct InsuranceDetailsArguments {
  qint64 kd_nr = 0;
};
/// More about a customer's insurance.
inline constexpr WindowName<InsuranceDetailsArguments> kkmore{"kkmore"};

}  // namespace windows

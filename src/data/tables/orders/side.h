#pragma once

#include <array>

/// An eye or an ear.
enum class Side { Right, Left };
inline constexpr std::array bothSides{Side::Right, Side::Left};

constexpr Side otherSide(Side side) { return side == Side::Right ? Side::Left : Side::Right; }

/// A pair of a spectacle order, or a refraction of a contact-lens order, with the number that `brille` fields store.
enum class Pair { First = 1, Second = 2 };
inline constexpr std::array bothPairs{Pair::First, Pair::Second};

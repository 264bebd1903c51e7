#pragma once

#include <QString>
#include <array>

/// An eye or an ear.
enum class Side { Right, Left };
inline constexpr std::array bothSides{Side::Right, Side::Left};

constexpr Side otherSide(Side side) { return side == Side::Right ? Side::Left : Side::Right; }
/// "R" or "L": how the shop writes a side in stored fields, files and control names.
inline QString sideLetter(Side side) { return side == Side::Right ? "R" : "L"; }

/// A pair of a spectacle order, or a refraction of a contact-lens order, with the number that `brille` fields store.
enum class Pair { First = 1, Second = 2 };
inline constexpr std::array bothPairs{Pair::First, Pair::Second};

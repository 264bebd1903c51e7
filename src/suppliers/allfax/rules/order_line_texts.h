#pragma once

#include "data/row.h"
#include "data/tables/hearing/otofax.h"
#include "data/tables/suppliers/cfax.h"
#include "data/tables/suppliers/fsfax.h"
#include "data/tables/suppliers/hfax.h"
#include "data/tables/suppliers/hgfax.h"

// What a line of an order list says on the order desk, on its cards and on the fax to the supplier.

namespace suppliers {

/// A caption and its value, such as "Achse" and "180°".
using Detail = std::pair<QString, QString>;

/// What a line tells beyond the fields that all order tables share.
struct LineLook {
  std::function<QString(const Record&)> article;
  std::function<QString(const Record&)> side;
  std::function<QString(const Record&)> pieces;
  std::function<QString(const Record&)> customer;
  /// What the order sheet tells the supplier beyond the article: all that is needed to make or pick it.
  std::function<std::vector<Detail>(const Record&)> details = [](const Record&) { return std::vector<Detail>(); };
};

/// Where a line of the order table T names the customer's order that it is for: an ear mould its hearing-aid order,
/// whose running number the line keeps apart, and the others their own order.
template <class T>
constexpr const auto& customerOrderField() {
  if constexpr (std::is_same_v<T, Otofax>)
    return Otofax::olf_nr;
  else
    return T::lf_nr;
}

/// How the lines of the order table T read.
template <class T>
LineLook lineLook();
template <>
LineLook lineLook<Fsfax>();
template <>
LineLook lineLook<Hfax>();
template <>
LineLook lineLook<Cfax>();
template <>
LineLook lineLook<Otofax>();
template <>
LineLook lineLook<Hgfax>();

}  // namespace suppliers

#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "data/table.h"

/// The typed reading and setting of the fields of table T, shared by a row and a cursor: a field of another table, or
/// a value of another type, does not compile. `Base` holds the values (`value`, `setValue`). A handle (a cursor) is
/// set through a const reference too, since its copies are the same cursor; a value (a row) only when it may change.
template <class Self, class T, class Base, bool handle>
class TypedFields : public Base {
 public:
  using Base::Base;
  TypedFields() = default;
  explicit TypedFields(Base base) : Base(std::move(base)) {}

  template <class Owner, class V>
    requires std::derived_from<T, Owner>
  V operator[](const Field<Owner, V>& field) const {
    return this->value(field).template as<V>();
  }

  template <class Owner, class V>
    requires std::derived_from<T, Owner> && (!handle)
  Self& set(const Field<Owner, V>& field, const std::type_identity_t<V>& value) {
    this->setValue(field, value);
    return static_cast<Self&>(*this);
  }
  template <class Owner, class V>
    requires std::derived_from<T, Owner> && handle
  const Self& set(const Field<Owner, V>& field, const std::type_identity_t<V>& value) const {
    this->setValue(field, value);
    return static_cast<const Self&>(*this);
  }
};

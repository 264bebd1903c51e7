#pragma once

#include "reports/report.h"

/// A column of a list that needs no layout of its own.
struct ListColumn {
  /// A Group is printed as a heading above its rows instead of as a column; Sum adds up each group and the whole.
  enum Role { Plain, Sum, Group };

  QString caption;
  FieldInfo field;
  Role role = Plain;
  /// Filters of the layout language, such as "signed" or "blank".
  QString format = {};
};

/// A list in the general list layout, turned sideways when its columns need the room.
///
///   generalList("Lagerliste", {{"Lieferant", Lager::lieferant, ListColumn::Group}, {"Modell", Lager::modell},
///                              {"VK", Lager::vk_preis, ListColumn::Sum}}, rows, "Filiale 1")
Report generalList(const QString& title, const std::vector<ListColumn>& columns, const std::vector<Record>& rows,
                   const QString& subtitle = {});

template <class T>
Report generalList(const QString& title, const std::vector<ListColumn>& columns, const Rows<T>& rows,
                   const QString& subtitle = {}) {
  return generalList(title, columns, std::vector<Record>(rows.begin(), rows.end()), subtitle);
}

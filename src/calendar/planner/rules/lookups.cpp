/*
 * Turns `Popkal` rows into the planner's colours, status names and room columns: colours kept as
 * text pass through `colourOfText`, `artcolor` is read as a number instead, and a colour lookup
 * without a matching row returns nothing.
 */
#include "calendar/planner/rules/lookups.h"

#include "core/colours.h"

namespace calendar {

std::optional<QColor> colourOfText(const QString& text) {
  // Inner spaces go as well, so " rgb(1, 2, 3)" reaches `parseRgb` as "rgb(1,2,3)".
  const QString plain = text.trimmed().remove(' ');
  return plain.startsWith("RGB(", Qt::CaseInsensitive) ? parseRgb(plain) : std::nullopt;
}

std::optional<QColor> kindColour(const Session& session, const QString& kind, bool dayView) {
  if (kind.trimmed().isEmpty()) return std::nullopt;
  const auto row = session.find<Popkal>(Popkal::t_art == kind.trimmed());
  if (!row) return std::nullopt;
  if (dayView) return colourOfText((*row)[Popkal::colorrgb]);
  const qint64 number = (*row)[Popkal::artcolor];
  // A number of 0 or below counts as no colour.
  return number > 0 ? std::optional(colourOfNumber(number)) : std::nullopt;
}

std::optional<QColor> statusColour(const Session& session, const QString& status) {
  if (status.trimmed().isEmpty()) return std::nullopt;
  // Rows of the status without a colour are left out by the query itself, so another row that has
  // one is still found.
  const auto row = session.find<Popkal>(Popkal::t_status.is(status.trimmed()) && Popkal::statcolor.isFilled());
  return row ? colourOfText((*row)[Popkal::statcolor]) : std::nullopt;
}

QStringList statuses(const Session& session) {
  QStringList names;
  for (const Row<Popkal>& row :
       session.rows<Popkal>(Popkal::statcolor.isFilled() && Popkal::t_status.isFilled()).all()) {
    names << row[Popkal::t_status];
  }
  return names;
}

std::vector<PlannerColumn> roomColumns(const Session& session, bool dayColours) {
  std::vector<PlannerColumn> rooms;
  for (const Row<Popkal>& row : session.rows<Popkal>(Popkal::t_israum == true && Popkal::t_ort.isFilled()).all()) {
    rooms.push_back({.code = row[Popkal::t_ort],
                     .caption = row[Popkal::t_ort],
                     .colour = row[dayColours ? Popkal::colorrgb : Popkal::colorraum]});
  }
  return rooms;
}

}  // namespace calendar

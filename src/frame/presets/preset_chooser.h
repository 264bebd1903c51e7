#pragma once

#include "data/session.h"
#include "data/tables/frame/feldvorgaben.h"
#include "frame/controls/list_box.h"

/// The two lists with which a page of the presets window begins: the groups, and the offered rows of the chosen group.
class PresetChooser : public QWidget {
 public:
  /// `chosen` runs whenever another row, or none, has become the chosen one.
  PresetChooser(const Session& session, const QString& rowsCaption, int rowChars, std::function<void()> chosen);

  /// Offers these rows of `feldvorgaben`, and chooses the first one of the first group.
  void offer(const Condition& rows);
  std::optional<Row<Feldvorgaben>> chosen() const;

 private:
  void showGroup();

  const Session& session_;
  std::function<void()> chosen_;
  Condition offered_;
  Rows<Feldvorgaben> rows_;
  ListBox* lstgruppe_;
  ListBox* lstpopdat_;
};

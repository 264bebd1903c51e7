#pragma once

#include <QFontMetrics>
#include <map>
#include <vector>

class GridHeader;
class GridModel;

/// Keeps a grid's columns as wide as their content and the font need, and shares out the remaining width. A column that
/// the user has dragged keeps that width.
class GridWidths {
 public:
  GridWidths(GridHeader& header, const GridModel& model);

  void forgetDragged() { dragged_.clear(); }
  /// Finds what each column needs, after the columns, the rows or the font have changed.
  void measure(const QFontMetrics& metrics);
  void fit(int available);
  /// The width at which no column is squeezed.
  int wanted() const;

 private:
  struct Need {
    int wanted = 0;
    int least = 0;
    bool stretches = false;
    int share = 0;
  };

  bool fitShares(int available);

  GridHeader& header_;
  const GridModel& model_;
  std::vector<Need> needs_;
  std::map<int, int> dragged_;
  bool fitting_ = false;
};

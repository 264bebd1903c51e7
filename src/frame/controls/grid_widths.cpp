/*
 * Works out column widths in two steps. `measure` notes for each column the width it wants and the
 * least it accepts, and `fit` spreads the available width over those needs, so it has to run after
 * `measure` whenever the columns change. `fit` first tries `fitShares`, which divides the width by
 * fixed proportions, and otherwise grows or shrinks the columns from their wanted widths. Widths
 * dragged by the user are recorded from the header's signal and override the measured ones.
 */
#include "frame/controls/grid_widths.h"

#include "frame/controls/grid_delegate.h"
#include "frame/controls/grid_header.h"
#include "frame/controls/grid_model.h"

namespace {

constexpr int leastTextChars = 7;
constexpr int sampleRows = 40;

bool isText(const FieldInfo& field) { return field.type == FieldType::Text || field.type == FieldType::Memo; }

// Counted in digit widths. A text field of width 5 gives 6, one of width 40 is capped at 26, and
// one without a width gives 18.
int usualChars(const FieldInfo& field) {
  switch (field.type) {
    case FieldType::Integer: return field.width ? std::min(field.width, 10) : 6;
    case FieldType::Decimal: return field.width ? std::min(field.width, 10) : 9;
    case FieldType::Logical: return 3;
    case FieldType::Date: return 9;
    case FieldType::DateTime: return 17;
    // Letters are wider than digits, which only shows in short texts.
    default: return field.width ? std::min(field.width + 1, 26) : 18;
  }
}

// A fixed `chars` settles the width alone, without the icon. Columns with a button are measured on
// up to 40 loaded rows, those with only choices on the first row, so the result can change with
// the rows.
int contentWidth(const GridModel& model, const GridColumn& column, const FieldInfo& field,
                 const QFontMetrics& metrics) {
  const int digit = metrics.horizontalAdvance('0');
  if (column.chars > 0) return column.chars * digit;
  const int icon = column.icon.isGiven() ? metrics.height() : 0;
  if (!column.button.isGiven() && !column.choices.isGiven()) {
    return icon + (column.field || column.value ? (usualChars(field) + column.withSign) * digit : 0);
  }
  int widest = 4 * digit;
  for (int row = 0; row < std::min(model.rowCount(), column.button.isGiven() ? sampleRows : 1); ++row) {
    const Record& record = *model.record(row);
    for (const QString& text : column.choices(record) + QStringList{column.button(record)}) {
      widest = std::max(widest, metrics.horizontalAdvance(text));
    }
  }
  return icon + widest + 3 * digit;
}

}  // namespace

GridWidths::GridWidths(GridHeader& header, const GridModel& model) : header_(header), model_(model) {
  header.setMinimumSectionSize(8);
  QObject::connect(&header, &QHeaderView::sectionResized, &header, [this](int column, int, int width) {
    // `fitting_` keeps out the resizing done by `fit` itself, which would otherwise pin the
    // columns as if the user had dragged them.
    if (!fitting_ && header_.underMouse() && QApplication::mouseButtons() == Qt::LeftButton) dragged_[column] = width;
  });
}

void GridWidths::measure(const QFontMetrics& metrics) {
  const int padding = 2 * GridDelegate::padding(metrics) + 2;
  const int leastText = leastTextChars * metrics.horizontalAdvance('0') + padding;
  QFont captionFont = header_.font();
  captionFont.setBold(true);
  const int captionPadding = padding + (header_.sorts() ? metrics.height() : 4);

  std::vector<Need> needs;
  int lastText = -1;
  for (const GridColumn& column : model_.columns()) {
    Need& need = needs.emplace_back();
    // The empty need stays in the list, so that positions in `needs_` match the model's columns.
    if (column.hidden) continue;
    const FieldInfo field = fieldOf(column, model_.record(0));
    const bool showsText = isText(field) && (column.field || column.value);
    const int caption = QFontMetrics(captionFont).size(0, column.caption).width() + captionPadding;
    need.wanted = std::max(caption, contentWidth(model_, column, field, metrics) + padding);
    const bool yields = column.stretch || (showsText && column.chars == 0);
    // With a wanted width of 200, a caption of 40 and a `leastText` of 59, a yielding column may
    // shrink to 59; one that wants only 50 stays at 50.
    need.least = yields ? std::min(need.wanted, std::max(caption, leastText)) : need.wanted;
    need.stretches = column.stretch;
    need.share = column.share;
    if (showsText) lastText = int(needs.size()) - 1;
  }
  if (lastText >= 0 && std::ranges::none_of(needs, &Need::stretches)) needs[lastText].stretches = true;
  if (std::ranges::none_of(needs, &Need::stretches)) {
    for (Need& need : needs) need.stretches = true;
  }
  needs_ = std::move(needs);
}

int GridWidths::wanted() const {
  return std::accumulate(needs_.begin(), needs_.end(), 0, [](int sum, const Need& need) { return sum + need.wanted; });
}

void GridWidths::fit(int available) {
  if (fitting_ || int(needs_.size()) != model_.columnCount()) return;
  const QScopedValueRollback fitting(fitting_, true);
  if (fitShares(available)) return;
  std::vector<Need> needs = needs_;
  // Equal wanted and least widths, without stretching, leave a dragged column no weight, so it
  // neither grows nor shrinks.
  for (const auto& [column, width] : dragged_) needs[column] = {width, width};

  int rest = available;
  for (const Need& need : needs) rest -= need.wanted;
  const bool grows = rest >= 0;
  const auto weight = [grows](const Need& need) {
    return grows ? need.stretches * need.wanted : need.wanted - need.least;
  };
  int weights = 0;
  for (const Need& need : needs) weights += weight(need);
  // Shrinking stops at the least widths; beyond that the columns together are wider than
  // `available`.
  rest = std::max(rest, -weights);

  for (int column = 0; column < int(needs.size()); ++column) {
    const Need& need = needs[column];
    // Dividing what is left by the weights left passes rounding on, so the shares add up to
    // `rest`. For 300 available, two columns wanting 200 each with least widths 100 and 50 have
    // weights 100 and 150: they give up 40 and 60, ending at 160 and 140.
    const int share = weights > 0 ? rest * weight(need) / weights : 0;
    rest -= share;
    weights -= weight(need);
    header_.setSectionHidden(column, model_.columns()[column].hidden);
    if (!header_.isSectionHidden(column)) header_.resizeSection(column, need.wanted + share);
  }
}

/// Columns that all have a share keep their proportions, unless the user has dragged one; none gets less than its
/// caption and content need, and what that takes comes from the others' shares.
bool GridWidths::fitShares(int available) {
  std::vector<int> shown;
  for (int column = 0; column < int(needs_.size()); ++column) {
    header_.setSectionHidden(column, model_.columns()[column].hidden);
    if (header_.isSectionHidden(column)) continue;
    if (needs_[column].share <= 0 || dragged_.contains(column)) return false;
    shown.push_back(column);
  }
  if (shown.empty()) return false;
  std::map<int, int> widths;
  // Fixing one column at its least width shrinks the others' portions, so they are checked again.
  // With 300 available, shares 1, 1, 2 and least widths 100, 70, 50, the first column is fixed at
  // 100, then the second, whose portion falls to 66, at 70, and the third gets 130. Each repeat
  // has fixed at least one more column, so the loop ends.
  for (bool clamped = true; clamped;) {
    clamped = false;
    int rest = available;
    int shares = 0;
    for (const int column : shown) {
      if (widths.contains(column)) {
        rest -= widths[column];
      } else {
        shares += needs_[column].share;
      }
    }
    for (const int column : shown) {
      if (widths.contains(column) || shares == 0) continue;
      if (rest * needs_[column].share / shares < needs_[column].least) {
        widths[column] = needs_[column].least;
        clamped = true;
      }
    }
    if (clamped) continue;
    for (const int column : shown) {
      if (!widths.contains(column)) widths[column] = shares > 0 ? rest * needs_[column].share / shares : 0;
    }
  }
  for (const int column : shown) header_.resizeSection(column, std::max(widths[column], 8));
  return true;
}

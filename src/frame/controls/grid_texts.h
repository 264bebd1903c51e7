#pragma once

#include <QFont>
#include <QTextLayout>
#include <memory>
#include <unordered_map>

/// Draws the one-line texts of a grid's cells, cut to their width with an ellipsis. A grid paints the same texts
/// again and again, and laying out a text is most of what painting it costs, so each text is laid out once for its
/// font and width, and kept while it is still being shown.
class GridTexts {
 public:
  /// Draws as `QPainter::drawText` with `Qt::AlignVCenter` and a horizontal alignment would draw the text elided to
  /// the rectangle's width, in the painter's font.
  void draw(QPainter& painter, const QRect& space, Qt::Alignment alignment, const QString& text);

 private:
  struct Key {
    QString text;
    int width;
    QFont font;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    size_t operator()(const Key& key) const noexcept { return qHash(key.text, qHash(key.font, size_t(key.width))); }
  };

  const QTextLayout& layOut(QPainter& painter, Key key);

  std::unordered_map<Key, std::unique_ptr<QTextLayout>, Hash> laidOut_;
};

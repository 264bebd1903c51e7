#include "reports/layout/text_flow.h"

#include "core/paths.h"
#include "reports/layout/page_breaks.h"
#include "reports/layout/qt_html.h"

namespace {

/// Finds its pictures in the data, or else below the program folder.
class IllustratedDocument : public QTextDocument {
 public:
  explicit IllustratedDocument(const QString& html, const Pictures& pictures) {
    static const QRegularExpression source(R"re(<img src="(picture:\d+)")re");
    for (const auto& match : source.globalMatch(html)) pictures_[match.captured(1)] = pictures[match.captured(1)];
  }

 protected:
  QVariant loadResource(int, const QUrl& name) override {
    QImage& picture = pictures_[name.toString()];
    if (picture.isNull()) picture.load(resolvePath(name.path()));
    return picture;
  }

 private:
  Pictures pictures_;
};

QFont bodyFont() {
  QFont font(QStringList{"Segoe UI", "Open Sans"});
  font.setPixelSize(qRound(9.5 * 25.4 / 72 * unitsPerMm));
  font.setHintingPreference(QFont::PreferNoHinting);
  // Any letter spacing turns ligatures off, which would keep a search from finding "Auflage" in the PDF.
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
  return font;
}

}  // namespace

TextFlow::TextFlow(const QString& html, const QString& css, const Pictures& pictures, double width)
    : html_(html), document_(std::make_unique<IllustratedDocument>(html, pictures)), width_(width) {
  document_->setUndoRedoEnabled(false);
  document_->setUseDesignMetrics(true);
  document_->setDocumentMargin(0);
  document_->setIndentWidth(6 * unitsPerMm);
  document_->setDefaultFont(bodyFont());
  document_->setDefaultStyleSheet(css);
  document_->setHtml(htmlForQt(html));
  // The sheet has done its work once the text has its formats. Parsed, each text would keep it: some 70 KB, four
  // times the laid-out label itself, and 70 MB for a sheet of a thousand labels.
  document_->setDefaultStyleSheet(QString());
  layOut(1);
  const double needed = document_->size().width() * mmPerUnit_;
  if (needed > width + 0.5) layOut(width / needed);
}

void TextFlow::layOut(double scale) {
  mmPerUnit_ = scale / unitsPerMm;
  document_->setTextWidth(width_ / mmPerUnit_);
}

void TextFlow::shrinkTo(double room) {
  constexpr double smallest = 0.6;
  while (height() > room && mmPerUnit_ * unitsPerMm > smallest) layOut(mmPerUnit_ * unitsPerMm * 0.95);
}

double TextFlow::height() const { return isBlank() ? 0 : document_->size().height() * mmPerUnit_; }

bool TextFlow::isBlank() const { return document_->isEmpty(); }

std::vector<TextFlow::Break> TextFlow::breaks() const {
  std::vector<Break> found = pageBreaks(*document_, html_);
  for (Break& place : found) {
    place.y *= mmPerUnit_;
    if (auto& head = place.tableHead) head = Span{head->top * mmPerUnit_, head->bottom * mmPerUnit_};
  }
  return found;
}

void TextFlow::paint(QPainter& painter, Span span) const {
  const double overhang = unitsPerMm;
  const QRectF area(-overhang, span.top / mmPerUnit_, width_ / mmPerUnit_ + 2 * overhang, span.height() / mmPerUnit_);
  painter.save();
  painter.scale(mmPerUnit_, mmPerUnit_);
  painter.translate(0, -area.top());
  // The border above a table's first row reaches a little over the top of the flow.
  painter.setClipRect(area.adjusted(0, span.top == 0 ? -overhang : 0, 0, 0), Qt::IntersectClip);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, Qt::black);
  // Narrower than what shows, so that the neighbouring rows do not get into a PDF as hidden text.
  context.clip = area.adjusted(0, unitsPerMm / 2, 0, -unitsPerMm / 2);
  document_->documentLayout()->draw(&painter, context);
  painter.restore();
}

/*
 * Fills Mustache layouts from ReportData. The text is first rewritten so that section tags carry a
 * mark, then parsed once and kept for later Templates of the same text. While rendering, the
 * engine calls back into Context: get() evaluates a tag's name and filters, and push() and pop()
 * enter and leave the scope of a section or of one row in its list. Context writes the pictures
 * and unknown names it meets into the Template, where they add up over several calls of fill().
 */
#include "reports/layout/template.h"

#include <deque>
#include <kainjow/mustache.hpp>

#include "core/error.h"
#include "reports/layout/filters.h"
#include "reports/layout/markup.h"
#include "reports/layout/recent.h"

namespace mustache = kainjow::mustache;

namespace {

constexpr char sectionMark = '?';

/// Mustache wants an end tag to repeat the whole start tag and does not tell a context whether it asks for a section.
/// So `{{#rows | group x}} ... {{/rows}}` becomes `{{#?rows | group x}} ... {{/?rows | group x}}`.
QString withMarkedSections(const QString& text) {
  // Matches start tags, inverted start tags and end tags; plain {{name}} tags stay unmarked, which
  // is how get() tells the two apart.
  static const QRegularExpression sectionTag(R"(\{\{\s*([#^/])([^}]*)\}\})");
  const auto nameOf = [](const QString& tag) { return tag.section('|', 0, 0).trimmed(); };
  QStringList open;
  const QString marked = replaceMatches(text, sectionTag, [&](const QRegularExpressionMatch& match) {
    QString tag = match.captured(2).trimmed();
    if (match.captured(1) != "/") {
      open << tag;
    } else if (!open.isEmpty() && nameOf(open.last()) == nameOf(tag)) {
      // The end tag takes over the start tag with its filters, though only the names before the
      // first "|" are compared. As just the innermost open section is looked at, crossed sections
      // are an Error.
      tag = open.takeLast();
    } else {
      throw Error(QString("Zu {{/%1}} ist kein Abschnitt offen.").arg(tag));
    }
    return "{{" + match.captured(1) + sectionMark + tag + "}}";
  });
  if (!open.isEmpty()) throw Error(QString("Der Abschnitt {{#%1}} wird nicht geschlossen.").arg(open.last()));
  return marked;
}

}  // namespace

struct Template::Parsed {
  mustache::mustache engine;
};

/// Answers Mustache's questions from the ReportData, so that only what is printed gets formatted.
class Template::Context : public mustache::basic_context<std::string> {
 public:
  Context(Template& owner, const std::vector<ReportData>& scopes) : owner_(owner) {
    for (const ReportData& data : scopes) scopes_.push_back({.item = {data}});
  }

  // Relies on get() having just stored the section in the current scope. It is also called for an
  // inverted section over an empty list; that list then becomes the item, and names are found
  // further out.
  void push(const mustache::data* data) override {
    const Scope& outer = scopes_.back();
    const auto* rows = outer.section.as<ReportItem::List>();
    if (!rows || rows->empty()) return scopes_.push_back({.item = outer.section});
    // The answer holds one placeholder for each row, so the distance of the pointer from the first
    // is the row's index: the third placeholder gives index 2 and number 3.
    const size_t index = data - outer.answer.list_value().data();
    scopes_.push_back({.item = {(*rows)[index]}, .number = index + 1, .count = rows->size()});
  }
  void pop() override { scopes_.pop_back(); }

  const mustache::data* get(const std::string& tag) const override {
    const bool isSection = tag.starts_with(sectionMark);
    const QString expression = QString::fromStdString(tag).mid(isSection ? 1 : 0);
    Scope& scope = scopes_.back();
    if (!isSection) return &(scope.answer = mustache::data(html(expression).toStdString()));

    // An unknown name counts as an empty section and is not noted in unknownNames_, unlike one
    // that is to be printed.
    scope.section = evaluate(expression).value_or(ReportItem());
    const auto* rows = scope.section.as<ReportItem::List>();
    // Mustache needs only the number of rows to repeat the section; push() fetches the row itself,
    // so nothing is converted in advance.
    scope.answer = rows ? mustache::data(mustache::list(rows->size(), mustache::data(true)))
                        : mustache::data(scope.section.isFilled());
    return &scope.answer;
  }
  const mustache::data* get_partial(const std::string&) const override { return nullptr; }

 private:
  struct Scope {
    ReportItem item;
    /// The place of a row in its list, from 1.
    size_t number = 0;
    size_t count = 0;
    /// The section that was last asked for in this scope, and the last answer, which Mustache holds by its address.
    ReportItem section;
    mustache::data answer{false};
  };

  std::optional<ReportItem> findName(const QString& name) const {
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
      // Scopes that are no row have number 0 and are passed over, so inside {{#address}} within
      // the third row, @number is still 3.
      if (scope->number > 0) {
        if (name == "@number") return ReportItem{ReportItem::Scalar{scope->number}};
        if (name == "@first") return ReportItem{ReportItem::Scalar{scope->number == 1}};
        if (name == "@last") return ReportItem{ReportItem::Scalar{scope->number == scope->count}};
      }
      const auto* data = scope->item.as<ReportData>();
      if (auto found = data ? data->find(name) : std::nullopt) return found;
    }
    return std::nullopt;
  }

  // Only the first name is searched for through all scopes; the others must lie within what it
  // found. The walk stops at an empty item and returns it, so "customer.city" prints nothing for
  // an empty customer instead of being reported as unknown.
  std::optional<ReportItem> findPath(const QString& path) const {
    if (path == ".") return scopes_.back().item;
    const QStringList names = path.split('.');
    auto item = findName(names.front());
    for (const QString& name : names.mid(1)) {
      if (!item || !item->isFilled()) break;
      item = item->as<ReportData>() ? item->as<ReportData>()->find(name) : std::nullopt;
    }
    return item;
  }

  std::optional<ReportItem> evaluate(const QString& expression) const {
    const QStringList steps = expression.split('|');
    auto item = findPath(steps.front().trimmed());
    // Only when "or" is the first filter does an unknown name pass as empty, so that the filter
    // can supply a replacement. Otherwise the name remains unknown and no filter runs.
    if (!item && steps.value(1).simplified().section(' ', 0, 0) == "or") item = ReportItem();
    if (!item) return std::nullopt;
    for (const QString& step : steps.mid(1)) item = applyFilter(*item, step);
    return item;
  }

  QString html(const QString& expression) const {
    // Only the bare words are marks, and they take precedence over data of the same name.
    if (expression == "page") return pageNumberMark;
    if (expression == "pages") return pageCountMark;
    const auto item = evaluate(expression);
    if (!item) {
      const QString name = expression.section('|', 0, 0).trimmed();
      if (!owner_.unknownNames_.contains(name)) owner_.unknownNames_ << name;
      return {};
    }
    const auto* picture = item->as<ReportItem::Picture>();
    return picture ? imageTag(*picture) : escapedText(item->text());
  }

  QString imageTag(const ReportItem::Picture& picture) const {
    if (picture.image.isNull()) return {};
    const QString name = QString("picture:%1").arg(picture.image.cacheKey());
    owner_.pictures_[name] = picture.image;
    // Without a size of its own a picture counts 96 pixels to the inch: 192 pixels become 50.8 mm.
    const QSizeF size = picture.size.isValid() ? picture.size : QSizeF(picture.image.size()) * 25.4 / 96;
    // src has to stay the first attribute, since the document that loads the pictures searches for
    // exactly <img src="picture:...".
    return QString(R"(<img src="%1" width="%2mm" height="%3mm">)").arg(name).arg(size.width()).arg(size.height());
  }

  Template& owner_;
  // A deque, because Mustache keeps the address of an outer scope's answer while inner scopes are
  // pushed and popped; a vector would move the answers when it grows.
  mutable std::deque<Scope> scopes_;
};

/// Parsing a layout costs more than filling it, and a workstation prints the same few again and again.
std::shared_ptr<Template::Parsed> Template::parsed(const QString& text) {
  // One cache for each thread. A layout pushed out of it lives on as long as a Template still
  // shares it.
  thread_local Recent<std::shared_ptr<Parsed>> kept;
  return kept.of(text, [](const QString& layout) {
    auto parsed = std::make_shared<Parsed>(Parsed{{withMarkedSections(layout).toStdString()}});
    if (!parsed->engine.is_valid()) throw Error("Zu einem \"{{\" fehlt das \"}}\".");
    // html() has already escaped the data. Escaping again would double the entities and turn
    // picture tags and page marks into visible text.
    parsed->engine.set_custom_escape([](const std::string& html) { return html; });
    return parsed;
  });
}

Template::Template(const QString& text) : parsed_(parsed(text)) {}

Template::~Template() = default;

QString Template::fill(const std::vector<ReportData>& scopes) {
  Context context(*this, scopes);
  return QString::fromStdString(parsed_->engine.render(context));
}

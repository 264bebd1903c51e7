/*
 * Parses a device's XML into a tree of elements under a nameless root and answers slash-separated
 * paths against it. The parser keeps a stack of open elements; a search splits the path into steps
 * and narrows a list of elements level by level, and the other lookups all go through that search.
 * The tree does not change once it is parsed, and documents cut out of it share its ownership.
 */
#include "devices/hub/rules/xml_path.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include "formats/xml_nesting.h"

namespace devices {
namespace {

using Element = XmlDocument::Element;

/// An attribute that an element must have with that value.
struct Test {
  QString attribute;
  QString value;
};

/// One step of a path: an element name, and the attribute tests that it must pass, "DATA[@format='jpg'][@side='OD']".
struct Step {
  QString name;
  std::vector<Test> tests;
};

std::vector<Step> stepsOf(const QString& path) {
  static const QRegularExpression condition(R"(\[@([^=\]]+)=['"]([^'"]*)['"]\])");
  std::vector<Step> steps;
  // The path is cut at slashes before the tests are read, so a test value must not contain a
  // slash. Empty parts are dropped, which makes "/Data/Eye" and "Data/Eye" the same two steps.
  for (const QString& part : path.split('/', Qt::SkipEmptyParts)) {
    const QString trimmed = part.trimmed();
    const qsizetype bracket = trimmed.indexOf('[');
    Step step{(bracket < 0 ? trimmed : trimmed.left(bracket)).trimmed(), {}};
    for (const QRegularExpressionMatch& match : condition.globalMatch(trimmed))
      step.tests.push_back({match.captured(1).trimmed(), match.captured(2)});
    steps.push_back(step);
  }
  return steps;
}

// Element and attribute names match in any case, attribute values only exactly. A step without
// tests passes on its name alone.
bool fits(const Element& element, const Step& step) {
  if (element.name.compare(step.name, Qt::CaseInsensitive) != 0) return false;
  return std::ranges::all_of(step.tests, [&](const Test& test) {
    return std::ranges::any_of(element.attributes, [&](const auto& attribute) {
      return attribute.first.compare(test.attribute, Qt::CaseInsensitive) == 0 && attribute.second == test.value;
    });
  });
}

}  // namespace

QString xmlBreak(const QByteArray& bytes) {
  QXmlStreamReader reader(bytes);
  while (!reader.atEnd()) reader.readNext();
  if (!reader.hasError()) return {};
  return "Zeile " + QString::number(std::max<qint64>(reader.lineNumber(), 1));
}

std::optional<XmlDocument> XmlDocument::parse(const QByteArray& bytes) {
  // Runs on the raw bytes before any element is built: the children are owned through nested
  // pointers, so even destroying a tree recurses once per level.
  if (nestsTooDeep(bytes)) return std::nullopt;
  QXmlStreamReader reader(bytes);
  auto root = std::make_shared<Element>();
  // The elements open at this point, innermost last, with the nameless root at the bottom. The raw
  // pointers stay valid because moving a unique_ptr does not move its element.
  std::vector<Element*> open{root.get()};
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::DTD:
      // Predefined entities such as &amp; arrive as characters and do not end up here.
      case QXmlStreamReader::EntityReference: return std::nullopt;
      case QXmlStreamReader::StartElement: {
        auto element = std::make_unique<Element>();
        element->name = reader.name().toString();
        for (const QXmlStreamAttribute& attribute : reader.attributes())
          element->attributes.emplace_back(attribute.name().toString(), attribute.value().toString());
        Element* added = element.get();
        open.back()->children.push_back(std::move(element));
        open.push_back(added);
        break;
      }
      case QXmlStreamReader::EndElement: open.pop_back(); break;
      // The reader may deliver one text in several pieces, so they are appended. Text inside a
      // child goes to the child, not to its parent.
      case QXmlStreamReader::Characters: open.back()->text += reader.text(); break;
      default: break;
    }
  }
  // An error ends the loop as well, so a tree built up to a break is dropped here instead of being
  // returned half read.
  if (reader.hasError() || root->children.empty()) return std::nullopt;
  XmlDocument document;
  document.root_ = std::move(root);
  return document;
}

std::vector<const Element*> XmlDocument::find(const QString& path) const {
  // The search starts at the nameless root, so the first step is matched against the top element.
  // A path without steps yields the root itself.
  std::vector<const Element*> level{root_.get()};
  for (const Step& step : stepsOf(path)) {
    std::vector<const Element*> next;
    for (const Element* element : level) {
      for (const auto& child : element->children)
        if (fits(*child, step)) next.push_back(child.get());
    }
    level = std::move(next);
  }
  return level;
}

QString XmlDocument::text(const QString& path) const {
  const auto found = find(path);
  return found.empty() ? QString() : found.front()->text.trimmed();
}

bool XmlDocument::has(const QString& path) const { return !find(path).empty(); }

std::vector<QString> XmlDocument::texts(const QString& path) const {
  std::vector<QString> result;
  for (const Element* element : find(path)) result.push_back(element->text.trimmed());
  return result;
}

QString XmlDocument::attribute(const QString& path, const QString& name) const {
  const auto found = find(path);
  if (found.empty()) return {};
  for (const auto& [key, value] : found.front()->attributes)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

std::vector<XmlDocument> XmlDocument::each(const QString& path) const {
  std::vector<XmlDocument> documents;
  for (const Element* element : find(path)) {
    XmlDocument below;
    // Points at the element but shares ownership of the whole tree, so the result may outlive this
    // document. After each("/Data/Eye"), the path "Sphere" starts below that Eye.
    below.root_ = std::shared_ptr<const Element>(root_, element);
    documents.push_back(std::move(below));
  }
  return documents;
}

}  // namespace devices

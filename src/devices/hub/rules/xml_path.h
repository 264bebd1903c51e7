#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace devices {

/// A device's XML result, read once and asked by paths such as "/Data/R/NT/CorrectedIOP/Corrected/mmHg" or
/// "Refraction/Eye[@side='R']/Sphere"; a step may have several tests, "DATA[@format='jpg'][@side='OD']". A document
/// with a DTD is refused, so that no entity of its own and no outside file can change what is read, and so is one that
/// nests deeper than a real file (`nestsTooDeep`).
/// Where bytes that are no well-formed XML break off ("Zeile 3"); empty for a well-formed document.
QString xmlBreak(const QByteArray& bytes);

class XmlDocument {
 public:
  /// Nothing when the bytes are no well-formed XML, declare a DTD or nest too deep.
  static std::optional<XmlDocument> parse(const QByteArray& bytes);

  /// The text of the first element on the path; empty when there is none.
  QString text(const QString& path) const;
  bool has(const QString& path) const;
  /// The texts of all elements on the path.
  std::vector<QString> texts(const QString& path) const;
  /// An attribute of the first element on the path.
  QString attribute(const QString& path, const QString& name) const;
  /// Each element on the path as a document of its own, whose paths start below it.
  std::vector<XmlDocument> each(const QString& path) const;

  struct Element {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    QString text;
    std::vector<std::unique_ptr<Element>> children;
  };
  /// The elements on the path, in document order.
  std::vector<const Element*> elements(const QString& path) const { return find(path); }

 private:
  std::vector<const Element*> find(const QString& path) const;

  std::shared_ptr<const Element> root_;
};

}  // namespace devices

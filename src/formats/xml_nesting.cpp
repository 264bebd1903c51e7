/*
 * Walks through XML as a stream, counting open elements, so the check itself needs neither a tree
 * nor recursion; both public overloads hand their reader to the same loop.
 */
#include "formats/xml_nesting.h"

#include <QXmlStreamReader>

namespace {

bool nestsTooDeep(QXmlStreamReader& reader) {
  int depth = 0;
  // An XML error also ends the stream, so broken input answers false unless an element was too
  // deep before it.
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        // The root counts as level 1: level 256 passes, 257 ends the walk.
        if (++depth > deepestXml) return true;
        break;
      case QXmlStreamReader::EndElement: --depth; break;
      default: break;
    }
  }
  return false;
}

}  // namespace

bool nestsTooDeep(const QByteArray& xml) {
  QXmlStreamReader reader(xml);
  return nestsTooDeep(reader);
}

bool nestsTooDeep(const QString& xml) {
  QXmlStreamReader reader(xml);
  return nestsTooDeep(reader);
}

QString tooDeepRefusal(const QString& what) {
  return QString(
             "%1 ist tiefer verschachtelt, als eine echte Datei es je ist (mehr als %2 Ebenen), und wird nicht "
             "gelesen.")
      .arg(what)
      .arg(deepestXml);
}

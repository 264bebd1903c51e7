#pragma once

#include <QByteArray>
#include <QString>

// A file from outside chooses how deep its elements nest. Every reader of XML from outside asks here before it reads,
// so that none builds a tree or descends by recursion deeper than a real file ever goes.

/// Deeper than any file that a device, a maker or a service writes, and shallow enough for any reader's recursion.
inline constexpr int deepestXml = 256;

/// Whether an element lies deeper than `deepestXml`. The answer comes at the first such element, so a hostile file
/// costs no more than its first few hundred elements; XML that is not well formed before that is no concern here.
bool nestsTooDeep(const QByteArray& xml);
bool nestsTooDeep(const QString& xml);

/// The refusal of such a file, "Die Antwort … ist tiefer verschachtelt, …", for the reader's name of it.
QString tooDeepRefusal(const QString& what);

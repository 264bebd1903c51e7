#pragma once

#include <QStringList>

// Names that a shop's customers, staff and suppliers really have or that are typed by mistake, and that try to break
// the records of a file for another program: quotes, the formats' separators and escape characters, line breaks and a
// tab, umlauts, accents typed after their letters (as some systems deliver them), a letter beyond Windows-1252, one
// beyond sixteen bits, and one longer than any field.

/// The name that every writer must handle like them.
inline const QString plainName = "Huber";

inline const QStringList hostileNames{"\"Hans\" O'Brien",
                                      "Huber;Maier",
                                      "Wer?",
                                      "Huber+Söhne:Linz",
                                      "Zeile\r\nSPH=9.00;9.00",
                                      "Zeile\nzwei",
                                      "Zeile\rzwei",
                                      "Tab\tStopp",
                                      "Müßig Öhlböck Ärztin",
                                      "Kowalski Michał",
                                      "Anna 😀 Berg",
                                      QString("Langer Name ").repeated(17).left(200),
                                      "?'+:;\"\r\n\tł😀ÄÖÜß",
                                      "Rene\u0301 Mu\u0308ller"};

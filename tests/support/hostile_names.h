#pragma once

#include <QStringList>

// Names that a shop's customers, staff and suppliers really have or that are typed by mistake, and that try to break
// the records of a file for another program: quotes, the formats' separators and escape characters, line breaks and a
// tab, umlauts, accents typed after their letters (as some systems deliver them), a letter beyond Windows-1252, one
// beyond sixteen bits, and one longer than any field; right-to-left text, a zero-width joiner, Chinese letters beyond
// sixteen bits, names of blanks only (also those that are no ASCII blank), texts that a spreadsheet would run as a
// formula, and the capital sharp s.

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
                                      "Rene\u0301 Mu\u0308ller",
                                      "محمد العلي",
                                      "Famili\u200De 👨\u200D👩\u200D👧",
                                      "𠮷野 𩸽",
                                      "   ",
                                      "\u00A0\u2003\u3000",
                                      "=2+5",
                                      "+43 664 1234",
                                      "-1+1",
                                      "@SUM(1)",
                                      "GROẞ STRAẞE"};

#pragma once

#include <QString>

// Rewrites a layout's HTML and style sheets so that QTextDocument shows what their author means: lengths in mm, pt and
// px become layout units, tables fill the width unless they name one, and headings take their size from the style.

/// Text is laid out in these units, whatever the screen or the printer.
inline constexpr double unitsPerMm = 20;
/// The `userState` of a block that is a heading.
inline constexpr int headingState = 1;

QString styleForQt(const QString& css);
QString htmlForQt(QString html);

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
/// The rules of a style sheet less those that name a class which the HTML has nowhere, so that they cannot apply.
/// QTextDocument tries every rule of its style sheet on every element and on each of the element's ancestors, so the
/// long sheet that all layouts share costs a list of many rows more than its text does. A sheet with comments,
/// at-rules, or selectors with quotes, attributes or negations is kept whole.
QString rulesThatCanApply(const QString& css, const QString& html);

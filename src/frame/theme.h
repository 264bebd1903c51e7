#pragma once

#include <QColor>
#include <QIcon>

#include "core/colours.h"

class QWidget;

/// The colours in which the windows are drawn at present.
const ShopColours& theme();
/// Gives all windows these colours and the program's font.
void setTheme(const ShopColours& colours);

/// A picture `bitmaps/<name>.svg` of the program folder, else the Bootstrap icon of that name, drawn in a colour.
/// Before the installation is known, only the latter.
QIcon icon(const QString& name, const QColor& colour = theme().gnBlue03);

/// Gives one widget colours of its own; an invalid colour is that of the theme.
void setColours(QWidget* widget, const QColor& background, const QColor& text = {});
/// Chooses how the style sheet draws the widget; the roles are those in theme.cpp.
void setRole(QWidget* widget, const char* role);
/// After a property has changed on which the style sheet depends.
void restyle(QWidget* widget);

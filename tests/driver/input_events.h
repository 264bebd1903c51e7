#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// Keys and clicks for one widget. In a list or memo the position is one in its viewport.

void sendKey(QWidget* widget, QKeyCombination key, const QString& text = {});
void sendClick(QWidget* widget, QPoint position, Qt::MouseButton button = Qt::LeftButton);
void sendDoubleClick(QWidget* widget, QPoint position);
void sendRightClick(QWidget* widget, QPoint position);
/// Presses the left button at one point, moves to the other with it held and lets go there.
void sendDrag(QWidget* widget, QPoint from, QPoint to);

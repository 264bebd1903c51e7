#pragma once

class QPainter;
class QRect;
class QWidget;

// The panels of the main window that only show something.

namespace launcher {

/// Today's calendar sheet.
QWidget* datePanel();
/// The address of the present branch.
QWidget* branchPanel();
/// For the command bar: for which branch the program works.
QWidget* branchCaption();

/// Fills a rounded area with a gradient of the branch's colours.
void paintBranchColours(QPainter& painter, const QRect& area, int radius);

}  // namespace launcher

#pragma once

#include <QString>

/// Shows a PDF file, a picture, a web page or a text in the view window, and any other document in the program that the
/// system has for it. False, after a message, when the file is missing or cannot be shown.
bool showDocument(const QString& storedPath);

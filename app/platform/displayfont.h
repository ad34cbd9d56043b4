// Fonts applied to widgets and rotated text on a painter.
#pragma once

#include <QString>

class QPainter;
class QPointF;
class QWidget;

namespace kovra {

class Messages;
struct Settings;

// Gives the history box the display font of the settings (name, size, bold,
// italic). A font this machine does not have shows "Invalid font selection:"
// and the name (title: the current Error title) and leaves the box's font as it was.
bool ApplyDisplayFont(QWidget& historyBox, const Settings& settings, Messages& messages);

// Draws text at `at` turned counterclockwise by `angleDegrees` (90 reads bottom
// to top), in `fontName` with a height of 1.5 x `fontSize` device pixels; the
// painter's font and transformation are restored afterwards.
void DrawRotatedText(QPainter& painter, const QPointF& at, const QString& fontName, const QString& text,
                     double angleDegrees, double fontSize);

}  // namespace kovra

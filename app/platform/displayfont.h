// Fonts applied to widgets and rotated text on a painter.
#pragma once

#include <QFont>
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

// The font of text drawn at an angle: `fontName` when installed, else the face
// that stands in for it (Liberation Sans, DejaVu Sans, the system's general
// font), normal weight, 1.5 x `fontSize` pixels high on a 96-dpi screen (and as
// large on any other device).
QFont RotatedTextFont(const QString& fontName, double fontSize);

// Draws text in RotatedTextFont turned counterclockwise by `angleDegrees`
// (rounded to a tenth; 90 reads bottom to top), with the top-left corner of its
// unturned line at `at`: at 90 degrees the text lies right of and above `at`.
// The painter's font and transformation are restored afterwards.
void DrawRotatedText(QPainter& painter, const QPointF& at, const QString& fontName, const QString& text,
                     double angleDegrees, double fontSize);

}  // namespace kovra

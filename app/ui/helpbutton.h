// A window's help: the topic F1 opens at a control, and the Help buttons that show a topic.
#pragma once

#include <QPushButton>
#include <QString>
#include <optional>

#include "app/shell/helptopic.h"

class QWidget;

namespace kovra {

class Messages;

// The topic F1 opens at `widget` and at the controls within it that name none of their own.
void SetHelpTopic(QWidget& widget, HelpTopic topic);

// The topic set on `widget` itself, if any.
std::optional<HelpTopic> HelpTopicOf(const QWidget& widget);

// A push button that shows `topic` when clicked. It is a plain button: the
// caller gives it the default-button behaviour of its other buttons.
QPushButton* HelpButton(HelpTopic topic, const char* objectName,
                        const QString& caption = QStringLiteral("Help"));

// The one rule of a window's Help button: it opens the window's own help page
// (the topic the window set on itself, read when clicked), or, where the
// window's topic has no page of its own, shows the hint to press F1. A plain
// button like HelpButton's.
QPushButton* WindowHelpButton(const char* objectName, Messages& messages);

// Whether `topic` has a help page of its own, other than the contents.
bool HasOwnHelpPage(std::optional<HelpTopic> topic);

}  // namespace kovra

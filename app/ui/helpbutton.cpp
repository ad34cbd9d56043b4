// Help topics held by widgets, and the Help buttons.
#include "app/ui/helpbutton.h"

#include <QVariant>
#include <QWidget>

namespace kovra {

namespace {
// The property F1 reads on the focused control and its parents.
constexpr const char* kHelpTopicProperty = "helpContext";
}  // namespace

void SetHelpTopic(QWidget& widget, HelpTopic topic) {
  widget.setProperty(kHelpTopicProperty, static_cast<int>(topic));
}

std::optional<HelpTopic> HelpTopicOf(const QWidget& widget) {
  const QVariant value = widget.property(kHelpTopicProperty);
  if (!value.isValid()) return std::nullopt;
  return static_cast<HelpTopic>(value.toInt());
}

QPushButton* HelpButton(HelpTopic topic, const char* objectName, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QString::fromLatin1(objectName));
  QObject::connect(button, &QPushButton::clicked, [topic] { ShowHelpTopic(topic); });
  return button;
}

}  // namespace kovra

// Help topics held by widgets, and the Help buttons.
#include "app/ui/helpbutton.h"

#include <QVariant>
#include <QWidget>

#include "app/shell/helpmap.h"
#include "app/shell/messages.h"

namespace kovra {

namespace {
// The property F1 reads on the focused control and its parents.
constexpr const char* kHelpTopicProperty = "helpContext";
}  // namespace

// The topic is stored as an int in a dynamic property; HelpTopicOf converts it back.
void SetHelpTopic(QWidget& widget, HelpTopic topic) {
  widget.setProperty(kHelpTopicProperty, static_cast<int>(topic));
}

std::optional<HelpTopic> HelpTopicOf(const QWidget& widget) {
  const QVariant value = widget.property(kHelpTopicProperty);
  // Only the widget's own property is read; parents are not searched here.
  if (!value.isValid()) return std::nullopt;
  return static_cast<HelpTopic>(value.toInt());
}

QPushButton* HelpButton(HelpTopic topic, const char* objectName, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QString::fromLatin1(objectName));
  // The connection has no context object, so it lasts as long as the button.
  QObject::connect(button, &QPushButton::clicked, [topic] { ShowHelpTopic(topic); });
  return button;
}

bool HasOwnHelpPage(std::optional<HelpTopic> topic) {
  // No topic at all, and a topic whose page is the contents page, both count as having no page of
  // its own.
  return topic && HelpPageFor(*topic) != kHelpContentsPage;
}

QPushButton* WindowHelpButton(const char* objectName, Messages& messages) {
  auto* button = new QPushButton(QStringLiteral("Help"));
  button->setObjectName(QString::fromLatin1(objectName));
  QObject::connect(button, &QPushButton::clicked, button, [button, &messages] {
    // The topic is read from the button's top-level window at click time, so a topic set after the
    // button was made still counts.
    const std::optional<HelpTopic> topic = HelpTopicOf(*button->window());
    if (HasOwnHelpPage(topic))
      ShowHelpTopic(*topic);
    else
      messages.ShowF1HelpHint();
  });
  return button;
}

}  // namespace kovra

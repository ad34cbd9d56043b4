// Message boxes drawn with QMessageBox, over the window the user works in
// (DialogParent; the main window given here is the last choice), with the
// default button the style names.
#pragma once

#include "app/shell/messages.h"

class QWidget;

namespace kovra {

class QtMessagePresenter : public MessagePresenter {
public:
  explicit QtMessagePresenter(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  int Present(const std::string& prompt, int style, const std::string& title) override;

private:
  QWidget* parent_;
};

}  // namespace kovra

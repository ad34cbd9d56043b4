// "Resource Files": the nine reference documents, three by three, each opened
// with the desktop's viewer.
#pragma once

#include <QDialog>
#include <string>

#include "app/shell/helpmenu.h"

namespace kovra {

class MessagePresenter;

class frmResource : public QDialog {
public:
  // `documentFolder`: where the documents are shipped; `open` shows one.
  frmResource(std::string documentFolder, MessagePresenter& presenter, std::string appTitle,
              DocumentOpener open, QWidget* parent = nullptr);

  void View(int index);  // cmdView_Click

private:
  std::string documentFolder_;
  MessagePresenter& presenter_;
  std::string appTitle_;
  DocumentOpener open_;
};

}  // namespace kovra

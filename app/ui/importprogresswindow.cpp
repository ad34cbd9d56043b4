#include "app/ui/importprogresswindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/dialogbuttons.h"

namespace kovra {

ImportProgressWindow::ImportProgressWindow(const QString& workbookName, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmImportProgress"));
  setWindowTitle(QStringLiteral("Import Workbook"));
  SetHelpTopic(*this, HelpTopic::kOptions);
  auto* source = new QLabel(QStringLiteral("Importing case histories from: ") + workbookName);
  source->setWordWrap(true);
  progress_ = new QLabel;
  progress_->setObjectName(QStringLiteral("lblProgress"));
  auto* cancel = DialogButton("cmdCancel", QStringLiteral("Cancel"), true);
  connect(cancel, &QPushButton::clicked, this, &ImportProgressWindow::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source);
  layout->addWidget(progress_);
  layout->addLayout(buttons);
  setMinimumWidth(360);
}

// Once a Cancel was taken the window says so until the import has stopped.
void ImportProgressWindow::SetProgress(const QString& text) {
  progress_->setText(cancelRequested_ ? text + QStringLiteral("  (canceling)") : text);
  shown_ = text;
}

// The import closes the window when it has stopped; until then the window stays.
void ImportProgressWindow::reject() {
  cancelRequested_ = true;
  SetProgress(shown_);
}

}  // namespace kovra

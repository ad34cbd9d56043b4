// "Resource Files": the nine reference documents.
#include "app/ui/frmresource.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/ui/helpbutton.h"

namespace kovra {

frmResource::frmResource(std::string documentFolder, MessagePresenter& presenter, std::string appTitle,
                         DocumentOpener open, QWidget* parent)
    : QDialog(parent),
      documentFolder_(std::move(documentFolder)),
      presenter_(presenter),
      appTitle_(std::move(appTitle)),
      open_(std::move(open)) {
  setObjectName("frmResource");
  SetHelpTopic(*this, HelpTopic::kUpdates);
  setWindowTitle("Resource Files");
  auto* grid = new QGridLayout;
  // Three buttons go in each row: index i goes to row i / 3, column i % 3, so index 4 lands in row
  // 1, column 1.
  const auto& documents = ReferenceDocuments();
  for (int i = 0; i < static_cast<int>(documents.size()); ++i) {
    auto* button = new QPushButton(documents[i].title, this);
    button->setObjectName(QString("cmdView_%1").arg(i));
    // With auto-default off, Enter presses OK rather than the document button that has focus.
    button->setAutoDefault(false);
    button->setMinimumSize(190, 48);
    grid->addWidget(button, i / 3, i % 3);
    // i is captured by value, so each button keeps its own index.
    connect(button, &QPushButton::clicked, this, [this, i] { View(i); });
  }
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Command1");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(bottom);
}

void frmResource::View(int index) {
  const auto& documents = ReferenceDocuments();
  // An index outside the document list does nothing.
  if (index < 0 || index >= static_cast<int>(documents.size())) return;
  // The folder and the document's file name are joined with a separator, e.g. "docs" and
  // "guide.pdf" give "docs/guide.pdf".
  const std::string path = (std::filesystem::path(documentFolder_) / documents[index].file).string();
  OpenReferenceDocument(path, presenter_, appTitle_, open_);
}

}  // namespace kovra

// Drive and folder lists.
#include "app/ui/foldertree.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QStorageInfo>
#include <QTreeView>

namespace kovra {

QStringList DriveRoots() {
  // The root and the home folder come first; a mounted volume whose root is already in the list is
  // not added again.
  QStringList roots{QStringLiteral("/"), QDir::homePath()};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = volume.rootPath();
    const QByteArray type = volume.fileSystemType();
    const bool system = type == "proc" || type == "sysfs" || type == "tmpfs" || type == "devtmpfs" ||
                        type == "overlay" || type == "squashfs";
    bool systemFolder = false;
    // This is a prefix match on the mount point, so any volume mounted anywhere under these system
    // folders is left out.
    for (const char* prefix : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot"})
      systemFolder = systemFolder || root.startsWith(QLatin1String(prefix));
    if (roots.contains(root) || system || systemFolder) continue;
    roots << root;
  }
  return roots;
}

QString DriveOf(const QStringList& roots, const QString& folder) {
  QString best = QStringLiteral("/");
  for (const QString& root : roots) {
    // The separator is added before matching so that root "/media/a" does not claim "/media/ab/x".
    // The longest matching root wins: with roots "/" and "/home/u", "/home/u/docs" gives
    // "/home/u".
    const QString prefix = root.endsWith('/') ? root : root + '/';
    if ((folder == root || folder.startsWith(prefix)) && root.size() > best.size()) best = root;
  }
  return best;
}

QFileSystemModel* MakeFolderTree(QTreeView* view) {
  // The model is parented to the view, so it is deleted together with the view.
  auto* model = new QFileSystemModel(view);
  model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model->setRootPath(QStringLiteral("/"));
  view->setModel(model);
  for (int column = 1; column < model->columnCount(); ++column) view->hideColumn(column);
  view->header()->hide();
  // Folders load in the background: the chosen one is scrolled into view again
  // once the folders around it are there.
  QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
    if (view->currentIndex().isValid())
      view->scrollTo(view->currentIndex(), QAbstractItemView::PositionAtCenter);
  });
  return model;
}

void RevealFolder(QTreeView* view, QFileSystemModel* model, const QString& folder) {
  // A folder the model does not know gives an invalid index: no parent is expanded and the tree is
  // left with no current folder.
  const QModelIndex index = model->index(folder);
  for (QModelIndex above = index.parent(); above.isValid(); above = above.parent()) view->expand(above);
  view->setCurrentIndex(index);
  view->expand(index);
  view->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

}  // namespace kovra

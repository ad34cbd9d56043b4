// The drive and folder lists of the folder dialog and the file browser: the
// drives of this system and a folder tree that shows a chosen folder.
#pragma once

#include <QString>
#include <QStringList>

class QFileSystemModel;
class QTreeView;

namespace kovra {

// The drives a user may browse: the root, the home folder and every mounted
// volume that holds files (system and pseudo file systems left out).
QStringList DriveRoots();

// The drive of `roots` that holds the folder (the longest matching root).
QString DriveOf(const QStringList& roots, const QString& folder);

// A folder tree of folders only, rooted at "/", its one column shown.
QFileSystemModel* MakeFolderTree(QTreeView* view);

// Selects the folder in the tree with every folder above it expanded, and keeps
// it in view while the model loads the folders in the background.
void RevealFolder(QTreeView* view, QFileSystemModel* model, const QString& folder);

}  // namespace kovra

#include "platform/japanese_file_list.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace umbrane {
namespace {

// The columns of Qt's file system model.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// The type column's words come from the icon provider, so the model sorts by the words it
// shows. Qt's provider takes a file's type from the MIME database in the machine's language;
// a file is named here by its suffix instead, as a Japanese desktop names a file it does not
// know. Called on the model's own thread as well: it reads nothing but its argument.
class JapaneseTypeIconProvider : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override {
    if (info.isRoot()) return QStringLiteral("ドライブ");
    if (info.isDir()) return QStringLiteral("フォルダー");
    if (info.isFile()) {
      const QString suffix = info.suffix();
      return suffix.isEmpty() ? QStringLiteral("ファイル") : suffix.toUpper() + QStringLiteral(" ファイル");
    }
    if (info.isSymLink()) return QStringLiteral("ショートカット");  // a link that leads nowhere
    return QStringLiteral("不明");
  }
};

// Sizes and dates written in Japanese over Qt's model, which writes them in the machine's
// locale. Sorting stays the model's own, by the numbers and times themselves.
class JapaneseSizesAndDates : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr) return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
      case kSizeColumn:
        // A folder has no size to show.
        if (files->isDir(source)) break;
        return QLocale(QLocale::Japanese, QLocale::Japan).formattedDataSize(files->size(source));
      case kDateColumn:
        return files->lastModified(source).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
      default: break;
    }
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

void ListFilesInJapanese(QFileDialog& dialog) {
  // The provider serves every dialog and is used on the models' own threads; it is never
  // destroyed, so no model can outlive it.
  static JapaneseTypeIconProvider* const provider = new JapaneseTypeIconProvider;
  dialog.setIconProvider(provider);
  dialog.setProxyModel(new JapaneseSizesAndDates(&dialog));  // the dialog owns it
  if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    for (int column : {kSizeColumn, kTypeColumn, kDateColumn}) {
      details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
  }
}

}  // namespace umbrane

#pragma once

#include "app/database/daos/recipedao.h"
#include "app/ui/screens/recipe/editor/editorrules.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

namespace bw {

// The ingredient lines and headings of one open editor, keyed by line id. A row carries its linked
// sub-recipes for the view; the links themselves are the editor's, read from the database.
class EditorLinesModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY rowsChanged FINAL)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TextRole,
        IsHeaderRole,
        // The linked recipes of a line, each { id, title, imagePath, courseId, categoryId }; none for a
        // heading.
        LinksRole,
    };
    Q_ENUM(Role)

    explicit EditorLinesModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<editor::EditorLine> &rows() const;
    void replaceRows(QList<editor::EditorLine> rows);
    void append(editor::EditorLine line);
    void setLinks(IngredientLinksMap links);
    [[nodiscard]] const IngredientLinksMap &links() const;

    Q_INVOKABLE void setRowText(int row, const QString &text);
    Q_INVOKABLE void setRowHeader(int row, bool isHeader);
    Q_INVOKABLE void removeRow(int row);
    // The new index counts positions before the line is taken out.
    Q_INVOKABLE void moveRow(int from, int to);
    // Where a drag of the row at from ends: the vertical middles of the rows as they stand, and the
    // dragged row's middle now.
    Q_INVOKABLE [[nodiscard]] int dropPosition(const QVariantList &rowMiddles, int from, double draggedMiddle) const;

Q_SIGNALS:
    void rowsChanged();

private:
    [[nodiscard]] QVariantList linksOf(const editor::EditorLine &line) const;

    QList<editor::EditorLine> m_rows;
    IngredientLinksMap m_links;
};

} // namespace bw

/*
 * Presents the editor's lines to a view as a flat list model, with the recipe links of each line
 * looked up by line id. Rows and links are stored apart, so links stay with their line when it
 * moves. Changes to the rows are announced through the model's own signals for the view, then
 * through rowsChanged; calls with a row out of range or without effect emit nothing.
 */
#include "app/ui/screens/recipe/editor/editorlinesmodel.h"

#include "app/ui/widgets/instructions/steprules.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw {

using editor::EditorLine;

EditorLinesModel::EditorLinesModel(QObject *parent) : QAbstractListModel(parent)
{
}

int EditorLinesModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root index has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariantList EditorLinesModel::linksOf(const EditorLine &line) const
{
    QVariantList links;
    // A header reports no links even if m_links holds some for its id; they show again once it is
    // an ordinary line.
    if (line.isHeader) {
        return links;
    }
    for (const RecipeLinkInfo &link : m_links.value(line.id)) {
        links.append(QVariantMap {
            { u"id"_s, link.recipe.id() },
            { u"title"_s, link.recipe.title() },
            { u"imagePath"_s, link.recipe.imagePath().value_or(QString()) },
            { u"courseId"_s, link.recipe.courseId().value_or(QString()) },
            { u"categoryId"_s, link.recipe.categoryId().value_or(QString()) },
        });
    }
    return links;
}

QVariant EditorLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const EditorLine &line = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return line.id;
    case TextRole:
        return line.text;
    case IsHeaderRole:
        return line.isHeader;
    case LinksRole:
        return linksOf(line);
    default:
        return {};
    }
}

QHash<int, QByteArray> EditorLinesModel::roleNames() const
{
    // Views refer to the roles by these names, so a changed name has to change there too.
    return { { IdRole, "lineId" }, { TextRole, "lineText" }, { IsHeaderRole, "isHeader" }, { LinksRole, "links" } };
}

const QList<EditorLine> &EditorLinesModel::rows() const
{
    return m_rows;
}

void EditorLinesModel::replaceRows(QList<EditorLine> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT rowsChanged();
}

void EditorLinesModel::append(EditorLine line)
{
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(std::move(line));
    endInsertRows();
    Q_EMIT rowsChanged();
}

void EditorLinesModel::setLinks(IngredientLinksMap links)
{
    m_links = std::move(links);
    // Without rows there is no valid first or last index to report. Links are not part of the
    // rows, so rowsChanged is not emitted.
    if (!m_rows.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { LinksRole });
    }
}

const IngredientLinksMap &EditorLinesModel::links() const
{
    return m_links;
}

void EditorLinesModel::setRowText(int row, const QString &text)
{
    // An equal text ends here, so a field that writes back the text it was just given sets off no
    // further signals.
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).text == text) {
        return;
    }
    m_rows[row].text = text;
    Q_EMIT dataChanged(index(row), index(row), { TextRole });
    Q_EMIT rowsChanged();
}

void EditorLinesModel::setRowHeader(int row, bool isHeader)
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).isHeader == isHeader) {
        return;
    }
    m_rows[row].isHeader = isHeader;
    // The links role changes too, because linksOf depends on the header flag.
    Q_EMIT dataChanged(index(row), index(row), { IsHeaderRole, LinksRole });
    Q_EMIT rowsChanged();
}

void EditorLinesModel::removeRow(int row)
{
    if (row < 0 || row >= m_rows.size()) {
        return;
    }
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    Q_EMIT rowsChanged();
}

int EditorLinesModel::dropPosition(const QVariantList &rowMiddles, int from, double draggedMiddle) const
{
    QList<double> middles;
    middles.reserve(rowMiddles.size());
    for (const QVariant &middle : rowMiddles) {
        middles.append(middle.toDouble());
    }
    return instructions::dropPosition(middles, from, draggedMiddle);
}

void EditorLinesModel::moveRow(int from, int to)
{
    if (from < 0 || from >= m_rows.size()) {
        return;
    }
    // Moved on a copy first: beginMoveRows must run before m_rows changes and needs the final
    // position, which is known only after moveLine.
    QList<EditorLine> moved = m_rows;
    editor::moveLine(moved, from, to);
    const QString id = m_rows.at(from).id;
    int destination = 0;
    // Relies on moveLine keeping the line in the list and on ids being unique; the loop has no
    // other end.
    while (moved.at(destination).id != id) {
        ++destination;
    }
    if (destination == from) {
        return;
    }
    // Qt counts the destination before the row is taken out, so a move down needs one more: from 1
    // to 3 passes 4, while from 3 to 1 passes 1. It refuses a move onto the same place, which the
    // return above rules out.
    beginMoveRows({}, from, from, {}, destination > from ? destination + 1 : destination);
    m_rows = std::move(moved);
    endMoveRows();
    Q_EMIT rowsChanged();
}

} // namespace bw

#include "moc_editorlinesmodel.cpp"

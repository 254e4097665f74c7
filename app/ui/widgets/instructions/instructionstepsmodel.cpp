/*
 * Keeps the rows of an instructions editor and tells views about each kind of change. m_places
 * runs beside m_rows, one computed place per row, and follows every insertion, removal and move.
 * Edits end in rowsEdited(), which announces the rows and their counts. In text mode the same
 * content is edited as one text, and setText() parses it back into rows on each call. Selection is
 * a list of ids, so it survives a reorder of the rows, and selection mode is simply that list
 * being non-empty.
 */
#include "app/ui/widgets/instructions/instructionstepsmodel.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace bw {

using instructions::EditorStep;

InstructionStepsModel::InstructionStepsModel(QObject *parent) : QAbstractListModel(parent)
{
}

void InstructionStepsModel::setClocks(Clock millis, MicrosClock micros)
{
    m_millis = std::move(millis);
    m_micros = std::move(micros);
}

qint64 InstructionStepsModel::nowMillis() const
{
    return m_millis ? m_millis() : QDateTime::currentMSecsSinceEpoch();
}

// The fallback counts in microseconds but moves in whole milliseconds: 1500 ms gives 1500000.
qint64 InstructionStepsModel::nowMicros() const
{
    return m_micros ? m_micros() : QDateTime::currentMSecsSinceEpoch() * 1000;
}

int InstructionStepsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant InstructionStepsModel::data(const QModelIndex &index, int role) const
{
    // This check covers m_places too, which is read at the same index, so both lists must be
    // equally long whenever a view can ask.
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const EditorStep &row = m_rows.at(index.row());
    const instructions::StepPlace &place = m_places.at(index.row());
    switch (role) {
    case IdRole:
        return row.id;
    case TextRole:
        return row.text;
    case ImagePathRole:
        return row.imagePath.value_or(QString());
    case IsHeaderRole:
        return row.isHeader;
    case NumberRole:
        return place.number;
    case GroupedRole:
        return place.grouped;
    case LastInGroupRole:
        return place.lastInGroup;
    case SelectedRole:
        return m_selected.contains(row.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> InstructionStepsModel::roleNames() const
{
    return {
        { IdRole, "stepId" },
        { TextRole, "stepText" },
        { ImagePathRole, "imagePath" },
        { IsHeaderRole, "isHeader" },
        { NumberRole, "stepNumber" },
        { GroupedRole, "grouped" },
        { LastInGroupRole, "lastInGroup" },
        { SelectedRole, "selected" },
    };
}

const QList<EditorStep> &InstructionStepsModel::rows() const
{
    return m_rows;
}

QString InstructionStepsModel::idAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).id : QString();
}

// The rows are stored before the places are computed, since stepPlace() reads the whole list. The
// selection is dropped with the old rows, and in text mode the text and m_written are rebuilt, or
// the text would still describe the old rows.
void InstructionStepsModel::replaceRows(QList<EditorStep> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_places.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        m_places.append(instructions::stepPlace(m_rows, i));
    }
    endResetModel();
    setSelection({});
    if (m_textMode) {
        m_written = instructions::writtenRows(m_rows);
        m_text = instructions::stepsAsText(m_rows);
        Q_EMIT textChanged();
    }
    rowsEdited();
}

void InstructionStepsModel::rowsEdited()
{
    Q_EMIT rowsChanged();
    Q_EMIT countsChanged();
}

// The numbers and groups follow from the order: rows from the first changed one on are told again.
void InstructionStepsModel::refreshPlaces(int from)
{
    m_places.resize(m_rows.size());
    int firstChanged = -1;
    int lastChanged = -1;
    // Starts one row early, because the place of the row before may depend on what now follows it;
    // from 0 starts at 0. The changes are told as one range: if rows 2 and 5 differ, rows 2 to 5
    // are announced.
    for (int i = std::max(0, from - 1); i < m_rows.size(); ++i) {
        const instructions::StepPlace place = instructions::stepPlace(m_rows, i);
        if (!(place == m_places.at(i))) {
            m_places[i] = place;
            if (firstChanged < 0) {
                firstChanged = i;
            }
            lastChanged = i;
        }
    }
    if (firstChanged >= 0) {
        Q_EMIT dataChanged(index(firstChanged), index(lastChanged), { NumberRole, GroupedRole, LastInGroupRole });
    }
}

// An empty place goes in together with the row, so the lists are level when views react to
// endInsertRows(); refreshPlaces() then fills in the real one. The focus id is set before its
// signal, so a listener can read it at once.
void InstructionStepsModel::addStep()
{
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(EditorStep { u"step_"_s + QString::number(nowMillis()), QString(), std::nullopt, false, std::nullopt });
    m_places.append(instructions::StepPlace {});
    endInsertRows();
    refreshPlaces(at);
    m_focusRequest = m_rows.last().id;
    Q_EMIT focusRequested();
    rowsEdited();
}

void InstructionStepsModel::addSection()
{
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(EditorStep { u"shdr_"_s + QString::number(nowMillis()), QString(), std::nullopt, true, std::nullopt });
    m_places.append(instructions::StepPlace {});
    endInsertRows();
    refreshPlaces(at);
    m_focusRequest = m_rows.last().id;
    Q_EMIT focusRequested();
    rowsEdited();
}

void InstructionStepsModel::setRowText(int row, const QString &text)
{
    // Unchanged text ends here, so a view that hands back the text it was just given sets off no
    // further signals.
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).text == text) {
        return;
    }
    m_rows[row].text = text;
    Q_EMIT dataChanged(index(row), index(row), { TextRole });
    rowsEdited();
}

void InstructionStepsModel::setRowImage(int row, const QString &path)
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).isHeader) {
        return;
    }
    m_rows[row].imagePath = path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    Q_EMIT dataChanged(index(row), index(row), { ImagePathRole });
    rowsEdited();
}

// The copy goes right below the original and keeps its text, image and kind, but gets a new id and
// no duration.
void InstructionStepsModel::duplicateRow(int row)
{
    if (row < 0 || row >= m_rows.size()) {
        return;
    }
    EditorStep copy = m_rows.at(row);
    copy.id = u"step_"_s + QString::number(nowMicros());
    copy.durationMinutes = std::nullopt;
    beginInsertRows({}, row + 1, row + 1);
    m_rows.insert(row + 1, copy);
    m_places.insert(row + 1, {});
    endInsertRows();
    refreshPlaces(row + 1);
    rowsEdited();
}

void InstructionStepsModel::convertToHeader(int row)
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).isHeader) {
        return;
    }
    m_rows[row].isHeader = true;
    // Headers carry no image, and setRowImage() refuses them as well. Converting back to a step
    // does not restore it.
    m_rows[row].imagePath = std::nullopt;
    Q_EMIT dataChanged(index(row), index(row), { IsHeaderRole, ImagePathRole });
    refreshPlaces(row);
    Q_EMIT selectionClick();
    rowsEdited();
}

void InstructionStepsModel::convertToStep(int row)
{
    if (row < 0 || row >= m_rows.size() || !m_rows.at(row).isHeader) {
        return;
    }
    m_rows[row].isHeader = false;
    Q_EMIT dataChanged(index(row), index(row), { IsHeaderRole });
    refreshPlaces(row);
    Q_EMIT selectionClick();
    rowsEdited();
}

void InstructionStepsModel::removeRows(const QStringList &ids)
{
    if (ids.isEmpty()) {
        return;
    }
    bool removed = false;
    // Runs from the last row to the first, so that a removal does not shift the indexes still to
    // be visited: of rows 1 and 3, row 3 goes first.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (ids.contains(m_rows.at(i).id)) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            m_places.removeAt(i);
            endRemoveRows();
            removed = true;
        }
    }
    QStringList selected = m_selected;
    for (const QString &id : ids) {
        selected.removeAll(id);
    }
    setSelection(selected);
    if (removed) {
        refreshPlaces(0);
        rowsEdited();
    }
}

void InstructionStepsModel::reorder(int from, int to)
{
    if (isSelectionMode()) {
        return;
    }
    // The move is tried on a copy, because beginMoveRows() has to be called while m_rows still has
    // the old order.
    QList<EditorStep> moved = m_rows;
    if (!instructions::reorderSteps(moved, from, to)) {
        return;
    }
    // A section moves as one block: the rows between the old and new place are told as one move.
    int length = 1;
    if (m_rows.at(from).isHeader) {
        while (from + length < m_rows.size() && !m_rows.at(from + length).isHeader) {
            ++length;
        }
    }
    int destination = 0;
    while (destination < moved.size() && moved.at(destination).id != m_rows.at(from).id) {
        ++destination;
    }
    // beginMoveRows() takes the target in the numbering before the move. With H1 a H2 b, moving
    // the section H1 (length 2) down gives H2 b H1 a: destination is 2 and the model's target is 2
    // + 2 = 4, the old end. A move up needs no shift.
    const int modelDestination = destination > from ? destination + length : destination;
    beginMoveRows({}, from, from + length - 1, {}, modelDestination);
    m_rows = std::move(moved);
    endMoveRows();
    m_places.clear();
    m_places.resize(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i) {
        m_places[i] = instructions::stepPlace(m_rows, i);
    }
    Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { NumberRole, GroupedRole, LastInGroupRole });
    Q_EMIT mediumImpact();
    rowsEdited();
}

// Announces just the rows whose selected state differs, then the selection once. The comparison
// above the work heeds order, so the same ids in another order still emit selectionChanged.
void InstructionStepsModel::setSelection(QStringList ids)
{
    if (ids == m_selected) {
        return;
    }
    const QStringList before = m_selected;
    m_selected = std::move(ids);
    for (int i = 0; i < m_rows.size(); ++i) {
        const QString &id = m_rows.at(i).id;
        if (before.contains(id) != m_selected.contains(id)) {
            Q_EMIT dataChanged(index(i), index(i), { SelectedRole });
        }
    }
    Q_EMIT selectionChanged();
}

void InstructionStepsModel::longPress(const QString &id)
{
    if (isSelectionMode() || m_textMode) {
        return;
    }
    Q_EMIT mediumImpact();
    setSelection({ id });
}

// Taking out the last id empties the list and thereby ends selection mode; starting it again takes
// longPress() or selectAll().
void InstructionStepsModel::toggleSelection(const QString &id)
{
    if (!isSelectionMode()) {
        return;
    }
    Q_EMIT selectionClick();
    QStringList selected = m_selected;
    if (selected.contains(id)) {
        selected.removeAll(id);
    } else {
        selected.append(id);
    }
    setSelection(selected);
}

void InstructionStepsModel::selectAll()
{
    QStringList selected = m_selected;
    for (const EditorStep &row : m_rows) {
        if (!selected.contains(row.id)) {
            selected.append(row.id);
        }
    }
    setSelection(selected);
}

void InstructionStepsModel::clearSelection()
{
    setSelection({});
}

void InstructionStepsModel::enterTextMode()
{
    if (m_textMode) {
        return;
    }
    // Remembers the rows as they stand on entry. setText() matches against this list and not
    // against the rows of the previous edit, so it must be taken before any text is edited.
    m_written = instructions::writtenRows(m_rows);
    m_text = instructions::stepsAsText(m_rows);
    setSelection({});
    m_textMode = true;
    Q_EMIT textChanged();
    Q_EMIT textModeChanged();
    Q_EMIT countsChanged();
}

// Nothing is parsed here, because setText() has already brought the rows up to date. The counts
// are announced since they now come from the rows instead of the text.
void InstructionStepsModel::exitTextMode()
{
    if (!m_textMode) {
        return;
    }
    m_textMode = false;
    Q_EMIT textModeChanged();
    Q_EMIT countsChanged();
    Q_EMIT rowsChanged();
}

void InstructionStepsModel::clearFocusRequest()
{
    m_focusRequest.clear();
}

int InstructionStepsModel::stepCount() const
{
    return (m_textMode ? instructions::countTextBlocks(m_text) : instructions::countRows(m_rows)).steps;
}

int InstructionStepsModel::sectionCount() const
{
    return (m_textMode ? instructions::countTextBlocks(m_text) : instructions::countRows(m_rows)).sections;
}

bool InstructionStepsModel::isSelectionMode() const
{
    return !m_selected.isEmpty();
}

int InstructionStepsModel::selectedCount() const
{
    return int(m_selected.size());
}

QStringList InstructionStepsModel::selectedIds() const
{
    return m_selected;
}

bool InstructionStepsModel::isTextMode() const
{
    return m_textMode;
}

QString InstructionStepsModel::text() const
{
    return m_text;
}

// Ignored outside text mode, where the rows are edited directly. The rows are rebuilt and
// announced even for an equal text, while textChanged goes out for a different one alone. A full
// reset is used because one edit of the text may change any number of rows.
void InstructionStepsModel::setText(const QString &text)
{
    if (!m_textMode) {
        return;
    }
    const bool changed = text != m_text;
    m_text = text;
    QList<EditorStep> rows = instructions::stepsFromText(text, m_written, nowMillis());
    beginResetModel();
    m_rows = std::move(rows);
    m_places.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        m_places.append(instructions::stepPlace(m_rows, i));
    }
    endResetModel();
    if (changed) {
        Q_EMIT textChanged();
    }
    rowsEdited();
}

QString InstructionStepsModel::focusRequest() const
{
    return m_focusRequest;
}

} // namespace bw

#include "moc_instructionstepsmodel.cpp"

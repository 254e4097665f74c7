#pragma once

#include "app/ui/widgets/instructions/steprules.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace bw {

// The instruction rows of one open recipe editor, steps and section headings, as the list that the
// editor screen and the instructions editor share: one object, so a change made by the instructions
// editor is the screen's at once. Every row is keyed by its id; a change sends the signals of the rows
// it touched. The model also holds the instructions editor's selection and its text mode.
class InstructionStepsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY rowsChanged FINAL)
    // Steps and sections of the header line: counted from the text while in text mode.
    Q_PROPERTY(int stepCount READ stepCount NOTIFY countsChanged FINAL)
    Q_PROPERTY(int sectionCount READ sectionCount NOTIFY countsChanged FINAL)
    Q_PROPERTY(bool selectionMode READ isSelectionMode NOTIFY selectionChanged FINAL)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bool textMode READ isTextMode NOTIFY textModeChanged FINAL)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
    // The id of a row just added by hand, whose field takes the focus once shown; empty otherwise.
    Q_PROPERTY(QString focusRequest READ focusRequest NOTIFY focusRequested FINAL)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TextRole,
        ImagePathRole,
        IsHeaderRole,
        NumberRole,
        GroupedRole,
        LastInGroupRole,
        SelectedRole,
    };
    Q_ENUM(Role)

    using Clock = std::function<qint64()>; // milliseconds since 1970
    using MicrosClock = std::function<qint64()>;

    explicit InstructionStepsModel(QObject *parent = nullptr);

    // The time of new ids: milliseconds and microseconds since 1970.
    void setClocks(Clock millis, MicrosClock micros);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<instructions::EditorStep> &rows() const;
    // The id of the row; empty past the end.
    Q_INVOKABLE [[nodiscard]] QString idAt(int row) const;
    // Another list of rows: the selection ends, and in text mode the text is written anew.
    void replaceRows(QList<instructions::EditorStep> rows);

    Q_INVOKABLE void addStep();
    Q_INVOKABLE void addSection();
    Q_INVOKABLE void setRowText(int row, const QString &text);
    // An empty path removes the photo.
    Q_INVOKABLE void setRowImage(int row, const QString &path);
    Q_INVOKABLE void duplicateRow(int row);
    Q_INVOKABLE void convertToHeader(int row);
    Q_INVOKABLE void convertToStep(int row);
    Q_INVOKABLE void removeRows(const QStringList &ids);
    using QAbstractListModel::removeRows;
    // The drop position counts rows before the dragged one is taken out. Nothing in selection mode.
    Q_INVOKABLE void reorder(int from, int to);
    // Where a drag of the row at from ends: the vertical middles of the rows as they stand, and the
    // dragged row's middle now.
    Q_INVOKABLE [[nodiscard]] int dropPosition(const QVariantList &rowMiddles, int from, double draggedMiddle) const;

    Q_INVOKABLE void longPress(const QString &id);
    Q_INVOKABLE void toggleSelection(const QString &id);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearSelection();

    Q_INVOKABLE void enterTextMode();
    Q_INVOKABLE void exitTextMode();
    Q_INVOKABLE void clearFocusRequest();

    [[nodiscard]] int stepCount() const;
    [[nodiscard]] int sectionCount() const;
    [[nodiscard]] bool isSelectionMode() const;
    [[nodiscard]] int selectedCount() const;
    [[nodiscard]] QStringList selectedIds() const;
    [[nodiscard]] bool isTextMode() const;
    [[nodiscard]] QString text() const;
    // Every change of the text mode's field reads the rows anew from it.
    void setText(const QString &text);
    [[nodiscard]] QString focusRequest() const;

Q_SIGNALS:
    // After every change of the rows (not of the selection).
    void rowsChanged();
    void countsChanged();
    void selectionChanged();
    void textModeChanged();
    void textChanged();
    void focusRequested();
    // A row was moved or the selection started by a long press: a medium haptic impulse.
    void mediumImpact();
    // A row changed kind or a selection was toggled: a selection click.
    void selectionClick();

private:
    void rowsEdited();
    void refreshPlaces(int from = 0);
    void setSelection(QStringList ids);
    [[nodiscard]] qint64 nowMillis() const;
    [[nodiscard]] qint64 nowMicros() const;

    QList<instructions::EditorStep> m_rows;
    QList<instructions::StepPlace> m_places;
    QStringList m_selected;
    bool m_textMode = false;
    QString m_text;
    QList<instructions::EditorStep> m_written;
    QString m_focusRequest;
    Clock m_millis;
    MicrosClock m_micros;
};

} // namespace bw

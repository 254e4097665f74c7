#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace bw {

namespace cooking {
class CookingTimers;
}

// The checklist of every ingredient row, headings included, in stored order: a tick per row, kept only
// as long as the screen.
class CookingChecklistModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Cooking mode's model holds its checklist.")

public:
    enum Role {
        // The ingredient row's id.
        RowIdRole = Qt::UserRole + 1,
        // A heading's name, or the scaled amount, unit and name.
        TextRole,
        HeadingRole,
        CheckedRole,
    };

    struct Row
    {
        QString id;
        QString text;
        bool heading = false;
    };

    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<Row> rows);
    // Ticks the row or takes its tick away.
    Q_INVOKABLE void toggle(const QString &rowId);
    Q_INVOKABLE [[nodiscard]] bool isChecked(const QString &rowId) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
    QSet<QString> m_checked;
};

// The running timers as bars, in start order, each with its time left, its share left and whether it
// is urgent (10 seconds or less); refreshed on every change of the timers, a tick included.
class CookingTimerListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Cooking mode's model holds its timers.")

public:
    enum Role {
        TimerIdRole = Qt::UserRole + 1,
        LabelRole,
        // "01:05", "1:02:05"
        TimeTextRole,
        // Seconds left over the length, 1 at the start and 0 at the end.
        ProgressRole,
        UrgentRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // Brings the rows in line with the timers: removals and insertions by id, changes for the rest.
    void refresh(const cooking::CookingTimers &timers);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    struct Bar
    {
        quint64 id = 0;
        QString label;
        qint64 secondsLeft = 0;
        int totalSeconds = 1;
    };

    QList<Bar> m_bars;
};

} // namespace bw

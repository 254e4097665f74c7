#pragma once

#include "app/ui/screens/shopping/shoppingrows.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace bw {

class ShoppingScreenState;

// The desktop face of a shopping screen's state: the rows in the order the desktop draws them (the
// groups of open items, by aisle or by recipe title with the hand-added items last, then the checked
// items), the flat order of the item rows that the keyboard walks, the row the keyboard acts on, and
// the keys of the items list. It owns no data: every change goes through the screen's state, which
// checks the list's permissions.
class ShoppingDesktopModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::ShoppingScreenState *state READ state WRITE setState NOTIFY stateChanged FINAL)
    // "group", "item" and "checked" rows, as the screen's state makes them.
    Q_PROPERTY(bw::ShoppingRowsModel *rows READ rows CONSTANT FINAL)
    // The ids of the item rows from top to bottom.
    Q_PROPERTY(QStringList visibleOrder READ visibleOrder NOTIFY rowsChanged FINAL)
    // The open items: unchecked, or checked within the grace period.
    Q_PROPERTY(int openCount READ openCount NOTIFY rowsChanged FINAL)
    // The lists pane: the state's lists with count (unchecked items, 0 for none) and shared.
    Q_PROPERTY(bw::ShoppingListsModel *lists READ lists CONSTANT FINAL)
    // The row keyboard commands act on; empty for none.
    Q_PROPERTY(QString focusedId READ focusedId WRITE setFocusedId NOTIFY focusedIdChanged FINAL)

public:
    explicit ShoppingDesktopModel(QObject *parent = nullptr);

    [[nodiscard]] ShoppingScreenState *state() const;
    void setState(ShoppingScreenState *state);
    [[nodiscard]] ShoppingRowsModel *rows();
    [[nodiscard]] QStringList visibleOrder() const;
    [[nodiscard]] ShoppingListsModel *lists();
    [[nodiscard]] int openCount() const;
    [[nodiscard]] QString focusedId() const;
    void setFocusedId(const QString &itemId);

    // The keys of the items list: true for a key it handled, which then goes no further.
    Q_INVOKABLE bool handleKey(int key, int modifiers = 0);
    // A click on a row: with Control held or while selecting, it toggles the row's selection on a
    // list that may be edited; otherwise the row takes the keyboard focus.
    Q_INVOKABLE void clickRow(const QString &itemId, bool control);
    // The row's check circle, its edit and its delete; each checks the list's permission.
    Q_INVOKABLE void toggle(const QString &itemId);
    Q_INVOKABLE void edit(const QString &itemId);
    Q_INVOKABLE void remove(const QString &itemId);
    // The context menu's entries of a row, as shoppingItemMenuEntry values.
    Q_INVOKABLE [[nodiscard]] QVariantList itemMenu(const QString &itemId) const;
    // The lists pane's menu of a list: "rename", "share", then "default" and "delete" for a list that
    // is not the default one.
    Q_INVOKABLE [[nodiscard]] QStringList listMenu(const QString &listId) const;
    // A context menu's choice of a row.
    Q_INVOKABLE void runItemMenu(const QString &itemId, const QString &entry);

Q_SIGNALS:
    void stateChanged();
    void rowsChanged();
    void focusedIdChanged();
    // The item editor for the row.
    void editRequested(const QString &itemId);

private:
    void rebuild();
    void rebuildLists();
    [[nodiscard]] bool isChecked(const QString &itemId) const;

    QPointer<ShoppingScreenState> m_state;
    ShoppingRowsModel m_rows;
    QStringList m_order;
    ShoppingListsModel m_lists;
    int m_openCount = 0;
    QString m_focusedId;
};

} // namespace bw

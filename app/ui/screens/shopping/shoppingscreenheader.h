#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace bw {

class ShoppingScreenState;

// The shopping screen's header and its texts, as the screen's state holds them: the current list, the
// group mode, what the user may do, the counts, the selection's title and bar, and the swipe's bar.
class ShoppingScreenHeader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentListId READ currentListId NOTIFY currentListChanged FINAL)
    Q_PROPERTY(QString currentListName READ currentListName NOTIFY currentListChanged FINAL)
    // "section" or "recipe".
    Q_PROPERTY(QString groupMode READ groupMode NOTIFY groupModeChanged FINAL)
    // What the user may do on the current list.
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY permissionsChanged FINAL)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY permissionsChanged FINAL)

    // The current list has no items at all (open or checked); false until its items are read.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY rowsRebuilt FINAL)
    // "3 items" for the open items.
    Q_PROPERTY(QString itemCountText READ itemCountText NOTIFY rowsRebuilt FINAL)
    // "+12", "+99+" or empty: the unchecked items of the other lists.
    Q_PROPERTY(QString otherListsBadge READ otherListsBadge NOTIFY rowsRebuilt FINAL)
    // The aisles to choose from, "Other" last: shoppingChoice values.
    Q_PROPERTY(QVariantList categoryChoices READ categoryChoices NOTIFY categoriesChanged FINAL)

    Q_PROPERTY(bool selecting READ selecting NOTIFY selectionChanged FINAL)
    // "2 selected".
    Q_PROPERTY(QString selectionTitle READ selectionTitle NOTIFY selectionChanged FINAL)
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY selectionChanged FINAL)
    // The bar published in the shell while selecting, as SelectionBarModel.describe takes it; each
    // action's id is a ShoppingScreenActions.SelectionBarAction.
    Q_PROPERTY(QVariantList selectionActions READ selectionActions NOTIFY textsChanged FINAL)
    Q_PROPERTY(QVariantMap selectionTrailing READ selectionTrailing NOTIFY textsChanged FINAL)

    // The bottom bar of a swiped-away item: "{name} removed" with Undo, empty when none is shown.
    Q_PROPERTY(QString swipeMessage READ swipeMessage NOTIFY swipeBarChanged FINAL)

public:
    explicit ShoppingScreenHeader(ShoppingScreenState &state);

    [[nodiscard]] QString currentListId() const;
    [[nodiscard]] QString currentListName() const;
    [[nodiscard]] QString groupMode() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool canCheck() const;
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] QString itemCountText() const;
    [[nodiscard]] QString otherListsBadge() const;
    [[nodiscard]] QVariantList categoryChoices() const;
    [[nodiscard]] bool selecting() const;
    [[nodiscard]] QString selectionTitle() const;
    [[nodiscard]] int selectionCount() const;
    [[nodiscard]] QVariantList selectionActions() const;
    [[nodiscard]] QVariantMap selectionTrailing() const;
    [[nodiscard]] QString swipeMessage() const;

Q_SIGNALS:
    void textsChanged();
    void currentListChanged();
    void groupModeChanged();
    void permissionsChanged();
    void rowsRebuilt();
    void categoriesChanged();
    void selectionChanged();
    void swipeBarChanged();

private:
    ShoppingScreenState &m_state;
};

} // namespace bw

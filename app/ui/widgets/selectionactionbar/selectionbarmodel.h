#pragma once

#include "app/ui/widgets/selectionactionbar/selectionactions.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace bw {

// A SelectionActionBar as the bar's QML reads it: each form's items as { icon, label, destructive }
// maps, in the order the form lays them out, and the callbacks run by their place. A screen builds one
// from its actions (setBar) whenever its selection changes and publishes the bar's component in the
// shell's selection slot; QML can also describe a bar (describe), whose taps then come as triggered().
class SelectionBarModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The narrow form's cells, before the "More" cell.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY barChanged FINAL)
    // What the "More" sheet lists; the narrow form shows "More" only when this is not empty.
    Q_PROPERTY(QVariantList moreActions READ moreActions NOTIFY barChanged FINAL)
    // The wide form's buttons before the trailing one.
    Q_PROPERTY(QVariantList wideItems READ wideItems NOTIFY barChanged FINAL)
    Q_PROPERTY(QVariantMap trailing READ trailing NOTIFY barChanged FINAL)
    // -1 when the bar shows no count.
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY barChanged FINAL)
    // Whether the wide form offers the clear button.
    Q_PROPERTY(bool clearable READ isClearable NOTIFY barChanged FINAL)

public:
    explicit SelectionBarModel(QObject *parent = nullptr);

    void setBar(SelectionActionBar bar);
    [[nodiscard]] const SelectionActionBar &bar() const;

    // A bar from QML: actions as { icon, label, destructive, action } maps, where action is the screen's
    // id of the action (an enum value; -1 when absent); a count below 0 shows none. A tap emits
    // actionTriggered() with the action's id, and triggered() with its label for a bar that needs no id.
    Q_INVOKABLE void describe(const QVariantList &actions, const QVariantMap &trailing, const QVariantList &overflow, int selectedCount, bool clearable);

    [[nodiscard]] QVariantList cells() const;
    [[nodiscard]] QVariantList moreActions() const;
    [[nodiscard]] QVariantList wideItems() const;
    [[nodiscard]] QVariantMap trailing() const;
    [[nodiscard]] int selectedCount() const;
    [[nodiscard]] bool isClearable() const;

    Q_INVOKABLE void runCell(int index) const;
    Q_INVOKABLE void runMore(int index) const;
    Q_INVOKABLE void runWide(int index) const;
    Q_INVOKABLE void runTrailing() const;
    Q_INVOKABLE void clear() const;
    // The clear button's tooltip: the text, three blanks and the key.
    Q_INVOKABLE QString clearTooltip(const QString &text, const QString &key) const;

Q_SIGNALS:
    void barChanged();
    // A described bar's action was tapped: its id, which a screen dispatches on, since two actions'
    // labels may read the same in a language.
    void actionTriggered(int action);
    // The same tap by the action's label.
    void triggered(const QString &label);
    void cleared();

private:
    SelectionAction fromMap(const QVariantMap &map);

    SelectionActionBar m_bar;
    NarrowSelectionLayout m_narrow;
    QList<SelectionAction> m_wide;
};

} // namespace bw

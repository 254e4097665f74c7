#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>

namespace bw {

// The one place where an open editor can veto leaving it. A check answers true when leaving is fine
// (nothing to lose, or the user agreed to discard) and false when the user stays; it may wait for the
// user's answer. At most one check is registered at a time: the editor shown last.
class UnsavedEditorGuard
{
public:
    using Check = std::function<QCoro::Task<bool>()>;

    // Registers the editor's check, replacing any earlier one. Once the editor object is destroyed its
    // check no longer counts, so an editor that went away without clearing cannot block navigation.
    void registerCheck(const QObject *editor, Check check);
    // Removes the editor's check, but only while it is still the registered one, so the check of an
    // editor that opened later survives.
    void clearCheck(const QObject *editor);
    [[nodiscard]] bool hasCheck() const;

    // True at once without a check; otherwise whatever the check answers.
    [[nodiscard]] QCoro::Task<bool> confirmDiscardBeforeLeaving() const;

private:
    QPointer<const QObject> m_editor;
    Check m_check;
};

} // namespace bw

#include "app/router/unsavededitorguard.h"

#include <utility>

namespace bw {

void UnsavedEditorGuard::registerCheck(const QObject *editor, Check check)
{
    m_editor = editor;
    m_check = std::move(check);
}

void UnsavedEditorGuard::clearCheck(const QObject *editor)
{
    if (m_editor == editor) {
        m_editor.clear();
        m_check = nullptr;
    }
}

bool UnsavedEditorGuard::hasCheck() const
{
    return m_editor && m_check;
}

QCoro::Task<bool> UnsavedEditorGuard::confirmDiscardBeforeLeaving() const
{
    if (!hasCheck()) {
        co_return true;
    }
    // The copy keeps the check and what it captured alive while it waits, even if the editor
    // registers another check or goes away meanwhile.
    const Check check = m_check;
    co_return co_await check();
}

} // namespace bw

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace bw {

// Pages that must not be left by stepping back for a while, such as an import while it saves: the
// back key, the mouse's back button and the back shortcut are refused while any holder refuses. Only
// stepping back is refused; the page's own pop and navigation elsewhere go on, so a page that is done
// can still leave. A holder that is destroyed no longer counts, so a page that went away while it
// refused cannot block back for good.
class BackGuard
{
public:
    // Starts or ends the holder's refusal; a holder counts once however often it refuses.
    void setRefusing(const QObject *holder, bool refusing);
    [[nodiscard]] bool refusesBack() const;

private:
    QList<QPointer<const QObject>> m_holders;
};

} // namespace bw

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace bw {

// Pages that must not be left by stepping back for a while, such as an import while it saves: the
// back key, the mouse's back button and the back shortcut are refused while any holder refuses. Only
// stepping back is refused; the page's own pop and navigation elsewhere go on, so a page that is done
// can still leave. A holder that is destroyed no longer counts, so a page that went away while it
// refused cannot block back for good.
class BackGuard
{
public:
    // Starts or ends the holder's refusal; a holder counts once however often it refuses. onRefused,
    // when given, is told of each step back refused while the holder refuses (refuseBack), so a page
    // with unsaved edits can ask what to do with them.
    void setRefusing(const QObject *holder, bool refusing, std::function<void()> onRefused = {});
    [[nodiscard]] bool refusesBack() const;
    // A user's step back: answers whether it is refused, and when it is, tells the holders.
    bool refuseBack();

private:
    struct Holder
    {
        QPointer<const QObject> object;
        std::function<void()> onRefused;
    };
    QList<Holder> m_holders;
};

} // namespace bw

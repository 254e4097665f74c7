#pragma once

#include "app/router/approuter.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace bw {

// A page's refusal of back requests as QML declares it: while refusing is true, the router's back
// guard refuses the user's steps back (the back key, the mouse's back button, the back shortcut).
// The refusal ends when refusing turns false, when the router changes or when this object goes. Each
// step back it refuses is told through refused().
class BackRefusal : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The router whose back requests are refused.
    Q_PROPERTY(bw::AppRouter *router READ router WRITE setRouter NOTIFY routerChanged FINAL)
    // Whether back requests are refused now.
    Q_PROPERTY(bool refusing READ isRefusing WRITE setRefusing NOTIFY refusingChanged FINAL)

public:
    explicit BackRefusal(QObject *parent = nullptr);
    ~BackRefusal() override;

    [[nodiscard]] AppRouter *router() const;
    void setRouter(AppRouter *router);
    [[nodiscard]] bool isRefusing() const;
    void setRefusing(bool refusing);

Q_SIGNALS:
    void routerChanged();
    void refusingChanged();
    // A user's step back was refused while this refuses: a page with unsaved edits asks about them.
    void refused();

private:
    void apply();

    QPointer<AppRouter> m_router;
    bool m_refusing = false;
};

} // namespace bw

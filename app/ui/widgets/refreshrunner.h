#pragma once

#include "app/ui/widgets/pulltorefresh.h"

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace bw {

// Runs the refresh of a pull-to-refresh from QML: the screen's refresh function, when given (its
// result is waited for when it is a promise or another object with then()), then what the
// application's pull-to-refresh adds. A pull while a refresh runs starts nothing.
class RefreshRunner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The application's pull-to-refresh: App.pullToRefresh.
    Q_PROPERTY(bw::PullToRefresh *service READ service WRITE setService NOTIFY serviceChanged FINAL)
    // True from the pull until every step has ended.
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY refreshingChanged FINAL)

public:
    explicit RefreshRunner(QObject *parent = nullptr);

    [[nodiscard]] PullToRefresh *service() const;
    void setService(PullToRefresh *service);
    [[nodiscard]] bool isRefreshing() const;

    // The refresh may be undefined.
    Q_INVOKABLE void refresh(const QJSValue &refresh);

Q_SIGNALS:
    void serviceChanged();
    void refreshingChanged();

private:
    QCoro::Task<> run(QJSValue refresh);
    void setRefreshing(bool refreshing);

    QPointer<PullToRefresh> m_service;
    bool m_refreshing = false;
};

} // namespace bw

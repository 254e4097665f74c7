#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace bw {

// The operating system's home-screen items: a text they read under a data id, and a request to draw one
// item again. The desktop has no such items and so no form of this; a failure throws.
class HomeWidgetBridge
{
public:
    virtual ~HomeWidgetBridge() = default;

    virtual QCoro::Task<> saveData(QString dataId, QString text) = 0;
    virtual QCoro::Task<> updateItem(QString name, QString providerName) = 0;
};

} // namespace bw

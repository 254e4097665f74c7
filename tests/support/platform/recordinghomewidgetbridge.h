#pragma once

#include "app/platform/homewidgetbridge.h"

#include <QStringList>

#include <functional>

namespace bw::test {

// A home-screen bridge that writes down each call as "save <id> <text>" or "update <name> <provider>",
// and throws from the call that failWhen accepts (the call is written down all the same).
class RecordingHomeWidgetBridge final : public HomeWidgetBridge
{
public:
    QCoro::Task<> saveData(QString dataId, QString text) override;
    QCoro::Task<> updateItem(QString name, QString providerName) override;

    QStringList calls;
    std::function<bool(const QString &call)> failWhen;
    // A call that must wait: each call awaits this before it answers, when set.
    std::function<QCoro::Task<>()> holdCall;

private:
    QCoro::Task<> answer(QString call);
};

} // namespace bw::test

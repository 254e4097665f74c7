/*
 * Turns both kinds of call into one line of text and passes it through a shared answer step that
 * logs, waits and may fail.
 */
#include "tests/support/platform/recordinghomewidgetbridge.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {

QCoro::Task<> RecordingHomeWidgetBridge::saveData(QString dataId, QString text)
{
    co_await answer(u"save "_s + dataId + u' ' + text);
}

QCoro::Task<> RecordingHomeWidgetBridge::updateItem(QString name, QString providerName)
{
    co_await answer(u"update "_s + name + u' ' + providerName);
}

QCoro::Task<> RecordingHomeWidgetBridge::answer(QString call)
{
    calls.append(call);
    // The call is already logged here, so a test can see it while it is held.
    if (holdCall) {
        co_await holdCall();
    }
    if (failWhen && failWhen(call)) {
        throw std::runtime_error("the platform refused " + call.left(20).toStdString());
    }
}

} // namespace bw::test

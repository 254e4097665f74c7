#include "app/lifecycle/uncaught.h"
#include "app/lifecycle/uncaughttask.h"

#include "app/utils/diagnostics.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

QString currentExceptionText()
{
    try {
        throw;
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return u"an error that is not a std::exception"_s;
    }
}

void reportUncaught(const QString &error, const QString &where)
{
    diag(u"Uncaught", error + u'\n' + where);
}

QCoro::Task<> reportingFailureAsUncaught(QCoro::Task<> step, QString where)
{
    try {
        co_await std::move(step);
    } catch (...) {
        reportUncaught(currentExceptionText(), where);
    }
}

} // namespace bw

#include "app/lifecycle/uncaught.h"
#include "app/lifecycle/uncaughttask.h"

#include "app/database/databaseerror.h"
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
    } catch (const DatabaseError &error) {
        // A write the library refused (read-only, a full disk) is no fault of the program: the
        // library's banner has told the user why.
        if (error.writeRefusal()) {
            diag(u"Database", u"Not saved "_s % where % u": "_s % error.message());
        } else {
            reportUncaught(QString::fromUtf8(error.what()), where);
        }
    } catch (...) {
        reportUncaught(currentExceptionText(), where);
    }
}

} // namespace bw

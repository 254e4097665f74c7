/*
 * Writes diagnostic lines without Qt's automatic quotes and spaces, and turns a stored exception
 * into text.
 */
#include "app/utils/diagnostics.h"

#include <QDebug>

namespace bw {

void diag(QStringView component, const QString &message)
{
    qDebug().noquote().nospace() << '[' << component << "] " << message;
}

void diagLine(const QString &line)
{
    qDebug().noquote().nospace() << line;
}

QString exceptionText(const std::exception_ptr &failure, const QString &otherwise)
{
    // Rethrowing gives access to the exception's type; the pointer must not be null.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return otherwise;
    }
}

} // namespace bw

/*
 * Builds the exceptions that carry a database failure to the caller. The full text is composed
 * once, at construction, and what() hands out a pointer into it, valid as long as the error object
 * lives.
 */
#include "app/database/databaseerror.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QString reasonText(FieldProblem::Reason reason)
{
    switch (reason) {
    case FieldProblem::Reason::Missing:
        return u"required, but absent"_s;
    case FieldProblem::Reason::NullInNotNull:
        return u"null in a column that is not null"_s;
    case FieldProblem::Reason::TooShort:
        return u"too short"_s;
    case FieldProblem::Reason::TooLong:
        return u"too long"_s;
    }
    Q_UNREACHABLE();
    return {};
}

QString invalidDataMessage(const QString &table, const QList<FieldProblem> &problems)
{
    QStringList parts;
    for (const FieldProblem &problem : problems) {
        // Two problems read like: title: too long; cookbookId: required, but absent.
        parts.append(problem.field % u": "_s % reasonText(problem.reason));
    }
    return u"Invalid data for table \""_s % table % u"\": "_s % parts.join(u"; "_s);
}

} // namespace

// The text is composed from the members, since the parameters have been moved from by then. That
// needs m_what to stay declared after m_message and m_sql. With the statement COMMIT, "Disk full"
// becomes "Disk full (while running: COMMIT)".
DatabaseError::DatabaseError(Kind kind, QString message, QString sql, int engineCode)
    : m_kind(kind)
    , m_message(std::move(message))
    , m_sql(std::move(sql))
    , m_engineCode(engineCode)
    , m_what((m_sql.isEmpty() ? m_message : m_message % u" (while running: "_s % m_sql % u')').toUtf8())
{
}

std::optional<WriteRefusal> DatabaseError::writeRefusal() const
{
    switch (m_kind) {
    case Kind::ReadOnly:
        return WriteRefusal::ReadOnly;
    case Kind::DiskFull:
        return WriteRefusal::DiskFull;
    default:
        return std::nullopt;
    }
}

const char *DatabaseError::what() const noexcept
{
    return m_what.constData();
}

// The base is initialised before the member, so the message reads the problems before they are
// moved away.
InvalidDataError::InvalidDataError(const QString &table, QList<FieldProblem> problems)
    : DatabaseError(Kind::InvalidData, invalidDataMessage(table, problems)), m_problems(std::move(problems))
{
}

} // namespace bw

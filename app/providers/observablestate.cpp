/*
 * Carries out the status changes shared by the state classes: each setter writes the status and
 * the error text before it emits changed(), so a slot never reads a new status beside an old text.
 */
#include "app/providers/observablestate.h"

#include "app/utils/diagnostics.h"

using namespace Qt::StringLiterals;

namespace bw {

QString failureMessage(const std::exception_ptr &failure)
{
    return exceptionText(failure, u"Unknown failure"_s);
}

ObservableStateBase::ObservableStateBase(QObject *parent) : QObject(parent)
{
}

void ObservableStateBase::setLoading()
{
    m_status = Status::Loading;
    m_errorText.clear();
    Q_EMIT changed();
}

void ObservableStateBase::setData()
{
    m_status = Status::Data;
    m_errorText.clear();
    Q_EMIT changed();
}

void ObservableStateBase::setError(const std::exception_ptr &failure)
{
    m_status = Status::Error;
    m_errorText = failureMessage(failure);
    Q_EMIT changed();
}

} // namespace bw

#include "moc_observablestate.cpp"

#pragma once

#include "app/providers/observablestate.h"

#include <QMetaObject>

#include <stdexcept>
#include <utility>

namespace bw {

// A state that shows another state, chosen anew whenever the thing it follows changes (the selected
// cookbook): it copies the followed state's status, value and failure, and can instead hold a fixed
// value. The followed state must outlive the time it is followed.
template<typename T>
class MirroredState final : public ObservableState<T>
{
public:
    explicit MirroredState(QObject *parent = nullptr) : ObservableState<T>(parent)
    {
    }

    void follow(const ObservableState<T> &source)
    {
        if (m_source == &source) {
            return;
        }
        QObject::disconnect(m_connection);
        m_source = &source;
        m_connection = QObject::connect(&source, &ObservableStateBase::changed, this, [this] { copy(); });
        copy();
    }

    void hold(T value)
    {
        QObject::disconnect(m_connection);
        m_source = nullptr;
        this->setValue(std::move(value));
    }

private:
    void copy()
    {
        switch (m_source->status()) {
        case ObservableStateBase::Status::Loading:
            this->setLoading();
            break;
        case ObservableStateBase::Status::Data:
            this->setValue(*m_source->value());
            break;
        case ObservableStateBase::Status::Error:
            this->setError(std::make_exception_ptr(std::runtime_error(m_source->errorText().toStdString())));
            break;
        }
    }

    const ObservableState<T> *m_source = nullptr;
    QMetaObject::Connection m_connection;
};

} // namespace bw

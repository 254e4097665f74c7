#pragma once

#include "app/ui/widgets/recipeimage/imageurllookup.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace bw {

// Records every lookup and answers only when told, for tests.
class FakeImageUrlLookup : public ImageUrlLookup
{
    Q_OBJECT
    // The server paths asked for, in order, answered or not.
    Q_PROPERTY(QStringList requests READ requests NOTIFY requestsChanged FINAL)

public:
    using ImageUrlLookup::ImageUrlLookup;

    void lookUp(const QString &serverPath, Answer answer) override;

    [[nodiscard]] QStringList requests() const;
    // Answers every waiting lookup of the path with the address; an empty address answers none.
    Q_INVOKABLE void answer(const QString &serverPath, const QString &address);
    // Forgets the recorded requests (waiting lookups stay).
    Q_INVOKABLE void clearRequests();

Q_SIGNALS:
    void requestsChanged();

private:
    QStringList m_requests;
    QHash<QString, QList<Answer>> m_waiting;
};

} // namespace bw

#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace bw {

// Where links from outside reach the running application: the link it was started with, the links
// that later starts of the program hand over, and those the operating system opens with it. Links
// that arrive before start() are kept and delivered by it, in arrival order.
class DeepLinkSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Begins delivering links through linkReceived(); false, with the reason in error, when the
    // source cannot deliver any.
    [[nodiscard]] virtual bool start(QString *error) = 0;

Q_SIGNALS:
    void linkReceived(const QUrl &link);
    // Something went wrong on the way of a link; later links still arrive.
    void streamError(const QString &error);
    // A later start asks for the window to come forward, with the activation token of its desktop
    // (empty when it had none), which lets the window take the focus from the one the user was in.
    void windowRequested(const QString &activationToken);
};

} // namespace bw

#pragma once

#include "app/ui/screens/home/homescreenmodel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {
class AppRoot;
} // namespace bw

namespace bw::test {

// The more screen's services for the Qt Quick tests, as MoreFixture in the module BrindlewickTesting:
// the test root's library, selection, texts and router with an account state the test publishes, the
// root's own sign-in for the header's button, and a share facility that records what it is handed.
class MoreFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::HomeServices *services READ services CONSTANT FINAL)
    Q_PROPERTY(int sharedCount READ sharedCount NOTIFY shared FINAL)
    Q_PROPERTY(QString sharedText READ sharedText NOTIFY shared FINAL)
    Q_PROPERTY(QString sharedSubject READ sharedSubject NOTIFY shared FINAL)

public:
    static void setRoot(AppRoot *root);

    explicit MoreFixture(QObject *parent = nullptr);
    ~MoreFixture() override;

    [[nodiscard]] HomeServices *services() const;
    [[nodiscard]] int sharedCount() const;
    [[nodiscard]] QString sharedText() const;
    [[nodiscard]] QString sharedSubject() const;

    Q_INVOKABLE void signOut();
    Q_INVOKABLE void startSigningIn();
    // An empty name stands for an account without one; an empty avatar for none.
    Q_INVOKABLE void signIn(const QString &name, const QString &email, const QString &avatar);
    // The root router's location.
    Q_INVOKABLE [[nodiscard]] QString location() const;
    // The catalogue's invitation text.
    Q_INVOKABLE [[nodiscard]] QString invitation() const;
    // Keeps the recorded hand-overs in step with the properties.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void shared();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace bw::test

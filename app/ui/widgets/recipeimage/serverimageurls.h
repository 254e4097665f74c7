#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QString>

#include <optional>

namespace bw {

class ImageUrlLookup;

// The addresses of server photos, for the life of the process: each path is looked up once while no
// address is known, and an address obtained is kept. A lookup that answers none keeps nothing, so the
// next view of the path asks again. An address whose picture then fails to load is forgotten
// (forget()): signed addresses expire, and a program left open for days would otherwise show the
// fallback for that photo until it restarts. Used on the UI thread only.
class ServerImageUrls : public QObject
{
    Q_OBJECT
    // Where addresses come from; the composition root's instance asks the image service.
    Q_PROPERTY(bw::ImageUrlLookup *lookup READ lookup WRITE setLookup NOTIFY lookupChanged FINAL)

public:
    explicit ServerImageUrls(QObject *parent = nullptr);
    ~ServerImageUrls() override;

    [[nodiscard]] ImageUrlLookup *lookup() const;
    void setLookup(ImageUrlLookup *lookup);

    // The address kept for the path.
    [[nodiscard]] std::optional<QString> cached(const QString &serverPath) const;
    // Whether a lookup of the path is under way.
    [[nodiscard]] bool isResolving(const QString &serverPath) const;
    // Starts a lookup of the path unless one is under way; false when one is (or no lookup is set).
    // resolved() follows for a started lookup, with the address or an empty text.
    bool resolve(const QString &serverPath);
    // Forgets the kept address of the path when it is still this one, after its picture failed to load.
    Q_INVOKABLE void forget(const QString &serverPath, const QString &address);
    // Asks the lookup for the path without keeping or sharing the answer; resolved() does not follow.
    void lookUpUncached(const QString &serverPath, QObject *context, std::function<void(std::optional<QString>)> answer);

Q_SIGNALS:
    void lookupChanged();
    // A lookup that resolve() started came back; the address is empty when none was obtained.
    void resolved(const QString &serverPath, const QString &address);

private:
    QPointer<ImageUrlLookup> m_lookup;
    QHash<QString, QString> m_urlCache;
    QSet<QString> m_resolving;
};

// The server photo of a recipe picture: the address of its path once known, through the process's
// ServerImageUrls. When made (and again when given another path) it takes a kept address at once, or
// starts the lookup; when another view started the lookup already, it keeps no address until it is
// made again, as it did before it was shown. An answer after the view went is dropped (it is kept all
// the same).
class ServerRecipeImageState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bw::ServerImageUrls *urls READ urls WRITE setUrls NOTIFY urlsChanged FINAL)
    // The server photo path, such as "user/abc.jpg".
    Q_PROPERTY(QString serverPath READ serverPath WRITE setServerPath NOTIFY serverPathChanged FINAL)
    // The address to load the picture from; empty while not known, and the fallback shows.
    Q_PROPERTY(QString address READ address NOTIFY addressChanged FINAL)

public:
    explicit ServerRecipeImageState(QObject *parent = nullptr);

    [[nodiscard]] ServerImageUrls *urls() const;
    void setUrls(ServerImageUrls *urls);
    [[nodiscard]] QString serverPath() const;
    void setServerPath(const QString &serverPath);
    [[nodiscard]] QString address() const;

    // The picture at the address could not be loaded: the next view of the path asks again.
    Q_INVOKABLE void loadFailed();

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void urlsChanged();
    void serverPathChanged();
    void addressChanged();

private:
    void resolve();
    void setAddress(const QString &address);
    void onResolved(const QString &serverPath, const QString &address);

    QPointer<ServerImageUrls> m_urls;
    QString m_serverPath;
    QString m_address;
    bool m_complete = true;
    bool m_waiting = false;
};

// The large server photo of the recipe screen: asks for the address anew each time it is made, keeps
// nothing, and does not follow a change of its path.
class ServerImageState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bw::ServerImageUrls *urls READ urls WRITE setUrls NOTIFY urlsChanged FINAL)
    Q_PROPERTY(QString serverPath READ serverPath WRITE setServerPath NOTIFY serverPathChanged FINAL)
    // True until the answer came.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged FINAL)
    // Empty when none was obtained.
    Q_PROPERTY(QString address READ address NOTIFY loadingChanged FINAL)

public:
    explicit ServerImageState(QObject *parent = nullptr);

    [[nodiscard]] ServerImageUrls *urls() const;
    void setUrls(ServerImageUrls *urls);
    [[nodiscard]] QString serverPath() const;
    void setServerPath(const QString &serverPath);
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString address() const;

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void urlsChanged();
    void serverPathChanged();
    void loadingChanged();

private:
    QPointer<ServerImageUrls> m_urls;
    QString m_serverPath;
    QString m_address;
    bool m_loading = true;
    bool m_asked = false;
};

} // namespace bw

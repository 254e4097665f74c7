#pragma once

#include "app/router/router.h"

#include <QUrl>

#include <functional>

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace bw {

class PageTable;

// The router as QML sees it. Pages and entries reach QML as page descriptions: maps with "key",
// "location", "routeName", "screen", "presentation", "arguments", and "pageUrl" (the screen's page
// from the page table, or its placeholder) with the "properties" that the view hands to the page it
// creates from that URL.
class AppRouter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The location of the page on top; changes with every go, push and pop.
    Q_PROPERTY(QString location READ location NOTIFY locationChanged FINAL)
    // Whether there is a page to pop; changes with the location.
    Q_PROPERTY(bool canPop READ canPop NOTIFY locationChanged FINAL)
    // Whether a page refuses the user's steps back now (BackRefusal): a dialog that shows a page holds
    // its own ways of closing meanwhile.
    Q_PROPERTY(bool refusingBack READ refusesBack NOTIFY refusingBackChanged FINAL)
    // True while a view shows the router; guarded navigation does nothing without one.
    Q_PROPERTY(bool mounted READ isMounted WRITE setMounted NOTIFY mountedChanged FINAL)
    // Every page from the bottom up as page descriptions; changes with the location.
    Q_PROPERTY(QVariantList pages READ pages NOTIFY locationChanged FINAL)
    // The key of the page on top (see hasPage); changes with the location.
    Q_PROPERTY(int topPageKey READ topPageKey NOTIFY locationChanged FINAL)
    // Where the screens go home when there is nothing to go back to (homeLocation()): the home screen.
    Q_PROPERTY(QString homeLocation READ homeLocation CONSTANT FINAL)
    // The frame that holds the shell navigator's stack, from the page table.
    Q_PROPERTY(QUrl shellFrameUrl READ shellFrameUrl CONSTANT FINAL)

public:
    enum Presentation { DefaultPresentation, NoTransition, FullScreenDialog };
    Q_ENUM(Presentation)

    // Over the program's page table; the table must outlive the router.
    explicit AppRouter(QObject *parent = nullptr);
    explicit AppRouter(const PageTable &pages, QObject *parent = nullptr);

    [[nodiscard]] Router &router();
    [[nodiscard]] QString location() const;
    [[nodiscard]] bool canPop() const;
    [[nodiscard]] bool isMounted() const;
    void setMounted(bool mounted);
    [[nodiscard]] QVariantList pages() const;
    [[nodiscard]] int topPageKey() const;
    [[nodiscard]] static QString homeLocation();
    [[nodiscard]] QUrl shellFrameUrl() const;

    // The root stack's entries, each a map with "shell" and its "pages", for a view that starts showing
    // the router after it has moved.
    Q_INVOKABLE [[nodiscard]] QVariantList entries() const;

    // Whether the location's route shows a built screen of the page table (hasBuiltPage): a control
    // that leads to a screen not built yet is not shown.
    Q_INVOKABLE [[nodiscard]] bool hasBuiltPage(const QString &location) const;
    // The page file of the location's built screen; empty when it has none (hasBuiltPage).
    Q_INVOKABLE [[nodiscard]] QUrl builtPageUrl(const QString &location) const;

    // Whether the page of that key is still on a stack: a page that a go took away is gone for good,
    // even when the go opens its location again.
    Q_INVOKABLE [[nodiscard]] bool hasPage(int key) const;

    // Whether a page refuses the user's steps back now (BackRefusal).
    Q_INVOKABLE [[nodiscard]] bool refusesBack() const;
    // Starts or ends a holder's refusal of back (BackGuard::setRefusing), telling refusingBack.
    void setRefusing(const QObject *holder, bool refusing, std::function<void()> onRefused = {});
    // A user's step back (a back button, a pane's close): whether it is refused, telling the pages that
    // refuse it (BackRefusal.refused).
    Q_INVOKABLE bool refuseBack();

    Q_INVOKABLE void go(const QString &location, const QVariant &extra = {});
    // onPopped, when a function, is called with the result the page is popped with.
    Q_INVOKABLE void push(const QString &location, const QVariant &extra = {}, const QJSValue &onPopped = {});
    // Swaps the page on top for the location's page (Router::replace).
    Q_INVOKABLE void replace(const QString &location, const QVariant &extra = {});
    Q_INVOKABLE void pop(const QVariant &result = {});
    Q_INVOKABLE void popOrGo(const QString &fallbackLocation, const QVariant &result = {});
    Q_INVOKABLE void guardedGo(const QString &location);

Q_SIGNALS:
    void locationChanged();
    void mountedChanged();
    void refusingBackChanged();

    // The same steps as Router's, with page descriptions; pops carry the presentation of the page
    // that leaves.
    void stackReplaced(const QVariantMap &entry);
    void shellStackReplaced(const QVariantMap &page);
    void entryPushed(const QVariantMap &entry);
    void shellPagePushed(const QVariantMap &page);
    void entryReplaced(const QVariantMap &entry);
    void shellPageReplaced(const QVariantMap &page);
    void entryPopped(bw::AppRouter::Presentation presentation);
    void shellPagePopped(bw::AppRouter::Presentation presentation);

private:
    [[nodiscard]] QVariantMap pageDescription(const RoutePage &page) const;
    [[nodiscard]] QVariantList pageDescriptions(const QList<RoutePage> &pages) const;
    [[nodiscard]] QVariantMap entryDescription(const RouterEntry &entry) const;

    const PageTable &m_pages;
    Router m_router;
};

} // namespace bw

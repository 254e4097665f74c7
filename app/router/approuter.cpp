/*
 * Puts a Router within reach of QML. Calls from QML are forwarded to the held router, with script
 * values in their extras and results first turned into plain variants, and the router's signals
 * are sent on with their C++ structs flattened into maps. pageDescription is the one place where a
 * page becomes a map, so the signals and the pages and entries getters agree on its keys. Nothing
 * about the stacks is cached here: the getters read the router's state at each call.
 */
#include "app/router/approuter.h"

#include "app/router/pagetable.h"
#include "app/router/screenpages.h"

#include <QHash>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

AppRouter::Presentation presentationOf(const RoutePage &page)
{
    // Default leaves the switch for the final return, so a value with no case of its own also ends
    // as DefaultPresentation.
    switch (page.presentation) {
    case PagePresentation::NoTransition:
        return AppRouter::NoTransition;
    case PagePresentation::FullScreenDialog:
        return AppRouter::FullScreenDialog;
    case PagePresentation::Default:
        break;
    }
    return AppRouter::DefaultPresentation;
}

// Each argument as "name: value", the value written as JSON so that text, numbers, null and maps
// stay apart.
QStringList argumentLines(const QVariantMap &arguments)
{
    QStringList lines;
    // A QVariantMap iterates by key, so the lines come out sorted by name whatever the order of
    // insertion.
    for (auto argument = arguments.cbegin(); argument != arguments.cend(); ++argument) {
        // A JSON document holds an array or an object at its top, so the value is wrapped in a
        // one-element array and the two brackets are cut off afterwards: the number 5 becomes [5]
        // and then 5, the text 5 becomes ["5"] and then "5" with its quotes. The cut relies on the
        // compact form, which puts no line breaks inside the brackets.
        const QByteArray json = QJsonDocument(QJsonArray { QJsonValue::fromVariant(*argument) }).toJson(QJsonDocument::Compact);
        lines.append(argument.key() + u": "_s + QString::fromUtf8(json.mid(1, json.size() - 2)));
    }
    return lines;
}

// A JavaScript object passed as the extra object arrives as a script value; the route table reads maps.
QVariant plainExtra(const QVariant &extra)
{
    // Variants of other types, including the invalid one of a default argument, pass through
    // unchanged.
    if (extra.metaType() == QMetaType::fromType<QJSValue>()) {
        return extra.value<QJSValue>().toVariant();
    }
    return extra;
}

} // namespace

// The page that shows a screen and what it is given.
QVariantMap AppRouter::pageDescription(const RoutePage &page) const
{
    // The page receives its arguments as "routeArguments", while the outer map holds the same
    // value as "arguments".
    const QVariantMap properties = {
        { u"screen"_s, page.screen },
        { u"routeName"_s, page.routeName },
        { u"location"_s, page.location },
        { u"routeArguments"_s, page.arguments },
        { u"argumentLines"_s, argumentLines(page.arguments) },
    };
    return {
        { u"key"_s, page.key },
        { u"location"_s, page.location },
        { u"routeName"_s, page.routeName },
        { u"screen"_s, page.screen },
        { u"presentation"_s, presentationOf(page) },
        { u"arguments"_s, page.arguments },
        { u"pageUrl"_s, m_pages.pageUrl(page.screen) },
        { u"properties"_s, properties },
    };
}

QVariantList AppRouter::pageDescriptions(const QList<RoutePage> &pages) const
{
    QVariantList descriptions;
    for (const RoutePage &page : pages) {
        descriptions.append(pageDescription(page));
    }
    return descriptions;
}

QVariantMap AppRouter::entryDescription(const RouterEntry &entry) const
{
    return { { u"shell"_s, entry.shell }, { u"pages"_s, pageDescriptions(entry.pages) } };
}

AppRouter::AppRouter(QObject *parent) : AppRouter(programPages(), parent)
{
}

// The table is held by reference, so a temporary must not be passed here.
AppRouter::AppRouter(const PageTable &pages, QObject *parent) : QObject(parent), m_pages(pages)
{
    // The router and this object share a thread, so each step is passed on inside the router's own
    // emit and arrives in the order in which it was made.
    connect(&m_router, &Router::locationChanged, this, &AppRouter::locationChanged);
    connect(&m_router, &Router::mountedChanged, this, &AppRouter::mountedChanged);
    connect(&m_router, &Router::stackReplaced, this, [this](const RouterEntry &entry) { Q_EMIT stackReplaced(entryDescription(entry)); });
    connect(&m_router, &Router::shellStackReplaced, this, [this](const RoutePage &page) { Q_EMIT shellStackReplaced(pageDescription(page)); });
    connect(&m_router, &Router::entryPushed, this, [this](const RouterEntry &entry) { Q_EMIT entryPushed(entryDescription(entry)); });
    connect(&m_router, &Router::shellPagePushed, this, [this](const RoutePage &page) { Q_EMIT shellPagePushed(pageDescription(page)); });
    connect(&m_router, &Router::entryReplaced, this, [this](const RouterEntry &entry) { Q_EMIT entryReplaced(entryDescription(entry)); });
    connect(&m_router, &Router::shellPageReplaced, this, [this](const RoutePage &page) { Q_EMIT shellPageReplaced(pageDescription(page)); });
    connect(&m_router, &Router::entryPopped, this, [this](const RoutePage &page) { Q_EMIT entryPopped(presentationOf(page)); });
    connect(&m_router, &Router::shellPagePopped, this, [this](const RoutePage &page) { Q_EMIT shellPagePopped(presentationOf(page)); });
}

Router &AppRouter::router()
{
    return m_router;
}

QString AppRouter::location() const
{
    return m_router.location();
}

bool AppRouter::canPop() const
{
    return m_router.canPop();
}

bool AppRouter::isMounted() const
{
    return m_router.isMounted();
}

void AppRouter::setMounted(bool mounted)
{
    // No signal is sent here; mountedChanged comes from the router through the connection made in
    // the constructor.
    m_router.setMounted(mounted);
}

QVariantList AppRouter::pages() const
{
    return pageDescriptions(m_router.pages());
}

int AppRouter::topPageKey() const
{
    // Gives 0 when there is no page.
    const QList<RoutePage> shown = m_router.pages();
    return shown.isEmpty() ? 0 : shown.constLast().key;
}

bool AppRouter::hasPage(int key) const
{
    // Held in a local so that both iterators belong to the same list, even if each call to pages()
    // returns a new one.
    const QList<RoutePage> shown = m_router.pages();
    return std::any_of(shown.cbegin(), shown.cend(), [key](const RoutePage &page) { return page.key == key; });
}

QString AppRouter::homeLocation()
{
    // The qualifier is needed: the bare name would find this method and call itself without end.
    return bw::homeLocation();
}

bool AppRouter::hasBuiltPage(const QString &location) const
{
    return m_pages.hasBuiltPage(location);
}

QUrl AppRouter::builtPageUrl(const QString &location) const
{
    return m_pages.builtPageUrl(location);
}

QUrl AppRouter::shellFrameUrl() const
{
    return m_pages.shellFrameUrl();
}

QVariantList AppRouter::entries() const
{
    QVariantList entries;
    for (const RouterEntry &entry : m_router.entries()) {
        entries.append(entryDescription(entry));
    }
    return entries;
}

bool AppRouter::refusesBack() const
{
    return m_router.backGuard().refusesBack();
}

bool AppRouter::refuseBack()
{
    // A holder whose callback ends its refusal through setRefusing has the change signalled there,
    // so nothing is emitted here.
    return m_router.backGuard().refuseBack();
}

void AppRouter::setRefusing(const QObject *holder, bool refusing, std::function<void()> onRefused)
{
    // Only a change of the overall answer is signalled. With two holders refusing, the end of the
    // first leaves it true and emits nothing; the end of the second turns it false and emits once.
    const bool before = refusesBack();
    m_router.backGuard().setRefusing(holder, refusing, std::move(onRefused));
    if (refusesBack() != before) {
        Q_EMIT refusingBackChanged();
    }
}

void AppRouter::go(const QString &location, const QVariant &extra)
{
    m_router.go(location, plainExtra(extra));
}

void AppRouter::push(const QString &location, const QVariant &extra, const QJSValue &onPopped)
{
    // Stays empty when onPopped is no function, as with the default argument.
    Router::PopHandler handler;
    if (onPopped.isCallable()) {
        handler = [this, onPopped](const QVariant &result) mutable {
            // The engine is looked up when the page is popped, not when it is pushed. Without one
            // the result cannot be converted and the callback is given undefined.
            QJSEngine *engine = qjsEngine(this);
            onPopped.call({ engine ? engine->toScriptValue(result) : QJSValue() });
        };
    }
    m_router.push(location, plainExtra(extra), std::move(handler));
}

void AppRouter::replace(const QString &location, const QVariant &extra)
{
    m_router.replace(location, plainExtra(extra));
}

void AppRouter::pop(const QVariant &result)
{
    // The result is made plain as well, since a handler set from C++ may receive it; the handler
    // made in push turns it back into a script value.
    m_router.pop(plainExtra(result));
}

void AppRouter::popOrGo(const QString &fallbackLocation, const QVariant &result)
{
    m_router.popOrGo(fallbackLocation, plainExtra(result));
}

void AppRouter::guardedGo(const QString &location)
{
    // The navigation finishes on its own once the guard has answered.
    m_router.guardedGo(location);
}

} // namespace bw

#include "moc_approuter.cpp"

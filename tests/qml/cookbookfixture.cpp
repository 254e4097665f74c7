#include "cookbookfixture.h"

#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/screens/recipe/recipeneighbourset.h"
#include "app/ui/widgets/sharedcontrols.h"

#include <QFile>
#include <QTimer>

#include <QCoro/QCoroTimer>

using namespace Qt::StringLiterals;

CookbookFixture::CookbookFixture(bw::AppRoot &root, QObject *parent) : QObject(parent), m_root(root)
{
    useNeighbours(nullptr);
}

CookbookFixture::~CookbookFixture() = default;

void CookbookFixture::useNeighbours(bw::RecipeNeighbourSet *neighbours)
{
    m_services = std::make_unique<bw::CookbookScreens>(bw::CookbookScreens::Options {
        .databases = m_root.databases(),
        .selection = m_root.cookbookSelection(),
        .clock = bw::systemClock(),
        .documentsFolder = m_root.folders().documents,
        .picker = &m_picker,
        .snackbar = &m_root.controls().snackbar(),
        .neighbours = neighbours ? &neighbours->neighbours() : nullptr,
        .lookupBook = [this](QString isbn) { return lookup(std::move(isbn)); },
        .showImportDialog =
            [this](const QString &cookbookId) {
                m_importDialogs.append(QVariantMap { { u"cookbookId"_s, cookbookId }, { u"selected"_s, m_root.cookbookSelection().selectedId() } });
                Q_EMIT recorded();
            },
    });
}

bw::CookbookScreens *CookbookFixture::services() const
{
    return m_services.get();
}

QVariantList CookbookFixture::importDialogs() const
{
    return m_importDialogs;
}

QStringList CookbookFixture::lookups() const
{
    return m_lookups;
}

void CookbookFixture::setBook(const QString &isbn, const QVariantMap &book)
{
    bw::BookInfo info;
    info.isbn = isbn;
    info.title = book.value(u"title"_s).toString();
    info.authors = book.value(u"authors"_s).toStringList();
    if (book.contains(u"publisher"_s)) {
        info.publisher = book.value(u"publisher"_s).toString();
    }
    if (book.contains(u"year"_s)) {
        info.year = book.value(u"year"_s).toString();
    }
    if (book.contains(u"pages"_s)) {
        info.pages = book.value(u"pages"_s).toInt();
    }
    if (book.contains(u"cover"_s)) {
        info.coverUrl = book.value(u"cover"_s).toString();
    }
    m_books.insert(isbn, info);
}

void CookbookFixture::clearBooks()
{
    m_books.clear();
}

void CookbookFixture::setLookupDelay(int milliseconds)
{
    m_delay = milliseconds;
}

QString CookbookFixture::answerPick(const QString &name, const QString &hexBytes)
{
    if (name.isEmpty()) {
        m_picker.answer({ .path = std::nullopt });
        return {};
    }
    const QString path = m_files.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::fromHex(hexBytes.toLatin1()));
    }
    m_picker.answer({ .path = path });
    return path;
}

void CookbookFixture::clear()
{
    m_importDialogs.clear();
    m_lookups.clear();
    m_books.clear();
    m_delay = 0;
    Q_EMIT recorded();
}

QCoro::Task<std::optional<bw::BookInfo>> CookbookFixture::lookup(QString isbn)
{
    m_lookups.append(isbn);
    Q_EMIT recorded();
    if (m_delay > 0) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(m_delay);
        co_await timer;
    }
    co_return m_books.contains(isbn) ? std::optional(m_books.value(isbn)) : std::nullopt;
}

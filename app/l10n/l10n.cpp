#include "app/l10n/l10n.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"

#include <QLocale>
#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace bw {

L10n::L10n(Catalogue &catalogue, QObject *parent) : LocalizedTexts(parent), m_catalogue(&catalogue)
{
    connect(m_catalogue, &Catalogue::languageChanged, this, &L10n::languageChanged);
}

L10n::L10n(std::unique_ptr<Catalogue> own, QObject *parent) : L10n(*own, parent)
{
    m_own = std::move(own);
}

L10n::~L10n() = default;

L10n *L10n::create(QQmlEngine *, QJSEngine *)
{
    // Every engine of the program shows the root's one catalogue.
    if (Catalogue *program = Catalogue::program()) {
        return new L10n(*program);
    }
    // A lone screen in a test: the language that the setting "system" gives.
    return new L10n(std::make_unique<Catalogue>(l10n::resolveLanguage(u"system", QLocale::system().name())));
}

QString L10n::language() const
{
    return m_catalogue->language();
}

void L10n::setLanguage(const QString &setting)
{
    m_catalogue->followSetting(setting);
}

Catalogue &L10n::shownIn(QQmlEngine *qmlEngine)
{
    return *qmlEngine->singletonInstance<L10n *>(qmlTypeId("Brindlewick", 1, 0, "L10n"))->m_catalogue;
}

const AppLocalizations &L10n::catalogue() const
{
    return m_catalogue->texts();
}

} // namespace bw

#include "moc_l10n.cpp"

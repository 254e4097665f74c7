/*
 * Gives QML one object for the library views' texts, routes and layout rules, and leaves the rules
 * themselves to free functions. Each call converts its QVariant arguments to optionals where
 * needed and passes them on, adding the current catalogue when the result depends on the language.
 * The catalogue's language signal is relayed, which makes bindings that go through the texts
 * property evaluate again.
 */
#include "app/ui/screens/recipe/libraryformat.h"

#include "app/data/categorydata.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/l10n.h"
#include "app/ui/screens/recipe/browse/browseroutes.h"
#include "app/ui/screens/recipe/quickaccess/quickaccesstexts.h"
#include "app/ui/screens/recipe/uncategorized/uncategorizedtexts.h"
#include "app/ui/widgets/recipecards/recipecardtexts.h"
#include "app/ui/widgets/recipecards/searchtexts.h"
#include "app/utils/variantvalues.h"

namespace bw {

LibraryFormat::LibraryFormat(Catalogue &catalogue, QObject *parent) : QObject(parent), m_catalogue(&catalogue)
{
    // The texts pointer stays the same across languages; this signal alone tells bindings to call
    // again.
    connect(m_catalogue, &Catalogue::languageChanged, this, &LibraryFormat::languageChanged);
}

LibraryFormat::~LibraryFormat() = default;

LibraryFormat *LibraryFormat::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    // No parent is set: the QML engine takes ownership of the singleton that its factory returns.
    return new LibraryFormat(L10n::shownIn(qmlEngine));
}

LibraryFormat *LibraryFormat::texts()
{
    return this;
}

const AppLocalizations &LibraryFormat::catalogue() const
{
    // The QPointer turns null if the catalogue is destroyed first, and the texts then come from
    // the unconnected fallback.
    return m_catalogue ? m_catalogue->texts() : Catalogue::unconnected();
}

QString LibraryFormat::cardTime(const QVariant &prepTimeMinutes, const QVariant &cookTimeMinutes, bool largeCard) const
{
    return cardTimeText(optionalInt(prepTimeMinutes), optionalInt(cookTimeMinutes), largeCard ? CardTimeForm::LargeCard : CardTimeForm::Grid);
}

bool LibraryFormat::hasTimes(const QVariant &prepTimeMinutes, const QVariant &cookTimeMinutes) const
{
    // Tests presence, not size: a prep time of 0 with no cook time still gives true.
    return optionalInt(prepTimeMinutes).has_value() || optionalInt(cookTimeMinutes).has_value();
}

int LibraryFormat::gridColumns(double availableWidth) const
{
    return quickAccessGridColumns(availableWidth);
}

QString LibraryFormat::uncategorizedTime(const QVariant &prepTimeMinutes, const QVariant &cookTimeMinutes) const
{
    return uncategorizedTimeText(optionalInt(prepTimeMinutes), optionalInt(cookTimeMinutes));
}

QString LibraryFormat::searchMetaLine(const QString &cookbookId,
    const QVariant &prepTimeMinutes,
    const QVariant &cookTimeMinutes,
    const QVariant &servings,
    const QVariantMap &cookbookNames) const
{
    // QML passes a QVariantMap, while the free function takes a string hash; a value that can't
    // convert to a string becomes an empty name.
    QHash<QString, QString> names;
    for (auto name = cookbookNames.cbegin(); name != cookbookNames.cend(); ++name) {
        names.insert(name.key(), name.value().toString());
    }
    // The bw:: prefix is needed here and in the methods below, since the member of the same name
    // would otherwise hide the free function.
    return bw::searchMetaLine(catalogue(),
        cookbookId,
        { .prepTimeMinutes = optionalInt(prepTimeMinutes), .cookTimeMinutes = optionalInt(cookTimeMinutes), .servings = optionalText(servings) },
        names);
}

QString LibraryFormat::servingsLabel(const QVariant &servings) const
{
    return bw::servingsLabel(catalogue(), optionalText(servings)).value_or(QString());
}

QString LibraryFormat::browseCardCount(int count, bool wide) const
{
    return bw::browseCardCount(catalogue(), count, wide);
}

QString LibraryFormat::browseEntryRoute(const QString &cookbookId, bw::LibraryEnums::BrowseMode mode, const QString &entryId, const QString &name) const
{
    return bw::browseEntryRoute(cookbookId, mode, entryId, name);
}

QString LibraryFormat::uncategorizedRoute(const QString &cookbookId, bw::LibraryEnums::BrowseMode mode) const
{
    return bw::uncategorizedRoute(cookbookId, mode);
}

QColor LibraryFormat::courseColor(const QString &courseId) const
{
    if (const std::optional<Course> course = CourseData::getById(courseId)) {
        // fromRgba keeps the alpha byte of the stored colour; QColor's plain QRgb constructor
        // would ignore it and make the colour opaque.
        return QColor::fromRgba(course->color);
    }
    return QColor(Qt::transparent);
}

} // namespace bw

#include "moc_libraryformat.cpp"

#include "app/ui/screens/recipe/libraryformat.h"

#include "app/data/categorydata.h"
#include "app/l10n/applocalizations.h"
#include "app/utils/variantvalues.h"
#include "app/ui/screens/recipe/browse/browseroutes.h"
#include "app/ui/screens/recipe/quickaccess/quickaccesstexts.h"
#include "app/ui/screens/recipe/uncategorized/uncategorizedtexts.h"
#include "app/ui/screens/search/searchtexts.h"
#include "app/ui/widgets/recipecards/recipecardtexts.h"

namespace bw {

LibraryFormat::LibraryFormat(QObject *parent) : QObject(parent)
{
}

LibraryFormat::~LibraryFormat() = default;

const AppLocalizations &LibraryFormat::catalogue(const QString &language)
{
    return m_catalogues.forLanguage(language);
}

QString LibraryFormat::cardTime(const QVariant &prepTimeMinutes, const QVariant &cookTimeMinutes, bool largeCard) const
{
    return cardTimeText(optionalInt(prepTimeMinutes), optionalInt(cookTimeMinutes), largeCard ? CardTimeForm::LargeCard : CardTimeForm::Grid);
}

bool LibraryFormat::hasTimes(const QVariant &prepTimeMinutes, const QVariant &cookTimeMinutes) const
{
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

QString LibraryFormat::searchMetaLine(const QString &language,
    const QString &cookbookId,
    const QVariant &prepTimeMinutes,
    const QVariant &cookTimeMinutes,
    const QVariant &servings,
    const QVariantMap &cookbookNames)
{
    QHash<QString, QString> names;
    for (auto name = cookbookNames.cbegin(); name != cookbookNames.cend(); ++name) {
        names.insert(name.key(), name.value().toString());
    }
    return bw::searchMetaLine(catalogue(language),
        cookbookId,
        { .prepTimeMinutes = optionalInt(prepTimeMinutes), .cookTimeMinutes = optionalInt(cookTimeMinutes), .servings = optionalText(servings) },
        names);
}

QString LibraryFormat::servingsLabel(const QString &language, const QVariant &servings)
{
    return bw::servingsLabel(catalogue(language), optionalText(servings)).value_or(QString());
}

QString LibraryFormat::browseCardCount(const QString &language, int count, bool wide)
{
    return bw::browseCardCount(catalogue(language), count, wide);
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
        return QColor::fromRgba(course->color);
    }
    return QColor(Qt::transparent);
}

} // namespace bw

#include "moc_libraryformat.cpp"

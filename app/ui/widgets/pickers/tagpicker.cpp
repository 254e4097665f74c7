/*
 * Turns stored tag colours into drawable ones and back, and holds the state behind a tag field and
 * the sheet that edits its choice. TagPickerState owns the choice and the watched tag list;
 * TagSheetState keeps its own copy of the choice, filters the picker's tags and passes ticks back
 * through setChosen(). Setting a database starts the watch and then the seeding, and a change in
 * the list travels from the watch through tagsChanged to the sheet's listChanged. Writes run as
 * coroutines that can outlive their object, so those that use it after the await hold a QPointer
 * to it.
 */
#include "app/ui/widgets/pickers/tagpicker.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/rowids.h"
#include "app/lifecycle/uncaught.h"
#include "app/lifecycle/uncaughttask.h"
#include "app/providers/daoentry.h"
#include "app/providers/observablestate.h"

#include <QSet>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::pickers {

namespace {

// The set answers whether an id was seen while the list keeps the order: b, a, b becomes b, a.
QStringList mergedIds(const QStringList &ids)
{
    QStringList merged;
    QSet<QString> seen;
    for (const QString &id : ids) {
        if (!seen.contains(id)) {
            seen.insert(id);
            merged.append(id);
        }
    }
    return merged;
}

} // namespace

// "#F44336" becomes "0xFFF44336", an opaque red; the decimal text "4294198070" is the same number
// and gives the same colour.
std::optional<QColor> readTagColor(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    QString number = *text;
    // The "#" may stand anywhere, but with text before it, as in "a#F44336", the result is neither
    // form of number and is refused.
    const qsizetype hash = number.indexOf(u'#');
    if (hash >= 0) {
        number.replace(hash, 1, u"0xFF"_s);
    }
    bool ok = false;
    quint64 value = 0;
    if (number.startsWith(u"0x"_s) || number.startsWith(u"0X"_s)) {
        const QStringView digits = QStringView(number).mid(2);
        // toULongLong would also take blanks and a sign; the number is only its digits.
        ok = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return QStringView(u"0123456789abcdefABCDEF").contains(c); });
        if (ok) {
            // Digits that overflow 64 bits clear ok here, so such a text counts as unreadable.
            value = digits.toULongLong(&ok, 16);
        }
    } else {
        // Read as signed, so a negative number is accepted: -1 turns into all ones and, after the
        // mask below, into opaque white.
        const qint64 decimal = number.toLongLong(&ok, 10);
        value = static_cast<quint64>(decimal);
    }
    if (!ok) {
        return std::nullopt;
    }
    // The mask keeps the low four bytes. "#80F44336" became "0xFF80F44336", whose leading FF falls
    // away here and leaves alpha 80. fromRgba() keeps that alpha, which QColor's constructor from
    // a QRgb would ignore.
    return QColor::fromRgba(static_cast<QRgb>(value & 0xFFFFFFFFu));
}

QString tagColorText(const QColor &color)
{
    const QRgb rgb = color.rgba();
    // The padding restores leading zeros that number() drops: 0x00BCD4 prints as "bcd4" and ends
    // as "#00BCD4". Alpha is masked off, so a translucent colour reads back as opaque.
    return u"#"_s + QString::number(rgb & 0xFFFFFFu, 16).rightJustified(6, u'0').toUpper();
}

// A draft names its colour by index into this list, so the order matters: moving entries changes
// what defaultTagColorChoice selects, at present "#2196F3".
const QStringList &tagColorChoices()
{
    static const QStringList colors { u"#F44336"_s,
        u"#E91E63"_s,
        u"#9C27B0"_s,
        u"#673AB7"_s,
        u"#3F51B5"_s,
        u"#2196F3"_s,
        u"#00BCD4"_s,
        u"#009688"_s,
        u"#4CAF50"_s,
        u"#CDDC39"_s,
        u"#FFC107"_s,
        u"#FF9800"_s,
        u"#795548"_s,
        u"#607D8B"_s };
    return colors;
}

// The trailing U+FE0F asks for the emoji form of a character that also has a plain text form.
// m_draftIcon is an index into this list.
const QStringList &tagIconChoices()
{
    static const QStringList icons { u"\U0001F37D\uFE0F"_s,
        u"\U0001F957"_s,
        u"\U0001F370"_s,
        u"\U0001F525"_s,
        u"\u26A1"_s,
        u"\U0001F4AA"_s,
        u"\U0001F331"_s,
        u"\U0001F95B"_s,
        u"\U0001F33E"_s,
        u"\U0001F95C"_s,
        u"\U0001F476"_s,
        u"\U0001F389"_s,
        u"\u2764\uFE0F"_s,
        u"\u23F1\uFE0F"_s,
        u"\U0001F4B0"_s,
        u"\U0001F336\uFE0F"_s,
        u"\U0001F372"_s,
        u"\U0001F951"_s };
    return icons;
}

QList<Tag> filterTags(const QList<Tag> &tags, const QString &search)
{
    // Blanks count: "soup " does not find a tag named "Soup".
    const QString query = search.toLower();
    if (query.isEmpty()) {
        return tags;
    }
    QList<Tag> shown;
    for (const Tag &tag : tags) {
        if (tag.name().toLower().contains(query)) {
            shown.append(tag);
        }
    }
    return shown;
}

// The filtered list is enough to check, because a name that equals the search also contains it.
// With "Soup" listed, "sou" is offered as a new tag and "SOUP" is not.
bool offersTagCreate(const QList<Tag> &shown, const QString &search)
{
    const QString query = search.toLower();
    return !query.isEmpty() && std::none_of(shown.begin(), shown.end(), [&query](const Tag &tag) { return tag.name().toLower() == query; });
}

TagPickerState::TagPickerState(QObject *parent) : QObject(parent)
{
}

TagPickerState::~TagPickerState() = default;

AppDatabase *TagPickerState::database() const
{
    return m_database;
}

void TagPickerState::setDatabase(AppDatabase *database)
{
    if (database == m_database) {
        return;
    }
    m_database = database;
    Q_EMIT databaseChanged();
    // The watch is renewed before the seeding starts. With a null database it just drops the old
    // list, and the seeding returns at once.
    watch();
    seedDefaults();
}

void TagPickerState::watch()
{
    // Destroying the old watch also ends its connection, so a former database can no longer signal
    // a change here.
    m_tags.reset();
    if (m_database) {
        m_tags = std::make_unique<WatchedState<QList<Tag>>>(TagsDao::watchAllTags(*m_database));
        connect(m_tags.get(), &ObservableStateBase::changed, this, [this] {
            Q_EMIT tagsChanged();
            Q_EMIT chipsChanged();
        });
    }
    // Announced even before the new watch has data, so that views let go of the previous
    // database's tags.
    Q_EMIT tagsChanged();
    Q_EMIT chipsChanged();
}

QStringList TagPickerState::selectedIds() const
{
    return m_selected;
}

void TagPickerState::setInitialIds(const QStringList &ids)
{
    if (m_initialTaken) {
        return;
    }
    // Taken even when the list is empty; a later value is then ignored. changed() stays silent, as
    // this is the starting point and not an edit.
    m_initialTaken = true;
    m_selected = mergedIds(ids);
    Q_EMIT selectionChanged();
    Q_EMIT chipsChanged();
}

QColor TagPickerState::fallbackColor() const
{
    return m_fallback;
}

void TagPickerState::setFallbackColor(const QColor &color)
{
    if (color != m_fallback) {
        m_fallback = color;
        // Rows carry a resolved colour, so both lists must be read again when the fallback
        // changes.
        Q_EMIT tagsChanged();
        Q_EMIT chipsChanged();
    }
}

bool TagPickerState::isReady() const
{
    // Without a watch the state is neither ready nor failed.
    return m_tags && m_tags->status() == ObservableStateBase::Status::Data;
}

bool TagPickerState::hasFailed() const
{
    return m_tags && m_tags->status() == ObservableStateBase::Status::Error;
}

QList<Tag> TagPickerState::tags() const
{
    return isReady() && m_tags->value() ? *m_tags->value() : QList<Tag>();
}

QVariantMap TagPickerState::rowOf(const Tag &tag) const
{
    return { { u"id"_s, tag.id() },
        { u"name"_s, tag.name() },
        { u"color"_s, readTagColor(tag.color()).value_or(m_fallback) },
        { u"icon"_s, tag.icon().value_or(QString()) } };
}

// Walks the tags and not the choice, so chips follow list order. A chosen id without a tag gets no
// chip but stays in m_selected.
QVariantList TagPickerState::chips() const
{
    QVariantList rows;
    const QSet<QString> chosen(m_selected.begin(), m_selected.end());
    for (const Tag &tag : tags()) {
        if (chosen.contains(tag.id())) {
            rows.append(rowOf(tag));
        }
    }
    return rows;
}

void TagPickerState::remove(const QString &id)
{
    setChosen(id, false);
}

void TagPickerState::setChosen(const QString &id, bool chosen)
{
    const bool present = m_selected.contains(id);
    // A request that changes nothing emits nothing, so field and sheet can both report the same
    // tick without a second changed().
    if (chosen == present) {
        return;
    }
    if (chosen) {
        m_selected.append(id);
    } else {
        m_selected.removeAll(id);
    }
    Q_EMIT selectionChanged();
    Q_EMIT chipsChanged();
    Q_EMIT changed(m_selected);
}

void TagPickerState::seedDefaults()
{
    // Nobody awaits this task, so the wrapper takes up whatever it throws.
    QCoro::connect(reportingFailureAsUncaught(seedDefaultsNow(), u"TagPicker.seedDefaultTags"_s), this, [] {});
}

QCoro::Task<> TagPickerState::seedDefaultsNow()
{
    if (!m_database) {
        co_return;
    }
    // The job captures nothing from this object and nothing of it is used after the await, so no
    // guard is needed.
    QCoro::Task<> seeding = DaoEntry<TagsDao>(*m_database).run([](TagsDao &dao) { dao.seedDefaultTags(); });
    co_await std::move(seeding);
}

void TagPickerState::reseedDefaults()
{
    QCoro::connect(reportingFailureAsUncaught(reseedDefaultsNow(), u"TagPicker.forceReseedDefaultTags"_s), this, [] {});
}

QCoro::Task<> TagPickerState::reseedDefaultsNow()
{
    if (!m_database) {
        co_return;
    }
    QCoro::Task<> seeding = DaoEntry<TagsDao>(*m_database).run([](TagsDao &dao) { dao.forceReseedDefaultTags(); });
    co_await std::move(seeding);
}

// The texts are taken by value because the coroutine may suspend after the caller's strings are
// gone.
QCoro::Task<std::optional<QString>> TagPickerState::createNow(QString name, QString color, QString icon)
{
    if (!m_database) {
        co_return std::nullopt;
    }
    QPointer<TagPickerState> guard(this);
    std::optional<QString> id;
    try {
        QCoro::Task<QString> inserting = m_database->run([name, color, icon](Executor &executor) {
            // The id takes its time from the library's clock, so tests can hold it still.
            const QString newId = newTimeId(u"tag_", executor.clock());
            TagsCompanion row;
            row.id = newId;
            row.name = name;
            row.color = color;
            if (!icon.isEmpty()) {
                row.icon = icon;
            }
            TagsDao(executor).insertTag(row);
            return newId;
        });
        id = co_await std::move(inserting);
    } catch (...) {
        reportUncaught(currentExceptionText(), u"TagPicker.createNewTag"_s);
        co_return std::nullopt;
    }
    // The row is stored even if the field has gone meanwhile; then just the choice is skipped, and
    // the id is still returned.
    if (guard) {
        guard->setChosen(*id, true);
    }
    co_return id;
}

TagSheetState::TagSheetState(QObject *parent) : QObject(parent)
{
}

TagPickerState *TagSheetState::picker() const
{
    return m_picker;
}

void TagSheetState::setPicker(TagPickerState *picker)
{
    if (picker == m_picker) {
        return;
    }
    // Without this a replaced picker that lives on would keep refreshing this sheet.
    if (m_picker) {
        disconnect(m_picker, nullptr, this, nullptr);
    }
    m_picker = picker;
    if (m_picker) {
        connect(m_picker, &TagPickerState::tagsChanged, this, &TagSheetState::listChanged);
    }
    Q_EMIT pickerChanged();
    Q_EMIT listChanged();
}

QString TagSheetState::searchText() const
{
    return m_searchText;
}

void TagSheetState::setSearchText(const QString &text)
{
    if (text != m_searchText) {
        m_searchText = text;
        Q_EMIT listChanged();
    }
}

QStringList TagSheetState::checkedIds() const
{
    return m_checked;
}

bool TagSheetState::isLoading() const
{
    return m_picker && !m_picker->isReady() && !m_picker->hasFailed();
}

bool TagSheetState::hasFailed() const
{
    // A sheet without a picker counts as failed, not as loading.
    return !m_picker || m_picker->hasFailed();
}

QVariantList TagSheetState::shownRows() const
{
    QVariantList rows;
    if (!m_picker) {
        return rows;
    }
    for (const Tag &tag : filterTags(m_picker->tags(), m_searchText)) {
        QVariantMap row = m_picker->rowOf(tag);
        // The tick comes from the sheet's own copy, not from the picker's choice.
        row.insert(u"checked"_s, m_checked.contains(tag.id()));
        rows.append(row);
    }
    return rows;
}

bool TagSheetState::createOffered() const
{
    // Readiness is required because tags() is empty until the list arrives, which would make any
    // search look like a new name.
    return m_picker && m_picker->isReady() && offersTagCreate(filterTags(m_picker->tags(), m_searchText), m_searchText);
}

QString TagSheetState::createName() const
{
    return m_searchText.trimmed();
}

bool TagSheetState::isEmpty() const
{
    return m_picker && m_picker->isReady() && m_searchText.isEmpty() && m_picker->tags().isEmpty();
}

QString TagSheetState::draftName() const
{
    return m_draftName;
}

void TagSheetState::setDraftName(const QString &name)
{
    if (name != m_draftName) {
        m_draftName = name;
        Q_EMIT draftChanged();
    }
}

int TagSheetState::draftColor() const
{
    return m_draftColor;
}

void TagSheetState::setDraftColor(int index)
{
    // An index out of range is ignored, which keeps m_draftColor valid for the unchecked at() in
    // addDraft().
    if (index >= 0 && index < tagColorChoices().size() && index != m_draftColor) {
        m_draftColor = index;
        Q_EMIT draftChanged();
    }
}

int TagSheetState::draftIcon() const
{
    return m_draftIcon;
}

bool TagSheetState::isDraftReady() const
{
    return !m_draftName.trimmed().isEmpty();
}

QStringList TagSheetState::colorChoices() const
{
    return tagColorChoices();
}

QStringList TagSheetState::iconChoices() const
{
    return tagIconChoices();
}

void TagSheetState::open()
{
    if (!m_picker) {
        return;
    }
    m_checked = m_picker->selectedIds();
    Q_EMIT listChanged();
    // Tags seeded here arrive later through the watch and refresh the list by themselves.
    m_picker->seedDefaults();
}

void TagSheetState::toggle(const QString &id)
{
    const bool chosen = !m_checked.contains(id);
    if (chosen) {
        m_checked.append(id);
    } else {
        m_checked.removeAll(id);
    }
    Q_EMIT listChanged();
    if (m_picker) {
        // Passes on the wanted state and not another flip, so a picker that already agrees does
        // nothing.
        m_picker->setChosen(id, chosen);
    }
}

void TagSheetState::startDraft(const QString &name)
{
    m_draftName = name;
    m_draftColor = defaultTagColorChoice;
    m_draftIcon = -1;
    Q_EMIT draftChanged();
}

void TagSheetState::pickIcon(int index)
{
    if (index < 0 || index >= tagIconChoices().size()) {
        return;
    }
    // Picking index 3 twice gives 3 and then -1, no icon.
    m_draftIcon = m_draftIcon == index ? -1 : index;
    Q_EMIT draftChanged();
}

bool TagSheetState::addDraft()
{
    if (!isDraftReady()) {
        return false;
    }
    // An empty string stands for no icon; the picker then leaves the row's icon unset.
    const QString icon = m_draftIcon >= 0 ? tagIconChoices().at(m_draftIcon) : QString();
    QCoro::connect(createNow(m_draftName.trimmed(), tagColorChoices().at(m_draftColor), icon), this, [] {});
    // True means that the insert was started, not that it succeeded.
    return true;
}

QCoro::Task<> TagSheetState::createNow(QString name, QString color, QString icon)
{
    if (!m_picker) {
        co_return;
    }
    QPointer<TagSheetState> guard(this);
    QCoro::Task<std::optional<QString>> creating = m_picker->createNow(std::move(name), std::move(color), std::move(icon));
    const std::optional<QString> id = co_await std::move(creating);
    // The picker has already chosen the new id; this adds the matching tick once. A failed insert
    // gives no id and leaves the ticks alone.
    if (guard && id && !guard->m_checked.contains(*id)) {
        guard->m_checked.append(*id);
        Q_EMIT guard->listChanged();
    }
}

void TagSheetState::loadDefaults()
{
    if (m_picker) {
        // Unlike the seeding in open(), this does not depend on the table being empty.
        m_picker->reseedDefaults();
    }
}

} // namespace bw::pickers

#include "moc_tagpicker.cpp"

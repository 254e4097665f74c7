/*
 * Turns a pantry into JSON and back in three shapes: a document with "items" and "basics", a plain
 * list of names, and an object that holds each item's details under its name. The document is read
 * from a parsed tree, where an entry without a usable name is skipped and a wrong overall shape
 * gives a reason in words. The two stored texts are read as a stream of parser events instead, and
 * a single fault there gives nothing at all. Names from the document and the name list pass
 * through normalizePantryName, while the details object keeps its names as stored. Added times are
 * held between -maxPantryTime and maxPantryTime on every reading path.
 */
#include "app/services/pantry/pantrydocument.h"

#include "app/utils/json.h"

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace Qt::StringLiterals;

namespace bw::pantry {

namespace {

// Goes through jsonString, so a name used as an object key gets the same bytes as one written as a
// string value.
std::string utf8Of(QStringView text)
{
    return jsonString(text).get<std::string>();
}

// A JSON number as an added time; nothing for any other value.
std::optional<qint64> timeOf(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
        return std::clamp(value.get<qint64>(), -maxPantryTime, maxPantryTime);
    case Json::value_t::number_unsigned:
        // The smaller value is picked while both are unsigned. Cast first, 2^63 would turn
        // negative and slip under the limit.
        return qint64(std::min(value.get<quint64>(), quint64(maxPantryTime)));
    case Json::value_t::number_float:
        return pantryTimeOf(value.get<double>());
    default:
        return std::nullopt;
    }
}

// A stored text's UTF-8, or nothing for no text or one with a NUL byte, which the JSON reader would
// take for the end of its input.
std::optional<std::string> storedUtf8(const std::optional<QString> &stored)
{
    if (!stored || stored->contains(QChar(u'\0'))) {
        return std::nullopt;
    }
    return utf8Of(*stored);
}

// The base of the stored readers below: a stream of JSON events where anything not overridden is a
// fault that stops the read at once, so a malformed text costs no more than its well-formed start.
class StrictEvents : public nlohmann::json_sax<Json>
{
public:
    bool null() override
    {
        return false;
    }
    bool boolean(bool) override
    {
        return false;
    }
    bool number_integer(number_integer_t) override
    {
        return false;
    }
    bool number_unsigned(number_unsigned_t) override
    {
        return false;
    }
    bool number_float(number_float_t, const string_t &) override
    {
        return false;
    }
    bool string(string_t &) override
    {
        return false;
    }
    bool binary(binary_t &) override
    {
        return false;
    }
    bool start_object(std::size_t) override
    {
        return false;
    }
    bool key(string_t &) override
    {
        return false;
    }
    bool end_object() override
    {
        return false;
    }
    bool start_array(std::size_t) override
    {
        return false;
    }
    bool end_array() override
    {
        return false;
    }
    // The false becomes the result of sax_parse, so malformed text ends in a failed read and not
    // in an exception.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override
    {
        return false;
    }
};

// A list of texts and nothing else, one level deep.
class NameListEvents final : public StrictEvents
{
public:
    InsertionOrderedSet names;

    bool start_array(std::size_t) override
    {
        // The first "[" finds m_open false and is accepted. A second one, as in [["salt"]], finds
        // it true and stops the read.
        return !std::exchange(m_open, true);
    }
    bool end_array() override
    {
        return m_open;
    }
    bool string(string_t &text) override
    {
        // Refuses a text that is a bare string with no list around it.
        if (!m_open) {
            return false;
        }
        // Names are normalised again on reading, so two that differ only in case become one at the
        // place of the first. An empty one is dropped without failing the list.
        if (const QString name = normalizePantryName(QString::fromStdString(text)); !name.isEmpty()) {
            names.insert(name);
        }
        return true;
    }

private:
    bool m_open = false;
};

// An object of objects; in each inner object "a" must be a number and "f" counts when it is 1. Other
// members of an inner object may hold anything, which is passed over.
class ItemInfoEvents final : public StrictEvents
{
public:
    PantryItemInfo info;

    bool start_object(std::size_t) override
    {
        return open();
    }
    bool start_array(std::size_t) override
    {
        // A list stands only inside a member that is passed over.
        return m_depth >= 2 && open();
    }
    bool key(string_t &key) override
    {
        // Keys at depth 3 and below are ignored, so a nested "a" is not taken for the item's own:
        // {"milk":{"x":{"a":1},"a":5}} gives milk the time 5.
        if (m_depth == 1) {
            m_name = QString::fromStdString(key);
        } else if (m_depth == 2) {
            m_member = key == "a" ? Member::Added : key == "f" ? Member::Frozen : Member::Other;
        }
        return true;
    }
    bool end_object() override
    {
        return close();
    }
    bool end_array() override
    {
        return close();
    }
    bool number_integer(number_integer_t number) override
    {
        return number_value(Json(number));
    }
    bool number_unsigned(number_unsigned_t number) override
    {
        return number_value(Json(number));
    }
    bool number_float(number_float_t number, const string_t &) override
    {
        return number_value(Json(number));
    }
    bool null() override
    {
        return other_value();
    }
    bool boolean(bool) override
    {
        return other_value();
    }
    bool string(string_t &) override
    {
        return other_value();
    }

private:
    enum class Member { Added, Frozen, Other };

    // Depth 1 is the outer object, 2 an item's details, 3 and more inside a member passed over.
    bool open()
    {
        if (m_depth == 1 || m_depth == 2) {
            // A detail value must be an object; "a" must be a number.
            if (m_depth == 2 && m_member == Member::Added) {
                return false;
            }
            // An object or list under "f" means not frozen, even after an earlier "f" of 1 in the
            // same item. Under another member it leaves the flag alone.
            if (m_depth == 2) {
                m_frozen = m_frozen && m_member != Member::Frozen;
            } else {
                // A new item starts here. Without the reset, one lacking "a" would take over the
                // time of the item before it.
                m_added.reset();
                m_frozen = false;
            }
        }
        ++m_depth;
        return true;
    }
    bool close()
    {
        // Coming back to depth 1 completes an item, and one that never gave "a", such as
        // {"milk":{}}, fails the whole read. Closing the outer object leads to depth 0 and stores
        // nothing, so {} is a valid empty map.
        if (--m_depth == 1) {
            if (!m_added) {
                return false;
            }
            // A name that occurs twice keeps its first place and takes the later details.
            info.insert(m_name, { *m_added, m_frozen });
        }
        return true;
    }
    bool number_value(const Json &number)
    {
        // Refuses a number as the whole text or in place of an item's details, as in {"milk":5}.
        if (m_depth < 2) {
            return false;
        }
        if (m_depth == 2 && m_member == Member::Added) {
            m_added = timeOf(number);
        } else if (m_depth == 2 && m_member == Member::Frozen) {
            // JSON numbers compare by value across their types, so 1.0 counts as frozen too. Any
            // other number clears the flag.
            m_frozen = number == Json(1);
        }
        return true;
    }
    bool other_value()
    {
        // "a" accepts no null, boolean or text, whereas the same under "f" just means not frozen.
        if (m_depth < 2 || (m_depth == 2 && m_member == Member::Added)) {
            return false;
        }
        if (m_depth == 2 && m_member == Member::Frozen) {
            m_frozen = false;
        }
        return true;
    }

    int m_depth = 0;
    QString m_name;
    Member m_member = Member::Other;
    // Empty until the current item's "a" has been read, which is how close() notices that it is
    // missing.
    std::optional<qint64> m_added;
    bool m_frozen = false;
};

// White space as QString::trimmed takes it, and the byte-order mark, which a JSON text read back would
// drop from the start of a name.
bool isTrimmed(QChar c)
{
    return c.isSpace() || c == QChar(0xFEFF);
}

QString trimmed(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text.at(start))) {
        ++start;
    }
    while (end > start && isTrimmed(text.at(end - 1))) {
        --end;
    }
    return text.sliced(start, end - start);
}

// Gives the written lists an order that depends on the names alone and not on when they were
// added.
QStringList sorted(QStringList names)
{
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

QString normalizePantryName(QStringView name)
{
    // Lower case comes before the length check because it can make a text longer, as with a dotted
    // capital I.
    QString normalized = trimmed(name.toString().toLower());
    if (normalized.size() > maxPantryNameLength) {
        qsizetype cut = maxPantryNameLength;
        // A cut between the two halves of a surrogate pair would leave half a character, so the
        // whole pair goes and the name ends one unit shorter.
        if (normalized.at(cut - 1).isHighSurrogate() && normalized.at(cut).isLowSurrogate()) {
            --cut;
        }
        // The cut may fall right after a space, so the end is trimmed once more.
        normalized = trimmed(normalized.first(cut));
    }
    return normalized;
}

qint64 pantryTimeOf(double milliseconds)
{
    // NaN would pass through the clamp unchanged, and its conversion to an integer is undefined.
    if (std::isnan(milliseconds)) {
        return 0;
    }
    // Clamping comes before the conversion, which is undefined for a double out of range;
    // infinities end at the limits. Fractions are dropped towards zero: 12.9 gives 12 and -12.9
    // gives -12.
    return qint64(std::trunc(std::clamp(milliseconds, -double(maxPantryTime), double(maxPantryTime))));
}

PantryDocumentReading readPantryDocument(const Json &document, PantryDocumentCheck check)
{
    if (!document.is_object()) {
        return { std::nullopt, u"it is not a JSON object"_s };
    }
    const auto items = document.find("items");
    const auto basics = document.find("basics");
    const bool itemsListed = items != document.end() && items->is_array();
    const bool basicsListed = basics != document.end() && basics->is_array();
    // Without the Whole check, a part that is missing or not a list is read as empty.
    if (check == PantryDocumentCheck::Whole) {
        for (const auto &[member, name, listed] : { std::tuple(items, "items", itemsListed), std::tuple(basics, "basics", basicsListed) }) {
            if (member == document.end()) {
                return { std::nullopt, u"it has no \"%1\""_s.arg(QLatin1StringView(name)) };
            }
            if (!listed) {
                return { std::nullopt, u"its \"%1\" is not a list"_s.arg(QLatin1StringView(name)) };
            }
        }
    }
    for (const auto &[member, name, listed] : { std::tuple(items, "items", itemsListed), std::tuple(basics, "basics", basicsListed) }) {
        // listed is tested first because member may be the end iterator, which must not be
        // dereferenced. The limit counts entries as they stand, before duplicates and unusable
        // ones drop out.
        if (listed && member->size() > std::size_t(maxPantryDocumentEntries)) {
            return { std::nullopt, u"it holds %1 %2, more than %3"_s.arg(member->size()).arg(QLatin1StringView(name)).arg(maxPantryDocumentEntries) };
        }
    }

    PantryDocument read;
    if (itemsListed) {
        for (const Json &item : *items) {
            const std::optional<QString> name = stringAt(item, "name");
            if (!name) {
                continue;
            }
            const QString normalized = normalizePantryName(*name);
            if (normalized.isEmpty()) {
                continue;
            }
            const auto added = item.find("added");
            const auto frozen = item.find("frozen");
            // A later entry with the same normalised name replaces the earlier details: "Milk"
            // added at 5 and then " milk" at 9 leave one "milk" with 9. A missing or non-numeric
            // time becomes 0, and only a JSON true means frozen, not the 1 of the stored form.
            read.items.insert(
                normalized, { .added = added == item.end() ? 0 : timeOf(*added).value_or(0), .frozen = frozen != item.end() && *frozen == Json(true) });
        }
    }
    if (basicsListed) {
        for (const Json &basic : *basics) {
            if (!basic.is_string()) {
                continue;
            }
            if (const QString normalized = normalizePantryName(toQString(basic)); !normalized.isEmpty()) {
                read.basics.insert(normalized);
            }
        }
    }
    return { std::move(read), {} };
}

Json pantryDocument(const PantryItemInfo &items, const QStringList &basics)
{
    // Sorts pointers and so copies no entry. They point into the list held by items, which must
    // not change until the loop below is done.
    std::vector<const PantryItemInfo::Entry *> byName;
    byName.reserve(std::size_t(items.size()));
    for (const PantryItemInfo::Entry &entry : items.entries()) {
        byName.push_back(&entry);
    }
    std::sort(byName.begin(), byName.end(), [](const auto *left, const auto *right) { return left->key < right->key; });
    Json itemList = Json::array();
    for (const PantryItemInfo::Entry *entry : byName) {
        Json item = Json::object();
        item["name"] = jsonString(entry->key);
        item["added"] = entry->value.added;
        // Written only when true, since the reader takes a missing "frozen" as false.
        if (entry->value.frozen) {
            item["frozen"] = true;
        }
        itemList.push_back(std::move(item));
    }
    Json basicList = Json::array();
    for (const QString &basic : sorted(basics)) {
        basicList.push_back(jsonString(basic));
    }
    Json document = Json::object();
    document["items"] = std::move(itemList);
    document["basics"] = std::move(basicList);
    return document;
}

// A stored "[]" gives an empty set, which a caller can tell from the nothing given for absent or
// faulty text.
std::optional<InsertionOrderedSet> decodePantryNames(const std::optional<QString> &stored)
{
    const std::optional<std::string> utf8 = storedUtf8(stored);
    NameListEvents events;
    if (!utf8 || !Json::sax_parse(utf8->begin(), utf8->end(), &events)) {
        return std::nullopt;
    }
    return std::move(events.names);
}

QString encodePantryNames(QStringList names)
{
    Json list = Json::array();
    for (const QString &name : sorted(std::move(names))) {
        list.push_back(jsonString(name));
    }
    return toJsonText(list);
}

std::optional<PantryItemInfo> decodePantryItemInfo(const std::optional<QString> &stored)
{
    const std::optional<std::string> utf8 = storedUtf8(stored);
    ItemInfoEvents events;
    if (!utf8 || !Json::sax_parse(utf8->begin(), utf8->end(), &events)) {
        return std::nullopt;
    }
    return std::move(events.info);
}

QString encodePantryItemInfo(const PantryItemInfo &info)
{
    Json object = Json::object();
    for (const PantryItemInfo::Entry &entry : info.entries()) {
        Json details = Json::object();
        details["a"] = entry.value.added;
        // Left out when not frozen, which the reader starts from for each item: a frozen milk
        // added at 5 is written as {"milk":{"a":5,"f":1}}.
        if (entry.value.frozen) {
            details["f"] = 1;
        }
        // Each name once: the map holds no name twice, so pushing skips ordered_json's search for it.
        object.get_ref<Json::object_t &>().emplace_back(utf8Of(entry.key), std::move(details));
    }
    return toJsonText(object);
}

} // namespace bw::pantry

#include "app/services/pantrysync/pantrymerge.h"

#include "app/services/pantry/pantrydocument.h"
#include "app/utils/json.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace bw::pantrysync {

namespace {

using pantry::PantryItemDetails;

// An item as read: its details, and its name's text in the document when that is already the name
// kept, which the merged document then takes as it is.
struct Held
{
    PantryItemDetails details;
    const std::string *utf8 = nullptr;
};

struct Normal
{
    QHash<QString, Held> items;
    QSet<QString> basics;
};

// A number as whole milliseconds, clamped as the pantry clamps its times; 0 for anything else.
qint64 addedOf(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
        return std::clamp(value.get<qint64>(), -pantry::maxPantryTime, pantry::maxPantryTime);
    case Json::value_t::number_unsigned:
        return qint64(std::min(value.get<quint64>(), quint64(pantry::maxPantryTime)));
    case Json::value_t::number_float:
        return pantry::pantryTimeOf(value.get<double>());
    default:
        return 0;
    }
}

// Whether the text is a name as the pantry keeps it in the plainest form, which most names are:
// lower-case ASCII without a blank at either end, not too long.
bool keptAsIs(const std::string &utf8)
{
    const auto kept = [](unsigned char byte) { return byte >= 0x20 && byte < 0x7f && !(byte >= 'A' && byte <= 'Z'); };
    return !utf8.empty() && utf8.size() <= std::size_t(pantry::maxPantryNameLength) && utf8.front() != ' ' && utf8.back() != ' '
        && std::all_of(utf8.begin(), utf8.end(), kept);
}

// The name as the pantry keeps it; a name kept as it is is taken without the copies of the general rule.
QString nameOf(const std::string &utf8, bool asIs)
{
    return asIs ? QString::fromLatin1(utf8.data(), qsizetype(utf8.size())) : pantry::normalizePantryName(QString::fromStdString(utf8));
}

Normal normalOf(const Json &document)
{
    Normal normal;
    if (!document.is_object()) {
        return normal;
    }
    if (const auto items = document.find("items"); items != document.end() && items->is_array()) {
        normal.items.reserve(qsizetype(items->size()));
        for (const Json &item : *items) {
            if (!item.is_object()) {
                continue;
            }
            const auto name = item.find("name");
            if (name == item.end() || !name->is_string()) {
                continue;
            }
            const std::string &text = name->get_ref<const std::string &>();
            const bool asIs = keptAsIs(text);
            const QString key = nameOf(text, asIs);
            if (key.isEmpty()) {
                continue;
            }
            const auto added = item.find("added");
            const auto frozen = item.find("frozen");
            normal.items.insert(key,
                Held {
                    .details
                    = { .added = added == item.end() ? 0 : addedOf(*added), .frozen = frozen != item.end() && frozen->is_boolean() && frozen->get<bool>() },
                    .utf8 = asIs ? &text : nullptr,
                });
        }
    }
    if (const auto basics = document.find("basics"); basics != document.end() && basics->is_array()) {
        normal.basics.reserve(qsizetype(basics->size()));
        for (const Json &basic : *basics) {
            if (!basic.is_string()) {
                continue;
            }
            const std::string &text = basic.get_ref<const std::string &>();
            if (const QString key = nameOf(text, keptAsIs(text)); !key.isEmpty()) {
                normal.basics.insert(key);
            }
        }
    }
    return normal;
}

// The pantry's own document form (pantry::pantryDocument), written from the merged names at once.
Json documentOf(std::vector<std::pair<QString, Held>> items, QStringList basics)
{
    // QString's order is the UTF-16 code units'.
    std::sort(items.begin(), items.end(), [](const auto &left, const auto &right) { return left.first < right.first; });
    std::sort(basics.begin(), basics.end());
    Json itemList = Json::array();
    itemList.get_ref<Json::array_t &>().reserve(items.size());
    for (const auto &[name, held] : items) {
        Json item = Json::object();
        item["name"] = held.utf8 ? Json(*held.utf8) : jsonString(name);
        item["added"] = held.details.added;
        if (held.details.frozen) {
            item["frozen"] = true;
        }
        itemList.push_back(std::move(item));
    }
    Json basicList = Json::array();
    for (const QString &basic : basics) {
        basicList.push_back(jsonString(basic));
    }
    Json document = Json::object();
    document["items"] = std::move(itemList);
    document["basics"] = std::move(basicList);
    return document;
}

const Held *find(const QHash<QString, Held> &items, const QString &name)
{
    const auto found = items.constFind(name);
    return found == items.cend() ? nullptr : &*found;
}

} // namespace

Json merge(const Json &base, const Json &mine, const Json &theirs)
{
    const Normal was = normalOf(base);
    const Normal here = normalOf(mine);
    const Normal there = normalOf(theirs);

    // The one side that holds an item stays unless the other side removed it unchanged from the base.
    const auto keepsOneSided = [&was](const QString &name, const Held &held) {
        const Held *agreed = find(was.items, name);
        return !agreed || agreed->details != held.details;
    };

    // The basics first: a merged basic is no item, so the items can be passed over as they are met.
    QSet<QString> basics;
    basics.reserve(here.basics.size() + there.basics.size());
    for (const QSet<QString> *side : { &here.basics, &there.basics }) {
        const QSet<QString> &other = side == &here.basics ? there.basics : here.basics;
        for (const QString &name : *side) {
            if (other.contains(name) || !was.basics.contains(name)) {
                basics.insert(name);
            }
        }
    }

    std::vector<std::pair<QString, Held>> items;
    items.reserve(std::size_t(here.items.size() + there.items.size()));
    for (auto entry = here.items.cbegin(); entry != here.items.cend(); ++entry) {
        if (basics.contains(entry.key())) {
            continue;
        }
        if (const Held *theirsToo = find(there.items, entry.key())) {
            items.emplace_back(entry.key(), theirsToo->details.added > entry->details.added ? *theirsToo : *entry);
        } else if (keepsOneSided(entry.key(), *entry)) {
            items.emplace_back(entry.key(), *entry);
        }
    }
    for (auto entry = there.items.cbegin(); entry != there.items.cend(); ++entry) {
        if (here.items.contains(entry.key()) || basics.contains(entry.key())) {
            continue;
        }
        if (keepsOneSided(entry.key(), *entry)) {
            items.emplace_back(entry.key(), *entry);
        }
    }
    return documentOf(std::move(items), QStringList(basics.cbegin(), basics.cend()));
}

bool sameDoc(const Json &a, const Json &b)
{
    const Normal left = normalOf(a);
    const Normal right = normalOf(b);
    if (left.items.size() != right.items.size() || left.basics != right.basics) {
        return false;
    }
    for (auto entry = left.items.cbegin(); entry != left.items.cend(); ++entry) {
        const Held *other = find(right.items, entry.key());
        if (!other || other->details != entry->details) {
            return false;
        }
    }
    return true;
}

} // namespace bw::pantrysync

#include "app/services/pantrysync/pantrymerge.h"

#include "app/services/pantry/pantrydocument.h"
#include "app/utils/json.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace bw::pantrysync {

namespace {

using pantry::PantryItemDetails;

struct Normal
{
    QHash<QString, PantryItemDetails> items;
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
            const QString key = pantry::normalizePantryName(toQString(*name));
            if (key.isEmpty()) {
                continue;
            }
            const auto added = item.find("added");
            const auto frozen = item.find("frozen");
            normal.items.insert(key,
                PantryItemDetails {
                    .added = added == item.end() ? 0 : addedOf(*added),
                    .frozen = frozen != item.end() && frozen->is_boolean() && frozen->get<bool>(),
                });
        }
    }
    if (const auto basics = document.find("basics"); basics != document.end() && basics->is_array()) {
        normal.basics.reserve(qsizetype(basics->size()));
        for (const Json &basic : *basics) {
            if (!basic.is_string()) {
                continue;
            }
            if (const QString key = pantry::normalizePantryName(toQString(basic)); !key.isEmpty()) {
                normal.basics.insert(key);
            }
        }
    }
    return normal;
}

const PantryItemDetails *find(const QHash<QString, PantryItemDetails> &items, const QString &name)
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
    const auto keepsOneSided = [&was](const QString &name, const PantryItemDetails &held) {
        const PantryItemDetails *agreed = find(was.items, name);
        return !agreed || *agreed != held;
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

    pantry::PantryItemInfo items;
    for (auto entry = here.items.cbegin(); entry != here.items.cend(); ++entry) {
        if (basics.contains(entry.key())) {
            continue;
        }
        if (const PantryItemDetails *theirsToo = find(there.items, entry.key())) {
            items.insert(entry.key(), theirsToo->added > entry->added ? *theirsToo : *entry);
        } else if (keepsOneSided(entry.key(), *entry)) {
            items.insert(entry.key(), *entry);
        }
    }
    for (auto entry = there.items.cbegin(); entry != there.items.cend(); ++entry) {
        if (here.items.contains(entry.key()) || basics.contains(entry.key())) {
            continue;
        }
        if (keepsOneSided(entry.key(), *entry)) {
            items.insert(entry.key(), *entry);
        }
    }
    return pantry::pantryDocument(items, QStringList(basics.cbegin(), basics.cend()));
}

bool sameDoc(const Json &a, const Json &b)
{
    const Normal left = normalOf(a);
    const Normal right = normalOf(b);
    if (left.items.size() != right.items.size() || left.basics != right.basics) {
        return false;
    }
    for (auto entry = left.items.cbegin(); entry != left.items.cend(); ++entry) {
        const PantryItemDetails *other = find(right.items, entry.key());
        if (!other || *other != *entry) {
            return false;
        }
    }
    return true;
}

} // namespace bw::pantrysync

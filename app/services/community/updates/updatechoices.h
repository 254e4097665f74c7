#pragma once

#include <QSet>
#include <QString>

#include <functional>
#include <stdexcept>

namespace bw::community {

// What the user chose of an update plan of a downloaded cookbook; the update sheet makes it and the
// community updates apply it.
struct CookbookUpdateChoices
{
    // Keys of edited copies to replace all the same.
    QSet<QString> useNew;
    // Keys of removed recipes to move to the trash.
    QSet<QString> remove;
    // Keys of added recipes not to take.
    QSet<QString> skipAdded;
    // Take nothing; only record the version as seen.
    bool skipAll = false;
    // (0, planned) before the downloads, then (finished, planned) after each.
    std::function<void(int finished, int planned)> onPhotoProgress;
};

// The publication a cookbook was downloaded from no longer exists (404 or 410).
class CommunitySourceUnavailable : public std::runtime_error
{
public:
    CommunitySourceUnavailable() : std::runtime_error("The community cookbook is no longer available")
    {
    }
};

} // namespace bw::community

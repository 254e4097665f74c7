#pragma once

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace bw::test {

// A language's catalogue in which some texts read as others: each pair's first text, wherever a plain
// text of the language reads so, reads as the second. A screen that told its actions apart by their
// labels would run the wrong one over it. The table is a base ahead of the catalogue, so that it is made
// before the catalogue that reads it.
class SameTextsCatalogue final : private std::vector<QString>, public AppLocalizations
{
public:
    SameTextsCatalogue(const AppLocalizations &language, const QList<std::pair<QString, QString>> &sameAs)
        : std::vector<QString>(plainTexts(language), plainTexts(language) + plainTextCount), AppLocalizations(language, data())
    {
        for (QString &text : static_cast<std::vector<QString> &>(*this)) {
            for (const auto &[from, to] : sameAs) {
                if (text == from) {
                    text = to;
                }
            }
        }
    }
};

// The program's one catalogue object over a language in which the pairs' texts read the same, as the
// composition root hands it to the screens. The language ("de") must have a catalogue.
inline std::unique_ptr<Catalogue> catalogueWithSameTexts(QStringView language, const QList<std::pair<QString, QString>> &sameAs)
{
    const std::unique_ptr<AppLocalizations> base = lookupAppLocalizations(language);
    // The messages with parameters stay the language's own, which every catalogue shares until the
    // program ends.
    return std::make_unique<Catalogue>(std::make_unique<SameTextsCatalogue>(*base, sameAs));
}

} // namespace bw::test

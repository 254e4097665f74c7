#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGui/qrgb.h>

#include <optional>

namespace bw {

class AppLocalizations;

// A screenshot under "assets/images/faqs/"; its description stays in English in every language.
struct FaqAsset
{
    QString fileName;
    QString description;
};

struct FaqStep
{
    QString title;
    QString description;
    // A Material icon name.
    QString icon;
    FaqAsset asset;
    std::optional<QString> tip;
};

struct FaqHowTo
{
    QString id;
    QString icon;
    QRgb color = 0xFF000000;
    QString title;
    QString subtitle;
    QList<FaqStep> steps;
};

struct FaqQuestion
{
    QString icon;
    QRgb color = 0xFF000000;
    QString title;
    QString subtitle;
    QString answer;
    // The how-to the question leads to, when there is one.
    std::optional<QString> howToId;
};

// The FAQ's illustrated how-tos and common questions, built anew in the current language.
namespace FaqCatalogue {

[[nodiscard]] QList<FaqHowTo> buildHowTos(const AppLocalizations &l10n);
[[nodiscard]] QList<FaqQuestion> buildQuestions(const AppLocalizations &l10n);

// The how-to of that id among all of them; nothing when there is none.
[[nodiscard]] std::optional<FaqHowTo> howTo(const QList<FaqHowTo> &howTos, QStringView id);

// Matching on the normalized query (see ImportGuideCatalogue::normalizedQuery): a how-to by its title,
// subtitle and step texts and tips, a question by its title, subtitle and answer. Ids and pictures are
// not searched.
[[nodiscard]] bool howToMatchesQuery(const FaqHowTo &howTo, QStringView query);
[[nodiscard]] bool questionMatchesQuery(const FaqQuestion &question, QStringView query);

} // namespace FaqCatalogue

} // namespace bw

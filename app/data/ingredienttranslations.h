#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

namespace bw {

// A term of an ingredient dictionary, in lower case with its accents, and the English food name it
// stands for.
struct IngredientTerm
{
    QStringView term;
    QStringView english;
};

// The built-in dictionary of common ingredient terms for a language code ("de", "es", "fr", "it",
// "pt", "nl", "pl", "ru", "ja", "ko" or "zh"), in stored order; empty for every other code, "en"
// included.
[[nodiscard]] std::span<const IngredientTerm> ingredientDictionary(QStringView languageCode);

// The English food name for an ingredient name written in the given language, so that the name can
// be matched against an English food database. The longest dictionary term found in the name
// replaces the whole name; a name that no term matches comes back unchanged, as does every name for
// "en". Terms match whole words, allowing one inflection ending; in Japanese, Korean and Chinese
// anywhere inside the name; in German and Dutch also as the end of a compound word.
[[nodiscard]] QString translateIngredientToEnglish(const QString &name, QStringView languageCode);

// The language of a recipe, judged from all its ingredient names: by script for Korean, Japanese,
// Chinese and Russian, otherwise the one of "de", "es", "fr", "it", "pt", "nl" and "pl" whose
// dictionary recognises the most names, when it recognises at least two and at least a third of
// them. Else the fallback, usually the interface language.
[[nodiscard]] QString ingredientLanguageOf(const QStringList &names, const QString &fallbackLanguage);

} // namespace bw

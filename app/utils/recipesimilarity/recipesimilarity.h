#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The words by which two recipes are compared: folded to lower case without accents, punctuation
// dropped, words of one character left out (unless a kana, CJK or Hangul character, which is a word
// of its own), and the common words of titles or of ingredient lines left out.
namespace bw::RecipeSimilarity {

// A set of words in the order of their first appearance.
struct WordSet
{
    QStringList order;
    QSet<QString> words;

    [[nodiscard]] bool isEmpty() const
    {
        return words.isEmpty();
    }
};

[[nodiscard]] WordSet titleTokens(const QString &title);
[[nodiscard]] WordSet ingredientTokens(const QStringList &ingredients);
[[nodiscard]] WordSet tokens(const QString &text, const QSet<QString> &stopWords);
// The shared words over all words; 0 for two empty sets.
[[nodiscard]] double jaccard(const WordSet &a, const WordSet &b);

} // namespace bw::RecipeSimilarity

#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>

namespace bw {

// Decides what a recipe picture shows, from its reference and the recipe's id and title; asked again
// whenever one of them changes. A local file is tested through the process's FileExistsCache.
class RecipeImageChoice : public QObject
{
    Q_OBJECT
    // The photo reference: a server path, a web address or a local path; empty for none.
    Q_PROPERTY(QString reference READ reference WRITE setReference NOTIFY inputChanged FINAL)
    Q_PROPERTY(QString recipeId READ recipeId WRITE setRecipeId NOTIFY inputChanged FINAL)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputChanged FINAL)
    // The branch: Server, File or Fallback.
    Q_PROPERTY(Branch branch READ branch NOTIFY choiceChanged FINAL)
    // What stands in for the photo: Starter, Tile or Placeholder.
    Q_PROPERTY(FallbackKind fallbackKind READ fallbackKind NOTIFY choiceChanged FINAL)
    // The address the File branch loads; empty in the other branches.
    Q_PROPERTY(QUrl fileSource READ fileSource NOTIFY choiceChanged FINAL)
    // The starter recipe's picture; empty unless the fallback is Starter.
    Q_PROPERTY(QUrl starterSource READ starterSource NOTIFY choiceChanged FINAL)

public:
    enum Branch { Server, File, Fallback };
    Q_ENUM(Branch)
    enum FallbackKind { Starter, Tile, Placeholder };
    Q_ENUM(FallbackKind)

    explicit RecipeImageChoice(QObject *parent = nullptr);

    [[nodiscard]] QString reference() const;
    void setReference(const QString &reference);
    [[nodiscard]] QString recipeId() const;
    void setRecipeId(const QString &recipeId);
    [[nodiscard]] QString title() const;
    void setTitle(const QString &title);
    [[nodiscard]] Branch branch() const;
    [[nodiscard]] FallbackKind fallbackKind() const;
    [[nodiscard]] QUrl fileSource() const;
    [[nodiscard]] QUrl starterSource() const;

Q_SIGNALS:
    void inputChanged();
    void choiceChanged();

private:
    void choose();

    QString m_reference;
    QString m_recipeId;
    QString m_title;
    Branch m_branch = Fallback;
    FallbackKind m_fallback = Placeholder;
    QUrl m_fileSource;
    QUrl m_starterSource;
};

// The generated picture of a recipe without photo: the gradient, and the glyph or letter of its title,
// course and category.
class RecipeTileState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputChanged FINAL)
    Q_PROPERTY(QString courseId READ courseId WRITE setCourseId NOTIFY inputChanged FINAL)
    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY inputChanged FINAL)
    // The gradient, from the top-left to the bottom-right corner.
    Q_PROPERTY(QColor startColor READ startColor NOTIFY tileChanged FINAL)
    Q_PROPERTY(QColor endColor READ endColor NOTIFY tileChanged FINAL)
    // The icon-font name of the symbol, or empty when the letter shows.
    Q_PROPERTY(QString glyph READ glyph NOTIFY tileChanged FINAL)
    Q_PROPERTY(QString letter READ letter NOTIFY tileChanged FINAL)

public:
    explicit RecipeTileState(QObject *parent = nullptr);

    [[nodiscard]] QString title() const;
    void setTitle(const QString &title);
    [[nodiscard]] QString courseId() const;
    void setCourseId(const QString &courseId);
    [[nodiscard]] QString categoryId() const;
    void setCategoryId(const QString &categoryId);
    [[nodiscard]] QColor startColor() const;
    [[nodiscard]] QColor endColor() const;
    [[nodiscard]] QString glyph() const;
    [[nodiscard]] QString letter() const;

    // The glyph's or letter's size for a tile whose height is bounded (above 0) or not; a given height
    // of 0 or less counts as none.
    Q_INVOKABLE double contentSize(double boundedHeight, double givenHeight) const;

Q_SIGNALS:
    void inputChanged();
    void tileChanged();

private:
    void generate();

    QString m_title;
    QString m_courseId;
    QString m_categoryId;
    QColor m_start;
    QColor m_end;
    QString m_glyph;
    QString m_letter;
};

} // namespace bw

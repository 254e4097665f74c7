#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <span>

namespace bw {

class AppLocalizations;

// A built-in recipe category: what kind of dish a recipe is. A recipe may carry several.
struct BuiltInCategory
{
    QStringView id; // the key stored in recipes: lower case, words joined by "-"
    QStringView name; // English display name
    QStringView emoji;
    quint32 color; // ARGB background of its chips and tiles
};

// A built-in course: what part of a meal a recipe is. A recipe carries at most one.
struct Course
{
    QStringView id;
    QStringView name;
    QStringView emoji;
    quint32 color;
};

namespace CategoryData {

// The 17 built-in categories, in display order.
[[nodiscard]] std::span<const BuiltInCategory> categories();
// The category whose id equals the argument exactly, letter case included.
[[nodiscard]] std::optional<BuiltInCategory> getById(QStringView id);

} // namespace CategoryData

namespace CourseData {

// The 9 built-in courses, in display order.
[[nodiscard]] std::span<const Course> courses();
// The course whose id equals the argument exactly, letter case included: "main", not "Main".
[[nodiscard]] std::optional<Course> getById(QStringView id);

} // namespace CourseData

// Names a built-in category or course, given by its id or its English name, in the language of the
// catalogue. The catalogue must outlive the translator.
class TaxonomyTranslator
{
public:
    explicit TaxonomyTranslator(const AppLocalizations &localizations);

    // Ignores letter case, " ", "-" and "/", so "Burrito/Taco" and "burrito-taco" give the same name.
    // A value that names no built-in category, "Muffin" among them, comes back unchanged.
    [[nodiscard]] QString translateCategory(const QString &value) const;
    // Ignores letter case, " " and "-", so "Main Dish" and "main" give the same name. A value that
    // names no built-in course, such as a course of the user's own, comes back unchanged.
    [[nodiscard]] QString translateCourse(const QString &value) const;

private:
    const AppLocalizations &m_localizations;
};

} // namespace bw

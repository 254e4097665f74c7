#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace bw {

class AppSnackbar;
class Catalogue;
class Clock;
class AppDatabase;

// What the screens that manage categories, courses and tags work with: made once by the composition
// root (QML reads it as App.taxonomy) and by the tests over stacks of their own.
class TaxonomyServices : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        // The library in use, whose tags and custom taxonomy the screens read and write.
        std::function<AppDatabase &()> database;
        // The selected cookbook's id, read at each load, add and restore; empty reads "starter".
        std::function<QString()> selectedCookbookId;
        // The times of the new rows' ids.
        const Clock &clock;
        // The texts of the language shown; the models show their texts again on languageChanged.
        Catalogue &catalogue;
        // The information banners.
        AppSnackbar &snackbar;
    };

    // Everything it is given must outlive it.
    explicit TaxonomyServices(Dependencies dependencies, QObject *parent = nullptr);
    ~TaxonomyServices() override;

    [[nodiscard]] const Dependencies &dependencies() const
    {
        return m_dependencies;
    }

    // The selected cookbook's id, "starter" when none is.
    [[nodiscard]] QString cookbookId() const;

private:
    Dependencies m_dependencies;
};

} // namespace bw

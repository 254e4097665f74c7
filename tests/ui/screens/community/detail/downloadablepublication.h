#pragma once

#include "app/utils/json.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

#include <utility>

namespace bw::test {

// Publications to download, as the tests of the download flow and of its sheets seed them.
struct DownloadablePublication
{
    static QByteArray photoBytes()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return bytes;
    }

    // Recipes "Recipe 1" to "Recipe <count>" ("r1"...), two ingredients and a step each, with a cover
    // ("covers/r<n>.jpg") and a step photo ("steps/r<n>.jpg") when photos is set; links are (from, to)
    // pairs of positions, each on the from recipe's first ingredient; titles replace the titles at
    // their positions.
    static Json recipes(int count, bool photos, const QList<std::pair<int, int>> &links = {}, const QHash<int, QString> &titles = {})
    {
        Json recipes = Json::array();
        for (int n = 1; n <= count; ++n) {
            Json recipe = { { "id", QStringLiteral("r%1").arg(n).toStdString() },
                { "title", titles.value(n - 1, QStringLiteral("Recipe %1").arg(n)).toStdString() },
                { "ingredients", Json::array({ { { "name", "salt" } }, { { "name", "water" } } }) },
                { "steps", Json::array({ { { "sortOrder", 0 }, { "instruction", "Stir" } } }) } };
            if (photos) {
                recipe["imagePath"] = QStringLiteral("covers/r%1.jpg").arg(n).toStdString();
                recipe["steps"][0]["imagePath"] = QStringLiteral("steps/r%1.jpg").arg(n).toStdString();
            }
            Json recipeLinks = Json::array();
            for (const auto &[from, to] : links) {
                if (from == n - 1) {
                    recipeLinks.push_back({ { "ingredientIndex", 0 }, { "linkedRecipeIndex", to } });
                }
            }
            if (!recipeLinks.empty()) {
                recipe["recipeLinks"] = recipeLinks;
            }
            recipes.push_back(recipe);
        }
        return recipes;
    }

    // Ana's published cookbook of that many recipes; with photos it counts two a recipe and 2.5 MB,
    // and the backend holds all of them but the first `missing`. Answers its id.
    static QString publish(FakeBackend &backend, const QString &title, int count, bool photos, const QList<std::pair<int, int>> &links = {}, int missing = 0)
    {
        const QString id = backend.community().addPublication({ .title = title,
            .publisherId = QStringLiteral("ana"),
            .recipeCount = count,
            .status = QStringLiteral("published"),
            .imageCount = photos ? count * 2 : 0,
            .totalImageBytes = photos ? 2'621'440 : 0,
            .recipes = recipes(count, photos, links) });
        if (photos) {
            int skipped = 0;
            for (int n = 1; n <= count; ++n) {
                for (const char *folder : { "covers", "steps" }) {
                    if (skipped++ < missing) {
                        continue;
                    }
                    backend.community().addPhoto(id, QStringLiteral("%1/r%2.jpg").arg(QLatin1StringView(folder)).arg(n), photoBytes());
                }
            }
        }
        return id;
    }
};

} // namespace bw::test

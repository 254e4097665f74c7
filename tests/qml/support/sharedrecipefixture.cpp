/*
 * Makes shared recipe models from JSON text and answers their photo paths with one bundled
 * picture, collecting the accepted paths of all models of a fixture in one list.
 */
#include "sharedrecipefixture.h"

#include "app/services/family/sharephoto.h"
#include "app/utils/json.h"

using namespace Qt::StringLiterals;

namespace bw::test {

SharedRecipeFixture::SharedRecipeFixture(QObject *parent) : QObject(parent)
{
}

SharedRecipeModel *SharedRecipeFixture::recipe(const QString &json)
{
    const JsonParseResult read = parseJson(json);
    return new SharedRecipeModel(
        read.value.value_or(Json()),
        [this](const QString &path) -> std::optional<QUrl> {
            // Used only as a check: the address it builds is thrown away. A refused path gets no
            // picture and is not recorded.
            if (!family::sharePhotoAddress(u"https://backend.invalid"_s, u"code"_s, path)) {
                return std::nullopt;
            }
            m_addressed.append(path);
            Q_EMIT addressedChanged();
            return QUrl(u"qrc:/assets/images/default_recipes/carbonara.png"_s);
        },
        this);
}

QStringList SharedRecipeFixture::addressed() const
{
    return m_addressed;
}

QString SharedRecipeFixture::screenshotDir() const
{
    return qEnvironmentVariable("BRINDLEWICK_SCREENSHOT_DIR");
}

} // namespace bw::test

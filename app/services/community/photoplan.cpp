/*
 * Turns a list of server photo paths into named downloads, runs them, and answers which local file
 * belongs to which photo. Two factories fill the plan: paths become entries in m_downloads, files
 * already on the device, or paths without an address. After that fetch stores one result per
 * download, at the same position. The readers go from photo key to server path and from there to a
 * found file or a result, so before fetch has finished they know just the files found on the
 * device.
 */
#include "app/services/community/photoplan.h"

#include "app/services/family/sharephoto.h"

#include <QFileInfo>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

// An empty source falls back to random UUIDs; a given one lets the caller determine the names.
QString newUuid(const UuidSource &uuids)
{
    return (uuids ? uuids() : QUuid::createUuid()).toString(QUuid::WithoutBraces);
}

// Ids from outside end up in file names; keeping only these characters means no id can name a
// folder or another file, and the cap keeps the name within what every file system takes.
QString fileNamePrefix(const QString &prefix)
{
    // The cap shortens the prefix alone. The UUID is appended afterwards in full, so names whose
    // prefixes were cut to the same text still differ.
    return family::shareCodeForFileName(prefix).left(CommunityPhotoPlan::longestFilePrefix);
}

bool fileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace

CommunityPhotoPlan CommunityPhotoPlan::none()
{
    return {};
}

QString CommunityPhotoPlan::photoKey(int index, int stepPosition)
{
    return stepPosition < 0 ? QString::number(index) : QString::number(index) + u'_' + QString::number(stepPosition);
}

// Reads urlFor and uuids from the options; onDevice is not consulted, so a path listed there is
// downloaded again. As no photo key is recorded, cover, stepPhoto and missing have nothing to
// report, and the outcome is read through onDevice and failed.
CommunityPhotoPlan CommunityPhotoPlan::forPaths(const QString &publicationId, const QStringList &serverPaths, Options options)
{
    CommunityPhotoPlan plan;
    plan.m_prefix = fileNamePrefix(u"community_"_s + publicationId);
    for (const QString &path : serverPaths) {
        if (path.isEmpty() || plan.m_planned.contains(path) || plan.m_unaddressed.contains(path)) {
            continue;
        }
        plan.plan(path, plan.m_prefix + u'_' + newUuid(options.uuids) + u"_retry.jpg"_s, options);
    }
    return plan;
}

CommunityPhotoPlan CommunityPhotoPlan::forRecipes(
    const QString &publicationId, const QList<CommunityRecipe> &recipes, const QList<int> &indexes, Options options)
{
    CommunityPhotoPlan plan;
    plan.m_prefix = fileNamePrefix(options.filePrefix.value_or(u"community_"_s + publicationId));
    for (const int index : indexes) {
        if (index < 0 || index >= recipes.size()) {
            continue;
        }
        const CommunityRecipe &recipe = recipes.at(index);
        plan.want(photoKey(index), recipe.imagePath, u"cover"_s, options);
        for (qsizetype position = 0; position < recipe.steps.size(); ++position) {
            const CommunityStep &step = recipe.steps.at(position);
            // Named by the step's sort order, as older downloads were, and keyed by its position.
            plan.want(photoKey(index, int(position)), step.imagePath, u"step"_s + QString::number(step.sortOrder), options);
        }
    }
    return plan;
}

// Records the key even when its path is already handled, because several keys may share one path
// and each must resolve later. The path itself then goes to one of three places: found, planned or
// unaddressed.
void CommunityPhotoPlan::want(const QString &key, const std::optional<QString> &serverPath, const QString &label, const Options &options)
{
    if (!serverPath || serverPath->isEmpty()) {
        return;
    }
    const QString &path = *serverPath;
    // An index given twice yields the same key twice; this test keeps missing from listing that
    // photo twice.
    if (!m_wanted.contains(key)) {
        m_wantedOrder.append(key);
    }
    m_wanted.insert(key, path);
    if (m_planned.contains(path) || m_found.contains(path) || m_unaddressed.contains(path)) {
        return;
    }
    // The map may name a file deleted since, so the disk is asked before the entry counts as
    // found. Otherwise the photo is planned as a download.
    if (const auto known = options.onDevice.constFind(path); known != options.onDevice.cend() && fileExists(*known)) {
        m_found.insert(path, *known);
        return;
    }
    plan(path, m_prefix + u'_' + newUuid(options.uuids) + u'_' + label + u".jpg"_s, options);
}

void CommunityPhotoPlan::plan(const QString &serverPath, const QString &fileName, const Options &options)
{
    const std::optional<QString> url = options.urlFor ? options.urlFor(serverPath) : std::nullopt;
    if (!url) {
        if (!m_unaddressed.contains(serverPath)) {
            m_unaddressed.append(serverPath);
        }
        return;
    }
    // The size before the append is the position the new entry will get. With two downloads
    // planned, the third path maps to 2, and its result is later read from m_results at 2. Both
    // lists must therefore keep their order.
    m_planned.insert(serverPath, m_downloads.size());
    m_downloads.append({ .fileName = fileName, .url = *url });
}

QCoro::Task<void> CommunityPhotoPlan::fetch(Downloader download, std::function<void(int finished)> onProgress)
{
    // Set before the early return, so paths without an address count as failed even when there is
    // nothing to download.
    m_fetched = true;
    if (m_downloads.isEmpty()) {
        m_results.clear();
        co_return;
    }
    QList<std::pair<QString, QString>> items;
    items.reserve(m_downloads.size());
    for (const Download &planned : std::as_const(m_downloads)) {
        items.append({ planned.fileName, planned.url });
    }
    QCoro::Task<QList<std::optional<QString>>> run = download(std::move(items), std::move(onProgress));
    m_results = co_await std::move(run);
    // A downloader that answers fewer entries than asked leaves the rest failed, never read past.
    while (m_results.size() < m_downloads.size()) {
        m_results.append(std::nullopt);
    }
}

std::optional<QString> CommunityPhotoPlan::local(const std::optional<QString> &serverPath) const
{
    if (!serverPath) {
        return std::nullopt;
    }
    if (const auto found = m_found.constFind(*serverPath); found != m_found.cend()) {
        return *found;
    }
    // The size test covers the time before the results arrive, when m_results is shorter than
    // m_downloads and a planned path has no file.
    if (const auto planned = m_planned.constFind(*serverPath); planned != m_planned.cend() && *planned < m_results.size()) {
        return m_results.at(*planned);
    }
    return std::nullopt;
}

std::optional<QString> CommunityPhotoPlan::cover(int index) const
{
    const auto wanted = m_wanted.constFind(photoKey(index));
    return wanted == m_wanted.cend() ? std::nullopt : local(*wanted);
}

std::optional<QString> CommunityPhotoPlan::stepPhoto(int index, int position) const
{
    const auto wanted = m_wanted.constFind(photoKey(index, int(position)));
    return wanted == m_wanted.cend() ? std::nullopt : local(*wanted);
}

QList<CommunityPhotoPlan::Missing> CommunityPhotoPlan::missing() const
{
    QList<Missing> gaps;
    for (const QString &key : m_wantedOrder) {
        const QString path = m_wanted.value(key);
        if (local(path)) {
            continue;
        }
        // Takes the key apart again: "3" gives index 3 and step -1, while "3_0" gives index 3 and
        // step 0. A change to photoKey must be matched here.
        const qsizetype underscore = key.indexOf(u'_');
        gaps.append({ .index = key.left(underscore < 0 ? key.size() : underscore).toInt(),
            .serverPath = path,
            .step = underscore < 0 ? -1 : key.mid(key.lastIndexOf(u'_') + 1).toInt() });
    }
    return gaps;
}

QHash<QString, QString> CommunityPhotoPlan::onDevice() const
{
    QHash<QString, QString> files = m_found;
    for (auto planned = m_planned.cbegin(); planned != m_planned.cend(); ++planned) {
        if (planned.value() < m_results.size() && m_results.at(planned.value())) {
            files.insert(planned.key(), *m_results.at(planned.value()));
        }
    }
    return files;
}

// Adds empty results to unaddressed paths, which never get a result slot. Three downloads with one
// empty result plus two unaddressed paths give 3 after fetch.
int CommunityPhotoPlan::failed() const
{
    const auto failedDownloads = std::count_if(m_results.cbegin(), m_results.cend(), [](const std::optional<QString> &result) { return !result; });
    return int(failedDownloads) + (m_fetched ? int(m_unaddressed.size()) : 0);
}

} // namespace bw::community
